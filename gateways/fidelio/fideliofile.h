#pragma once

#include "core/framebytes.h"
#include "core/framefile.h"
#include "gateways/fidelio/fideliosettings.h"

#include <QDateTime>
#include <optional>

namespace orv::core {
struct FrameVariant;
class GridModel;
class Services;
} // namespace orv::core

// The gateway file of a Fidelio configuration (Fidelio.Orvn): the shared frame, the PMS link
// with its time-outs, the communication-error register and the room table sorted by room.
namespace orv::gw::fidelio {

struct FidelioImage {
    enum Result {
        Ready,
        DemasiadosRegistros, // more registers than the version allows
        NoPoints,            // no active room point
    };
    Result outcome = Ready;
    core::FrameBytes content; // the content before the checksum, when Ready
    int pointCount = 0;       // room points
    int regs = 0;             // the room points and the communication-error register
};

// The content from the settings, the hidden PMS time-outs, the register limit of the version
// and the point table (rows 1..; active rows only).
FidelioImage fidelioFile(const FidelioSettings& settings, const FidelioTimeouts& timeouts, int maxRegisters,
                         const core::GridModel& grid, const QDateTime& when);

// The image of the open project's file at the services' time, with the hidden PMS time-outs
// read from its settings; it shows nothing and writes nothing.
FidelioImage fidelioImage(core::Services& services, const FidelioSettings& settings, int maxRegisters,
                          const core::GridModel& grid);

// Writes the image into the project folder, or tells why not (too many registers for
// `maxRegisters`, no point). The previous file stays unless the new one was written whole.
// Nothing when no file was attempted.
std::optional<core::GeneratedFile> writeFidelioFile(core::Services& services, const FidelioImage& image, int maxRegisters,
                                                    const core::FieldNamer& describe = {});

// Builds the file of the open project at the services' time and writes it, or tells why not.
// The previous file stays unless the new one was written whole. Nothing when no file was
// attempted.
std::optional<core::GeneratedFile> generateFidelioFile(core::Services& services, const FidelioSettings& settings,
                                                       int maxRegisters, const core::GridModel& grid,
                                                       const core::FieldNamer& describe = {});

// The frame of the type's gateway file.
const core::FrameVariant& fidelioFileFrame();

// The field a room is written as: named by the point table's row it comes from, so that a room
// the file cannot hold is found in its cell.
QString roomField(int row);

} // namespace orv::gw::fidelio
