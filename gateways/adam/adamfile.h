#pragma once

#include "core/framebytes.h"
#include "gateways/adam/adamsettings.h"

#include <QDateTime>

// The ADAM gateway file, which carries the Modbus side only.
namespace orv::gw::adam {

// The content of ADAM.Orvn (201 bytes, before the checksum) from the Modbus side
// as adamModbusParams() reads it.
core::FrameBytes adamFile(const ModbusSide& side, const QDateTime& when);

} // namespace orv::gw::adam
