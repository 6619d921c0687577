#pragma once

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The BACnet/IP type's signal list, from the saved project: one signal per active point of an
// active device, keyed by its Modbus address.
namespace orv::gw::bacnet {

// Carga_Senyales: makes Bacnet.ini the open configuration, reads its devices (the count as
// stored, not capped) and, when one is active, Bacnet.dat.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::bacnet
