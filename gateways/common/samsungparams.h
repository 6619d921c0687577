#pragma once

#include "gateways/common/modbusside.h"

// The Modbus connection tabs of the Samsung and Samsung NASA forms.
namespace orv::gw {

// Address 192.168.0.1, 1200 baud, "-Stop bits" after the parity label, the slave number
// saved before the baud rate.
const ModbusSideParams& samsungParams();
// Address 192.168.100.246, 9600 baud, "-Stop", the slave number saved before the baud rate.
const ModbusSideParams& samNasaParams();

} // namespace orv::gw
