#pragma once

#include "core/inifile.h"
#include "gateways/cerberus/cerberuscodes.h"
#include "gateways/common/modbusside.h"

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace orv::core {
class Settings;
}

// The settings of a Cerberus MK7022 configuration: the serial line to the panel, the numbers
// the gateway reports for the panel's states and takes for its orders, and the Modbus side,
// as plain values with their keys in CerberusMK7022.ini.
namespace orv::gw::cerberus {

// One line of the state or the command map.
struct MapLine {
    const char* keyValue; // the key is "E-" or "C-" followed by this name
    const char* sufijo;   // shown after the name on the list line ("/Impaired")
    int defecto;
};

// The order of the lines is the order the gateway file carries their values in.
inline constexpr MapLine kStatesW[] = {
    {"Normal", "", 0},     {"Alarm", "", 1},     {"Fault", "", 2},      {"Disabled", "/Impaired", 3}, {"On", "", 4},
    {"Off", "", 5},        {"Test", "", 6},      {"Renovation", "", 7}, {"Revision", "", 8},          {"Drift", "", 9},
    {"Not_Ready", "", 10}, {"Prealarm", "", 11}, {"Warning", "", 12},   {"Gen_Alarm", "", 13},        {"Loc_Alarm", "", 14},
};
inline constexpr MapLine kStatesPlain[] = {
    {"Normal", "", 0},     {"Alarm", "", 1},      {"Fault", "", 2},     {"Enabled", "", 3},    {"Disabled", "", 4},
    {"On", "", 5},         {"Off", "", 6},        {"Drift", "", 7},     {"Renovation", "", 8}, {"Revision", "", 9},
    {"Test", "", 10},      {"Not_Ready", "", 11}, {"Prealarm", "", 12}, {"Warning", "", 13},   {"Gen_Alarm", "", 14},
    {"Loc_Alarm", "", 15}, {"Night", "", 16},     {"Battery", "", 17},
};
// The W layout's orders; 255 marks one that is not used.
inline constexpr MapLine kCommands[] = {
    {"Reset (Normal)", "", 100},
    {"AckAlarm", "", 101},
    {"AckFault", "", 102},
    {"Activate", "/AckImpaired", 103},
    {"On", "", 104},
    {"Off", "", 105},
    {"Test", "", 106},
    {"Renovation", "", 107},
    {"Revision", "", 108},
};

std::span<const MapLine> statesOf(Variant variant);
// None in the plain layout.
std::span<const MapLine> commandsOf(Variant variant);

// The shown name of a line: its key name and suffix.
QString nombreLinea(const MapLine& textLine);

// The panel line's lists.
const QStringList& baudiosPanel(); // "600", "1200", "2400"
const QStringList& bitsPanel();    // "8", "7"

// The Modbus side of a layout: three mode options (W) or two (plain).
const ModbusSideParams& cerberusModbusParams(Variant variant);

struct CerberusSettings {
    Variant variant = Variant::W;
    // [CerberusMK7022]
    int baudios = 0; // list indexes
    int parityIndex = 0;
    int bits = 0;
    QString timeout = QStringLiteral("0"); // TimeoutErrCom_ms, the field's text
    int charSet = 0;                       // W only
    std::vector<int> stateRows;            // by line of the layout's state map, 0..255
    std::vector<int> commandRows;          // W only, by line of the command map
    // [MODBUS]
    ModbusSide side;

    // Missing keys give their defaults; a list index outside its list gives the list's first
    // item, a map value outside 0..255 the line's default.
    static CerberusSettings load(const core::Settings& settings, Variant variant);
    // The layout's keys in the order it writes them.
    std::vector<core::IniEntry> entries() const;
    // Every key in one replacement of the file; false when it failed (reported, the file as
    // it was).
    bool save(const core::Settings& settings) const;
};

// The section of the type's own keys, also the base name of its files.
QString cerberusTypeName();

} // namespace orv::gw::cerberus
