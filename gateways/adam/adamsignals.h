#pragma once

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

namespace orv::gw::adam {

// Fills the signal table with the fixed register map of the ADAM gateway (4 zones of 16
// detectors and 4 groups, one state per zone): 213 entries, whatever the table held before.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::adam
