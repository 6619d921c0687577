#pragma once

#include "core/framebytes.h"
#include "gateways/degd/degdsettings.h"

#include <QDateTime>

// The DE gas detection gateway file, which carries the Modbus side only.
namespace orv::gw::degd {

// The content of DEGD.Orvn (169 bytes, before the checksum) from the Modbus side
// as degdModbusParams() reads it.
core::FrameBytes degdFile(const ModbusSide& side, const QDateTime& when);

} // namespace orv::gw::degd
