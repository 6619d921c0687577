#pragma once

#include "gateways/cerberus/cerberuscodes.h"

namespace orv::core {
class Services;
}
namespace orv::shell {
class SignalTable;
}

// The signal list of a Cerberus MK7022 project, built from its saved data file.
namespace orv::gw::cerberus {

// Appends to the emptied table: in the W layout the seven date and time registers 1..7 first,
// then one signal per active line of CerberusMK7022.dat that the form's table keeps, in file
// order, each keyed by its Modbus address (a key already present keeps its first signal). A data
// file that cannot be read is reported and adds nothing.
void Carga_Senyales(core::Services& services, shell::SignalTable& table, Variant variant);

} // namespace orv::gw::cerberus
