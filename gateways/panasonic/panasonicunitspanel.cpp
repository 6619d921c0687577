/*
 * The "Indoor Units" box edits one unit slot at a time. The form's unit list, or a filtered view
 * of its ticked rows, picks the slot; unitSelected copies that slot's OU, IU and name into three
 * fields, and each field's check writes the accepted value back into the form's slot and repaints
 * its list row. m_actual is the slot the fields show, so every check writes to the shown slot.
 * Auto discovery sends DISC over the link, starts a five-second one-shot timer and hands each
 * answer line and the timeout to a PanasonicDiscovery. When either one ends it, endDiscovery stops
 * the timer, applies any found addresses and ticks, and reports the result.
 */
#include "gateways/panasonic/panasonicunitspanel.h"

#include "core/services.h"
#include "core/text.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/panasonic/panasonic.h"
#include "gateways/panasonic/panasonicform.h"
#include "shell/gatewaytype.h"
#include "shell/model/shellstate.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw::panasonic {

namespace {

// The rows of the unit list whose slot is ticked.
class TickedRows final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Only an exact Qt::Checked in column 0 passes, so a partially checked row is hidden as well.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        return sourceModel()->index(row, 0, parent).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
};

// The width is a minimum, padded with zeros: 7 gives "07", 12 stays "12", and 123 keeps all three
// digits.
QString twoDigits(std::int64_t v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

PanasonicUnitsPanel::PanasonicUnitsPanel(PanasonicForm& form, shell::GatewayLink* link, QWidget* parent)
    : QGroupBox(QStringLiteral("Indoor Units"), parent), m_form(form), m_link(link)
{
    auto* fields = new QVBoxLayout;
    const char* titles[] = {"OU", "IU", "Name"};
    const QString help[] = {QStringLiteral("Outdoor Unit Address (1..31)"), QStringLiteral("Indoor Unit Address (1..64)"),
                            form.Traduce(QStringLiteral("NombreDescriptivo"))};
    txtMaquina[kOu] = numberField(this, 2, 40);
    txtMaquina[kIu] = numberField(this, 2, 40);
    txtMaquina[kName] = form.unitNameField(this);
    // titles, help and txtMaquina are indexed together, so all three must stay in UnitField order.
    for (std::size_t i = 0; i < txtMaquina.size(); ++i) {
        fields->addWidget(new QLabel(QString::fromLatin1(titles[i]), this));
        fields->addWidget(txtMaquina[i]);
        // Enter moves on (and so runs the field's check): OU, IU, Name, OU again.
        form.enterMovesTo(txtMaquina[i], txtMaquina[(i + 1) % txtMaquina.size()]);
        // i is captured by value, so each field's handler checks its own UnitField.
        form.watchEdit(txtMaquina[i], help[i], [this, i] { checkUnitField(static_cast<UnitField>(i)); });
    }
    // A number is kept from 1 to its unit's highest address (checkUnitField).
    form.keepsRange(txtMaquina[kOu], {1, static_cast<double>(panasonicUnitHigh("OU"))});
    form.keepsRange(txtMaquina[kIu], {1, static_cast<double>(panasonicUnitHigh("IU"))});
    // After the form's own filter, so this one sees the address fields' keys first.
    txtMaquina[kOu]->installEventFilter(this);
    txtMaquina[kIu]->installEventFilter(this);
    chkShowSel = new QCheckBox(QStringLiteral("Hide unselected"), this);
    form.watchCheck(chkShowSel, QStringLiteral("Not used IUs are hidden"));
    connect(chkShowSel, &QCheckBox::clicked, this, [this] { chkShowSel_Click(); });
    fields->addSpacing(8);
    fields->addWidget(chkShowSel);
    fields->addStretch(1);
    cmdGetConfig = new QPushButton(QStringLiteral("Auto discover"), this);
    cmdGetConfig->setAutoDefault(false);
    connect(cmdGetConfig, &QPushButton::clicked, this, [this] { cmdGetConfig_Click(); });
    lblToolTip = new QLabel(QStringLiteral("QNDR must be connected"), this);
    fields->addWidget(cmdGetConfig);
    fields->addWidget(lblToolTip);
    // The link's state when the form opens decides; the button does not follow it later.
    const bool online = m_link && m_link->EstadoEnlace() == shell::EnlaceOnline;
    cmdGetConfig->setEnabled(online);
    lblToolTip->setEnabled(!online);
    lblToolTip->setVisible(!online);
    tmrGetConfig = new QTimer(this);
    tmrGetConfig->setSingleShot(true);
    // One shot of 5000 ms: cmdGetConfig_Click starts it, and endDiscovery and stopDiscovery stop
    // it, so no timeout follows an answer that already ended the discovery.
    tmrGetConfig->setInterval(5000);
    connect(tmrGetConfig, &QTimer::timeout, this, [this] { tmrGetConfig_Timer(); });

    lwMaqSel = new QTreeView(this);
    m_ticked = new TickedRows(this);
    m_ticked->setFilterRole(Qt::CheckStateRole);
    // The proxy filters the form's own unit model rather than a copy, so ticking a row there shows
    // or hides it here; rows map back through mapToSource.
    m_ticked->setSourceModel(form.lwMaq()->model());
    lwMaqSel->setModel(m_ticked);
    lwMaqSel->setRootIsDecorated(false);
    lwMaqSel->setUniformRowHeights(true);
    lwMaqSel->setAllColumnsShowFocus(true);
    lwMaqSel->setSelectionMode(QAbstractItemView::SingleSelection);
    lwMaqSel->header()->setStretchLastSection(true);
    lwMaqSel->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lwMaqSel->hide();
    form.watchChecks(lwMaqSel, form.Traduce(QStringLiteral("MarcarDispoAUtilizar")));
    // Changes made while loading, or to no valid row, are ignored. A change made by selectSelRow
    // shows the slot without flagging the connection as changed. Source row r is slot r + 1, since
    // slots count from 1.
    connect(lwMaqSel->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (m_form.mCargando() || !current.isValid())
            return;
        if (!m_programSel)
            m_form.mHayCambiosConexion = true;
        unitSelected(m_ticked->mapToSource(current).row() + 1);
    });
    form.layUnitBox(this, fields, 330, lwMaqSel);
}

