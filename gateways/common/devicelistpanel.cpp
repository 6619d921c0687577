#include "gateways/common/devicelistpanel.h"

#include "core/services.h"
#include "core/text.h"
#include "core/widgets/typedlength.h"
#include "gateways/common/configform.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orv::gw {

DeviceListPanel::DeviceListPanel(ConfigForm& form, const DeviceListParams& params, std::vector<DeviceEditorField> fields,
                                 std::function<int()> maxCount, QWidget* parent)
    : QWidget(parent), m_form(form), m_params(params), m_maxCount(std::move(maxCount))
{
    lblDispositivos = new QLabel(form.Traduce(QStringLiteral("Dispositivos")), this);
    lstMaquina = new QListWidget(this);
    cmdDevices = new QPushButton(QStringLiteral("+/-"), this);
    cmdDevices->setAutoDefault(false);

    m_editor = new QFormLayout;
    auto* editor = m_editor;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DeviceEditorField& f = fields[i];
        auto* edit = new QLineEdit(this);
        if (f.maxLength > 0)
            edit->setValidator(new core::TypedLength(f.maxLength, edit));
        if (f.right)
            edit->setAlignment(Qt::AlignRight);
        edit->installEventFilter(this);
        txtMaquina.push_back(edit);
        m_labels << f.label;
        editor->addRow(f.label, edit);
        const int field = static_cast<int>(i);
        form.watchEdit(edit, f.help, [this, field] { leaveField(field); });
    }

    auto* head = new QHBoxLayout;
    head->addWidget(lblDispositivos, 1);
    head->addWidget(cmdDevices);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(head);
    layout->addWidget(lstMaquina, 1);
    layout->addLayout(editor);

    // A device's value is named by its key, its field and the device as the list shows it; OK
    // refuses what a typed field refuses, over the devices in use, of what the settings file gave
    // them.
    std::vector<UnitField> typed;
    for (std::size_t i = 0; i < txtMaquina.size(); ++i) {
        const int field = static_cast<int>(i);
        const QString suffix = m_params.fields[i].suffix;
        // A stored text the field's reader could not read (an address) shows empty, and an address
        // it read as another shows that one: OK judges the file's text.
        const auto read = m_params.fields[i].read;
        const bool address = m_params.fields[i].address;
        typed.push_back({txtMaquina[i], m_labels.value(field),
                         [this, suffix](int n) { return DeviceList::key(m_params, n, suffix); },
                         [this, field, suffix, read, address](int n) {
                             const QString& shown = m_devices.field(n, field);
                             const QString key = DeviceList::key(m_params, n, suffix);
                             if (address)
                                 return loadedAddress(m_form.storedSettings(), m_params.section, key, shown,
                                                      m_form.keyTyped(m_params.section, key));
                             return read ? loadedText(m_form.storedSettings(), m_params.section, key, shown, read) : shown;
                         },
                         [this, field](int n, const QString& text) { return refusal ? refusal(n, field, text) : QString(); }});
    }
    form.guardValue([this] { return countRefusal(); });
    form.guardUnits({m_params.section, [this] { return std::min(m_devices.count(), static_cast<int>(lstMaquina->count())); },
                     [this](int n) { return m_devices.on(n); }, [this](int n) { return lstMaquina->item(n - 1)->text(); },
                     [this](int n) { select(n); }},
                    std::move(typed));
    form.describeFields([this](const QString& failed) -> std::optional<FieldPlace> {
        for (int n = 1; cboChoice && n <= m_devices.count() && n <= lstMaquina->count(); ++n) {
            if (DeviceList::key(m_params, n, m_params.fields[static_cast<std::size_t>(m_choiceField)].suffix) == failed)
                return FieldPlace{m_params.section, failed, m_choiceLabel, cboChoice, lstMaquina->item(n - 1)->text()};
        }
        return std::nullopt;
    });
    form.watchChecks(lstMaquina, form.Traduce(QStringLiteral("MarcarDispoAUtilizar")));
    connect(lstMaquina, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_devices.loading)
            return;
        const int n = lstMaquina->row(item) + 1;
        if (n >= 1 && n <= m_devices.count())
            m_devices.setOn(n, item->checkState() == Qt::Checked);
        lstMaquina_Click();
    });
    connect(lstMaquina, &QListWidget::currentRowChanged, this, [this] { lstMaquina_Click(); });
    connect(lstMaquina, &QListWidget::itemClicked, this, [this] { lstMaquina_Click(); });
    connect(cmdDevices, &QPushButton::clicked, this, &DeviceListPanel::cmdDevices_Click);
}

