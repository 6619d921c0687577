#pragma once

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

namespace orv::gw::evsege {

// The signal list of the open project from its map file EVSEGE.dat: one entry per line after
// the title (address, access, name, coding), keyed "VA" + address; a later line with the same
// address keeps no key, and a line whose address does not fit 16 bits gives no entry. A map
// file that cannot be read is reported and gives no entries.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::evsege
