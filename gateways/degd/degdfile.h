#pragma once

#include "core/frame.h"
#include "core/framebytes.h"
#include "gateways/degd/degdsettings.h"

#include <QDateTime>

// The DE gas detection gateway file, which carries the Modbus side only.
namespace orv::gw::degd {

// The content of DEGD.Orvn (169 bytes, before the checksum) from the Modbus side
// as degdModbusParams() reads it.
core::FrameBytes degdFile(const ModbusSide& side, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& degdFileFrame();

} // namespace orv::gw::degd
