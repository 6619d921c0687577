#pragma once

#include <QString>
#include <array>
#include <vector>

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The Kilsen panel's fixed Modbus register map, 3 or 7 panels by firmware: the rows the form's
// map tab shows (addresses as formulas) and the signal list (one entry per register).
namespace orv::gw::kilsen {

// One row of the map tab: "#" (empty), address or formula, "R", signal, values.
using KilsenMapRow = std::array<QString, 5>;

// The 9 (3 panels) or 12 (7 panels) data rows. A translated text too short for the cut its row
// makes of it is shown unchanged.
std::vector<KilsenMapRow> kilsenMapRows(const core::Services& services, int panels);

// The number of signals of the map: 4087 for 3 panels, 9208 for 7.
int kilsenSignalCount(int panels);

// Appends to the emptied table every register of the map for the firmware saved in the
// settings file ([MODBUS] FwVersion), keyed "VA" + address: registers 1..7, the panel registers
// (7 panels), the loops' elements, the zones; all inputs, analogue.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);
// The same for a given number of panels (3 or 7).
void Carga_Senyales(const core::Services& services, shell::SignalTable& table, int panels);

} // namespace orv::gw::kilsen
