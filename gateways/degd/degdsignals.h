#pragma once

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

namespace orv::gw::degd {

// Fills the signal table with the fixed register map of a DE gas detection panel (4 zones of
// 16 detectors and 4 groups): 257 entries, whatever the table held before.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::degd
