#pragma once

#include <QStringView>

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

namespace orv::gw::evsege {

// A line of EVSEGE.dat that names no register: its address is neither blank nor a decimal
// number of the 16-bit register space. The map tab tells such lines; neither it nor the signal
// list takes them.
bool damagedMapLine(QStringView line);

// The signal list of the open project from its map file EVSEGE.dat: one entry per line after
// the title (address, access, name, coding), keyed "VA" + address; a later line with the same
// address keeps no key. Damaged lines (damagedMapLine, or no table row) give no entry, without a
// box: the map tab tells them. A map file that cannot be read is reported and gives no entries.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::evsege
