/*
 * Builds and runs the connection tab: a Modbus panel beside a Cerberus group holding the serial
 * line, the communication timeout and a map of state values, plus a map of command values in the W
 * layout only. Each map is a list whose items read "value-name" and keep the value under
 * Qt::UserRole. Choosing a line copies its value into the field beside it, and Enter in that field
 * writes a value of 0..255 back to the line. load fills the controls from CerberusSettings and
 * values reads the same fields back, with the character set passing through untouched; in the
 * Plain layout the W-only widgets stay null.
 */
#include "gateways/cerberus/cerberusconnectiontab.h"

#include "core/text.h"
#include "gateways/common/configform.h"
#include "gateways/common/modbuspanel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <iterator>

namespace orv::gw::cerberus {

namespace {

// Further panel conditions that the first lines of each map stand for.
const char* const kStateConditions[] = {", Inactive, Delay_Off, Day_Mode",
                                        ", Active, Delay_On, Night_Mode, Battery, Part_of_system_Off"};
// Indexed by map row: showLine appends entry i to the caption of row i, and rows past the end get
// no suffix; kStateConditions works the same way for the state map.
const char* const kCommandConditions[] = {", Deactivate, Delay_Off, Day_Mode", ", Activate, Delay_On, Night_Mode",
                                          ", AckWarning"};

// Takes each line's default where the stored values run short and drops stored values past the
// last line; with two lines defaulting to 255 and values {4}, the items read "4-" and "255-"
// followed by each line's name.
void llenaLista(QListWidget* list, std::span<const MapLine> lines, const std::vector<int>& values)
{
    list->clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int v = i < values.size() ? values[i] : lines[i].defecto;
        auto* item = new QListWidgetItem(QString::number(v) + QLatin1Char('-') + nombreLinea(lines[i]), list);
        item->setData(Qt::UserRole, v);
    }
    // Nothing stays current or selected, so the value field acts on no line until the user picks
    // one.
    list->setCurrentRow(-1);
    list->clearSelection();
}

// Reads the values from Qt::UserRole rather than the item text, in list order, so they line up
// with the map's lines as llenaLista laid them out.
std::vector<int> valuesOf(const QListWidget* list)
{
    std::vector<int> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(list->item(i)->data(Qt::UserRole).toInt());
    return out;
}

QListWidgetItem* selected(const QListWidget* list)
{
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? nullptr : items.front();
}

QComboBox* itemList(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
    return c;
}

} // namespace

