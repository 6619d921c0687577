#pragma once

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The Algorinet signal list: one signal per active row of the saved points table, the fixed
// rows included.
namespace orv::gw::algorinet {

// Carga_Senyales: reads the project's Algorinet data file and appends an entry per active row the
// form's table keeps, in file order, with its panel as Codigo and "P3.Z12.E5" as Referencia, keyed
// by its Modbus address (the first row with an address keeps the key). A file that cannot be read
// adds nothing; its message has been shown.
void Carga_Senyales(core::Services& services, shell::SignalTable& table);

} // namespace orv::gw::algorinet
