#pragma once

#include "core/datafile.h"
#include "core/framebytes.h"
#include "core/framefile.h"
#include "gateways/mbus/mbussettings.h"

#include <QDateTime>

namespace orv::core {
struct FrameVariant;
class Services;
} // namespace orv::core

// MBus.Orvn: the shared frame with the meter-bus line settings, one record per used meter,
// one per measurement point and the register table, built from the settings, the point
// table's rows and the gateway version's limits.
namespace orv::gw::mbus {

struct MBusFileInput {
    const MBusSettings& settings;
    QString powerInMW;          // [MBus] PowerInMW as stored ("0" when missing); no field edits it
    const core::DataRows& rows; // the point table's data rows, each from its row-number cell
    VersionLimits limits;
};

struct MBusFile {
    enum Outcome {
        Ok,
        TooManyDevices, // more used meters than the version takes
        TooManyRows,    // more counted rows than the version takes
        TooManyPoints,  // a meter with more measurement points than its record can count
        NoCountedRow,   // nothing for the gateway to serve
    };
    Outcome outcome = Ok;
    int devices = 0; // D
    int points = 0;  // P
    int counted = 0; // R
    int device = 0;  // the meter of TooManyPoints
    core::FrameBytes content;
};

// The name a failed generation gives device n's value `field` (a DeviceField): its key, and
// for a part of the secondary address the part ("M2-Add (Fab)").
QString deviceField(int n, int field);

// The most measurement points one meter's record counts.
inline constexpr int kMaxPointsPerDevice = 255;

// The content of MBus.Orvn (before the checksum) when the outcome is Ok; otherwise the counts
// that stopped it.
MBusFile mbusFile(const MBusFileInput& input, const QDateTime& when);

// The summary's lead: devices, points and counted rows as the user reads them.
QString mbusSummaryLead(const core::Services& services, const MBusFile& file);

// The file of the open project at the services' time, with PowerInMW read from its settings;
// it shows nothing and writes nothing.
MBusFile mbusImage(core::Services& services, const MBusSettings& settings, const core::DataRows& rows,
                   const VersionLimits& limits);

// Writes the file's content into the project folder and tells the user the outcome, as
// generateMBusFile does.
core::GeneratedFile writeMBusFile(core::Services& services, const MBusFile& file, const VersionLimits& limits,
                                  const core::FieldNamer& describe = {});

// Writes MBus.Orvn into the project folder and tells the user the outcome. Too many meters,
// rows or points leave any earlier file untouched; no counted row removes it and writes none.
// The input's PowerInMW is read from the project's settings.
core::GeneratedFile generateMBusFile(core::Services& services, const MBusSettings& settings, const core::DataRows& rows,
                                     const VersionLimits& limits, const core::FieldNamer& describe = {});

// The frame of the type's gateway file.
const core::FrameVariant& mbusFileFrame();

} // namespace orv::gw::mbus