// The command map, its field and both caption labels exist only in the W layout; Plain gets no
// caption label for the state map either.
CerberusConnectionTab::CerberusConnectionTab(ConfigForm& form, Variant variant, QWidget* parent)
    : QWidget(parent), m_form(form), m_variant(variant)
{
    const bool w = variant == Variant::W;
    m_panel = new ModbusPanel(form, cerberusModbusParams(variant), this);

    auto* cerberus = new QGroupBox(QStringLiteral(" Cerberus "), this);
    auto* line = new QFormLayout;
    line->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    cboBaud = itemList(cerberus, baudiosPanel());
    cmbBits = itemList(cerberus, bitsPanel());
    cmbParidad = itemList(cerberus, parityChoices());
    txtTimeout = numberField(cerberus, 5, 60);
    line->addRow(form.Traduce(QStringLiteral("Baudios")), cboBaud);
    line->addRow(form.Traduce(QStringLiteral("BitsDatos")), cmbBits);
    line->addRow(form.Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop"), cmbParidad);
    line->addRow(QStringLiteral("Timeout error com."), txtTimeout);
    form.describeKey(QStringLiteral("TimeoutErrCom_ms"), QStringLiteral("Timeout error com."), txtTimeout);

    // Each map: heading, list, value field beside it and the line's conditions below.
    auto* maps = new QGridLayout;
    // The heading spans both columns, the list takes the first with its field top-aligned in the
    // second, and a label pointer adds a word-wrapped caption under both.
    const auto addMap = [&](int column, const QString& heading, QListWidget*& list, QLineEdit*& field, QLabel** label) {
        list = new QListWidget(cerberus);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setMinimumWidth(150);
        list->setMaximumWidth(220);
        field = numberField(cerberus, 3, 45);
        maps->addWidget(new QLabel(heading, cerberus), 0, column, 1, 2);
        maps->addWidget(list, 1, column);
        maps->addWidget(field, 1, column + 1, Qt::AlignTop);
        if (label) {
            *label = new QLabel(cerberus);
            (*label)->setWordWrap(true);
            maps->addWidget(*label, 2, column, 1, 2);
        }
        maps->setRowStretch(1, 1);
    };
    addMap(0, form.Traduce(QStringLiteral("A132")), lstEstados, txtEstado, w ? &lblSts : nullptr);
    if (w)
        addMap(2, QStringLiteral("Commands"), lstCmds, txtCmd, &lblCmds);

    maps->setColumnStretch(4, 1); // the maps keep their width; the room left stays at the right
    auto* box = new QVBoxLayout(cerberus);
    box->addLayout(line);
    box->addLayout(maps, 1);

    auto* row = new QHBoxLayout(this);
    row->addWidget(m_panel);
    row->addWidget(cerberus, 1);

    form.watchCombo(cboBaud, form.Traduce(QStringLiteral("Baudios")));
    form.watchCombo(cmbBits, form.Traduce(QStringLiteral("BitsDatos")));
    form.watchCombo(cmbParidad, form.Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop bits"));
    // The key reads as 0 when missing, as a new project has it.
    watchRange(form, txtTimeout, QString(), {100, 30000});
    form.watchEdit(txtEstado, form.Traduce(QStringLiteral("A62")));
    // The filter gives these widgets their help text on focus, and handles the change flag and
    // Enter on key presses.
    for (QWidget* watched :
         {static_cast<QWidget*>(txtTimeout), static_cast<QWidget*>(txtEstado), static_cast<QWidget*>(lstEstados)})
        watched->installEventFilter(this);
    // itemClicked also fires on a line that is already selected, which itemSelectionChanged does
    // not, so clicking it again restores its value over an entry that was never taken.
    const auto showOnClick = [this](QListWidget* list, QLineEdit* field, QLabel* label) {
        connect(list, &QListWidget::itemSelectionChanged, this, [=, this] { showLine(list, field, label); });
        connect(list, &QListWidget::itemClicked, this, [=, this] { showLine(list, field, label); });
    };
    showOnClick(lstEstados, txtEstado, lblSts);
    if (w) {
        form.watchEdit(txtCmd, QString()); // the help line stays as it was
        for (QWidget* watched : {static_cast<QWidget*>(txtCmd), static_cast<QWidget*>(lstCmds)})
            watched->installEventFilter(this);
        showOnClick(lstCmds, txtCmd, lblCmds);
    }
}

// Row 0 of the state map shows its name followed by ", Inactive, Delay_Off, Day_Mode".
void CerberusConnectionTab::showLine(QListWidget* list, QLineEdit* field, QLabel* label)
{
    const QListWidgetItem* item = selected(list);
    if (!item)
        return;
    field->setText(QString::number(item->data(Qt::UserRole).toInt()));
    if (!label)
        return;
    const QString text = item->text();
    // Everything after the last '-', or the whole text when there is none, since lastIndexOf then
    // gives -1.
    QString caption = text.mid(text.lastIndexOf(QLatin1Char('-')) + 1);
    const int row = list->row(item);
    if (list == lstEstados && row < static_cast<int>(std::size(kStateConditions)))
        caption += QString::fromLatin1(kStateConditions[row]);
    else if (list == lstCmds && row < static_cast<int>(std::size(kCommandConditions)))
        caption += QString::fromLatin1(kCommandConditions[row]);
    label->setText(caption);
}

void CerberusConnectionTab::takeValue(QListWidget* list, QLineEdit* field)
{
    // The field acts on a chosen line only; without one it keeps what was typed.
    QListWidgetItem* item = selected(list);
    if (!item)
        return;
    // A result outside 0..255, such as "300", leaves the line as it was.
    const std::int64_t v = core::roundHalfEven(core::leadingNumber(field->text()));
    if (v >= 0 && v <= 255) {
        const QString text = item->text();
        item->setData(Qt::UserRole, static_cast<int>(v));
        // Keeps the text from the first '-' on, so only the leading number changes: "255-name"
        // given 7 becomes "7-name".
        item->setText(QString::number(v) + text.mid(text.indexOf(QLatin1Char('-'))));
    }
    // The field always ends by showing the stored value, so a rejected entry visibly reverts.
    field->setText(QString::number(item->data(Qt::UserRole).toInt()));
}

bool CerberusConnectionTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtTimeout)
            m_form.setHelp(QString());
        else if (watched == lstEstados)
            m_form.setHelp(m_form.Traduce(QStringLiteral("A61")));
        else if (watched == lstCmds)
            m_form.setHelp(QStringLiteral("Numerica data to write in ModBus registers to execute the command to "
                                          "Cerberus. (255 mean not use)"));
    } else if (event->type() == QEvent::KeyPress && (watched == txtTimeout || watched == txtEstado || watched == txtCmd)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty())
            m_form.mHayCambiosConexion = true;
        // Enter in the timeout field passes on. In a value field it is consumed, and the change
        // flag is set even when takeValue kept the old value.
        if (watched != txtTimeout && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (watched == txtEstado)
                takeValue(lstEstados, txtEstado);
            else
                takeValue(lstCmds, txtCmd);
            m_form.mHayCambiosConexion = true;
            return true; // Enter goes no further
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Combo indexes are applied as stored; the maps are rebuilt with no line selected, so the value
// fields and captions are cleared to match.
void CerberusConnectionTab::load(const CerberusSettings& s)
{
    cboBaud->setCurrentIndex(s.baudios);
    cmbParidad->setCurrentIndex(s.parityIndex);
    cmbBits->setCurrentIndex(s.bits);
    txtTimeout->setText(s.timeout);
    llenaLista(lstEstados, statesOf(m_variant), s.stateRows);
    txtEstado->clear();
    if (lblSts)
        lblSts->clear();
    if (lstCmds) {
        llenaLista(lstCmds, commandsOf(m_variant), s.commandRows);
        txtCmd->clear();
        lblCmds->clear();
    }
    // No control shows the character set; it is kept only so that values() hands it back.
    m_charSet = s.charSet;
    m_panel->load(s.side);
}

// Mirrors load; in the Plain layout commandRows is left as CerberusSettings builds it.
CerberusSettings CerberusConnectionTab::values() const
{
    CerberusSettings c;
    c.variant = m_variant;
    c.baudios = cboBaud->currentIndex();
    c.parityIndex = cmbParidad->currentIndex();
    c.bits = cmbBits->currentIndex();
    c.timeout = txtTimeout->text();
    c.charSet = m_charSet;
    c.stateRows = valuesOf(lstEstados);
    if (lstCmds)
        c.commandRows = valuesOf(lstCmds);
    c.side = m_panel->values();
    return c;
}

} // namespace orv::gw::cerberus
