#pragma once

#include "core/framebytes.h"
#include "gateways/common/modbusside.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>

namespace orv::core {
class Settings;
}

// The SIA alarm-panel gateway: its serial line, timings, authentication, password, options and
// the zones it polls, and its gateway file.
namespace orv::gw::sia {

// The Modbus group: the fire panels' own, "8-P-1", the time-out field on the keep-alive time-out,
// the inactivity time-out read and kept.
const ModbusSideParams& siaParams();

inline constexpr int kSia = 53;
inline constexpr int kSiaZones = 512;

const QStringList& siaBaudItems(); // "1200" .. "38400"

// Every value of the type as the settings file and the form hold them.
struct SiaSettings {
    ModbusSide side;
    QString pass;         // [SIA] Pass, the box's text
    QString tmError;      // 100 ms units
    QString tmInterFrame; // 10 ms units
    QString authTime;     // seconds
    int autoArm = 1;      // 0, 1, or 2 kept as stored until the user clicks the box
    int pollDisabled = 0;
    int baudios = 0; // list indexes; -1 no choice (saved "-1 ()")
    int parityIndex = 0;
    int bits = 0;
    std::array<bool, kSiaZones> zones{};
    int reps = 3; // read for the gateway file, never written

    // [SIA] from one parse of the file (integer keys by their leading digits); a stored list
    // value -1 leaves no choice, any other index outside its list the first entry. Without a
    // stored password the program settings name the default one.
    static SiaSettings load(const core::Settings& settings);
    // Every [SIA] key, Z1on..Z512on included, and the [MODBUS] keys in one replacement of the
    // file; false when it failed.
    bool save(const core::Settings& settings) const;
};

// The content of SIA.Orvn (755 bytes before the checksum): the frame, then the password in the
// ANSI code page (17 bytes), the panel line, the timings, Reps, the options, the authentication
// period, 12 NULs and one byte per zone. A value that does not fit fails its field.
// The longest password the gateway file carries whole, with its terminator.
inline constexpr int kSiaPasswordMax = 16;
bool siaPasswordFits(const QString& password);

core::FrameBytes siaFile(const SiaSettings& settings, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& siaFileFrame();

} // namespace orv::gw::sia
