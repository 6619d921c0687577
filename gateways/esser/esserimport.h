#pragma once

#include "core/importmerge.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace orv::core {
class GridModel;
class LoadReport;
} // namespace orv::core

// Reading an Esser panel's configuration export (";"-separated lines whose third field names a
// zone, a control or a detector) and taking its points into the point table.
namespace orv::gw::esser {

struct EsserCaptions;

// One recognised line of an export.
struct EsserItem {
    QString kind;        // "0-D", "1-Z" or "2-C"
    QString zoneNo;      // zone or control number, as plain decimal text
    QString detector;    // a detector's number within its zone; empty for zones and controls
    QString description; // field 2
    QString component;   // field 1
};

// AnalizaLinea: the item of one line, or nullopt for a line that names no point. A number is
// read from the start of its text with every blank skipped ("G/1 2" is zone 12).
std::optional<EsserItem> AnalizaLinea(QStringView line);

// LeeFicheroPuntos on a file's bytes (Windows-1252): every recognised line in file order. Lines
// end at LF, a CR before it dropped, empty lines skipped. A last line without its line feed is
// read when it holds a whole point (core::wholeAddressLine); any other was cut short, is noted
// in `report` and gives no item (core::wholeLines).
QList<EsserItem> readPoints(const QByteArray& bytes, core::LoadReport* report = nullptr);

// The kinds and modes the import dialog's boxes choose.
struct EsserImportOptions {
    bool all = false;                            // every kind
    std::array<bool, 3> kinds{true, true, true}; // by DZC: detectors, zones, controls
    bool assignAddress = true;                   // new rows get the addresses after the highest in the table
    core::ImportOptions merge;
};

// Importar_Puntos: the items go into the point table (rows 1 on). A point of the table is
// found by its DZC, zone and detector taken as numbers (zone "05" is zone 5), as the check
// before saving compares them; status rows are never matched. New rows are active points.
core::ImportCounts importPoints(core::GridModel& grid, const QList<EsserItem>& items, const EsserImportOptions& options,
                                const EsserCaptions& captions);

} // namespace orv::gw::esser
