#pragma once

#include "core/columns.h"

#include <QString>
#include <array>
#include <cstdint>

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The FC330A panel's fixed Modbus register map, one table that both the form's map tab and
// the signal list read, so the two always describe the same registers.
namespace orv::gw::fc330a {

using core::LangKey;

enum class Acceso : std::uint8_t { R, RW, W };

// One row of the map: a fixed register, or a range with one register per zone, control zone
// or input.
struct MapRow {
    int first = 0;                 // the register, or the range's first register
    int count = 1;                 // registers in the row
    const char* formula = nullptr; // the address shown for a range
    Acceso accessCode = Acceso::R;
    core::TableText name;
    core::TableText values; // what the register's values mean
    // A range's signals are named lead + stem + the number within the range ("Crl. Zone7").
    const char* signalLead = "";
    core::TableText signalStem;
};

inline constexpr const char* kLegendNormalFault = "0-Normal,1-Fault unacked,2-Fault acked";

inline constexpr std::array<MapRow, 15> kFc330aMap{{
    {1, 1, nullptr, Acceso::R, LangKey("ErrorComunicacion"), LangKey("A100"), "", {}},
    {2, 1, nullptr, Acceso::R, core::TableText("NAKs exceeded"), LangKey("A100"), "", {}},
    {11, 1, nullptr, Acceso::R, core::TableText("Zodudaz fault status"), core::TableText(kLegendNormalFault), "", {}},
    {12, 1, nullptr, Acceso::R, core::TableText("Mains fault status"), core::TableText(kLegendNormalFault), "", {}},
    {13, 1, nullptr, Acceso::R, core::TableText("Battery fault status"), core::TableText(kLegendNormalFault), "", {}},
    {14,
     1,
     nullptr,
     Acceso::R,
     core::TableText("RT status"),
     core::TableText("0-Fault Inactive/RT Alarm Active, 1-Fault Inactive/RT Alarm  Active, 2-Fault Active/RT Alarm Inactive, "
                     "3-Fault Active/RT Alarm Inactive"),
     "",
     {}},
    {15, 1, nullptr, Acceso::RW, core::TableText("Management status"), core::TableText("0-Unmanned, 1-Manned"), "", {}},
    {21,
     1,
     nullptr,
     Acceso::RW,
     core::TableText("End of Status flag"),
     core::TableText("0-No End of Status Detected, 1-End of Status Detected"),
     "",
     {}},
    {22,
     1,
     nullptr,
     Acceso::RW,
     core::TableText("Reject Status flag"),
     core::TableText("0-No command has been rejected, 1-Command has been rejected by FC330A"),
     "",
     {}},
    {30, 1, nullptr, Acceso::W, core::TableText("Command Reset"), core::TableText("1-Reset Alarm and Fault"), "", {}},
    {31, 1, nullptr, Acceso::W, core::TableText("Command Ack"), core::TableText("1-ACK Alarm and Fault"), "", {}},
    {32,
     1,
     nullptr,
     Acceso::W,
     core::TableText("Update register"),
     core::TableText("1-Request status update for all points"),
     "",
     {}},
    {52, 512, "(51 + N.Zone)", Acceso::RW, core::TableText("Status of fire zones (1..512)"),
     core::TableText("0-Normal,1-Disconnected,2-Local Alarm Unack.,3-Local Alarm Acked,4-Fire Alarm Unack.,"
                     "5-Fire Alarm Acked,6-Fault Unack,7-Fault Acked,8-Zone In Test,9-Test Alarm"),
     "", LangKey("Zona")},
    {602, 128, "(601 + N.Ctrl.Zone)", Acceso::RW, core::TableText("Status of control (1..128)"),
     core::TableText("0-Connected/Inactive, 1-Connected/Active, 2-Disconnected/Inactive, 3-Disconnected/Active"), "Crl. ",
     LangKey("Zona")},
    {1022, 4, "(1021 + N.Input)", Acceso::R, core::TableText("Status of inputs 1..4"), LangKey("A100"), "",
     core::TableText("Input")},
}};

// "R", "R/W", "W".
const char* accessText(Acceso accessCode);
// The signal's direction: 0 read, 1 write, 2 both.
int accesoES(Acceso accessCode);

// The map row's address column: the register, or the range's formula.
QString addressText(const MapRow& row);

// Fills the emptied signal table with every register of the map, keyed "VA" + address.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::fc330a