std::optional<FieldRefusal> DeviceListPanel::countRefusal() const
{
    // A count below 1 or without a number loads one device, as it stands; where a point row
    // names a device above it, the count is what the user is to mend (the rows came with a
    // larger one), and the box names it as the file holds it before the row.
    std::optional<GridFault> row;
    if (m_devices.storedCount <= m_devices.count()) {
        if (m_devices.storedCount >= 1 || m_devices.count() != 1 || !rowAbove)
            return std::nullopt;
        row = rowAbove(m_devices.count());
        if (!row)
            return std::nullopt;
    }
    // The count command mends it without losing what was typed (cmdDevices_Click). The count is
    // named as the file holds it, not as the list was cut to.
    const QString stored =
        m_form.namedValue(nullptr, m_params.section, m_params.countKey, QString::number(m_devices.storedCount));
    QString message = deviceCountRefusal(m_form, stored, m_maxCount());
    if (row)
        message += QLatin1Char('\r') + row->message + QStringLiteral(", ") + m_form.Traduce(QStringLiteral("FilaCampo"))
                   + QLatin1Char(' ') + QString::number(row->row);
    return FieldRefusal{message, {m_params.section, m_params.countKey, lblDispositivos->text()}, cmdDevices, {}, {}, stored};
}

QComboBox* DeviceListPanel::addChoiceField(int field, const QString& label, const QStringList& items, const QString& help)
{
    m_choiceField = field;
    m_choiceLabel = label;
    cboChoice = new QComboBox(this);
    cboChoice->addItems(items);
    m_editor->addRow(label, cboChoice);
    m_form.watchCombo(cboChoice, help);
    connect(cboChoice, &QComboBox::activated, this, &DeviceListPanel::choiceClick);
    return cboChoice;
}

void DeviceListPanel::choiceClick()
{
    const int n = m_devices.current;
    m_form.mHayCambiosConexion = true;
    if (n >= 1 && n <= m_devices.count() && cboChoice->currentIndex() >= 0)
        m_devices.setField(n, m_choiceField, cboChoice->currentText());
}

void DeviceListPanel::load(const DeviceList& devices)
{
    m_devices = devices;
    m_devices.loading = true;
    lstMaquina->clear();
    const QString label = m_form.Traduce(QStringLiteral("Dispositivo"));
    for (int n = 1; n <= m_devices.count(); ++n) {
        auto* item = new QListWidgetItem(label + QString::number(n), lstMaquina);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(m_devices.on(n) ? Qt::Checked : Qt::Unchecked);
    }
    m_devices.loading = false;
    if (m_devices.count() > 0)
        select(1);
}

void DeviceListPanel::select(int n)
{
    if (lstMaquina->currentRow() == n - 1)
        lstMaquina_Click();
    else
        lstMaquina->setCurrentRow(n - 1);
}

void DeviceListPanel::lstMaquina_Click()
{
    if (m_devices.loading)
        return;
    const int row = lstMaquina->currentRow();
    if (row >= 0 && row < m_devices.count()) {
        m_devices.current = row + 1;
        showDevice();
    }
    m_form.mHayCambiosConexion = true;
}

void DeviceListPanel::showDevice()
{
    const int n = m_devices.current;
    if (n < 1 || n > m_devices.count())
        return;
    for (std::size_t i = 0; i < txtMaquina.size(); ++i)
        txtMaquina[i]->setText(m_devices.field(n, static_cast<int>(i)));
    if (cboChoice) {
        const int index = core::leadingInt(m_devices.field(n, m_choiceField));
        // Selecting the entry is a choice as a click is: the field takes the entry's text.
        if (index >= 0 && index < cboChoice->count()) {
            cboChoice->setCurrentIndex(index);
            choiceClick();
        }
    }
}

