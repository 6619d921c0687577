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

// Reading an EDP panel's configuration export (";"-separated lines whose third field names a
// panel, loop, control group, zone or detector) and taking its points into the point table.
namespace orv::gw::edp {

struct EdpCaptions;

// One recognised line of an export.
struct EdpItem {
    QString type;        // "1-P" .. "5-D"
    QString panel;       // the panel of the last "Z/" line before it; empty before the first
    QString zoneNo;      // loop, control group or zone; empty for a panel
    QString detector;    // a detector's number within its zone
    QString description; // field 2
    QString component;   // field 1
};

// AnalizaLinea: the item of one line, or nullopt for a line that names no point. A "Z/" line
// makes its number the current panel of this and the following lines.
std::optional<EdpItem> AnalizaLinea(QStringView line, QString& currentPanel);

// LeeFicheroPuntos on a file's bytes (Windows-1252): every recognised line in file order. Lines
// end at LF, a CR before it dropped, empty lines skipped. A last line without its line feed is
// read when it holds a whole point (core::wholeAddressLine); any other was cut short, is noted
// in `report` and gives no item (core::wholeLines).
QList<EdpItem> readPoints(const QByteArray& bytes, core::LoadReport* report = nullptr);

// The kinds and modes the import dialog's boxes choose.
struct EdpImportOptions {
    bool all = false;                                        // every kind
    std::array<bool, 5> kinds{true, true, true, true, true}; // Panels, Loops, Controls, Zones, Detectors by EDP type
    bool assignAddress = true;                               // new rows get the addresses after the highest in the table
    core::ImportOptions merge;
};

// Importar_Puntos: the items go into the point table (rows 1 on). A point of the table is
// found by its EDP type, panel, zone and detector taken as numbers (zone "07" is zone 7); a
// panel becomes ten rows, one per panel signal; every other item one row.
core::ImportCounts importPoints(core::GridModel& grid, const QList<EdpItem>& items, const EdpImportOptions& options,
                                const EdpCaptions& captions);

} // namespace orv::gw::edp
