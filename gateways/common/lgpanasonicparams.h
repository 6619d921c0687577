#pragma once

#include "gateways/common/modbusside.h"

// The Modbus connection tabs of the LG and Panasonic forms, both with the byte-order list.
namespace orv::gw {

// Address 192.168.100.246, 9600 baud, the slave number saved before the baud rate.
const ModbusSideParams& lgeParams();
// Address 192.168.0.1, six baud rates, the port left unchecked, its own IP and mask help, a
// stored list index outside its list left without a choice.
const ModbusSideParams& panasonicParams();

} // namespace orv::gw
