#pragma once

#include "core/framebytes.h"
#include "core/framefile.h"
#include "gateways/edp/edppoints.h"
#include "gateways/edp/edpsettings.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace orv::core {
struct FrameVariant;
class GridModel;
class Services;
} // namespace orv::core

// The EDP gateway file: the shared frame with the keep-alive block, then the panel line, the
// two status registers, the state coding, the tuning keys and one record per active point in
// ascending order of its point code.
namespace orv::gw::edp {

// The file's content and what its summary counts.
struct EdpImage {
    core::FrameBytes content;
    int pointCount = 0; // point records
    int panels = 0;     // distinct panel numbers among them
};

// The point code of a validated point row: zone term, panel, EDP type and low byte; nullopt
// for a row whose numbers do not make one (a table that was not checked).
std::optional<std::int64_t> pointCode(const EdpRow& row);

// The image of the settings and the point table (rows 1 on). `settings` holds the form's
// values, MaxRepsEDP and the priorities as loaded, and the hidden keys as read now.
EdpImage edpFile(const EdpSettings& settings, const core::GridModel& grid, const QDateTime& when);

// The image with the hidden keys read from the settings file at this moment; it shows nothing
// and writes nothing.
EdpImage edpImage(core::Services& services, EdpSettings settings, const core::GridModel& grid);

// The image written and reported; without an active point only the message
// "NPuntosConfigurados>0".
void writeEdpFile(core::Services& services, const EdpImage& image, const core::FieldNamer& describe = {});

// GeneraFichero: edpImage written by writeEdpFile.
void GeneraFicheroEdp(core::Services& services, EdpSettings settings, const core::GridModel& grid,
                      const core::FieldNamer& describe = {});

// The frame of the type's gateway file.
const core::FrameVariant& edpFileFrame();

} // namespace orv::gw::edp
