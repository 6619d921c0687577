#pragma once

#include "core/framebytes.h"
#include "gateways/evsege/evsegesettings.h"

#include <QDateTime>

namespace orv::gw::evsege {

// The chargers the gateway file counts: a stored count above it is written as this.
inline constexpr int kEvsegeMaxDevices = 4;

// The content of EVSEGE.Orvn (226 bytes, before the checksum): the frame with the keep-alive
// and ModoModbus in the block and the slave number last, then NDevs (0..4; below 0 written as
// 1, above 4 as 4; beyond the 16-bit range the stored count fails the file, which offers 0..4),
// the listening port, the chargers' keep-alive (1..65535) and 16 NULs.
core::FrameBytes evsegeFile(const EvsegeSettings& settings, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& evsegeFileFrame();

} // namespace orv::gw::evsege
