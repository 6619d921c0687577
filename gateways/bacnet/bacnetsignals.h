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

// Carga_Senyales: makes Bacnet.ini the open configuration, reads its devices (the count as the
// form reads it, at most 16) and, when one is active, Bacnet.dat; a line the form's table leaves
// out gives no signal.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::bacnet
