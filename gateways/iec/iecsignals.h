#pragma once

#include <QStringView>

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The signal list of an IEC project: the register map file repeated for every polled meter.
namespace orv::gw::iec {

// A line of IEC8705102.dat that names no register: its address is neither blank nor a number
// (decimal, or "&H" and hexadecimal digits) of the 16-bit register space. The map tab tells such
// lines; neither it nor the signal list takes them.
bool damagedMapLine(QStringView line);

// Appends to the emptied table, from the saved settings and IEC8705102.dat, one entry per map
// row for each polled meter (PORT B's slots first), keyed by the meter's slave and the row's
// address; damaged map lines (damagedMapLine, or no table row) give no entries, without a box:
// the map tab tells them; a missing map (after its message) gives no entries.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::iec
