#pragma once

#include "core/importmerge.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>

namespace orv::core {
class GridModel;
class LoadReport;
} // namespace orv::core

// Reading the point lists an Algorex panel exports as text (the EP5 and EP7 layouts) and taking
// the chosen points into the points table.
namespace orv::gw::algorexprn {

enum class EpLayout { EP5, EP7 };

// A point's place on the panel: Area, Section, Zone and Element.
using Direccion = std::array<int, 4>;

// The line parsers, on a line's bytes trimmed of blanks. A description line opens a block of
// points; the description of EP5 is recoded for Hebrew and Arabic (`charSet` 177 or 178) as
// the panel's EP5 export needs. False for a line of another kind or one cut short.
bool AnalizaDescripcionEP7(QByteArrayView line, QByteArray* descriptionText);
bool AnalizaPuntoEP7(QByteArrayView line, Direccion* addr);
bool AnalizaDescripcionEP5(QByteArrayView line, QByteArray* descriptionText, int charSet);
bool AnalizaPuntoEP5(QByteArrayView line, Direccion* addr);

// One row of the import list: a file read, or a point found in it.
struct ImportEntry {
    bool isFileRow = false;  // a file row: `descriptionText` holds the file's name
    QString descriptionText; // a point's: the bytes of the export as a cell keeps them (Windows-1252)
    Direccion addr{};
};

// LeeFicheroPuntos on a file's bytes: the points of every block in file order. Lines end at
// CR, LF or CR LF; blank lines are skipped; a line that is neither a description nor a point
// closes the block. A last line without its line end is read when it is a point line of the
// layout; any other was cut short, is noted in `report` and read as no line at all
// (core::wholeLines).
QList<ImportEntry> readPoints(const QByteArray& file, EpLayout layout, int charSet, core::LoadReport* report = nullptr);

struct AlgorexImportOptions {
    bool assignAddress = true; // new rows get the addresses after the highest in the table
    core::ImportOptions merge;
};

// The cells a new row takes besides the point's own.
struct AlgorexImportTexts {
    QString element;  // "1-Element"
    QString input;    // the first E/S text
    QString analogue; // "0-Ana"
    QString yes;      // the Activa text for yes
};

// Importar_Puntos: the point entries (file rows are passed over) into the points table, found
// by Area, Section, Zona and Elemento taken as numbers.
core::ImportCounts importPoints(core::GridModel& grid, const QList<ImportEntry>& entries, const AlgorexImportOptions& options,
                                const AlgorexImportTexts& texts);

} // namespace orv::gw::algorexprn
