#pragma once

#include "core/framebytes.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/mhi/mhisettings.h"

#include <QDateTime>

// The MHI gateway file: the shared frame with the keep-alive Modbus block, then the
// air-conditioning line, its three timings and the ticked units' addresses.
namespace orv::gw::mhi {

// The monitoring cadence, typed in seconds, goes into a signed 32-bit count of milliseconds.
inline constexpr Carried kMonitoringSeconds = carriedTime(core::TimeField::Int32, 1000);

core::FrameBytes mhiFile(const MhiSettings& settings, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& mhiFileFrame();

} // namespace orv::gw::mhi
