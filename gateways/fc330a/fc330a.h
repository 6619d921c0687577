#pragma once

#include "core/framebytes.h"
#include "gateways/common/modbusside.h"

#include <QDateTime>

namespace orv::core {
class Settings;
}

// The FC330A fire-panel gateway: its Modbus side, the panel poll rate, and its gateway file.
namespace orv::gw::fc330a {

inline constexpr int kFc330a = 59;

const ModbusSideParams& fc330aParams();

// Every value of the type, as the settings file and the form hold them.
struct Fc330aSettings {
    // The three mode options, the keep-alive field, the inactivity time-out read and never
    // written, one RTU line with its slave number.
    ModbusSide side;
    QString pollRate;      // [FC330A] TimeoutPollRate_ms, the field's text
    int frZoneAddress = 0; // [FC330A] FrZoneAddress: read, never written (set by hand in the file)

    static Fc330aSettings load(const core::Settings& settings);
    // [FC330A] TimeoutPollRate_ms, then the [MODBUS] keys; false when a write failed (already
    // reported; the keys after it are still written).
    bool save(const core::Settings& settings) const;
};

// The content of FC330A.Orvn (194 bytes, before the checksum).
core::FrameBytes fc330aFile(const Fc330aSettings& settings, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& fc330aFileFrame();

} // namespace orv::gw::fc330a
