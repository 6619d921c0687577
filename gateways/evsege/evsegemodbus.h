#pragma once

#include "gateways/common/modbusside.h"

namespace orv::gw::evsege {

// The EVSE connection tab's Modbus side: three mode options, the keep-alive time-out, bauds up
// to 38400, the router's help "Router", the slave number hidden and carried from loading to saving.
const ModbusSideParams& evsegeModbusParams();

} // namespace orv::gw::evsege