bool PanasonicUnitsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The address fields take digits and the editing keys; copy and paste pass, and what is
    // pasted is read on leaving like what is typed.
    if ((watched == txtMaquina[kOu] || watched == txtMaquina[kIu]) && event->type() == QEvent::KeyPress) {
        // Every key press in an address field flags the connection as changed, even one that is
        // then swallowed.
        const auto* key = static_cast<QKeyEvent*>(event);
        m_form.mHayCambiosConexion = true;
        // With Ctrl held, only C and V pass, so other Ctrl shortcuts never reach the field.
        // Without Ctrl, a printable non-digit is eaten, while keys with empty or unprintable text,
        // such as Backspace, get through. Returning true stops the event before the line edit sees
        // it.
        if (key->modifiers() & Qt::ControlModifier) {
            if (key->key() != Qt::Key_C && key->key() != Qt::Key_V)
                return true;
        } else if (!key->text().isEmpty() && key->text().at(0).isPrint() && !key->text().at(0).isDigit()) {
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

// The slot is recorded first so that later field checks write to it; then its stored texts are
// shown. n counts from 1.
void PanasonicUnitsPanel::unitSelected(int n)
{
    m_actual = n;
    const PanasonicUnit& u = m_form.slot(n);
    txtMaquina[kOu]->setText(u.ou);
    txtMaquina[kIu]->setText(u.iu);
    txtMaquina[kName]->setText(u.name);
}

// Columns 1 to 4 hold link, OU, IU and name; a slot with no list item has nothing to repaint.
void PanasonicUnitsPanel::showUnitRow(int n)
{
    QTreeWidgetItem* item = m_form.unitItem(n);
    if (!item)
        return;
    const PanasonicUnit& u = m_form.slot(n);
    item->setText(1, u.link);
    item->setText(2, u.ou);
    item->setText(3, u.iu);
    item->setText(4, u.name);
}

// A value refused by refuseEmpty or checkUnitNumber leaves the slot as it was. An accepted number
// is stored as two digits and at least 1: "5" becomes "05", and a value read as 0 becomes "01". A
// name is stored with its surrounding blanks trimmed.
void PanasonicUnitsPanel::checkUnitField(UnitField field)
{
    QLineEdit* edit = txtMaquina[field];
    PanasonicUnit& u = m_form.unit(m_actual);
    if (field == kName) {
        if (m_form.refuseEmpty(edit, u.name))
            return;
        edit->setText(core::trimBlanks(edit->text()));
        u.name = edit->text();
    } else {
        // An emptied outdoor unit is refused like the others: every ticked slot needs both.
        QString& stored = field == kOu ? u.ou : u.iu;
        if (!m_form.checkUnitNumber(edit, stored, panasonicUnitHigh(field == kOu ? "OU" : "IU")))
            return;
        edit->setText(twoDigits(std::max<std::int64_t>(1, core::leadingInt(edit->text()))));
        stored = edit->text();
    }
    // The row is repainted only after a value was accepted, because every refusal returns earlier.
    showUnitRow(m_actual);
}

// m_programSel is raised only around setCurrentIndex, so the currentChanged handler leaves the
// change flag alone. unitSelected is then called directly as well, which also covers a row that
// was already current and so raised no signal.
void PanasonicUnitsPanel::selectSelRow(int row)
{
    const QModelIndex index = m_ticked->index(row, 0);
    m_programSel = true;
    lwMaqSel->setCurrentIndex(index);
    m_programSel = false;
    unitSelected(m_ticked->mapToSource(index).row() + 1);
}

void PanasonicUnitsPanel::showVisibleList()
{
    const bool ticked = chkShowSel->isChecked();
    // Exactly one of the two lists is visible: the ticked list when the box is checked, the form's
    // full list otherwise.
    lwMaqSel->setVisible(ticked);
    m_form.lwMaq()->setVisible(!ticked);
    // The shown list takes the place at once, not at the next turn of the event loop.
    if (QLayout* layout = lwMaqSel->parentWidget()->layout())
        layout->activate();
    if (ticked) {
        // With no ticked slot the fields keep the slot they show.
        if (m_ticked->rowCount() > 0)
            selectSelRow(0);
    } else if (m_form.unitItem(1)) {
        m_form.selectUnit(1);
        unitSelected(1);
    }
}

// Only a user click lands here, because setChecked emits no clicked; so load sets the box without
// flagging a change.
void PanasonicUnitsPanel::chkShowSel_Click()
{
    m_form.mHayCambiosConexion = true;
    showVisibleList();
}

void PanasonicUnitsPanel::cmdGetConfig_Click()
{
    core::Services& s = m_form.services();
    // A result of 2 leaves the configuration untouched and sends nothing.
    if (s.dialogs.MuestraMsgBox(QStringLiteral("Indoor Units configuration from Adaptor will overwrite current "
                                               "configuration. Are you sure you want to proceed?"),
                                {}, 1, 2, 2, m_form.Traduce(QStringLiteral("Si")), m_form.Traduce(QStringLiteral("No")))
        == 2)
        return;
    // Offline the link sends nothing; the timer then ends it without an answer.
    if (m_link)
        m_link->TransmitOrvanta(QStringLiteral("DISC"), false);
    // The discovery is reset before the timer starts, so the five seconds count from the request.
    m_discovery.start();
    tmrGetConfig->start();
}

void PanasonicUnitsPanel::PANA_Rec(const QString& trm)
{
    // A line that does not end the discovery changes nothing on screen.
    const PanasonicDiscovery::End end = m_discovery.PANA_Rec(trm);
    if (end != PanasonicDiscovery::End::None)
        endDiscovery(end);
}

void PanasonicUnitsPanel::tmrGetConfig_Timer()
{
    // The timeout also goes through the discovery, which decides what kind of end it is.
    const PanasonicDiscovery::End end = m_discovery.tick();
    if (end != PanasonicDiscovery::End::None)
        endDiscovery(end);
}

void PanasonicUnitsPanel::endDiscovery(PanasonicDiscovery::End end)
{
    // Every end stops the timer and shows the discovery's message with its icon; only Updated
    // changes the slots.
    tmrGetConfig->stop();
    if (end == PanasonicDiscovery::End::Updated) {
        // Exactly the units found become the chosen ones, at their reported addresses; links,
        // names and wattmeters stay, as do the addresses of the slots not found.
        for (int n = 1; n <= kPanasonicUnits; ++n) {
            const PanasonicDiscovery::Found& f = m_discovery.found(n);
            if (f.found()) {
                m_form.unit(n).ou = f.ou;
                m_form.unit(n).iu = f.iu;
                showUnitRow(n);
            }
            // Every slot's tick is rewritten, so a slot that was ticked before but not found now
            // is unticked.
            m_form.setUnitChecked(n, f.found());
        }
        chkShowSel->setChecked(true);
        // setChecked does not emit clicked, so the handler is called directly to flag the change
        // and switch to the ticked list.
        chkShowSel_Click();
    }
    m_form.services().dialogs.notice(PanasonicDiscovery::message(end), PanasonicDiscovery::icon(end));
}

void PanasonicUnitsPanel::stopDiscovery()
{
    // The timer stops first, so no timeout can reach the stopped discovery.
    tmrGetConfig->stop();
    m_discovery.stop();
}

void PanasonicUnitsPanel::load(const PanasonicSettings& s)
{
    // Only the "Hide unselected" choice is kept in the settings; the slots themselves are held by
    // the form.
    chkShowSel->setChecked(s.showSelected);
}

void PanasonicUnitsPanel::store(PanasonicSettings& s) const
{
    s.showSelected = chkShowSel->isChecked();
}

} // namespace orv::gw::panasonic
