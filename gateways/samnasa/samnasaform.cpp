/*
 * Builds the Samsung NASA configuration dialog on top of AcForm. It has a unit box with OU, IU,
 * type and name fields for one slot, fields for the gateway version, the periodic installation
 * check and two polling cycles, and a locked grid showing the register map. CargaConfig loads the
 * saved settings into m_values. Edits to the unit fields are written straight into the slot
 * m_actual points at, and showUnitRow then refreshes that slot's list row. values() merges
 * m_values with what the controls hold now, and both GrabaConfig and gatewayContent start from it.
 * unitSelected must set m_actual before any edit can reach the right slot; slot 1 is used until
 * then.
 */
#include "gateways/samnasa/samnasaform.h"

#include "core/services.h"
#include "core/text.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/samnasa/samnasamap.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw::samnasa {

namespace {

using core::GridModel;
using core::LangKey;

// Nine grid columns: the address or formula, the six access columns in NasaColumn order, the
// signal name, then the value list. The cell lambda in the constructor relies on column 7 being
// the signal and column 8 the value list.
constexpr core::ColumnDef kMapColumns[] = {
    {LangKey("Address/Formula"), 2600, GridModel::CenterCenter, core::kLocked, 0, 0, {}, {}},
    {"IU", 600, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {"HE/HT/EHS", 1100, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {"AHU", 600, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {"ERV", 600, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {"ERV+", 600, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {"CHILLER", 900, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {LangKey("Senyal"), 2800, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A97"), {}},
    {LangKey("A98"), 7500, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A99"), {}},
};

// The fixed description the base form is built from: the protocol number, the minimum size, the
// number of unit slots, the messages for no unit and for too many units, the list headers and the
// versions.
AcFrame samNasaFrame()
{
    AcFrame f;
    f.protocol = kSamNasa;
    f.minimumTwips = QSize(17300, 9600);
    f.units = kSamNasaUnits;
    f.noUnitText = QStringLiteral("Any Indoor Unit selected, almost one is need");
    f.tooManyText = QStringLiteral("Too many Indoor Units selected for this Gateway version, unselect Indoor Units "
                                   "or select another version");
    f.unitColumns = {QStringLiteral("Units"), QStringLiteral("OU"), QStringLiteral("IU"), QStringLiteral("Type"),
                     QStringLiteral("Name")};
    f.versions = samNasaVersions();
    f.unitListTitle = QStringLiteral("Indoor Units");
    f.selectAllHelp = QStringLiteral("Select all");
    f.selectNoneHelp = QStringLiteral("Unselect all");
    return f;
}

// The highest OU and IU address a unit's field keeps.
constexpr int kUnitHigh[] = {15, 63};

// Rewrites a text as the integer core::leadingInt reads from its start, so list rows and duplicate
// keys compare numbers rather than the text as typed.
QString number(const QString& text)
{
    return QString::number(core::leadingInt(text));
}

} // namespace

SamNasaForm::SamNasaForm(core::Services& services, QWidget* parent) : AcForm(services, samNasaFrame(), samNasaParams(), parent)
{
    QWidget* area = typeArea();
    auto* box = new QGroupBox(QStringLiteral("  Samsung (NASA)  "), area);
    auto* fields = new QVBoxLayout;
    // The index order is OU, IU, name. It matches the index checkUnitField takes and the index
    // into kUnitHigh.
    txtMaquina = {numberField(box, 2, 40), numberField(box, 2, 40), unitNameField(box)};
    cboType = new QComboBox(box);
    cboType->addItems(samNasaUnitTypes());
    // Labels and widgets are paired here, so the layout shows OU, IU, Type, Name, which differs
    // from txtMaquina's index order.
    const std::pair<const char*, QWidget*> titled[] = {
        {"OU", txtMaquina[0]}, {"IU", txtMaquina[1]}, {"Type", cboType}, {"Name", txtMaquina[2]}};
    for (const auto& [title, widget] : titled) {
        fields->addWidget(new QLabel(QString::fromLatin1(title), box));
        fields->addWidget(widget);
    }
    fields->addStretch(1);
    // Enter moves on (and so runs the field's check): OU, IU, type, name, then the list.
    enterMovesTo(txtMaquina[0], txtMaquina[1]);
    enterMovesTo(txtMaquina[1], cboType);
    enterMovesTo(cboType, txtMaquina[2]);
    enterMovesTo(txtMaquina[2], lwMaq());
    // Each text field's check is bound to its txtMaquina index, so the check stores into the
    // matching member of the current slot.
    watchEdit(txtMaquina[0], QStringLiteral("OU Address (0..15)"), [this] { checkUnitField(0); });
    watchEdit(txtMaquina[1], QStringLiteral("IU Address (0..63)"), [this] { checkUnitField(1); });
    watchEdit(txtMaquina[2], Traduce(QStringLiteral("NombreDescriptivo")), [this] { checkUnitField(2); });
    // The getter hands the stored number of slot n to the guard; the high bound comes from
    // kUnitHigh.
    guardUnitNumber(txtMaquina[0], QStringLiteral("OU"), QStringLiteral("OU"), kUnitHigh[0],
                    [this](int n) { return unit(n).ou; });
    guardUnitNumber(txtMaquina[1], QStringLiteral("IU"), QStringLiteral("IU"), kUnitHigh[1],
                    [this](int n) { return unit(n).iu; });
    watchCombo(cboType, QStringLiteral("Unit type: 1-IU, 2-Hydro HE, 3-Hydro HT, 4-AHU, 5-ERV, 6-ERV+IU, 7-EHS, 8-CHILLER"));
    // Any change of the type list runs cboType_Click. unitSelected blocks this signal while it
    // shows a unit's type.
    connect(cboType, &QComboBox::currentIndexChanged, this, [this] { cboType_Click(); });
    layUnitBox(box, fields, 360);
    describeUnitKeys({{"OU", QStringLiteral("OU")}, {"IU", QStringLiteral("IU")}, {"Type", QStringLiteral("Type")}});

    auto* advanced = new QVBoxLayout;
    advanced->addWidget(new QLabel(QStringLiteral("Gateway version"), area));
    advanced->addWidget(cboVersion());
    watchCombo(cboVersion(), QStringLiteral("Select the Gateway Model. Modifies the maximum number of Units available."));
    advanced->addSpacing(12);
    advanced->addWidget(new QLabel(QStringLiteral("Advanced adjustments"), area));
    auto* form = new QFormLayout;
    txtPeriodicInstallCheck = numberField(area, 5, 60);
    // Lets eventFilter see the Enter key on the period field before the field handles it.
    txtPeriodicInstallCheck->installEventFilter(this);
    form->addRow(new QLabel(QStringLiteral("Periodic cycle of installation tracking (sec)"), area), txtPeriodicInstallCheck);
    describeKey(QStringLiteral("PeriodicInstallCheck_s"), QStringLiteral("Periodic cycle of installation tracking (sec)"),
                txtPeriodicInstallCheck);
    watchEdit(txtPeriodicInstallCheck,
              QStringLiteral("Periodic installation check timeout: 0-Diabled, 60..30000 s (default 300)"),
              [this] { checkPeriod(); });
    // 0 is kept too, but a range cannot say so: the box gives the periods the check runs at.
    keepsRange(txtPeriodicInstallCheck, {60, 30000});
    const char* cycleTitles[] = {"Polling cycle when tracking (sec)", "Polling cycle when monitoring (sec)"};
    const char* cycleHelps[] = {"Minimum time between frames when tracking, default 1 sec.",
                                "Minimum time between frames when monitoring, default 1 sec."};
    // There are two cycle combos, matching the two title and help texts above.
    for (std::size_t i = 0; i < cboTmout.size(); ++i) {
        cboTmout[i] = new QComboBox(area);
        cboTmout[i]->addItems(samNasaCycles());
        form->addRow(new QLabel(QString::fromLatin1(cycleTitles[i]), area), cboTmout[i]);
        watchCombo(cboTmout[i], QString::fromLatin1(cycleHelps[i]));
    }
    advanced->addLayout(form);
    advanced->addStretch(1);

    layTypeArea(box, advanced);

    const std::span<const SamNasaMapRow, 31> rows = samNasaMap();
    // Column 0 gives the formula, columns 1..6 the access code at c - 1, column 7 the signal and
    // column 8 the values. For example, c = 3 reads accessCode[2], the AHU column.
    ConfigGrid(kMapColumns, static_cast<int>(rows.size()), [&rows](int r, int c) {
        const SamNasaMapRow& m = rows[static_cast<std::size_t>(r)];
        if (c == 0)
            return QString::fromUtf8(m.addr);
        if (c <= kNasaColumns)
            return QString::fromLatin1(m.accessCode[static_cast<std::size_t>(c - 1)]);
        return QString::fromUtf8(c == 7 ? m.signal : m.valueList);
    });
    map()->setColumnHelp(0, Traduce(QStringLiteral("A95")) + QLatin1Char('.'));

    // Runs only after every control above exists.
    Form_Load(QStringLiteral(" Samsung(NASA)"));
}

// Returns quietly when slot n has no list row. Otherwise it rewrites columns 1..4 and leaves
// column 0, the unit label, untouched.
void SamNasaForm::showUnitRow(int n)
{
    QTreeWidgetItem* item = unitItem(n);
    if (!item)
        return;
    const SamNasaUnit& u = unit(n);
    item->setText(1, number(u.ou));
    item->setText(2, number(u.iu));
    item->setText(3, u.type);
    item->setText(4, u.name);
}

void SamNasaForm::unitSelected(int n)
{
    // Set first, so later field checks and type changes go to this slot.
    m_actual = n;
    SamNasaUnit& u = unit(n);
    txtMaquina[0]->setText(u.ou);
    txtMaquina[1]->setText(u.iu);
    txtMaquina[2]->setText(u.name);
    // The list shows the unit's type, and that counts as choosing it: a stored "3" becomes
    // "3-HT", a number past the list (or below 0) the first type. A text without a number
    // leaves the list without a choice and the text as it is.
    int p = samNasaTypeNumber(u.type) - 1;
    if (p > 7 || p < -1)
        p = 0;
    {
        // Stops cboType_Click from running, which would mark a connection change merely for
        // showing a unit.
        const QSignalBlocker quiet(cboType);
        cboType->setCurrentIndex(p);
    }
    // With no choice (p is -1), the stored text and the row stay as they were.
    if (p >= 0) {
        u.type = cboType->currentText();
        showUnitRow(n);
    }
}

// A change is marked even when the list is cleared; only a real choice is stored into the current
// slot.
void SamNasaForm::cboType_Click()
{
    mHayCambiosConexion = true;
    if (cboType->currentIndex() < 0)
        return;
    unit(m_actual).type = cboType->currentText();
    showUnitRow(m_actual);
}

// The name (index 2) is always trimmed and stored. OU and IU go through checkUnitNumber with the
// stored value and the bound from kUnitHigh (15 or 63). When that check fails, nothing is stored
// and the row is not refreshed.
void SamNasaForm::checkUnitField(int index)
{
    QLineEdit* edit = txtMaquina[static_cast<std::size_t>(index)];
    SamNasaUnit& u = unit(m_actual);
    if (index == 2) {
        edit->setText(core::trimBlanks(edit->text()));
        u.name = edit->text();
    } else if (checkUnitNumber(edit, index == 0 ? u.ou : u.iu, kUnitHigh[index])) {
        (index == 0 ? u.ou : u.iu) = edit->text();
    } else {
        return;
    }
    showUnitRow(m_actual);
}

void SamNasaForm::checkPeriod()
{
    // 0 (or no number) switches the check off and stays as typed.
    const double v = core::leadingNumber(txtPeriodicInstallCheck->text());
    if (v == 0)
        return;
    // A non-zero value is clamped into 60..30000. For example, "45" or "-5" becomes "60" and
    // "40000" becomes "30000". Values inside the range keep their text as typed.
    if (v < 60)
        txtPeriodicInstallCheck->setText(QStringLiteral("60"));
    else if (v > 30000)
        txtPeriodicInstallCheck->setText(QStringLiteral("30000"));
}

// Returning true consumes the Enter key, so it goes no further. Every other event passes to
// AcForm.
bool SamNasaForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the period field runs its check where it is.
    if (watched == txtPeriodicInstallCheck && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            checkPeriod();
            return true;
        }
    }
    return AcForm::eventFilter(watched, event);
}

// Fills m_values from the settings, then the controls from it. A saved cycle that is not among a
// combo's items leaves that combo's choice unchanged. List rows are labelled "IU-n" and checked
// from each slot's active flag.
void SamNasaForm::CargaConfig()
{
    m_values = SamNasaSettings::load(services().settings);
    txtPeriodicInstallCheck->setText(m_values.periodicInstallCheck);
    cboTmout[0]->setCurrentText(m_values.timeoutTracking);
    cboTmout[1]->setCurrentText(m_values.timeoutMonitoring);
    fillUnits(
        [this](int n) {
            const SamNasaUnit& u = unit(n);
            return QStringList{QStringLiteral("IU-%1").arg(n), number(u.ou), number(u.iu), u.type, u.name};
        },
        [this](int n) { return unit(n).active; });
    panel()->load(m_values.side);
    loadVersion(m_values.gatewayVersion);
}

// Starts from m_values, so unit addresses, types and names already carry their edits, and keys
// with no control keep their loaded values. Only the active flags come from the list checks.
SamNasaSettings SamNasaForm::values() const
{
    SamNasaSettings s = m_values;
    s.side = panel()->values();
    s.gatewayVersion = cboVersion()->currentText();
    s.periodicInstallCheck = txtPeriodicInstallCheck->text();
    s.timeoutTracking = cboTmout[0]->currentText();
    s.timeoutMonitoring = cboTmout[1]->currentText();
    // Slot n lives at units[n - 1].
    for (int n = 1; n <= kSamNasaUnits; ++n)
        s.units[static_cast<std::size_t>(n - 1)].active = unitChecked(n);
    return s;
}

// The key is "OU-IU" built from the normalised numbers, so OU "01" with IU "5" gives "1-5". The
// failure message names the repeated pair.
bool SamNasaForm::ValidaDirDispositivos()
{
    const auto pair = [this](int n) { return number(unit(n).ou) + QLatin1Char('-') + number(unit(n).iu); };
    return uniqueUnitKeys(pair, [&pair](int n) { return QStringLiteral("Unit address duplicated\rOU-IU: ") + pair(n); });
}

// The project takes the new IP before the save, and keeps it even when the save fails.
bool SamNasaForm::GrabaConfig()
{
    const SamNasaSettings s = values();
    services().project.IPNueva = s.side.ip;
    return s.save(services().settings);
}

// Adds the keys only the file needs from the saved settings, then stamps the file with the current
// time.
core::FrameBytes SamNasaForm::gatewayContent()
{
    SamNasaSettings s = values();
    s.loadFileOnlyKeys(services().settings);
    return samNasaFile(s, services().clock.now());
}

void SamNasaForm::GeneraFichero()
{
    writeQuenderlinFile(gatewayContent());
}

} // namespace orv::gw::samnasa
