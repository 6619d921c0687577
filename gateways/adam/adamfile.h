#pragma once

#include "core/frame.h"
#include "core/framebytes.h"
#include "gateways/adam/adamsettings.h"

#include <QDateTime>

// The ADAM gateway file, which carries the Modbus side only.
namespace orv::gw::adam {

// The content of ADAM.Orvn (201 bytes, before the checksum) from the Modbus side
// as adamModbusParams() reads it.
core::FrameBytes adamFile(const ModbusSide& side, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& adamFileFrame();

} // namespace orv::gw::adam
