#pragma once

#include "core/loadreport.h"

#include <QList>
#include <QString>
#include <QStringList>

// The configuration data file of a gateway type (the point table kept as tab-separated text in
// the project folder) and the other tab-separated tables of a project.
namespace orv::core {

class GridModel;
class Services;

// Rows of cells: for the writer the grid as shown, title row first, each row from the row-number
// column on; for the readers the table rows, each holding the cells of columns 1, 2, ... (the
// row-number cell is never returned).
using DataRows = QList<QStringList>;

// The largest column count a data file may announce; anything above is a damaged file.
inline constexpr int kMaxDataColumns = 1000;
// The most cells a data file may fill in all (rows times announced columns): far beyond any
// point table, and small enough that a damaged file cannot exhaust the memory.
inline constexpr qsizetype kMaxDataCells = 10'000'000;

// The rows of `grid` as Datos_Graba writes them: every row from the title row, each from column 0.
DataRows gridRowsOf(const GridModel& grid);

// Writes the data file of type `protocolo` from `grid` (row 0 is the title row) in one step.
// With `todas` false the data rows whose last cell reads as the number 0 (an empty cell
// included) are left out. False after a failure message; the previous file is then untouched.
bool Datos_Graba(Services& s, int protocolo, const QString& version, const DataRows& grid, bool todas = true);

// Reads the data file of type `protocolo`, checking its first line, that its second line holds
// `version` and its column count. Each row of `datos` gets CAMPOS - 1 cells. False after a
// failure message, with `datos` unchanged.
// Every table line gives its row, its missing cells empty. With a `report`, a line no point row
// can come from (noDataRow) is noted there, for the caller to show once it has added the lines
// it could not show itself; the caller never puts a noted line on its table, so the report tells
// that they were left out. So is a last line cut short: without its line end and with fewer
// cells than CAMPOS. A blank line gives a row of empty cells and is not noted, nor is a short
// line that ends with its line end.
bool Datos_Lee(Services& s, int protocolo, const QString& version, DataRows& datos, LoadReport* report = nullptr);

// The file line of row `gridRow` (0-based) of what Datos_Lee returned, for a LoadReport.
inline int dataLineNumber(qsizetype gridRow)
{
    return static_cast<int>(gridRow) + 5;
}

// Reads the table `fichero` of `carpeta` (empty: the project folder), skipping its title line.
// Each row gets `columnas` cells, starting with the line's first cell when `conPrimera`, else
// its second. Where the first cell is kept, lines that no row can hold (noTableRow) are kept as
// rows all the same and told in one box after reading. A file that cannot be read is told in a
// box, and `failure` (when given) gets the system's description of why.
bool Tabla_Lee(Services& s, int columnas, const QString& fichero, DataRows& datos, bool conPrimera, const QString& carpeta = {},
               QString* failure = nullptr);
// Tabla_Lee of the project folder, the first cell kept, for a table kept by hand whose reader has
// its own rule: every line that no row can hold or that `damaged` refuses is noted in `report`
// (not shown: the caller tells it once) and gives no row.
bool Tabla_Lee(Services& s, int columnas, const QString& fichero, DataRows& datos, LoadReport& report, const LineCheck& damaged);

// The data version the project's data file of type `protocolo` declares; empty after a failure
// message, or when its second line holds no "=". `opened`, when given, tells the two apart: false
// after the message.
QString VersionDatosProtocolo(Services& s, int protocolo, bool* opened = nullptr);

} // namespace orv::core
