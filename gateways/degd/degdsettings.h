#pragma once

#include "gateways/common/modbusside.h"

// The DE gas detection gateway: its connection tab's parameters and its settings (the Modbus
// side alone, in [MODBUS]).
namespace orv::gw::degd {

inline constexpr int kDegd = 76;

// Three mode options, the inactivity time-out, bauds up to 57600, four parity items.
const ModbusSideParams& degdModbusParams();

} // namespace orv::gw::degd
