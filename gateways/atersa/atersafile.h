#pragma once

#include "core/framebytes.h"
#include "gateways/atersa/atersasettings.h"

#include <QDateTime>

namespace orv::gw::atersa {

// The content of Atersa.Orvn (218 bytes and one per ticked device, before the checksum): the
// frame with the keep-alive time and ModoModbus in place of a slave number, then the bus (line,
// baud rate, data bits, parity, the two time-outs in ms), 5 NULs, the count of ticked devices
// and their numbers in list order. Names, types and the Modbus slave number stay out.
core::FrameBytes atersaFile(const AtersaSettings& settings, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& atersaFileFrame();

} // namespace orv::gw::atersa
