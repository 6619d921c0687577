/*
 * Holds the fixed 31-row register map that both the form's grid and the signal list read.
 * samNasaColumn picks an access column from a type number, and samNasaAddress turns a slot and a
 * map row into a register. Carga_Senyales reads the saved slots, keeps the active ones, and adds
 * one signal for each outdoor unit, one for the addressing error, and one for each row that
 * applies to each active unit's type.
 */
#include "gateways/samnasa/samnasamap.h"

#include "core/services.h"
#include "core/settings.h"
#include "gateways/samnasa/samnasa.h"
#include "shell/model/signaltable.h"

#include <cstdlib>
#include <vector>

namespace orv::gw::samnasa {

namespace {

// Prefix of each unit row's formula text, so row "3" reads "( IU[1..64] * 25 ) + 3".
#define NASA_IU "( IU[1..64] * 25 ) + "
// Read access in all six columns.
#define ALL                                                                                                                      \
    {                                                                                                                            \
        "R", "R", "R", "R", "R", "R"                                                                                             \
    }

// Row order matters. Index 0 is the outdoor-unit error, index 1 the addressing error, and indices
// 2..30 the unit block. Index k up to 24 has offset k - 1, and indices 25..30 have offsets
// 2001..2006, as samNasaAddress computes.
constexpr SamNasaMapRow kMap[] = {
    {"OU_Addr[0..15] + 1", ALL, "Communication Error OU", "0-No error, 1-Error"},
    {"17", ALL, "OU Addressing Error", "0-OU Addressing OK; 1-Manual Addr in OU required"},
    {NASA_IU "1", ALL, "Communication Status", "b0-Exist, b1-Ready, b2-Data updated, b3-Type OK"},
    {NASA_IU "2", ALL, "Unit Type", "0-Not Defined, 1-IU, 2-HE, 3-HT, 4-AHU, 5-ERV, 6-ERV+, 7-EHS, 8-MASTER CHILLER"},
    {NASA_IU "3", {"RW", "RW", "RW", "-", "RW", "RW"}, "On/Off", "0-Off, 1-On"},
    {NASA_IU "4",
     {"RW", "RW", "RW", "-", "RW", "RW"},
     "Op. Mode",
     "0-Cool, 1-Heat, 2-Dry, 3-Fan, 4-Auto, 5-Cool Storage, 6-Hot Water"},
    {NASA_IU "5", {"RW", "-", "-", "-", "-", "-"}, "Fan Speed", "0-Auto, 1-Low, 2-Mid, 3-High"},
    {NASA_IU "6", {"RW", "-", "-", "-", "-", "-"}, "Up/Down Swing", "0-Swing Off, 1-Swing On"},
    {NASA_IU "7", {"R", "-", "R", "R", "R", "-"}, "Filter Alarm", "0-Normal, 1-Alarm"},
    {NASA_IU "8", {"W", "-", "-", "W", "W", "-"}, "Filter Alarm Reset", "0-No reset, 1-Reset"},
    {NASA_IU "9",
     {"RW", "-", "RW", "-", "-", "-"},
     "Setpoint Temperature",
     "\u00BAC x 10, Cool(18 to 30 \u00BAC) Heat(16 to 30 \u00BAC)"},
    {NASA_IU "10", {"R", "-", "R", "-", "-", "-"}, "Ambient Temperature", "\u00BAC x 10, -41 to 100 \u00BAC "},
    {NASA_IU "11", ALL, "Error Code", "0-No error, X-Error (100 to 999)"},
    {NASA_IU "12", {"RW", "R", "RW", "RW", "RW", "RW"}, "RC Restriction", "0-No restriction, 1-Restriction"},
    {NASA_IU "13", {"W", "-", "-", "-", "-", "-"}, "Buzzer Sound", "0-Buzzer On, 1-Buzzer Off"},
    {NASA_IU "14", {"-", "R", "-", "-", "-", "-"}, "Water In Temp.", "\u00BAC x 10"},
    {NASA_IU "15", {"-", "R", "-", "-", "-", "-"}, "Water Out Temp.", "\u00BAC x 10"},
    {NASA_IU "16",
     {"-", "RW", "-", "-", "-", "RW"},
     "Water Out Setpoint Temp.",
     "\u00BAC x 10, HE-Cool/EHS-Cool(5 to 25 \u00BAC) HE-Heat(15 to 50 \u00BAC) EHS-Heat(15 to 55\u00BAC) "
     "HT(25 to 80 \u00BAC) CHILLER-Cool/Cool Storage (-10 to 25\u00BAC) CHILLER-Heat/Hot Water (25 to 55\u00BAC)"},
    {NASA_IU "17", {"-", "-", "-", "RW", "RW", "-"}, "Vent. On/Off", "0-Off, 1-On"},
    {NASA_IU "18", {"-", "-", "-", "RW", "RW", "-"}, "Vent. Op. Mode", "0-Bypass, 1-HeatEx, 2-Sleep, 3-Auto"},
    {NASA_IU "19", {"-", "-", "-", "RW", "RW", "-"}, "Vent. Fan Speed", "0-Low, 1-High, 2-Turbo"},
    {NASA_IU "20",
     {"RW", "-", "RW", "-", "-", "-"},
     "Discharge Temp. Cool",
     "\u00BAC x 10, IU(8 to 18 \u00BAC) AHU(8 to 25 \u00BAC)"},
    {NASA_IU "21",
     {"RW", "-", "RW", "-", "-", "-"},
     "Discharge Temp. Heat",
     "\u00BAC x 10, IU(30 to 43 \u00BAC) AHU(18 to 43 \u00BAC)"},
    {NASA_IU "22", {"-", "-", "-", "-", "-", "R"}, "Water Out Average Temp", "\u00BAC x 10"},
    {NASA_IU "23", {"R", "-", "R", "-", "-", "-"}, "Discharge Current Temp.", "\u00BAC x 10"},
    {NASA_IU "2001", {"-", "RW", "-", "-", "-", "-"}, "Hot Water On/Off", "0-Off, 1-On"},
    {NASA_IU "2002",
     {"-", "RW", "-", "-", "-", "-"},
     "Hot Water Mode",
     "HE/HT(0-Eco; 1-Stand.; 2-Power) EHS(0-Eco; 1-Stand.; 2-Power; 3-Force)"},
    {NASA_IU "2003",
     {"-", "RW", "-", "-", "-", "-"},
     "Hot Water Setpoint Temp.",
     "\u00BAC x 10, HE(30 to 75 \u00BAC) HT(35 to 75 \u00BAC) EHS(30 to 70\u00BAC)"},
    {NASA_IU "2004", {"-", "R", "-", "-", "-", "-"}, "Hot Water Current Temp.", "\u00BAC x 10"},
    {NASA_IU "2005", {"-", "-", "-", "-", "-", "R"}, "Error of Slave Chiller Unit", "0-No error, X-Error (100 to 999)"},
    {NASA_IU "2006",
     {"-", "-", "-", "-", "-", "R"},
     "Slave Chiller Unit in Error",
     "b0: 1-Error in Unit 0, ... b7: 1-Error in Unit 7; b8: 1-Error in Unit 8, ... b15: 1-Error in Unit 15"},
};

#undef NASA_IU
#undef ALL

// Outdoor units 0..15, the range of OU_Addr in row 0.
constexpr int kOutdoorUnits = 16;
constexpr int kFirstUnitRow = 2;
constexpr int kLastUnitRow = 30;

// Two digits as the viewer shows addresses ("05"); a negative number keeps its sign in front.
QString two(int n)
{
    // Pads the absolute value, so -5 gives "-05" instead of padding around the sign. Three digits
    // stay as they are: 123 gives "123".
    const QString digits = QStringLiteral("%1").arg(std::abs(n), 2, 10, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

// One active slot as the settings file holds it.
struct ActiveUnit {
    int slot;
    int ou;
    int iu;
    QString name;
    QString type;
};

} // namespace

// The span's fixed extent of 31 must equal kMap's row count, or this does not compile.
std::span<const SamNasaMapRow, 31> samNasaMap()
{
    return kMap;
}

// Types 2, 3 and 7 share the HE column, headed HE/HT/EHS in the grid.
int samNasaColumn(int type)
{
    switch (type) {
    case 1: return static_cast<int>(NasaColumn::IU);
    case 2:
    case 3:
    case 7: return static_cast<int>(NasaColumn::HE);
    case 4: return static_cast<int>(NasaColumn::AHU);
    case 5: return static_cast<int>(NasaColumn::ERV);
    case 6: return static_cast<int>(NasaColumn::ERVPlus);
    case 8: return static_cast<int>(NasaColumn::CHILLER);
    default: return -1;
    }
}

// Slot 2, row 4 gives 50 + 3 = 53. Row 25 gives slot * 25 + 2001, and slot 1, row 2 gives 26.
int samNasaAddress(int slot, int row)
{
    return slot * 25 + (row <= 24 ? row - 1 : row + 1976);
}

void Carga_Senyales(core::Services& s, shell::SignalTable& table)
{
    // The list follows the saved settings, never the open form.
    s.project.FicheroConfProyecto = s.protocols.NombreProtocolo(kSamNasa);
    // Setting FicheroConfProyecto to the protocol's name above stays in effect after this returns.
    const QString section = s.project.FicheroConfProyecto;
    const core::IniValues v = s.settings.projectValues(section);
    std::vector<ActiveUnit> units;
    for (int n = 1; n <= kSamNasaUnits; ++n) {
        const QString d = QStringLiteral("D%1-").arg(n);
        // A missing Active key counts as off. A missing Type takes the first unit type.
        if (v.readInt(section, d + QStringLiteral("Active"), 0) == 0)
            continue;
        units.push_back({n, v.readInt(section, d + QStringLiteral("OU"), 0), v.readInt(section, d + QStringLiteral("IU"), 0),
                         v.read(section, d + QStringLiteral("Name"), QString()),
                         v.read(section, d + QStringLiteral("Type"), samNasaUnitTypes().front())});
    }
    // The 17 is the 16 outdoor-unit errors plus the addressing error.
    table.reserve(table.NumSenyales() + 17 + 16 * static_cast<int>(units.size()));

    // Each signal keeps the row's access code as its reference, the value list as its format and
    // the register as its Modbus address.
    const auto add = [&table](const SamNasaMapRow& row, const char* accessCode, int address, QString device, QString name) {
        shell::RegSenyal e;
        e.Nombre = std::move(name);
        e.Referencia = QString::fromLatin1(accessCode);
        e.Formato = QString::fromUtf8(row.valueList);
        e.Dispositivo = std::move(device);
        e.AddMB = address;
        table.addWithKey(std::move(e));
    };
    const int iu = static_cast<int>(NasaColumn::IU);
    // OU 5 gives register 6, device "OU 05" and name "Communication Error OU-5".
    for (int ou = 0; ou < kOutdoorUnits; ++ou) {
        add(kMap[0], kMap[0].accessCode[static_cast<std::size_t>(iu)], ou + 1, QStringLiteral("OU ") + two(ou),
            QString::fromUtf8(kMap[0].signal) + QLatin1Char('-') + QString::number(ou));
    }
    add(kMap[1], kMap[1].accessCode[static_cast<std::size_t>(iu)], 17, QStringLiteral("All OUs / Any OU"),
        QString::fromUtf8(kMap[1].signal));

    for (const ActiveUnit& u : units) {
        // -1 when the type's number lies outside 1..8.
        const int column = samNasaColumn(samNasaTypeNumber(u.type));
        // Slot 3 with OU 1, IU 12, type "1-IU" and name "Hall" gives "IU 03 / Add 01-12 / IU /
        // Hall". mid(2) drops the type's first two characters.
        const QString device = QStringLiteral("IU ") + two(u.slot) + QStringLiteral(" / Add ") + two(u.ou) + QLatin1Char('-')
                               + two(u.iu) + QStringLiteral(" / ") + u.type.mid(2) + QStringLiteral(" / ") + u.name;
        for (int k = kFirstUnitRow; k <= kLastUnitRow; ++k) {
            const SamNasaMapRow& row = kMap[k];
            // Every unit has its status and type; a type outside 1..8 has nothing else.
            const char* accessCode = k <= 3       ? row.accessCode[static_cast<std::size_t>(iu)]
                                     : column < 0 ? "-"
                                                  : row.accessCode[static_cast<std::size_t>(column)];
            // Rows marked "-" in the chosen column give no signal.
            if (QByteArrayView(accessCode) == "-")
                continue;
            add(row, accessCode, samNasaAddress(u.slot, k), device, QString::fromUtf8(row.signal));
        }
    }
}

} // namespace orv::gw::samnasa
