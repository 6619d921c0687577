#pragma once

#include "core/framebytes.h"
#include "gateways/common/modbusside.h"

#include <QDateTime>
#include <QStringList>
#include <array>

namespace orv::core {
class Settings;
}

// The Samsung air-conditioning gateway (MIM-B13A/B04A RS485 card): its 128 indoor-unit slots,
// its timers, its Modbus side and its gateway file.
namespace orv::gw::samsung {

// The Modbus connection tab: address 192.168.0.1, 1200 baud, "-Stop bits" after the parity
// label, the slave number saved before the baud rate.
const ModbusSideParams& samsungParams();

inline constexpr int kSamsung = 81;
inline constexpr int kSamsungUnits = 128;

// The gateway versions; each begins with the number of units it serves.
const QStringList& samsungVersions();

// One indoor-unit slot as the settings file keeps it ("D" + n + "-Active", "-MIM", "-AC",
// "-Name"). MIM and AC are decimal texts, held as read until their field is edited.
struct SamsungUnit {
    bool active = false;
    QString mim;
    QString ac;
    QString name;
};

// What a slot holds when the settings file does not describe it: MIM (n - 1) div 16,
// AC (n - 1) mod 16, no name, not in use.
SamsungUnit defaultUnit(int n);

// Every value of the type, as the settings file and the form hold them.
struct SamsungSettings {
    ModbusSide side;
    QString gatewayVersion; // [MODBUS] GatewayVersion, as stored
    // [Samsung] timers, the texts of their fields.
    QString initialTimeTracking;
    QString timeWaitingValidReadAfterWrite;
    QString delayBetweenPolls;
    QString maxCmdsContinousAtOnce;
    QString pollingCyclesPerTracking;
    bool writeOnChange = false;
    std::array<SamsungUnit, kSamsungUnits> units; // slot n is units[n - 1]

    // Missing keys give the defaults; nothing is range-checked.
    static SamsungSettings load(const core::Settings& settings);
    // [Samsung] (timers, then every slot) and [MODBUS] (RS_TCP first, GatewayVersion last) in
    // one replacement of the file; false when it failed (reported, the file as it was).
    bool save(const core::Settings& settings) const;

    int activeUnits() const;
};

// The content of Samsung.Orvn (234 + 3 per unit in use, before the checksum): the frame, the
// timers, the write-on-change flag, then slot - 1, AC and MIM of each unit in use. A value that
// does not fit its field fails it by name.
core::FrameBytes samsungFile(const SamsungSettings& settings, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& samsungFileFrame();

} // namespace orv::gw::samsung
