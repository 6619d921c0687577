#pragma once

#include "core/framebytes.h"
#include "gateways/common/modbusside.h"

#include <QDateTime>

// The ADAM gateway: its connection tab's parameters, its settings (the Modbus side alone, in
// [MODBUS]) and its gateway file, which carries the Modbus side only.
namespace orv::gw::adam {

inline constexpr int kAdam = 79;

// Modbus RTU or Modbus TCP, never both; three parity items without stop bits; the inactivity
// time-out.
const ModbusSideParams& adamModbusParams();

// The content of ADAM.Orvn (201 bytes, before the checksum) from the Modbus side
// as adamModbusParams() reads it.
core::FrameBytes adamFile(const ModbusSide& side, const QDateTime& when);

} // namespace orv::gw::adam
