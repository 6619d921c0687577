#pragma once

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The Fidelio type's signal list, from the saved point table: one signal per active point,
// keyed by its Modbus address.
namespace orv::gw::fidelio {

// Carga_Senyales: makes Fidelio.ini the open configuration and reads Fidelio.dat.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::fidelio
