#pragma once

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The Esser signal list: one signal per active row of the saved point table.
namespace orv::gw::esser {

// Carga_Senyales: reads the project's Esser data file and appends an entry per active row, status
// rows included, in file order (none for a line the form's table leaves out), keyed by its Modbus
// address (the first row with an address keeps the key). A file that cannot be read adds nothing;
// its message has been shown.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::esser
