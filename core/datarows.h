#pragma once

#include "core/columns.h"
#include "core/datafile.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// Putting a type's data file on its point grid: each line on the fixed row it refreshes or on a
// new row at the end, the shared Modbus cells, the type's own cells, and one box for the damaged
// lines, which never reach the grid.
namespace orv::core {

class GridModel;
class LoadReport;
class Services;

// Whether a data-file row has a cell in column `col` (counted as the grid counts them, from 1).
inline bool hasDataCell(const QStringList& row, int col)
{
    return col >= 1 && col <= row.size();
}

// Notes data row `index` of what Datos_Lee read into `report` as a damaged line of the data file,
// numbered and quoted as the file holds it: its row number and every cell, not only those read.
void reportDamagedRow(LoadReport& report, qsizetype index);

// The texts of a grid row before a data line is put on it, put back when the line proves
// damaged: a fixed row keeps what it showed, a new row stays blank for the next line.
class RowTexts {
public:
    RowTexts(const GridModel& grid, int row);
    void restore(GridModel& grid) const;

private:
    int m_row;
    QStringList m_cells;
};

// The cell of column `col` of a data-file row: empty where the row has no such cell, before
// column 1 as well as past its end.
const QString& dataCell(const QStringList& row, int col);
inline const QString& dataCell(const DataRows& rows, int line, int col)
{
    return dataCell(rows[line], col);
}

// The loaded rows as FilaMB_Muestra reads them.
CellReader dataTable(const DataRows& rows);

// What the row-number column of the grid shows after loading.
enum class RowNumbers {
    FileLine,   // a new row: its line's place in the file (1, 2, ...); a fixed row keeps its own
    GridRow,    // a new row: its place in the grid
    Renumbered, // every row below the title: its place in the grid, once all lines have their rows
    ByType,     // the type's own cells number the row
};

// When the box of damaged lines shows: once every line has its row, or once the rows were
// numbered as well (the same moment unless the rows are renumbered).
enum class ReportMoment { AfterRows, AfterNumbering };

// The shared Modbus cells of a point grid; E/S and A/D are read for a new row, and for a fixed
// row only where its own columns are given (0: the fixed row keeps what it shows).
struct ModbusCells {
    int slave = 0;
    int addMB = 0;
    int es = 0;
    int ad = 0;
    int esFixed = 0;
    int adFixed = 0;
    int active = 0;
};

// The row-number column, how loadDataRows fills it and when it shows the box of damaged lines.
struct RowNumbering {
    int col = 0;
    RowNumbers numbers = RowNumbers::FileLine;
    ReportMoment reportAt = ReportMoment::AfterRows;
};

// How loadDataRows reads one type's data file onto its grid.
struct DataRowLoad {
    DataRowLoad(int protocol_, QString version_, const Columnas& columns_)
        : protocol(protocol_), version(std::move(version_)), columns(&columns_)
    {
    }

    int protocol = 0;
    QString version;
    const Columnas* columns = nullptr;
    ModbusCells modbus;
    RowNumbering numbering;

    // The fixed row that line `line` refreshes, or 0 for a new row at the end of the grid.
    std::function<int(const DataRows& rows, int line)> fixedRow;
    // Fills the type's own cells of grid row `row` from line `line` (`isNew`: a row just added);
    // false when the line holds a cell the row cannot show. An empty cell, or one the line left
    // out, is no fault: a row of the grid may show it.
    std::function<bool(const DataRows& rows, int line, int row, bool isNew)> ownCells;
};

// Reads the data file `load` describes and puts it on `grid` below the rows it already has. A
// line the reader noted, or one whose own or shared cells the row cannot show, is left out: its
// fixed row keeps what it showed, and no row is added for it. False when the file could not be
// read (after its message), with the grid untouched.
bool loadDataRows(Services& s, GridModel& grid, const DataRowLoad& load);

// The same for `rows` a type has already read with Datos_Lee (to choose among its layouts):
// `report` holds what the reading noted, and gets the lines the rows could not show. With `show`
// false the box is not shown: a signal list that follows the table learns which lines it leaves
// out.
void placeDataRows(Services& s, GridModel& grid, const DataRowLoad& load, const DataRows& rows, LoadReport& report,
                   bool show = true);

} // namespace orv::core
