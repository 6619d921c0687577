#pragma once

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

// A text of the map: a language key, or a text shown as it stands in every language.
struct MapText {
    const char* text = "";
    bool isKey = false;
};
constexpr MapText key(const char* k) { return {k, true}; }
constexpr MapText plain(const char* t) { return {t, false}; }

enum class Acceso : std::uint8_t { R, RW, W };

// One row of the map: a fixed register, or a range with one register per zone, control zone
// or input.
struct MapRow {
    int first = 0;               // the register, or the range's first register
    int count = 1;               // registers in the row
    const char* formula = nullptr; // the address shown for a range
    Acceso acceso = Acceso::R;
    MapText name;
    MapText values;              // what the register's values mean
    // A range's signals are named lead + stem + the number within the range ("Crl. Zone7").
    const char* signalLead = "";
    MapText signalStem;
};

inline constexpr const char* kLegendNormalFault = "0-Normal,1-Fault unacked,2-Fault acked";

inline constexpr std::array<MapRow, 15> kFc330aMap{{
    {1, 1, nullptr, Acceso::R, key("ErrorComunicacion"), key("A100"), "", {}},
    {2, 1, nullptr, Acceso::R, plain("NAKs exceeded"), key("A100"), "", {}},
    {11, 1, nullptr, Acceso::R, plain("Zodudaz fault status"), plain(kLegendNormalFault), "", {}},
    {12, 1, nullptr, Acceso::R, plain("Mains fault status"), plain(kLegendNormalFault), "", {}},
    {13, 1, nullptr, Acceso::R, plain("Battery fault status"), plain(kLegendNormalFault), "", {}},
    {14, 1, nullptr, Acceso::R, plain("RT status"),
     plain("0-Fault Inactive/RT Alarm Active, 1-Fault Inactive/RT Alarm  Active, 2-Fault Active/RT Alarm Inactive, "
           "3-Fault Active/RT Alarm Inactive"),
     "", {}},
    {15, 1, nullptr, Acceso::RW, plain("Management status"), plain("0-Unmanned, 1-Manned"), "", {}},
    {21, 1, nullptr, Acceso::RW, plain("End of Status flag"),
     plain("0-No End of Status Detected, 1-End of Status Detected"), "", {}},
    {22, 1, nullptr, Acceso::RW, plain("Reject Status flag"),
     plain("0-No command has been rejected, 1-Command has been rejected by FC330A"), "", {}},
    {30, 1, nullptr, Acceso::W, plain("Command Reset"), plain("1-Reset Alarm and Fault"), "", {}},
    {31, 1, nullptr, Acceso::W, plain("Command Ack"), plain("1-ACK Alarm and Fault"), "", {}},
    {32, 1, nullptr, Acceso::W, plain("Update register"), plain("1-Request status update for all points"), "", {}},
    {52, 512, "(51 + N.Zone)", Acceso::RW, plain("Status of fire zones (1..512)"),
     plain("0-Normal,1-Disconnected,2-Local Alarm Unack.,3-Local Alarm Acked,4-Fire Alarm Unack.,"
           "5-Fire Alarm Acked,6-Fault Unack,7-Fault Acked,8-Zone In Test,9-Test Alarm"),
     "", key("Zona")},
    {602, 128, "(601 + N.Ctrl.Zone)", Acceso::RW, plain("Status of control (1..128)"),
     plain("0-Connected/Inactive, 1-Connected/Active, 2-Disconnected/Inactive, 3-Disconnected/Active"), "Crl. ",
     key("Zona")},
    {1022, 4, "(1021 + N.Input)", Acceso::R, plain("Status of inputs 1..4"), key("A100"), "", plain("Input")},
}};

// "R", "R/W", "W".
const char* accesoText(Acceso acceso);
// The signal's direction: 0 read, 1 write, 2 both.
int accesoES(Acceso acceso);

// The text of a map text in the current language.
QString mapText(const core::Services& services, const MapText& text);

// The map row's address column: the register, or the range's formula.
QString addressText(const MapRow& row);

// Fills the emptied signal table with every register of the map, keyed "VA" + address.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::fc330a
