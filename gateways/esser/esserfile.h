#pragma once

#include "core/framebytes.h"

#include <QDateTime>

namespace orv::core {
struct FrameVariant;
class GridModel;
} // namespace orv::core

// The Esser gateway file: the fire panels' frame, then the panel's line, time-outs and
// activation codes, the addresses of the status rows, the active points sorted by their panel
// identifier and the table that maps each used Modbus address to a point or a status row.
namespace orv::gw::esser {

struct EsserSettings;

// What the writer made of the settings and the point table.
struct EsserImage {
    bool noPoints = false; // no active point row: nothing to write
    core::FrameBytes content;
    int signalList = 0; // the signals the file lists: the points and the status types in use
};

// The panel identifier of a point: DZC in bits 24..31, the zone or control number in bits
// 8..23, the detector in bits 0..7.
std::int64_t idPunto(double dzc, double zoneNo, double detector);

// The file's content from the settings and the active rows of the point table (rows 1 on). An
// address outside 1..3000 fails the field "AddMB": the file is then not to be written.
EsserImage esserFile(const EsserSettings& settings, const core::GridModel& grid, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& esserFileFrame();

} // namespace orv::gw::esser
