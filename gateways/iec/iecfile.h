#pragma once

#include "core/framebytes.h"
#include "core/framefile.h"
#include "gateways/iec/iecsettings.h"

#include <QDateTime>

namespace orv::core {
struct FrameVariant;
class Services;
} // namespace orv::core

// The gateway file of an IEC configuration (IEC8705102.Orvn): the shared frame, the polling
// values, one record per serial port with its polled meters, one redirect record per port.
namespace orv::gw::iec {

// The Modbus mode byte: 2 Modbus TCP, 3 Modbus TCP with PORT C as RTU slave, 4 no Modbus TCP.
int modbusModeByte(const IecSettings& settings);

// The content before the checksum: 268 bytes plus 21 per polled meter. A value that does not
// fit its field fails the content, naming the field by its settings key.
core::FrameBytes iecFile(const IecSettings& settings, const QDateTime& when);

// Writes IEC8705102.Orvn into the open project at the services' time and reports the outcome;
// a failed generation keeps the previous file.
core::GeneratedFile generateIecFile(core::Services& services, const IecSettings& settings);

// The frame of the type's gateway file.
const core::FrameVariant& iecFileFrame();

} // namespace orv::gw::iec
