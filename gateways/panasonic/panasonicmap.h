#pragma once

#include <span>

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The Panasonic gateway's fixed Modbus register map: 15 general registers and a block of 15
// per indoor-unit slot at slot x 20 + 1 .. + 17 (the three consumption values take two
// registers each).
namespace orv::gw::panasonic {

// One description row: address or formula, access, data type, signal name, values (UTF-8).
struct PanasonicMapRow {
    const char* addr;
    const char* accessCode;
    const char* dataType;
    const char* signal;
    const char* valueList;
};

// The general rows (registers 1..15), then the unit block's rows.
std::span<const PanasonicMapRow, 15> panasonicGeneralMap();
std::span<const PanasonicMapRow, 15> panasonicIndoorMap();
// The register of unit block row r (1..15) of slot n (1..128).
int panasonicAddress(int slot, int row);

// The signal list of the saved configuration: the 15 general registers, then the block of each
// slot in use in slot order.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::panasonic
