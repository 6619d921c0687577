/*
 * Fills and saves the G50 points table. A column table and a table of 24 properties (access, name,
 * values) feed g50Rows, which writes one grid row per property and composes the names of
 * properties 0, 3 and 17 from translations. setpointName is also used by the form to retitle
 * property 3 when the half-degree option changes. g50GrabaDat stores the filled grid's rows in the
 * type's data file.
 */
#include "gateways/g50/g50points.h"

#include "core/datafile.h"
#include "core/gridmodel.h"
#include "core/language.h"
#include "gateways/g50/g50settings.h"

#include <array>

namespace orv::gw::g50 {

namespace {

using core::GridModel;
using core::LangKey;

// The columns are, in order: row number, address rule, property number, access, signal name and
// values, and every one of them is locked.
constexpr core::ColumnDef kColumns[kG50Cols] = {
    {"#", 200, -1, core::kLocked, 0, 0, {}, {}},
    {LangKey("A103"), 3700, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A104"), {}},
    {"Property", 800, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A105"), {}},
    {"R/W", 600, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {LangKey("Senyal"), 5000, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A97"), {}},
    {LangKey("A98"), 13000, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A99"), {}},
};

// Each text is either fixed or a language key; both are resolved when the rows are filled.
struct Property {
    const char* access;
    core::TableText name;
    core::TableText values;
};

// Properties 0..23; the names of 0, 3 and 17 are composed in g50ConfigGrid.
constexpr std::array<Property, kG50Properties> kProperties{{
    {"R", {}, "0-OK, 1-ERROR"},
    {"RW", LangKey("G504"), "0-OFF, 1-ON"},
    {"RW", LangKey("G505"),
     "0-Cool, 1-Dry, 2-Fan, 3-Heat, 4-Auto, 5-AutoHeat, 6-AutoCool; (Lossnay: 7-HeatRecovery, 8-LcAuto, 9-Bypass); "
     "(PWFY: 0-Cooling, 1-AntiFreeze, 2-HeatingEco, 3-Heating, 4-HotWater)"},
    {"RW", {}, {}},
    {"RW", LangKey("G507"), "0-HORIZONTAL, 1-MID1, 2-MID2, 3-VERTICAL, 4-SWING, 5-AUTO"},
    {"RW", LangKey("G508"), "0-LOW, 1-MIDL, 2-MIDH, 3-HIGH"},
    {"RW", LangKey("G509"), "0-PERMIT, 1-PROHIBIT"},
    {"RW", LangKey("G5010"), "0-CHK_ON, 1-CHK_OFF"},
    {"RW", LangKey("G5011"), "0-CHK_ON, 1-CHK_OFF"},
    {"RW", LangKey("G5012"), "0-CHK_ON, 1-CHK_OFF"},
    {"RW", LangKey("G5013"), "0-CHK_ON, 1-CHK_OFF"},
    {"RW", LangKey("G5014"), "0-OFF, 1-LOW, 2-HIGH"},
    {"R", LangKey("G5015"), "0-OK, 1-DIRTY"},
    {"R", LangKey("G5016"), "0-OK, 1-ERROR"},
    {"R", LangKey("A108"), "0.0..99.9"},
    {"RW", LangKey("A114"), LangKey("A109")},
    {"RW", LangKey("A113"), LangKey("A110")},
    {"R", {}, "0-OK, 1-ERROR"},
    {"RW", LangKey("A111"), LangKey("A112")},
    {"RW", "Setpoint1 /COOL-DRY (when Dual Setpoint Cfg)",
     "19..30 \xC2\xBA"
     "C / 19\xC2\xBA..35\xC2\xBA"
     "C (extended)"},
    {"RW", "Setpoint2 /HEAT (when Dual Setpoint Cfg)",
     "17..28 \xC2\xBA"
     "C / 4,5\xC2\xBA"
     "C..28 \xC2\xBA"
     "C (extended)"},
    {"RW", "Setpoint3 /AUTO (when Dual Setpoint Cfg and separated AUTO setp)",
     "\xC2\xBA"
     "C"},
    {"R", "Auto Mode Setpoint Cfg (when Dual Setpoint Cfg)",
     "0-AUTO DISABLED, 1-AUTO WITH OWN SETPOINT (Setpoint3), 2-AUTO USES HEAT/COOL SETPOINTS (Setpoint1/Setpoint2)"},
    {"R",
     "M-Net device's AlarmCode. (M-Net.Add: 0 G50, 1..50 Indoors, 51..100 Outdoors, 101..200 Remote controllers, "
     "201..250 System controllers)",
     "0..9999 (0 no Alarm)"},
}};

} // namespace

// With halfDegree the translated name gets " (ºC x10)" appended; without it the name is used as it
// stands.
QString setpointName(const core::Language& language, bool halfDegree)
{
    const QString name = language.Traduce(QStringLiteral("A106"));
    return halfDegree ? name + QStringLiteral(" (\u00BAC x10)") : name;
}

std::span<const core::ColumnDef> g50Columns()
{
    return kColumns;
}

void g50ConfigGrid(GridModel& grid, core::Columnas& gridColumns, const core::Language& language, bool halfDegree)
{
    GridModel::Batch batch(grid);
    grid.setCols(kG50Cols);
    core::applyColumns(grid, gridColumns, kColumns, language);
    g50Rows(grid, language, halfDegree);
}

void g50Rows(GridModel& grid, const core::Language& language, bool halfDegree)
{
    GridModel::Batch batch(grid);
    // Row 0 holds the titles and there is one row per property, which gives 25 rows.
    grid.setRows(1 + kG50Properties);
    const QString error = language.Traduce(QStringLiteral("ErrorComunicacion"));
    for (int p = 0; p < kG50Properties; ++p) {
        const Property& prop = kProperties[static_cast<std::size_t>(p)];
        const int r = p + 1;
        // Column 1 holds the address rule. The formula shown for property 23 gives, for G50 #2 at
        // M-Net address 5, 20000 + 2000 + 5 = 22005.
        grid.setText(r, 1,
                     p == 0                    ? QStringLiteral("G50#")
                     : p == kG50Properties - 1 ? QStringLiteral("20000 + ( G50# X 1000 ) + M-Net.Add")
                                               : language.Traduce(QStringLiteral("A115")));
        // Column 2 holds the property number, which is the row minus one.
        grid.setText(r, 2, QString::number(p));
        grid.setText(r, 3, QString::fromLatin1(prop.access));
        QString name = prop.name.resolve(language);
        QString values = prop.values.resolve(language);
        // These are the three properties whose table name is empty; their names are built here
        // from translated texts.
        if (p == 0)
            name = error + QStringLiteral(" G50");
        else if (p == 3) {
            name = setpointName(language, halfDegree);
            values = language.Traduce(QStringLiteral("A107")) + QStringLiteral(" (PWFY:10..70\u00BAC)");
        } else if (p == 17)
            name = error + QLatin1Char(' ') + language.Traduce(QStringLiteral("Grupo"));
        grid.setText(r, 4, name);
        grid.setText(r, 5, values);
    }
    // The grid ends with row 1, column 1 current.
    grid.setCurrent(1, 1);
}

bool g50GrabaDat(core::Services& services, const GridModel& grid)
{
    // Every row of the grid is written, including the title row.
    return core::Datos_Graba(services, kG50, QStringLiteral("RUZ.1.0"), core::gridRowsOf(grid), true);
}

} // namespace orv::gw::g50
