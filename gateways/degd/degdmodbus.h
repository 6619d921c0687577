#pragma once

#include "core/framebytes.h"
#include "gateways/common/modbusside.h"

#include <QDateTime>

// The DE gas detection gateway: its connection tab's parameters, its settings (the Modbus
// side alone, in [MODBUS]) and its gateway file, which carries the Modbus side only.
namespace orv::gw::degd {

inline constexpr int kDegd = 76;

// Three mode options, the inactivity time-out, bauds up to 57600, four parity items.
const ModbusSideParams& degdModbusParams();

// The content of DEGD.Orvn (169 bytes, before the checksum) from the Modbus side
// as degdModbusParams() reads it.
core::FrameBytes degdFile(const ModbusSide& side, const QDateTime& when);

} // namespace orv::gw::degd
