#pragma once

#include "gateways/common/modbusside.h"

namespace orv::gw::esser {

// The Modbus group of the Esser form: the fire panels' shared group with the frame format
// "8-N-1" beside the baud list.
const ModbusSideParams& esserParams();

} // namespace orv::gw::esser
