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

// The Notifier ID3000 panel's fixed Modbus register map: the rows of the map tab, the table of
// the bit-coded states, both as the panel options make them read, and the signal list.
namespace orv::gw::notifier {

// A row of either table: six cells from column 0.
using NotifierRow = std::array<QString, 6>;

// The 28 data rows of the register map; with commands to sector the commands that take a
// sector say so.
std::vector<NotifierRow> notifierMapRows(const core::Services& services, bool cmdToSector);
// The 18 data rows of the bit-coding table (separator rows 6 and 12 empty); with the bit order
// changed, the states that swap places read so.
std::vector<NotifierRow> notifierBitRows(bool changeBitOrder);
// The data rows of the bit-coding table that separate the elements.
inline constexpr std::array<int, 2> kNotifierBitSeparators{6, 12};

inline constexpr int kNotifierSignals = 3446;

// Appends every register of the map, keyed "VA" + address: the system registers, the loops'
// detector and module states, the zones, then the detectors' and modules' analogue values.
// The list is the same whatever the settings.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::notifier
