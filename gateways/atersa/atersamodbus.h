#pragma once

#include "gateways/common/modbusside.h"

namespace orv::gw::atersa {

// The Atersa connection tab's Modbus side: as the EVSE one, with the router shown as stored and a
// note in place of the hidden slave number (every Atersa device is a slave of its own).
const ModbusSideParams& atersaModbusParams();

} // namespace orv::gw::atersa
