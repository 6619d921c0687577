#pragma once

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The signal list of a KNX project: one entry per active point of KNX.dat, keyed by its Modbus
// register, and one bit group per register whose bits are points of their own.
namespace orv::gw::knx {

// Appends to the emptied table. The first point of a register keeps its key; the bit points
// of a register form its group, in file order, so a value line reaching the register sets
// each of them. A missing or unreadable file (after its message) gives no entries.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::knx
