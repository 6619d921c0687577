#pragma once

#include "core/framebytes.h"
#include "gateways/common/modbusside.h"

#include <QDateTime>

namespace orv::core {
class Settings;
}

// The 4Slave gateway (Modbus TCP slave port A, RTU ports B and C): its settings and its
// gateway file.
namespace orv::gw::fourslave {

inline constexpr int kFourSlave = 82;

const ModbusSideParams& fourSlaveParams();

struct FourSlaveSettings {
    ModbusSide side; // RTU ports B and C, each with its slave number; the accepted keep-alive

    static FourSlaveSettings load(const core::Settings& settings);
    bool save(const core::Settings& settings) const;
};

// The content of 4Slave.Orvn (185 bytes, before the checksum).
core::FrameBytes fourSlaveFile(const FourSlaveSettings& settings, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& fourslaveFileFrame();

} // namespace orv::gw::fourslave
