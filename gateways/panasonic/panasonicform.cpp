/*
 * Builds the Panasonic configuration form on the shared AcForm base. The constructor lays out the
 * unit and settings panels, fills the read-only register grid from the general and per-unit map
 * rows, adds the occupancy and consumption tabs, and registers the checks a save must pass; it
 * then calls Form_Load. CargaConfig reads the saved PanasonicSettings into m_values and hands them
 * to each part. values() copies m_values and lets each part write its own controls over the copy,
 * so keys no control shows survive a save. m_fahrenheit is shared state: it drives the set point
 * defaults, the occupancy heading and the grid's data type texts.
 */
#include "gateways/panasonic/panasonicform.h"

#include "core/framefile.h"
#include "core/services.h"
#include "core/text.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/carriedfieldform.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/panasonic/panasonicconsumptiontab.h"
#include "gateways/panasonic/panasonicmap.h"
#include "gateways/panasonic/panasonicoccupancytab.h"
#include "gateways/panasonic/panasonicsettingspanel.h"
#include "gateways/panasonic/panasonicunitspanel.h"
#include "shell/model/shellstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <tuple>

namespace orv::gw::panasonic {

namespace {

using core::GridModel;
using core::LangKey;

// Five columns, in the same order as the five cells the grid callback below returns: address,
// access, data type, signal and values.
constexpr core::ColumnDef kMapColumns[] = {
    {LangKey("Address/Formula"), 1900, GridModel::CenterCenter, core::kLocked, 0, 0, {}, {}},
    {"R/W", 600, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {"Format", 1500, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {LangKey("Senyal"), 2300, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A97"), {}},
    {LangKey("A98"), 5700, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A99"), {}},
};

// The fixed frame the base form is built with. The five unitColumns titles match the five texts
// CargaConfig gives each slot row.
AcFrame panasonicFrame()
{
    AcFrame f;
    f.protocol = kPanasonic;
    f.minimumTwips = QSize(11000, 5370);
    f.units = kPanasonicUnits;
    f.noUnitText = QStringLiteral("No Indoor Units selected, at least one is needed");
    f.tooManyText = QStringLiteral("Too many Indoor Units selected for this Gateway version, unselect Indoor Units or "
                                   "select another version");
    f.unitColumns = {QStringLiteral("Indoor Units"), QStringLiteral("Link"), QStringLiteral("OU"), QStringLiteral("IU"),
                     QStringLiteral("Name")};
    f.versions = panasonicVersions();
    f.pointsCaptionKey = "Senyales";
    f.pointsTipKey = "ConfSenyales";
    f.versionCaptionOnLoad = true;
    return f;
}

// Shown by eventFilter when the tab strip takes focus while tab index 2 or 3 is current.
const QString kOccupancyHint = QStringLiteral("Occupancy functionality is available from FW version V.4.0.3");
const QString kConsumptionHint = QStringLiteral("Consumption functionality is available from FW version V.4.0.4");

} // namespace

PanasonicForm::PanasonicForm(core::Services& services, QWidget* parent, shell::GatewayLink* link)
    : AcForm(services, panasonicFrame(), panasonicParams(), parent)
{
    okQuestionKey = QStringLiteral("A23");
    generateQuestionKey = QStringLiteral("A24");

    // Built in the order the user meets them: the focus follows it.
    m_units = new PanasonicUnitsPanel(*this, link, typeArea());
    m_settings = new PanasonicSettingsPanel(*this, typeArea());
    // The combo is loaded with its signals blocked (see PanasonicSettingsPanel::load), so only a
    // change the user makes reaches cboUnits_Click.
    connect(m_settings->cboUnits, &QComboBox::currentIndexChanged, this, [this] { cboUnits_Click(); });
    auto* settings = new QVBoxLayout;
    settings->addWidget(m_settings);
    settings->addStretch(1);
    layTypeArea(m_units, settings);

    const auto general = panasonicGeneralMap();
    const auto perUnit = panasonicIndoorMap();
    // The grid has 15 + 15 = 30 rows. Row indexes below general.size() read the general table; the
    // rest read the unit block, so r = 17 reads perUnit[2], "IU Mode".
    ConfigGrid(kMapColumns, static_cast<int>(general.size() + perUnit.size()), [&](int r, int c) {
        const auto ur = static_cast<std::size_t>(r);
        const PanasonicMapRow& m = ur < general.size() ? general[ur] : perUnit[ur - general.size()];
        const char* cells[] = {m.addr, m.accessCode, m.dataType, m.signal, m.valueList};
        return QString::fromUtf8(cells[c]);
    });
    map()->setColumnHelp(0, Traduce(QStringLiteral("A95")) + QLatin1Char('.'));

    // Added in this order, these become the header's tabs 3 and 4, which are the indexes 2 and 3
    // that eventFilter and onTabChanged test.
    m_occupancy = new PanasonicOccupancyTab(*this, this);
    addTab(m_occupancy, QStringLiteral("Occupancy"), QStringLiteral("Occupancy parameters"));
    m_consumption = new PanasonicConsumptionTab(*this, this);
    addTab(m_consumption, QStringLiteral("Consumption"), QStringLiteral("Consumption configuration"));
    // A unit's value is named with the slot that holds it; its wattmeter with the outdoor unit
    // the consumption tab lists it under.
    describeUnitKeys({{"LK", QStringLiteral("Link")},
                      {"OU", QStringLiteral("OU")},
                      {"IU", QStringLiteral("IU")},
                      {"Watt", QStringLiteral("Wattmeter"), m_consumption, [this](int n) {
                           // slot() reads m_values, so the label follows the slot as the form
                           // holds it. For example, ou "3" and link "1" give "OU-3, Link 1".
                           const PanasonicUnit& u = slot(n);
                           return QStringLiteral("OU-%1, Link %2").arg(u.ou, u.link);
                       }}});
    // Three pulse value keys, PulseVal-1..3, shown to the user as W1..W3. Each is tied to its own
    // field in the consumption tab.
    for (int w = 1; w <= 3; ++w) {
        describeKey(QStringLiteral("PulseVal-%1").arg(w), QStringLiteral("W%1").arg(w), m_consumption);
        // A byte in the gateway file: a stored pulse value beyond it stops the save.
        guardCarried(*this, m_consumption->txtPulseVal[static_cast<std::size_t>(w - 1)],
                     {mNomProt(), QStringLiteral("PulseVal-%1").arg(w), QStringLiteral("W%1").arg(w)}, kByteNumber, 1, 255);
    }
    // A ticked slot's outdoor or indoor unit that the gateway file cannot address (the field
    // takes only 1..31 and 1..64) stops the save before anything is written.
    std::vector<UnitField> addresses;
    // One UnitField for the outdoor address and one for the indoor address. Each carries its own
    // upper bound from panasonicUnitHigh.
    for (const auto& [field, suffix] : {std::pair{PanasonicUnitsPanel::kOu, "OU"}, std::pair{PanasonicUnitsPanel::kIu, "IU"}}) {
        const QString key = QLatin1String(suffix);
        const int hi = panasonicUnitHigh(suffix);
        // Each entry holds the column's text box, the key, the per-slot key (slot 4 gives
        // "D4-OU"), a getter for the slot's stored value and a checker.
        addresses.push_back({m_units->txtMaquina[field], key, [key](int n) { return QStringLiteral("D%1-").arg(n) + key; },
                             [this, field](int n) { return field == PanasonicUnitsPanel::kOu ? unit(n).ou : unit(n).iu; },
                             [this, hi](int, const QString& text) {
                                 // An empty result means the text passes. A text that trims to
                                 // blank gets the empty-field message; any other text gets the
                                 // range message. With hi 64, "70" gives the range message and "
                                 // " gives the empty message.
                                 if (Carried{1, hi}.holds(text))
                                     return QString();
                                 return core::trimBlanks(text).isEmpty() ? Traduce(QStringLiteral("NoPuedeDejarCampoVacio"))
                                                                         : outOfRange(*this, text, 1, hi);
                             }});
    }
    // These checks apply only to the slots returned by tickedUnits().
    guardUnits(tickedUnits(), std::move(addresses));
    // The tab strip's focus tells which firmware the shown tab needs.
    TabStrip1()->tabBar()->installEventFilter(this);

    Form_Load(QString());
}

// The filter only adds help text. Every event, including the ones handled here, still goes on to
// the base filter.
bool PanasonicForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TabStrip1()->tabBar() && event->type() == QEvent::FocusIn) {
        const int tab = TabStrip1()->currentIndex();
        if (tab == 2)
            setHelp(kOccupancyHint);
        else if (tab == 3)
            setHelp(kConsumptionHint);
    }
    return AcForm::eventFilter(watched, event);
}

// Runs on each tab change, so the occupancy heading follows the current unit and the consumption
// tab runs CargaListaUnidadesExt every time it is shown.
void PanasonicForm::onTabChanged(int index)
{
    if (index == 2)
        m_occupancy->showHeading(m_fahrenheit);
    else if (index == 3)
        m_consumption->CargaListaUnidadesExt();
}

// Any index change sets mHayCambiosConexion, even when the unit stays the same. Index 0 is Celsius
// and any higher index is Fahrenheit.
void PanasonicForm::cboUnits_Click()
{
    mHayCambiosConexion = true;
    const bool fahrenheit = m_settings->cboUnits->currentIndex() > 0;
    if (fahrenheit == m_fahrenheit)
        return;
    // showDefaults takes the new unit as an argument because m_fahrenheit still holds the old one
    // at this point. ActualizaFormatoTemperatura reads m_fahrenheit, so it must run after the
    // assignment.
    m_occupancy->showDefaults(fahrenheit);
    m_fahrenheit = fahrenheit;
    ActualizaFormatoTemperatura();
}

// Rewrites the Format column on every row whose text contains " signed", switching between the two
// signed texts in either direction. For example, "SetPoint All" shows "16 bits signed" in
// Fahrenheit and "16 bits signed * 10" in Celsius.
void PanasonicForm::ActualizaFormatoTemperatura()
{
    GridModel& g = map()->grid().grid();
    // " signed" with its blank: "16 bits unsigned" stays.
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.text(r, 2).contains(QStringLiteral(" signed")))
            g.setText(r, 2, m_fahrenheit ? QStringLiteral("16 bits signed") : QStringLiteral("16 bits signed * 10"));
    }
}

void PanasonicForm::unitSelected(int n)
{
    // The guard covers a call that arrives before the constructor has built the units panel.
    if (m_units)
        m_units->unitSelected(n);
}

void PanasonicForm::PANA_Rec(const QString& trm)
{
    m_units->PANA_Rec(trm);
}

void PanasonicForm::done(int result)
{
    // The discovery is stopped before the base closes the form.
    m_units->stopDiscovery();
    AcForm::done(result);
}

// m_values is loaded first because every part reads from it. m_loading stays true while the unit
// lists are filled, so their handlers do nothing during that time.
void PanasonicForm::CargaConfig()
{
    m_loading = true;
    m_values = PanasonicSettings::load(services().settings);
    m_settings->load(m_values);
    m_units->load(m_values);
    // Set directly from the settings because the combo load does not raise cboUnits_Click.
    m_fahrenheit = m_values.fahrenheit();
    m_occupancy->load(m_values);
    m_consumption->load(m_values);
    // Each slot row gets the texts "IU-n", link, OU, IU and name, and is ticked when the slot is
    // active.
    fillUnits(
        [this](int n) {
            const PanasonicUnit& u = unit(n);
            return QStringList{QStringLiteral("IU-%1").arg(n), u.link, u.ou, u.iu, u.name};
        },
        [this](int n) { return unit(n).active; });
    // Column 3, the IU address, is centred on each of the kPanasonicUnits rows.
    for (int n = 1; n <= kPanasonicUnits; ++n)
        unitItem(n)->setTextAlignment(3, Qt::AlignCenter);
    // m_loading is cleared before showVisibleList, so any handlers that call raises do run.
    m_loading = false;
    m_units->showVisibleList();
    panel()->load(m_values.side);
    loadVersion(m_values.gatewayVersion);
    // Brings the grid's signed types in line with the loaded unit.
    ActualizaFormatoTemperatura();
}

// Works on a copy, so m_values is left unchanged. Each part overwrites only its own fields, and
// the active flags come from the tick boxes.
PanasonicSettings PanasonicForm::values() const
{
    PanasonicSettings s = m_values;
    s.side = panel()->values();
    s.gatewayVersion = cboVersion()->currentText();
    m_settings->store(s);
    m_units->store(s);
    m_occupancy->store(s);
    m_consumption->store(s);
    for (int n = 1; n <= kPanasonicUnits; ++n)
        s.units[static_cast<std::size_t>(n - 1)].active = unitChecked(n);
    return s;
}

// Checks each ticked slot in order and stops at the first failure, selecting the offending slot
// where there is one.
bool PanasonicForm::ValidaDirDispositivos()
{
    // Indexed by the link number itself, so index 0 is never used.
    std::array<int, 3> perLink{};
    QHash<QString, int> firstSlot;
    for (int n = 1; n <= kPanasonicUnits; ++n) {
        if (!unitChecked(n))
            continue;
        const PanasonicUnit& u = unit(n);
        const std::int64_t link = fieldNumber(u.link);
        if (link != 1 && link != 2) {
            // Only a hand-edited settings file gets here: the form offers no link field.
            showNotice(QStringLiteral("IU-%1 is set on Link %2: only Link 1 and Link 2 are allowed").arg(n).arg(u.link)
                           + QLatin1Char('\r') + fieldPlace(QStringLiteral("D%1-LK").arg(n)),
                       2);
            selectUnit(n);
            return false;
        }
        // The count is raised before it is compared, so the 65th ticked slot on a link is the one
        // that fails.
        if (++perLink[static_cast<std::size_t>(link)] > 64) {
            showNotice(QStringLiteral("More than 64 IUs selected in the same Link%1, is not allowed.").arg(link), 2);
            return false;
        }
        // The gateway file holds the addresses as numbers: "1" and "01" name one unit.
        const QString key = QStringLiteral("K%1-%2-%3").arg(link).arg(fieldNumber(u.ou)).arg(fieldNumber(u.iu));
        // For example, slot 5 on link 1 with OU "01", IU "3" and slot 9 on link 1 with OU "1", IU
        // "03" both give "K1-1-3". The notice then names 9 and 5 and selects slot 9.
        if (const auto it = firstSlot.constFind(key); it != firstSlot.constEnd()) {
            showNotice(
                QStringLiteral("Is not possible to set 2 Indoor Units with the same address in the same Link\rIU: %1 and %2")
                    .arg(n)
                    .arg(*it),
                2);
            selectUnit(n);
            return false;
        }
        firstSlot.insert(key, n);
    }
    return true;
}

bool PanasonicForm::GrabaConfig()
{
    const PanasonicSettings s = values();
    // The project takes the IP address from the side panel before the settings are saved. The
    // return value is whatever save() reports.
    services().project.IPNueva = s.side.ip;
    return s.save(services().settings);
}

core::FrameBytes PanasonicForm::gatewayContent()
{
    PanasonicSettings s = values();
    // Keys that exist only in the file come from the stored settings, not from the form.
    s.loadFileOnlyKeys(services().settings);
    // The file is built with the current clock time.
    return panasonicFile(s, services().clock.now());
}

void PanasonicForm::GeneraFichero()
{
    repaint(); // the question box is gone from the form before the writing starts
    const int units = values().activeUnits();
    // When activeUnits() of the current values is zero, only a notice is shown and no file is
    // written.
    if (units == 0) {
        showNotice(QStringLiteral("No objects selected for any selected IU, please, must select at least one"), 3);
        return;
    }
    core::FileSummary summary;
    summary.lead = QStringLiteral("IUs: %1").arg(units);
    summary.lengthKey = QStringLiteral("BytesFichero");
    summary.closingKey = QStringLiteral("A20");
    writeQuenderlinFile(gatewayContent(), summary);
}

} // namespace orv::gw::panasonic
