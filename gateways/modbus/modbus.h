#pragma once

#include "core/framebytes.h"
#include "gateways/common/modbusside.h"

#include <QDateTime>

namespace orv::core {
class Settings;
}

// The Modbus TCP-RTU gateway (one Modbus TCP port, one RTU serial line): its settings and
// its gateway file.
namespace orv::gw::modbus {

inline constexpr int kModbusTcpRtu = 5;

const ModbusSideParams& modbusTcpRtuParams();

// Every value of the type, as the settings file and the form hold them.
struct ModbusTcpRtuSettings {
    ModbusSide side; // one RTU port, with the data-bits list and the polling time-out

    static ModbusTcpRtuSettings load(const core::Settings& settings);
    // False when a write failed (already reported).
    bool save(const core::Settings& settings) const;
};

// The content of Modbus.Orvn (153 bytes, before the checksum).
core::FrameBytes modbusTcpRtuFile(const ModbusTcpRtuSettings& settings, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& modbusTcpRtuFileFrame();

} // namespace orv::gw::modbus
