#pragma once

#include "core/framebytes.h"
#include "gateways/common/modbusside.h"

#include <QDateTime>
#include <QStringList>
#include <array>

namespace orv::core {
class Settings;
}

// The Samsung NASA gateway: 64 unit slots of eight unit types, its polling cycles and
// installation check, its Modbus side and its gateway file.
namespace orv::gw::samnasa {

// The Modbus connection tab: address 192.168.100.246, 9600 baud, "-Stop", the slave number saved
// before the baud rate.
const ModbusSideParams& samNasaParams();

inline constexpr int kSamNasa = 93;
inline constexpr int kSamNasaUnits = 64;

// The gateway versions; each begins with the number of units it serves.
const QStringList& samNasaVersions();
// The unit types: item n - 1 is type n ("1-IU" .. "8-CHILLER").
const QStringList& samNasaUnitTypes();
// The polling cycles in seconds.
const QStringList& samNasaCycles();

// One slot as the settings file keeps it ("D" + n + "-Active", "-OU", "-IU", "-Name", "-Type").
// OU and IU are decimal texts, held as read until their field is edited; the type is the text
// as stored.
struct SamNasaUnit {
    bool active = false;
    QString ou;
    QString iu;
    QString name;
    QString type;
};

// A slot the settings file does not describe: OU (n - 1) div 16, IU (n - 1) mod 16, no name,
// "1-IU", not in use.
SamNasaUnit defaultSamNasaUnit(int n);

// The unit type a type text begins with ("3-HT" 3); 0 when it begins with no number.
int samNasaTypeNumber(const QString& typeText);

// Every value of the type, as the settings file and the form hold them.
struct SamNasaSettings {
    ModbusSide side;
    QString gatewayVersion;       // [MODBUS] GatewayVersion, as stored
    QString periodicInstallCheck; // the period field's text, seconds (0 off)
    bool writeOnChange = true;
    QString timeoutTracking;                      // an item of samNasaCycles()
    QString timeoutMonitoring;                    // likewise
    std::array<SamNasaUnit, kSamNasaUnits> units; // slot n is units[n - 1]

    // Keys no control shows and no save writes, read for the gateway file only.
    int noDeviceBusy = 0;               // [MODBUS] NoDeviceBusy
    int maxMissingResponsesPerUnit = 3; // [SamNASA] MaxMissingResponsesPerUnit

    // Missing keys give the defaults; nothing is range-checked. A stored polling cycle that
    // is no item of its list takes the first.
    static SamNasaSettings load(const core::Settings& settings);
    // Reads the two keys the gateway file alone takes, as they stand now.
    void loadFileOnlyKeys(const core::Settings& settings);
    // [SamNASA] (period, write on change, cycles, every slot) and [MODBUS] (RS_TCP first,
    // GatewayVersion last) in one replacement of the file; every other key stays. False when it
    // failed (reported, the file as it was).
    bool save(const core::Settings& settings) const;

    int activeUnits() const;
};

// The content of SamNASA.Orvn (246 + 4 per unit in use, before the checksum): the frame, the
// fixed serial fields, the cycles in milliseconds, the period, the missing-response limit,
// then each unit in use sorted by OU x 256 + IU (equal words in slot order). A value that
// does not fit its field fails it by name.
core::FrameBytes samNasaFile(const SamNasaSettings& settings, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& samnasaFileFrame();

} // namespace orv::gw::samnasa
