#pragma once

#include "core/importmerge.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace orv::core {
class GridModel;
class LoadReport;
} // namespace orv::core

// Reading the point lists a CC11 control unit exports (";"-separated lines, each field enclosed
// in one character at each end) and taking their points into the W form's points grid under one
// DMS station. Texts are the file's bytes as Windows-1252 text, as every cell keeps them.
namespace orv::gw::cerberus {

// The fields of an accepted line that the import uses.
struct Cc11Point {
    QString csx;             // field 4, decimal text as written
    QString sector;          // field 10
    QString adf;             // field 11, hexadecimal text as written
    QString descriptionText; // fields 7, 8, 9 and 14 joined by " - "
    QString type;            // field 7: "AREA", "SECT", "ZONE", "ELEM" or another word
};

// AnalizaLinea: the point of one line (blanks around it are dropped first); nothing for an
// empty line, a line of fewer than 14 fields or one whose element is 0. A used field shorter
// than its two enclosing characters reads as empty.
std::optional<Cc11Point> AnalizaLinea(QStringView line);

// One entry of the importer's list: a file's heading or a point read from it.
struct Cc11Entry {
    bool header = false;
    Cc11Point pointEntry; // a heading holds one blank in CSX, sector and element and its file name in the description
};

// LeeFicheroPuntos on a file's bytes: the heading, then one entry per accepted line, in file
// order. A 1501 of the basic sector "0" is listed as 15010; with `parameterSet` a 1501 of any
// other sector is followed by its 15010 of sector "0". A last line without its line end is read
// when it holds a whole point: an accepted line whose field 14 ends in a ";" or in the character
// it opens with; any other was cut short, is noted in `report` and lists nothing
// (core::wholeLines).
void leeFicheroPuntos(const QString& fileName, const QByteArray& bytes, bool parameterSet, QList<Cc11Entry>& entryList,
                      core::LoadReport* report = nullptr);

// The kinds the import takes, by the kind word: AREA, SECT, ZONE, ELEM and any other.
enum Cc11Tipo { kCc11Areas, kCc11Sectors, kCc11Zones, kCc11Elements, kCc11Others, kCc11Types };

struct Cc11Options {
    int dms = 0;           // the station every imported point gets
    bool allTypes = false; // "All": the kind boxes are not read
    std::array<bool, kCc11Types> types{true, true, true, true, false};
    bool assignAddress = true;  // "Assign Address ModBus"
    core::ImportOptions mezcla; // "Add all the points", "Add only the new points", "Update description ..."
};

// The texts new rows take in the E/S, A/D and Activa columns (the W form's value menus).
struct Cc11Texts {
    QString entry;     // "0-Ent"
    QString analogica; // "0-Ana"
    QString active;    // "1-Si"
};

// Importar_Puntos over the W points grid: every entry whose sector is one letter A to F or 0
// (either case), whose code the W table holds and whose kind is wanted is looked up by code,
// sector, station and element as written; new rows get the addresses after the highest of the
// grid (8 at least). Headings are never imported.
core::ImportCounts importPoints(core::GridModel& grid, const QList<Cc11Entry>& entryList, const Cc11Options& options,
                                const Cc11Texts& texts);

} // namespace orv::gw::cerberus
