#pragma once

#include "core/framebytes.h"
#include "gateways/mhi/mhisettings.h"

#include <QDateTime>

// The MHI gateway file: the shared frame with the keep-alive Modbus block, then the
// air-conditioning line, its three timings and the ticked units' addresses.
namespace orv::gw::mhi {

core::FrameBytes mhiFile(const MhiSettings& settings, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& mhiFileFrame();

} // namespace orv::gw::mhi
