#pragma once

#include "core/framebytes.h"
#include "core/framefile.h"
#include "gateways/algorinet/algorinetsettings.h"

#include <QDateTime>

namespace orv::core {
struct FrameVariant;
class GridModel;
class Services;
} // namespace orv::core

// The Algorinet gateway file: the shared frame with the keep-alive tail, the panel link's
// timings and tuning bytes, the table of panel events as Modbus values, the table of Modbus
// values as panel commands, and one entry per active point, panel after panel.
namespace orv::gw::algorinet {

struct AlgorinetImage {
    core::FrameBytes content;
    int pointCount = 0; // point entries (the five fixed rows not counted)
};

// The image of the settings and the three tables (rows 1 on). The panels are gathered in one
// pass; within a panel the entries follow their sort key, equal keys in table order.
AlgorinetImage algorinetFile(const AlgorinetSettings& settings, const core::GridModel& pointRows,
                             const core::GridModel& eventRows, const core::GridModel& commandRows, const QDateTime& when);

// The image with the two tuning keys read from the settings file now; it shows nothing and
// writes nothing.
AlgorinetImage algorinetImage(core::Services& services, AlgorinetSettings settings, const core::GridModel& pointRows,
                              const core::GridModel& eventRows, const core::GridModel& commandRows);

// The image written and reported; without a point entry only the message
// "NPuntosConfigurados>0", and the file that was there stays as it was.
void writeAlgorinetFile(core::Services& services, const AlgorinetImage& image, const core::FieldNamer& describe = {});

// GeneraFichero: algorinetImage written by writeAlgorinetFile.
void GeneraFicheroAlgorinet(core::Services& services, AlgorinetSettings settings, const core::GridModel& pointRows,
                            const core::GridModel& eventRows, const core::GridModel& commandRows,
                            const core::FieldNamer& describe = {});

// The frame of the type's gateway file.
const core::FrameVariant& algorinetFileFrame();

} // namespace orv::gw::algorinet