void DeviceListPanel::leaveField(int i)
{
    const int n = m_devices.current;
    if (n < 1 || n > m_devices.count())
        return;
    QLineEdit* edit = txtMaquina[static_cast<std::size_t>(i)];
    const bool typed = edit->isModified();
    QString text = core::trimBlanks(edit->text());
    if (onLeave && !onLeave(i, text)) {
        edit->setText(m_devices.field(n, i));
        return;
    }
    if (const QString message = refusal ? refusal(n, i, text) : QString(); !message.isEmpty()) {
        QApplication::beep();
        m_form.showNotice(message, 2);
        edit->setText(m_devices.field(n, i));
        return;
    }
    m_devices.setField(n, i, text);
    edit->setText(text);
    if (typed)
        m_form.typedInto(m_params.section, DeviceList::key(m_params, n, m_params.fields[static_cast<std::size_t>(i)].suffix));
}

void DeviceListPanel::keepDevices(int n)
{
    const int current = m_devices.current;
    m_devices.keepFirst(n);
    m_devices.loading = true;
    while (lstMaquina->count() > n)
        delete lstMaquina->takeItem(lstMaquina->count() - 1);
    m_devices.loading = false;
    if (onDevicesKept)
        onDevicesKept(n);
    m_form.mHayCambiosConexion = true;
    select(std::clamp(current, 1, n));
}

bool DeviceListPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (std::size_t i = 0; i < txtMaquina.size(); ++i) {
                if (watched == txtMaquina[i]) {
                    m_form.mHayCambiosConexion = true;
                    if (onEnter)
                        onEnter(static_cast<int>(i));
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DeviceListPanel::cmdDevices_Click()
{
    const bool pending = m_form.mHayCambiosConexion || static_cast<bool>(m_form.mHayCambiosGrid);
    // A stored count beyond the list, which OK refuses, is mended here even with changes pending.
    const bool beyond = m_devices.storedCount > m_devices.count();
    const auto saveFirst = [this] { m_form.showNotice(m_form.Traduce(QStringLiteral("PrimeroDebeGrabarLosCambios")), 2); };
    if (pending && !beyond) {
        saveFirst();
        return;
    }
    core::Services& s = m_form.services();
    const int max = m_maxCount();
    // A stored count beyond the list is mended with the count the list shows, or the limit where
    // the list holds more than the capacity version takes.
    const int proposed = beyond ? std::min(m_devices.count(), max) : m_devices.count();
    const QString answer = s.dialogs.pideDato(QStringLiteral("Nb") + m_form.Traduce(QStringLiteral("Dispositivos")),
                                              m_form.Traduce(QStringLiteral("Inndisp")), QString::number(proposed));
    const int n = typedCount(answer);
    if (n <= 0 || (n == m_devices.count() && !beyond))
        return;
    if (n > max) {
        s.dialogs.notice(m_form.Traduce(QStringLiteral("NDispNoval")) + QStringLiteral(". Max:") + QString::number(max), 2);
        return;
    }
    if (pending) {
        // Devices the list does not hold yet come with the next opening, which would drop what
        // was typed; a count the list holds is taken in the form and saved by OK with the rest.
        if (n > m_devices.count()) {
            saveFirst();
            return;
        }
        keepDevices(n);
        return;
    }
    // A count that did not reach the file has been reported; the form stays as it is.
    if (!s.settings.EscribeIniProyecto(m_params.section, m_params.countKey, QString::number(n)))
        return;
    // The count is saved already and the form closes: the message says so.
    s.dialogs.notice(m_form.Traduce(QStringLiteral("NDispGrabado")), 2);
    // Nothing is pending, so the form closes without its question.
    m_form.reject();
}

} // namespace orv::gw
