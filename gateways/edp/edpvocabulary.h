#pragma once

#include <array>
#include <cstdint>

// The words of the EDP point table: the kinds of point and the panel signals, each with the
// code the gateway knows it by. Menus, the row rule, the importer, the file and the signal
// list all take them from here.
namespace orv::gw::edp {

// The text of a data row's type cell is "0" followed by this.
inline constexpr const char* kDataSuffix = "-Data";

// Kinds of point (column "EDP type"), numbered 1..5 in this order.
inline constexpr std::array<const char*, 5> kEdpTypes{"1-P", "2-L", "3-C", "4-Z", "5-D"};

struct PanelSignal {
    const char* text;
    std::uint8_t code; // the low byte of the point code in the gateway file
};

// Signals of a panel point (EDP type 1), numbered 0..9 in this order.
inline constexpr std::array<PanelSignal, 10> kPanelSignals{{
    {"0-Power Supply Fault", 57},
    {"1-Battery Fault", 54},
    {"2-CPU Fault", 76},
    {"3-Network Fault", 55},
    {"4-Acoustic Fault", 40},
    {"5-Keyboard Unlocked", 31},
    {"6-Buzzer Silence", 0},
    {"7-Sound On", 56},
    {"8-Sound Silence", 94},
    {"9-Panel Reset", 34},
}};

} // namespace orv::gw::edp
