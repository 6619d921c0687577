/*
 * Holds the Panasonic register map as two constant tables of fifteen rows each. They are handed to
 * the form's grid as fixed-size spans and turned into signal list entries. A general row r sits at
 * register r, and a unit row r of slot n sits at panasonicAddress(n, r). Carga_Senyales builds the
 * list from the saved project section: first the general block, then the block of each slot marked
 * active, in slot order.
 */
#include "gateways/panasonic/panasonicmap.h"

#include "core/services.h"
#include "core/settings.h"
#include "gateways/panasonic/panasonic.h"
#include "shell/model/signaltable.h"

namespace orv::gw::panasonic {

namespace {

// These macros shorten texts that repeat across the rows. All of them are undefined after the
// tables.
#define U16 "16 bits unsigned"
#define S16 "16 bits signed * 10"
#define F32 "32 bits float"
#define SETPOINT "-15 to 60 \u00BAC / 5 to 140 \u00BAF"
#define ERRORS "259-No error, 1..255-AC error code, 256-Err.adaptor, 257-Not exist"
#define LOCK "32-No lock, 1..31-Lock FAN/AIR/TEM/MOD/ON"
#define OCCUPANCY "1-Occupied, 2-Unoccupied, 3-Disable"
// Pasted in front of each unit row's offset. Row 4 reads "( IU[1..128]  * 20 ) + 4".
#define PANA_IU "( IU[1..128]  * 20 ) + "

// The address text of each general row is its register number.
constexpr PanasonicMapRow kGeneral[] = {
    {"1", "R", U16, "Adaptor Link1 ErrorCode", ERRORS ", 258-Scan"},
    {"2", "R", U16, "Adaptor Link2 ErrorCode", ERRORS ", 258-Scan"},
    {"3", "W", U16, "OnOff All", "0-Off, 1-On"},
    {"4", "W", U16, "Mode All", "1-Heat, 2-Cool, 3-Fan, 4-Dry, 5-Auto"},
    {"5", "W", S16, "SetPoint All", SETPOINT},
    {"6", "W", U16, "FanSpeed All", "1-Low, 2-Medium, 3-High, 4-Auto"},
    {"7", "W", U16, "RemoteLock All", LOCK},
    {"8", "W", U16, "Occupancy All", OCCUPANCY},
    {"9", "RW", S16, "Occ. Cool SetPoint", SETPOINT},
    {"10", "RW", S16, "Occ. Heat SetPoint", SETPOINT},
    {"11", "RW", S16, "Unocc. Cool SetPoint", SETPOINT},
    {"12", "RW", S16, "Unocc. Heat SetPoint", SETPOINT},
    {"13", "RW", U16, "Occ. Continuous Check", "0-Disabled, 1-Enabled"},
    {"14", "RW", U16, "Unocc. Deadband Action", "0-Off, 1-Current mode"},
    {"15", "W", U16, "Consumption Reset", "1-Reset    "},
};

// Offsets run 1..13, then 15 and 17, because each float value takes two registers.
constexpr PanasonicMapRow kUnit[] = {
    {PANA_IU "1", "R", U16, "IU Exist", "0-Not exist, 1-Exist"},
    {PANA_IU "2", "RW", U16, "IU OnOff", "0-Off, 1-On"},
    {PANA_IU "3", "RW", U16, "IU Mode", "1-Heat, 2-Cool, 3-Fan, 4-Dry, 5-AutoHeat, 6-AutoCool"},
    {PANA_IU "4", "RW", S16, "IU SetPoint", SETPOINT},
    {PANA_IU "5", "R", S16, "IU Room Temperature", "-35 to 92 \u00BAC / -31 to 198 \u00BAF"},
    {PANA_IU "6", "RW", U16, "IU FanSpeed", "1-Low, 2-Medium, 3-High, 4-Auto"},
    {PANA_IU "7", "RW", U16, "IU AirDirection", "1-Hor., 2-Pos, 3-Pos, 4-Pos, 5-Ver., 6-Swing, 7-Off/Auto"},
    {PANA_IU "8", "R", U16, "IU FilterSign", "0-Off, 1-On"},
    {PANA_IU "9", "W", U16, "IU FilterReset", "1-Reset"},
    {PANA_IU "10", "R", U16, "IU ErrorCode", ERRORS},
    {PANA_IU "11", "RW", U16, "IU RemoteLock", LOCK},
    {PANA_IU "12", "RW", U16, "IU Occupancy", OCCUPANCY},
    {PANA_IU "13", "R", F32, "IU Consumption Yesterday", "kWh"},
    {PANA_IU "15", "R", F32, "IU Consumption Today", "kWh"},
    {PANA_IU "17", "R", F32, "IU Consumption Total", "kWh"},
};

#undef U16
#undef S16
#undef F32
#undef SETPOINT
#undef ERRORS
#undef LOCK
#undef OCCUPANCY
#undef PANA_IU

} // namespace

// The span's extent of 15 must match the table's length, or the conversion does not compile.
std::span<const PanasonicMapRow, 15> panasonicGeneralMap()
{
    return kGeneral;
}

std::span<const PanasonicMapRow, 15> panasonicIndoorMap()
{
    return kUnit;
}

// Rows 1..13 map to slot * 20 + row. For slot 2, row 14 gives 40 + 14 + 1 = 55 and row 15 gives 40
// + 15 + 2 = 57, matching the "+ 15" and "+ 17" formulas.
int panasonicAddress(int slot, int row)
{
    // The consumption values are 32-bit: each takes two registers.
    return slot * 20 + row + (row == 14 ? 1 : row == 15 ? 2 : 0);
}

void Carga_Senyales(core::Services& s, shell::SignalTable& table)
{
    // The list follows the saved settings, never the open form.
    s.project.FicheroConfProyecto = s.protocols.NombreProtocolo(kPanasonic);
    const QString section = s.project.FicheroConfProyecto;
    const core::IniValues v = s.settings.projectValues(section);
    const auto add = [&table](const PanasonicMapRow& row, int address, const QString& device) {
        shell::RegSenyal e;
        e.Nombre = QString::fromUtf8(row.signal);
        e.Referencia = QString::fromLatin1(row.accessCode);
        e.Formato = QString::fromUtf8(row.valueList);
        e.Dispositivo = device;
        e.AddMB = address;
        table.addWithKey(std::move(e));
    };
    for (int r = 1; r <= 15; ++r)
        add(kGeneral[r - 1], r, QStringLiteral("Zodudaz"));
    for (int n = 1; n <= kPanasonicUnits; ++n) {
        const QString d = QStringLiteral("D%1-").arg(n);
        // A slot whose Active key is missing reads as 0 and is skipped.
        if (v.readInt(section, d + QStringLiteral("Active"), 0) == 0)
            continue;
        const auto text = [&](const char* suffix) { return v.read(section, d + QString::fromLatin1(suffix), QString()); };
        // The slot number is zero-padded to three digits. Slot 7 with LK "1", OU "2", IU "5" and
        // Name "Hall" gives "IU007(L1-OU2-IU5) - Hall".
        const QString device = QStringLiteral("IU%1(L").arg(n, 3, 10, QLatin1Char('0')) + text("LK") + QStringLiteral("-OU")
                               + text("OU") + QStringLiteral("-IU") + text("IU") + QStringLiteral(") - ") + text("Name");
        for (int r = 1; r <= 15; ++r)
            add(kUnit[r - 1], panasonicAddress(n, r), device);
    }
}

} // namespace orv::gw::panasonic
