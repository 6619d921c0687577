#pragma once

#include "core/framebytes.h"
#include "core/framefile.h"
#include "gateways/algorexprn/algorexprnsettings.h"

#include <QDateTime>

namespace orv::core {
struct FrameVariant;
class GridModel;
class Services;
} // namespace orv::core

// The Algorex printer-port gateway file: the shared frame, the printer port, the registers of
// the panel's elements grouped by area and sorted by their panel address, the category-status
// values, the status characters, the three identifier tables and the three special registers.
namespace orv::gw::algorexprn {

struct AlgorexImage {
    core::FrameBytes content;
    int pointCount = 0; // point entries (NP)
    int areas = 0;      // area groups (NA)
};

// The image of the settings, the points table and the identifiers table (rows 1 on of each).
// `settings.charSet` is the set whose characters an identifier text is cut at.
AlgorexImage algorexPrnFile(const AlgorexPrnSettings& settings, const core::GridModel& points, const core::GridModel& ids,
                            const QDateTime& when);

// The identifier text as the file carries it: the cell's bytes cut to at most 37 at a
// character of the set, words in reverse order for Hebrew and Arabic, NULs up to 38 bytes.
QByteArray identifierText(const QString& cell, int charSet);

// The image written and reported; without a point entry only the message
// "NPuntosConfigurados>0" and nothing on disk changes.
void writeAlgorexFile(core::Services& services, const AlgorexImage& image, const core::FieldNamer& describe = {});

// GeneraFichero: the image at the services' time written by writeAlgorexFile.
void GeneraFicheroAlgorex(core::Services& services, const AlgorexPrnSettings& settings, const core::GridModel& points,
                          const core::GridModel& ids, const core::FieldNamer& describe = {});

// The frame of the type's gateway file.
const core::FrameVariant& algorexprnFileFrame();

} // namespace orv::gw::algorexprn
