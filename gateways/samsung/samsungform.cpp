/*
 * Builds the Samsung gateway's configuration dialog on the shared air-conditioning form. The
 * dialog has a card with the current unit's MIM, AC and name fields, the five timer fields with
 * the version list, and the fixed register map on the points tab. CargaConfig reads the settings
 * once into m_values. Selecting a unit copies its slot into the three fields, and leaving a field
 * writes the checked text back into that slot and refreshes the unit's row in the list. values()
 * lays the controls over m_values, and both saving and the gateway file start from it.
 */
#include "gateways/samsung/samsungform.h"

#include "core/services.h"
#include "core/text.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/samsung/samsungmap.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw::samsung {

namespace {

using core::GridModel;
using core::LangKey;

// Four grid columns in the order the ConfigGrid lambda returns a SamsungMapRow's fields: address,
// access, signal, value list.
constexpr core::ColumnDef kMapColumns[] = {
    {LangKey("Address/Formula"), 4000, GridModel::CenterCenter, core::kLocked, 0, 0, {}, {}},
    {"R/W", 600, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {LangKey("Senyal"), 2650, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A97"), {}},
    {LangKey("A98"), 3100, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A99"), {}},
};

// Describes the unit list for the shared form: kSamsungUnits slots, its four columns, the version
// choices, and the texts used when no unit or too many units for the chosen version are ticked.
AcFrame samsungFrame()
{
    AcFrame f;
    f.protocol = kSamsung;
    f.minimumTwips = QSize(8870, 8070);
    f.units = kSamsungUnits;
    f.noUnitText = QStringLiteral("Any Indoor Unit selected, almost one is need");
    f.tooManyText = QStringLiteral("Too many Indoor Units selected for this Gateway version, unselect Indoor Units "
                                   "or select another version");
    f.unitColumns = {QStringLiteral("Indoor Units"), QStringLiteral("MIM"), QStringLiteral("AC"), QStringLiteral("Name")};
    f.versions = samsungVersions();
    return f;
}

// The timer fields: title, the value below which the field takes `below` (its lowest value),
// the highest value.
struct TimerField {
    const char* key;
    const char* title;
    int lo;
    int hi;
    int below;
};
// The constructor pairs kTimers[i] with the i-th line edit, so this order must match its edits
// array. Example: 50 typed in the delay field is under lo 100 and becomes 100, and 6000 becomes
// 5000.
constexpr TimerField kTimers[] = {
    {"InitialTimeTracking_s", "Initial tracking time (sec)", 1, 300, 1},
    // 0 is allowed, yet anything under 1 (a half second too) becomes 0.
    {"TimeWaitingValidReadAfterWrite_s", "Time waiting valid read after a write (sec)", 1, 300, 0},
    {"DelayBetweenPolls_ms", "Delay between Tx (milisec)", 100, 5000, 100},
    {"MaxCmdsContinousAtOnce", "Maximum number of writes at once", 1, 254, 1},
    {"PollingCyclesPerTracking", "Polling cycles per tracking", 1, 254, 1},
};

// The highest MIM and AC address a unit's field keeps.
constexpr int kUnitHigh[] = {15, 63};

// Turns a stored address text into the integer core::leadingInt reads from it. The list and the
// MIM-AC uniqueness key therefore compare numbers, not the typed text.
QString number(const QString& text)
{
    return QString::number(core::leadingInt(text));
}

} // namespace

SamsungForm::SamsungForm(core::Services& services, QWidget* parent) : AcForm(services, samsungFrame(), samsungParams(), parent)
{
    QWidget* area = typeArea();
    auto* card = new QGroupBox(QStringLiteral("  Samsung  ( MIM-B13A/B04A RS485 Card )"), area);
    const char* titles[] = {"MIM", "AC", "Name"};
    auto* fields = new QVBoxLayout;
    // Fields 0 and 1 (MIM, AC) are two-character number fields, and field 2 is the name.
    for (std::size_t i = 0; i < txtMaquina.size(); ++i) {
        txtMaquina[i] = i < 2 ? numberField(card, 2, 40) : unitNameField(card);
        fields->addWidget(new QLabel(QString::fromLatin1(titles[i]), card));
        fields->addWidget(txtMaquina[i]);
    }
    fields->addStretch(1);
    // Enter moves on (and so runs the field's check): MIM, AC, Name, MIM again.
    for (std::size_t i = 0; i < txtMaquina.size(); ++i)
        enterMovesTo(txtMaquina[i], txtMaquina[(i + 1) % txtMaquina.size()]);
    // Each field gets its help text and a check that runs when it is left. The check stores the
    // result into the current slot through checkUnitField.
    watchEdit(txtMaquina[0], QStringLiteral("MIM or OutDoor Unit Address (0..15)"), [this] { checkUnitField(0); });
    watchEdit(txtMaquina[1], QStringLiteral("AC Unit Address (0..63)"), [this] { checkUnitField(1); });
    watchEdit(txtMaquina[2], Traduce(QStringLiteral("NombreDescriptivo")), [this] { checkUnitField(2); });
    // The guard receives the field's highest value and a way to read any slot's stored MIM or AC,
    // so it can judge every unit and not only the one shown.
    guardUnitNumber(txtMaquina[0], QStringLiteral("MIM"), QStringLiteral("MIM"), kUnitHigh[0],
                    [this](int n) { return unit(n).mim; });
    guardUnitNumber(txtMaquina[1], QStringLiteral("AC"), QStringLiteral("AC"), kUnitHigh[1],
                    [this](int n) { return unit(n).ac; });
    layUnitBox(card, fields, 260);
    describeUnitKeys({{"MIM", QString::fromLatin1(titles[0])}, {"AC", QString::fromLatin1(titles[1])}});

    auto* advanced = new QVBoxLayout;
    advanced->addWidget(new QLabel(QStringLiteral("Advanced adjustements"), area));
    auto* timers = new QFormLayout;
    // Pointers to the member pointers let the loop create each edit and store it in its member.
    // The order pairs with kTimers.
    std::array<QLineEdit**, 5> edits{&txtInitialTimeTracking, &txtTimeWaitingValidReadAfterWrite, &txtDelayBetweenPolls,
                                     &txtMaxCmdsContinousAtOnce, &txtPollingCyclesPerTracking};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const TimerField& t = kTimers[i];
        QLineEdit* edit = numberField(area, 5, 60);
        *edits[i] = edit;
        timers->addRow(new QLabel(QString::fromLatin1(t.title), area), edit);
        describeKey(QString::fromLatin1(t.key), QString::fromLatin1(t.title), edit);
        // The help shows below..hi, the range the field finally keeps. For example, the
        // read-after-write field shows "(0..300)" although its lo is 1.
        const QString help = QString::fromLatin1(t.title) + QStringLiteral(" (%1..%2)").arg(t.below).arg(t.hi);
        watchEdit(edit, help, [edit, t] {
            // Inside the bounds the text stays as typed, a fraction included.
            const double v = core::leadingNumber(edit->text());
            // Worked case for the read-after-write field: 0.5 is under lo 1 and becomes "0", while
            // 2.5 stays "2.5". For the delay field, 99 becomes "100".
            if (v < t.lo)
                edit->setText(QString::number(t.below));
            else if (v > t.hi)
                edit->setText(QString::number(t.hi));
        });
        // The kept range starts at below, not lo, so a 0 that the field itself produced is
        // accepted at OK.
        keepsRange(edit, {static_cast<double>(t.below), static_cast<double>(t.hi)});
    }
    advanced->addLayout(timers);
    advanced->addSpacing(12);
    advanced->addWidget(new QLabel(QStringLiteral("Gateway version"), area));
    advanced->addWidget(cboVersion());
    advanced->addStretch(1);
    watchCombo(cboVersion(), Traduce(QStringLiteral("A30")));

    layTypeArea(card, advanced);

    // The cell lambda indexes the 28 rows by grid row and picks the field by column 0..3.
    const std::array<SamsungMapRow, 28> rows = samsungMapRows();
    ConfigGrid(kMapColumns, static_cast<int>(rows.size()), [&rows](int r, int c) {
        const SamsungMapRow& m = rows[static_cast<std::size_t>(r)];
        const char* cells[] = {m.addr, m.accessCode, m.signal, m.valueList};
        return QString::fromUtf8(cells[c]);
    });
    map()->setColumnHelp(0, Traduce(QStringLiteral("A95")) + QLatin1Char('.'));

    Form_Load(QStringLiteral(" Samsung"));
}

// Refreshes list row n from its slot, with MIM and AC normalised by number(). It does nothing when
// the list has no item for n, and column 0 keeps its label.
void SamsungForm::showUnitRow(int n)
{
    QTreeWidgetItem* item = unitItem(n);
    if (!item)
        return;
    const SamsungUnit& u = unit(n);
    item->setText(1, number(u.mim));
    item->setText(2, number(u.ac));
    item->setText(3, u.name);
}

// Makes n the slot that the three fields edit. The stored texts are shown as they are, not
// normalised.
void SamsungForm::unitSelected(int n)
{
    m_actual = n;
    const SamsungUnit& u = unit(n);
    txtMaquina[0]->setText(u.mim);
    txtMaquina[1]->setText(u.ac);
    txtMaquina[2]->setText(u.name);
}

// The name is trimmed and stored. A MIM or AC text is stored only if checkUnitNumber accepts it,
// given the slot's previous value and the range top from kUnitHigh (15 or 63). A rejected text
// leaves the slot and its row unchanged.
void SamsungForm::checkUnitField(int index)
{
    QLineEdit* edit = txtMaquina[static_cast<std::size_t>(index)];
    SamsungUnit& u = unit(m_actual);
    if (index == 2) {
        edit->setText(core::trimBlanks(edit->text()));
        u.name = edit->text();
    } else if (checkUnitNumber(edit, index == 0 ? u.mim : u.ac, kUnitHigh[index])) {
        (index == 0 ? u.mim : u.ac) = edit->text();
    } else {
        return;
    }
    showUnitRow(m_actual);
}

// Loads m_values from the settings once, then fills the timers, the unit list (label "IU-n", MIM,
// AC, name, ticked by active), the Modbus panel and the version.
void SamsungForm::CargaConfig()
{
    m_values = SamsungSettings::load(services().settings);
    txtInitialTimeTracking->setText(m_values.initialTimeTracking);
    txtTimeWaitingValidReadAfterWrite->setText(m_values.timeWaitingValidReadAfterWrite);
    txtDelayBetweenPolls->setText(m_values.delayBetweenPolls);
    txtMaxCmdsContinousAtOnce->setText(m_values.maxCmdsContinousAtOnce);
    txtPollingCyclesPerTracking->setText(m_values.pollingCyclesPerTracking);
    fillUnits(
        [this](int n) {
            const SamsungUnit& u = unit(n);
            return QStringList{QStringLiteral("IU-%1").arg(n), number(u.mim), number(u.ac), u.name};
        },
        [this](int n) { return unit(n).active; });
    panel()->load(m_values.side);
    loadVersion(m_values.gatewayVersion);
}

// Starting from m_values carries over the unit addresses and names edited through the fields and
// every value without a control. From the list, only the active ticks are read: slot n goes to
// index n-1.
SamsungSettings SamsungForm::values() const
{
    SamsungSettings s = m_values;
    s.side = panel()->values();
    s.gatewayVersion = cboVersion()->currentText();
    s.initialTimeTracking = txtInitialTimeTracking->text();
    s.timeWaitingValidReadAfterWrite = txtTimeWaitingValidReadAfterWrite->text();
    s.delayBetweenPolls = txtDelayBetweenPolls->text();
    s.maxCmdsContinousAtOnce = txtMaxCmdsContinousAtOnce->text();
    s.pollingCyclesPerTracking = txtPollingCyclesPerTracking->text();
    for (int n = 1; n <= kSamsungUnits; ++n)
        s.units[static_cast<std::size_t>(n - 1)].active = unitChecked(n);
    return s;
}

// Keys each unit by its normalised pair. For example, MIM "03" with AC "7" gives "3-7", the same
// key as "3" with "07".
bool SamsungForm::ValidaDirDispositivos()
{
    const auto pair = [this](int n) { return number(unit(n).mim) + QLatin1Char('-') + number(unit(n).ac); };
    return uniqueUnitKeys(pair, [&pair](int n) {
        return QStringLiteral("Not is possible 2 Indoor Units with the same address\rMIM-AC: ") + pair(n);
    });
}

// Passes the panel's IP on to the project before saving, and returns whether the save succeeded.
bool SamsungForm::GrabaConfig()
{
    const SamsungSettings s = values();
    services().project.IPNueva = s.side.ip;
    return s.save(services().settings);
}

// The file is built from the controls' current values and stamped with the clock's current time.
core::FrameBytes SamsungForm::gatewayContent()
{
    return samsungFile(values(), services().clock.now());
}

void SamsungForm::GeneraFichero()
{
    writeQuenderlinFile(gatewayContent());
}

} // namespace orv::gw::samsung
