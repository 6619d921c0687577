#pragma once

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The Algorex printer-port signal list: one signal per active row of the saved points table,
// its description shown in the panel's character set.
namespace orv::gw::algorexprn {

// Carga_Senyales: sets the table's character set from the settings, then reads the project's data
// file and appends an entry per active row the form's table keeps, in file order, keyed by its
// Modbus address (the first row with an address keeps the key). A file that cannot be read adds
// nothing; its message has been shown.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::algorexprn
