/*
 * Builds and runs the configuration form of the kLge type on top of AcForm. The constructor lays
 * out the current slot's address, type and name controls, the version, bus and time-out controls
 * and the register map grid, and wires each control either to write its value into m_values or to
 * check it. CargaConfig fills the controls from LgeSettings::load; values() lays the controls over
 * m_values; GrabaConfig saves that, and gatewayContent hands it to lgeFile. m_actual names the
 * slot the unit fields edit, and unitSelected moves it.
 */
#include "gateways/lge/lgeform.h"

#include "core/services.h"
#include "core/text.h"
#include "gateways/common/carriedfieldform.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/lge/lgemap.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw::lge {

namespace {

using core::GridModel;
using core::LangKey;

// One column for the address formula, four for the unit types in the order of lgeUnitTypes and
// LgeMapRow::byType, then format, signal and value list; the grid's cell function below relies on
// this order.
constexpr core::ColumnDef kMapColumns[] = {
    {LangKey("Address/Formula"), 2600, GridModel::CenterCenter, core::kLocked, 0, 0, {}, {}},
    {"AC", 700, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {"VENT", 700, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {"DX", 700, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {"AWHP", 700, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {"Format", 1950, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {LangKey("Senyal"), 3700, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A97"), {}},
    {LangKey("A98"), 5500, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A99"), {}},
};

// What AcForm needs from this type: protocol number, minimum size, slot count, version list, and
// the texts of its unit list and its unit-count checks.
AcFrame lgeFrame()
{
    AcFrame f;
    f.protocol = kLge;
    f.minimumTwips = QSize(15500, 9500);
    f.units = kLgeUnits;
    f.noUnitText = QStringLiteral("No Unit is enabled, almost one is need");
    f.tooManyText = QStringLiteral("Too many Units are enabled for this Gateway version, disable some Units or select "
                                   "another Gateway version");
    f.unitColumns = {QStringLiteral("Indoor Units"), QStringLiteral("Add"), QStringLiteral("Type"), QStringLiteral("Name")};
    f.versions = lgeVersions();
    f.selectAllHelp = QStringLiteral("Select all");
    f.selectNoneHelp = QStringLiteral("Unselect all");
    return f;
}

// The polling time-out, then the interframe one: bounds and help.
struct TimeoutField {
    const char* key;
    const char* title;
    const char* help;
    int lo;
    int hi;
};
// Kept in the order of the edits array in the constructor, which pairs them by index.
constexpr TimeoutField kTimeouts[] = {
    {"TimeoutPolling", "Timeout polling", "Time waiting response 300..30000 ms", 300, 30000},
    {"TimeoutInterFrame", "Timeout interframe", "Delay interframe. 100..2000 ms", 100, 2000},
};

bool isHexDigit(QChar c)
{
    // Comparing after toUpper lets "a".."f" pass as well; the key filter then inserts them in
    // upper case.
    return c.isDigit() || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'));
}

} // namespace

LgeForm::LgeForm(core::Services& services, QWidget* parent) : AcForm(services, lgeFrame(), lgeParams(), parent)
{
    QWidget* area = typeArea();
    auto* box = new QGroupBox(QStringLiteral("Indoor Units"), area);
    auto* fields = new QVBoxLayout;
    // No length limit: a longer text is read on leaving ("1FF" gives FF); entering the field
    // selects its address, so a typed one replaces it.
    txtMaquina[kAddress] = new QLineEdit(box);
    txtMaquina[kAddress]->setAlignment(Qt::AlignRight);
    txtMaquina[kAddress]->setFixedWidth(48);
    // Routes this field's keys and focus through eventFilter below.
    txtMaquina[kAddress]->installEventFilter(this);
    txtMaquina[kName] = unitNameField(box);
    cboTypeIU = new QComboBox(box);
    cboTypeIU->addItems(lgeUnitTypes());
    const std::pair<const char*, QWidget*> titled[] = {
        {"Add", txtMaquina[kAddress]}, {"Type", cboTypeIU}, {"Name", txtMaquina[kName]}};
    for (const auto& [title, widget] : titled) {
        fields->addWidget(new QLabel(QString::fromLatin1(title), box));
        fields->addWidget(widget);
    }
    fields->addStretch(1);
    // Enter moves on (and so runs the field's check): address, type, name, address again.
    enterMovesTo(txtMaquina[kAddress], cboTypeIU);
    enterMovesTo(cboTypeIU, txtMaquina[kName]);
    enterMovesTo(txtMaquina[kName], txtMaquina[kAddress]);
    watchEdit(txtMaquina[kAddress], QStringLiteral("IU Address (00..FF in hex)"), [this] { checkAddress(); });
    // Each handler writes into unit(m_actual), the slot the fields show, and refreshes that slot's
    // row in the list.
    watchEdit(txtMaquina[kName], QStringLiteral("Descriptive name for Unit"), [this] {
        // The trimmed text is written back to the field first, so the field, the slot and the row
        // agree.
        txtMaquina[kName]->setText(core::trimBlanks(txtMaquina[kName]->text()));
        unit(m_actual).name = txtMaquina[kName]->text();
        showUnitRow(m_actual);
    });
    watchCombo(cboTypeIU, QStringLiteral("IU Type (AC/VENT/DX/AWHP):\r\n[AC]: Air Conditioning. [VENT]: Energy Recovery "
                                         "Ventilator. [DX]: ECO V DX-type (AC + VENT). [AWHP]: Air-to-Water Heat Pump."));
    // activated fires only on a user's choice, so showing a slot's type in unitSelected never
    // writes a type.
    connect(cboTypeIU, &QComboBox::activated, this, [this] {
        unit(m_actual).type = cboTypeIU->currentText();
        showUnitRow(m_actual);
    });
    layUnitBox(box, fields, 320);
    describeUnitKeys({{"IU", QStringLiteral("Add")}, {"TP", QStringLiteral("Type")}});
    // The field takes hexadecimal digits alone; a stored address it would not hold ("ZZ", or one
    // beyond FF) is refused before the save, since the gateway file cannot hold it either.
    guardUnits(tickedUnits(), {{txtMaquina[kAddress], QStringLiteral("Add"),
                                [](int n) { return QStringLiteral("D%1-IU").arg(n); }, [this](int n) { return unit(n).address; },
                                [this](int, const QString& address) {
                                    // The same fault test as lgeFile uses; NotValid and OutOfRange
                                    // share one message that quotes the address and the allowed
                                    // range.
                                    const auto fault = lgeAddressFault(address);
                                    if (!fault)
                                        return QString();
                                    return *fault == core::FieldFault::Empty ? QStringLiteral("Empty field not permitted.")
                                                                             : Traduce(QStringLiteral("ValorFueraDeRango"))
                                                                                   + address + QStringLiteral(" (00..FF)");
                                }}});

    auto* advanced = new QVBoxLayout;
    auto* lists = new QFormLayout;
    lists->addRow(new QLabel(QStringLiteral("Gateway version"), area), cboVersion());
    watchCombo(cboVersion(), QStringLiteral("Select the Gateway Model. Modifies the maximum number of Units available."));
    cboDevicesInPI485 = new QComboBox(area);
    cboDevicesInPI485->addItems(lgePi485Items());
    lists->addRow(new QLabel(QStringLiteral("Other control devices in PI485"), area), cboDevicesInPI485);
    watchCombo(cboDevicesInPI485, QStringLiteral("Select if a slave controller is present in PI485 bus, and if slave "
                                                 "supports PDI (Power Distribution Indication) feature"));
    advanced->addLayout(lists);
    advanced->addSpacing(12);
    advanced->addWidget(new QLabel(QStringLiteral("Advanced adjustments"), area));
    auto* timeouts = new QFormLayout;
    // Pointers to the two members let one loop create both fields and store each in place; index i
    // pairs a member with kTimeouts[i].
    std::array<QLineEdit**, 2> edits{&txtTimeout, &txtTimeoutInterFrame};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const TimeoutField& t = kTimeouts[i];
        QLineEdit* edit = numberField(area, 5, 60);
        *edits[i] = edit;
        timeouts->addRow(new QLabel(QString::fromLatin1(t.title), area), edit);
        // Inside the bounds the text stays as typed.
        watchCarried(*this, edit, QString::fromLatin1(t.help), {static_cast<double>(t.lo), static_cast<double>(t.hi)},
                     {mNomProt(), QString::fromLatin1(t.key), QString::fromLatin1(t.title)}, carriedTime(core::TimeField::Int16));
        describeKey(QString::fromLatin1(t.key), QString::fromLatin1(t.title), edit);
    }
    advanced->addLayout(timeouts);
    chkWriteOnChange =
        new QCheckBox(QStringLiteral("Execute operation on the AC only when value written from modbus changes"), area);
    watchCheck(chkWriteOnChange, QStringLiteral("Change of value functionality"));
    advanced->addWidget(chkWriteOnChange);
    advanced->addStretch(1);

    layTypeArea(box, advanced);

    const std::span<const LgeMapRow, 30> rows = lgeMap();
    // Cells come from the static map: column 0 is the address formula, 1 to 4 the access for each
    // unit type, 5 to 7 format, signal and value list; c = 6 picks cells[1], the signal name.
    ConfigGrid(kMapColumns, static_cast<int>(rows.size()), [&rows](int r, int c) {
        const LgeMapRow& m = rows[static_cast<std::size_t>(r)];
        if (c == 0)
            return QString::fromLatin1(m.addr);
        if (c <= 4)
            return QString::fromLatin1(m.byType[static_cast<std::size_t>(c - 1)]);
        const char* cells[] = {m.dataType, m.signal, m.valueList};
        return QString::fromUtf8(cells[c - 5]);
    });
    map()->setColumnHelp(0, Traduce(QStringLiteral("A95")) + QLatin1Char('.'));

    // Runs last, once every control and the grid exist.
    Form_Load(QStringLiteral(" LG"));
}

void LgeForm::showUnitRow(int n)
{
    // With no list item for slot n there is nothing to update.
    QTreeWidgetItem* item = unitItem(n);
    if (!item)
        return;
    const LgeUnit& u = unit(n);
    // Columns 1 to 3 follow unitColumns: Add, Type, Name; column 0 keeps the IU label.
    item->setText(1, u.address);
    item->setText(2, u.type);
    item->setText(3, u.name);
}

void LgeForm::unitSelected(int n)
{
    // Every unit-field handler writes to m_actual, so it moves to the chosen slot before the
    // fields are filled.
    m_actual = n;
    const LgeUnit& u = unit(n);
    txtMaquina[kAddress]->setText(u.address);
    txtMaquina[kName]->setText(u.name);
    // Showing the slot's type is no choice of it: a hand-edited type stays until one is chosen.
    const QSignalBlocker quiet(cboTypeIU);
    // A type outside the list gives index -1, which leaves the list showing no item.
    cboTypeIU->setCurrentIndex(static_cast<int>(lgeUnitTypes().indexOf(u.type)));
}

void LgeForm::checkAddress()
{
    QLineEdit* edit = txtMaquina[kAddress];
    LgeUnit& u = unit(m_actual);
    const QString text = core::trimBlanks(edit->text());
    // An empty field is refused and the stored address put back, so the slot keeps its last value.
    if (text.isEmpty()) {
        QApplication::beep();
        showNotice(QStringLiteral("Empty field not permitted."), 2);
        edit->setText(u.address);
        return;
    }
    // Any other text is normalised through the shared helpers: "a" becomes "0A", an over-range
    // value is clamped, and a pasted "ZZ" reads as 00, so the slot always gets two hexadecimal
    // digits.
    edit->setText(lgeAddressText(lgeAddressValue(text)));
    u.address = edit->text();
    showUnitRow(m_actual);
}

bool LgeForm::eventFilter(QObject* watched, QEvent* event)
{
    // The address field takes hexadecimal digits, in upper case, and the editing keys; copy and
    // paste pass, and what is pasted is read on leaving like what is typed.
    // Entered, the address is selected whole, so a typed address replaces it rather than joining
    // its digits (05 and a typed 1A would read as 051A, which is FF). After the click that gave
    // the focus has placed the caret.
    if (watched == txtMaquina[kAddress] && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtMaquina[kAddress], [edit = txtMaquina[kAddress]] { edit->selectAll(); });
    // Any key in the field, even one that is then swallowed, marks the connection as changed.
    if (watched == txtMaquina[kAddress] && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        mHayCambiosConexion = true;
        // With Ctrl held, only C and V pass; Ctrl+X, Ctrl+Z and every other combination are
        // swallowed.
        if (key->modifiers() & Qt::ControlModifier) {
            if (key->key() != Qt::Key_C && key->key() != Qt::Key_V)
                return true;
        } else if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            if (isHexDigit(key->text().at(0)))
                txtMaquina[kAddress]->insert(key->text().toUpper());
            return true;
        }
    }
    return AcForm::eventFilter(watched, event);
}

void LgeForm::CargaConfig()
{
    // m_values keeps every slot's address, type and name and the value only the file takes; the
    // controls below mirror part of it.
    m_values = LgeSettings::load(services().settings);
    txtTimeout->setText(m_values.timeoutPolling);
    txtTimeoutInterFrame->setText(m_values.timeoutInterFrame);
    // pi485 is used directly as the list index, so it depends on the order of lgePi485Items: 0
    // none, 1 slave, 2 slave with PDI.
    cboDevicesInPI485->setCurrentIndex(m_values.pi485);
    fillUnits(
        [this](int n) {
            const LgeUnit& u = unit(n);
            // Row texts: the IU label from n - 1, then address, type and name as stored, so slot 1
            // reads "IU-0".
            return QStringList{QStringLiteral("IU-%1").arg(n - 1), u.address, u.type, u.name};
        },
        [this](int n) { return unit(n).active; });
    panel()->load(m_values.side);
    chkWriteOnChange->setChecked(m_values.writeOnChange);
    loadVersion(m_values.gatewayVersion);
}

LgeSettings LgeForm::values() const
{
    // Starting from m_values carries over the slot addresses, types, names and pollReqParaPdi,
    // which no control holds directly.
    LgeSettings s = m_values;
    s.side = panel()->values();
    s.gatewayVersion = cboVersion()->currentText();
    s.writeOnChange = chkWriteOnChange->isChecked();
    s.timeoutPolling = txtTimeout->text();
    s.timeoutInterFrame = txtTimeoutInterFrame->text();
    s.pi485 = cboDevicesInPI485->currentIndex();
    for (int n = 1; n <= kLgeUnits; ++n)
        s.units[static_cast<std::size_t>(n - 1)].active = unitChecked(n);
    return s;
}

bool LgeForm::ValidaDirDispositivos()
{
    // The gateway file holds the addresses as numbers: "5" and "05" name one unit. An address it
    // cannot hold ("ZZ") is no other unit's: the file names it.
    return uniqueUnitKeys(
        [this](int n) {
            const QString& address = unit(n).address;
            return lgeAddressFault(address) ? QStringLiteral("#%1").arg(n) : QString::number(lgeAddressValue(address));
        },
        [this](int n) { return QStringLiteral("Unit address duplicated\rUnit Address: ") + unit(n).address; });
}

bool LgeForm::GrabaConfig()
{
    const LgeSettings s = values();
    // The new IP goes into the shared project state before the save, whether or not the save then
    // succeeds.
    services().project.IPNueva = s.side.ip;
    return s.save(services().settings);
}

core::FrameBytes LgeForm::gatewayContent()
{
    LgeSettings s = values();
    // pollReqParaPdi has no control, so it is reread from the settings here; the file's timestamp
    // comes from the services' clock.
    s.loadFileOnlyKeys(services().settings);
    return lgeFile(s, services().clock.now());
}

void LgeForm::GeneraFichero()
{
    // Writes the bytes gatewayContent builds.
    writeQuenderlinFile(gatewayContent());
}

} // namespace orv::gw::lge
