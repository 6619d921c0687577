#pragma once

#include "core/loadreport.h"

#include <QString>

// Side tables: a grid kept as a tab-separated text file in the project folder, title row first.
namespace orv::core {

class GridModel;
class Services;

struct SideTableResult {
    enum Status { Ok, NotFound, OpenFailed, WriteFailed }; // OpenFailed also covers a failed read
    Status status = Ok;
    QString path;      // the full path, as shown in messages
    QString error;     // the system's description of the failure
    LoadReport faults; // lines that are no table row
    bool ok() const { return status == Ok; }
};

// One line per grid row (row 0 first): each cell trimmed of blanks, TAB, CR and LF inside a
// cell written as blanks, cells joined by TAB; written in one step, so a failure keeps the
// previous file.
QByteArray sideTableBytes(const GridModel& grid);
SideTableResult writeSideTable(const QString& path, const GridModel& grid);

// Skips the first line and appends every further line as a new last row, its TAB-separated
// fields filling columns 0, 1, 2 ... (fields past the last column are dropped). The grid is
// left unchanged unless the whole file was read. A line that no row can hold (noTableRow) in a
// grid of several columns, or that `damaged` refuses, is noted in `faults` and gives no row, so
// that the next save does not write it back either. `leftOut` says how the box tells it: a table
// the program saves again (OfTableAndFile) or one it only shows (OfTable).
SideTableResult readSideTable(const QString& path, GridModel& grid, const LineCheck& damaged = {},
                              LoadReport::LeftOut leftOut = LoadReport::LeftOut::OfTableAndFile);

// The path a side table of the project folder has: an existing file whatever the letter case
// of its name, else the name as given.
QString sideTablePath(const QString& fileName, const Services& services);
// The messages of the two operations, for callers that do the file work themselves.
void reportWrite(const SideTableResult& result, Services& services);
void reportRead(const SideTableResult& result, Services& services);

// What shows while a side table is read or written: nothing, unless a window asks for its
// hourglass pointer (a type made while the file work lasts, gone before any message).
struct NoBusyPointer { };

// Writes `fileName` of the project folder and reports a failure in the program's box; false
// after a failure, so that a save stops there.
template <class BusyPointer = NoBusyPointer>
bool GrabaGridFichero(const QString& fichero, const GridModel& grid, Services& services)
{
    SideTableResult result;
    {
        [[maybe_unused]] BusyPointer busy;
        result = writeSideTable(sideTablePath(fichero, services), grid);
    }
    reportWrite(result, services);
    return result.ok();
}

// Reads `fileName` of the project folder into the grid; False (with the failure shown in a
// standard box) when it could not be read. Damaged lines (`damaged` names those of the table's own
// rule) are left out and told in one box after reading, as `leftOut` says (readSideTable).
template <class BusyPointer = NoBusyPointer>
bool CargaGridFichero(const QString& fichero, GridModel& grid, Services& services, const LineCheck& damaged = {},
                      LoadReport::LeftOut leftOut = LoadReport::LeftOut::OfTableAndFile)
{
    SideTableResult result;
    {
        [[maybe_unused]] BusyPointer busy;
        result = readSideTable(sideTablePath(fichero, services), grid, damaged, leftOut);
    }
    reportRead(result, services);
    return result.ok();
}

} // namespace orv::core
