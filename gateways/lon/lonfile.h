#pragma once

#include "core/framebytes.h"
#include "core/framefile.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace orv::core {
struct FrameVariant;
class GridModel;
class Language;
class Services;
class Settings;
} // namespace orv::core

// The LonWorks gateway file (LON.Orvn): the shared frame, then the gateway's LON node and
// timings, one entry per device in use, one record per point and the Modbus register map.
namespace orv::gw::lon {

struct LonSettings;

// The [LON] keys no form shows, read when the file is generated.
struct LonTuning {
    std::int64_t ltaRqRpTimeout = 8;
    std::int64_t lnkTimeoutMs = 3000;
    std::int64_t lnkRetries = 3;
    std::int64_t ssResetTimeMs = 500;
    std::int64_t resetTimeMs = 4000;
    std::int64_t lonRetries = 3;
    std::int64_t targetSubnet = 0;

    static LonTuning load(const core::Settings& settings);
};

// The value of a hexadecimal pair: its leading hexadecimal digits, of either case (a first
// character that is not one gives 0, a second that is not one the first digit alone).
int parHex(QStringView pair);
// Six bytes from a text padded with "000000000000", each the pair at its place (a domain, a
// Neuron-ID).
QByteArray sixBytesHex(const QString& text);

// What one generation made: the content and its counts, or the message that refused it.
struct LonFileResult {
    core::FrameBytes content;
    QString refusal; // not empty: nothing may be written
    int D = 0;       // device entries
    int R1 = 0;      // records of readable points
    int P = 0;       // records in all
    int W = 0;       // write-only records (error rows not counted)
    int RW = 0;      // readable points of devices in use whose NV access is "RW"

    // The summary's lead: devices and the points by access.
    QString lead() const;
};

// The file from the settings, the tuning keys, the points grid and the capacity's register
// limit, dated `when`. Messages are worded with `language`.
LonFileResult GeneraFicheroLon(const LonSettings& settings, const LonTuning& tuning, const core::GridModel& grid,
                               int maxRegisters, const QDateTime& when, const core::Language& language);

// Generates LON.Orvn into the open project at the services' time and tells the outcome: a
// refusal in its box, else the file's summary or failure. A refusal or a failed write leaves
// any previous file as it was.
core::GeneratedFile GeneraFichero(core::Services& services, const LonSettings& settings, const core::GridModel& grid,
                                  int maxRegisters, const core::FieldNamer& describe = {});

// The frame of the type's gateway file.
const core::FrameVariant& lonFileFrame();

} // namespace orv::gw::lon
