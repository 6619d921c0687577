/*
 * Holds the type's static register map and turns the saved slots into signal table entries. Each
 * active slot whose type is in lgeUnitTypes gets one entry for every map row its type column does
 * not mark "-", at Modbus address slot index times 50 plus row index plus one. The same map feeds
 * the form's points grid through lgeMap.
 */
#include "gateways/lge/lgemap.h"

#include "core/services.h"
#include "core/settings.h"
#include "gateways/lge/lge.h"
#include "shell/model/signaltable.h"

namespace orv::gw::lge {

namespace {

// These string-literal macros join by concatenation with each row's suffix, so the first address
// reads "( IU[0..63] * 50 ) + 1"; they are undefined after the table.
#define LG_IU "( IU[0..63] * 50 ) + "
#define U16 "16 bits unsigned"
#define S16 "16 bits signed * 10"

// byType is indexed by a type's position in lgeUnitTypes, and "-" marks a row the type lacks. Row
// order fixes the register offset: row r sits at offset r + 1.
constexpr LgeMapRow kMap[] = {
    {LG_IU "1", "R", {"R", "R", "R", "R"}, U16, "Communication AC Error", "0-Ok, 1-Error"},
    {LG_IU "2", "RW", {"RW", "-", "RW", "RW"}, U16, "On/Off", "0-Off, 1-On"},
    {LG_IU "3", "RW", {"RW", "-", "RW", "RW"}, U16, "Mode", "0-Cool, 1-Heat, 2-Dry, 3-Fan, 4-Auto"},
    {LG_IU "4", "RW", {"RW", "-", "RW", "-"}, S16, "Setpoint Temp", "18 to 30 \u00BAC"},
    {LG_IU "5", "R", {"R", "-", "R", "R"}, S16, "Ambient Temp", "-10 to 50 \u00BAC"},
    {LG_IU "6", "RW", {"RW", "-", "-", "-"}, U16, "Swing", "0-Stop, 1-Start"},
    {LG_IU "7", "RW", {"RW", "RW", "RW", "-"}, U16, "Fan Speed", "0-Auto, 1-Low, 2-Middle, 3-High"},
    {LG_IU "8", "RW", {"RW", "RW", "RW", "RW"}, U16, "Remote Control", "0-Enabled, 1-Disabled"},
    {LG_IU "9", "R", {"R", "R", "R", "R"}, U16, "Error Code", "0-No error, X-Error (1 to 255)"},
    {LG_IU "10", "R", {"R", "R", "R", "R"}, U16, "Error Sign", "0-Normal, 1-Error"},
    {LG_IU "11", "RW", {"-", "RW", "RW", "-"}, U16, "On/Off (VENT)", "0-Off, 1-On"},
    {LG_IU "12", "RW", {"-", "RW", "RW", "-"}, U16, "Mode (VENT)", "0-Normal, 1-Heater_Exchange, 4-Auto"},
    {LG_IU "13", "R", {"-", "R", "-", "-"}, U16, "Filter Alarm", "0-Normal, 1-Sign"},
    {LG_IU "14", "W", {"-", "W", "-", "-"}, U16, "Filter Reset (Reserved, not available)", "1-Filter Reset"},
    {LG_IU "15", "R", {"-", "-", "R", "-"}, S16, "Supply Air Temp", "-10 to 50 \u00BAC"},
    {LG_IU "16", "R", {"-", "-", "R", "-"}, S16, "Outdoor Air Temp", "-10 to 50 \u00BAC"},
    {LG_IU "17", "RW", {"-", "-", "RW", "-"}, U16, "Heater", "0-Off, 1-On"},
    {LG_IU "18", "RW", {"-", "-", "RW", "-"}, U16, "Power Saving", "0-Off, 1-On"},
    {LG_IU "19", "RW", {"-", "-", "RW", "-"}, U16, "Rapidity", "0-Off, 1-On"},
    {LG_IU "20", "R", {"-", "-", "R", "-"}, U16, "Humidifier", "0-Off, 1-On"},
    {LG_IU "21", "R", {"-", "-", "-", "R"}, U16, "Setpoint Temp Mode", "0-Air, 1-Water"},
    {LG_IU "22", "RW", {"-", "-", "-", "RW"}, S16, "Setpoint Temp AWHP", "18 to 30 \u00BAC (AIR) / 6 to 80 \u00BAC (WATER)"},
    {LG_IU "23", "RW", {"-", "-", "-", "RW"}, U16, "Hot Water On/Off", "0-Off, 1-On"},
    {LG_IU "24", "R", {"-", "-", "-", "R"}, U16, "Hot Water Only", "0-Off, 1-On"},
    {LG_IU "25", "RW", {"-", "-", "-", "RW"}, S16, "Setpoint Temp for Hot Water", "30 to 80 \u00BAC"},
    {LG_IU "26", "R", {"-", "-", "-", "R"}, S16, "Water Inlet Temp", "0 to 100 \u00BAC"},
    {LG_IU "27", "R", {"-", "-", "-", "R"}, S16, "Water Discharge Temp", "0 to 100 \u00BAC"},
    {LG_IU "28", "R", {"-", "-", "-", "R"}, S16, "Water Tank Temp", "0 to 100 \u00BAC"},
    {LG_IU "29", "R", {"-", "-", "-", "R"}, S16, "Solar Source Temp", "0 to 100 \u00BAC"},
    {LG_IU "30", "R", {"R", "-", "R", "R"}, "32 bits float", "Accumulated power (if PDI is present)", "0 to 99999.9 kWh"},
};

#undef LG_IU
#undef U16
#undef S16

// Registers per slot, as in the map's formula.
constexpr int kBlock = 50;
// Index of the last row, accumulated power, which is listed only when PDI is set.
constexpr int kPdiRow = 29;

} // namespace

std::span<const LgeMapRow, 30> lgeMap()
{
    // The array converts to a fixed-extent span, so its extent of 30 must match kMap's size.
    return kMap;
}

void Carga_Senyales(core::Services& s, shell::SignalTable& table)
{
    // The list follows the saved settings, never the open form.
    s.project.FicheroConfProyecto = s.protocols.NombreProtocolo(kLge);
    const QString section = s.project.FicheroConfProyecto;
    const core::IniValues v = s.settings.projectValues(section);
    // With PDI=1, rows 0 to 29 are listed; otherwise rows 0 to 28.
    const int lastRow = v.readInt(section, QStringLiteral("PDI"), 0) == 1 ? kPdiRow : kPdiRow - 1;
    for (int n = 1; n <= kLgeUnits; ++n) {
        const QString d = QStringLiteral("D%1-").arg(n);
        // Slots whose Active key is absent or 0 get no signals.
        if (v.readInt(section, d + QStringLiteral("Active"), 0) == 0)
            continue;
        // A slot without its keys is what the form shows for it.
        const LgeUnit def = defaultLgeUnit(n);
        const QString address = v.read(section, d + QStringLiteral("IU"), def.address);
        const QString type = v.read(section, d + QStringLiteral("TP"), def.type);
        const qsizetype column = lgeUnitTypes().indexOf(type); // exact: "ac" is no type
        // A type not in the list drops the whole slot.
        if (column < 0)
            continue;
        const int iu = n - 1;
        // Slot 5 reads "Unit: 04 / Add: ..."; the index is padded to two digits.
        const QString device = QStringLiteral("Unit: %1").arg(iu, 2, 10, QLatin1Char('0')) + QStringLiteral(" / Add: ") + address
                               + QStringLiteral(" / Type: ") + type + QStringLiteral(" / Name: ")
                               + v.read(section, d + QStringLiteral("Name"), QString());
        for (int r = 0; r <= lastRow; ++r) {
            const LgeMapRow& row = kMap[r];
            // Compares the cell's bytes with "-" to skip registers this type does not have.
            if (QByteArrayView(row.byType[static_cast<std::size_t>(column)]) == "-")
                continue;
            shell::RegSenyal e;
            e.Referencia = QString::fromLatin1(row.accessCode);
            e.Nombre = QString::fromUtf8(row.signal);
            // Slot 3 (iu 2), row 4, Ambient Temp, gives 2 * 50 + 4 + 1 = 105, the map's "(
            // IU[0..63] * 50 ) + 5".
            e.AddMB = iu * kBlock + r + 1;
            e.Dispositivo = device;
            e.Formato = QString::fromUtf8(row.valueList);
            const int entry = table.addFromZero(std::move(e));
            // Keys the new entry in the table by that same Modbus address.
            table.addKey(shell::SignalTable::keyValue(iu * kBlock + r + 1), entry);
        }
    }
}

} // namespace orv::gw::lge
