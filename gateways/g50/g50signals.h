#pragma once

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The Mitsubishi G50 signal list: per listed controller its communication error, 50 groups of
// properties and 251 alarm codes, named from the saved points table.
namespace orv::gw::g50 {

// Carga_Senyales: controllers 1..max(lic, 1) that the settings list as active (within Devices)
// give their signals; no data file adds nothing (its message has been shown). The saved table's
// rows are taken by their property number, wherever they stand; a line that is no property row
// gives nothing and is told in one box.
void Carga_Senyales(core::Services& services, shell::SignalTable& table, int lic);

} // namespace orv::gw::g50
