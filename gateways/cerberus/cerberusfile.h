#pragma once

#include "core/framebytes.h"
#include "core/framefile.h"
#include "gateways/cerberus/cerberussettings.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace orv::core {
struct FrameVariant;
class GridModel;
class Services;
} // namespace orv::core

// The gateway file of a Cerberus MK7022 configuration (CerberusMK7022.Orvn) in either layout:
// the shared frame, the panel line, the maps, the panel stations with their points and, in the
// W layout, the table that ties each Modbus register to its point.
namespace orv::gw::cerberus {

// What the W layout's fields can address: a 12-bit point index and a one-byte station number.
inline constexpr int kMaxRegistersW = 4096;
inline constexpr int kMaxStationsW = 256;
// The W layout's register map covers Modbus addresses 1..6000.
inline constexpr int kRegistersW = 6000;

struct CerberusImage {
    enum Result {
        Ready,
        NoPoints,             // no point record besides the clock's: nothing to send
        DemasiadosRegistros,  // more point records than kMaxRegistersW
        DemasiadasEstaciones, // more stations than kMaxStationsW
    };
    Result outcome = Ready;
    core::FrameBytes content; // the content before the checksum, when Ready
    int pointCount = 0;       // the count the summary shows
    int stations = 0;
    int regs = 0; // point records written
};

// The content from the settings and the points grid (rows 1.., active rows only). `tuning` is
// the hidden TimeoutBetweenBytesTx_ms; a value that does not fit its byte fails the content
// under that name, as does any other value that does not fit its field.
CerberusImage cerberusFile(const CerberusSettings& settings, const core::GridModel& grid, std::int64_t tuning,
                           const QDateTime& when);

// The image of the open project's file at the services' time, with the hidden
// TimeoutBetweenBytesTx_ms read from its settings; it shows nothing and writes nothing.
CerberusImage cerberusImage(core::Services& services, const CerberusSettings& settings, const core::GridModel& grid);

// Writes the image into the project folder, or tells why not: no point, a capacity the layout
// cannot address, a value that does not fit. The previous file stays unless the new one was
// written whole. Nothing when no file was attempted.
std::optional<core::GeneratedFile> writeCerberusFile(core::Services& services, const CerberusImage& image,
                                                     const core::FieldNamer& describe = {});

// Builds the file of the open project at the services' time and writes it, or tells why not:
// no point, a capacity the layout cannot address, a value that does not fit. The previous
// file stays unless the new one was written whole. Nothing when no file was attempted.
std::optional<core::GeneratedFile> generateCerberusFile(core::Services& services, const CerberusSettings& settings,
                                                        const core::GridModel& grid, const core::FieldNamer& describe = {});

// The frames of the type's gateway file, by variant.
const std::vector<core::FrameVariant>& cerberusFileFrames();

} // namespace orv::gw::cerberus
