#pragma once

#include "gateways/common/modbusside.h"

// The ADAM gateway: its connection tab's parameters and its settings (the Modbus side alone, in
// [MODBUS]).
namespace orv::gw::adam {

inline constexpr int kAdam = 79;

// Modbus RTU or Modbus TCP, never both; three parity items without stop bits; the inactivity
// time-out.
const ModbusSideParams& adamModbusParams();

} // namespace orv::gw::adam
