#pragma once

#include <QHash>
#include <QString>
#include <functional>

// The row commands of every point table: insert, delete, move, cut/copy/paste through a row
// text, removal of empty rows and the commands that write one value into the selected rows.
namespace orv::core {

class EditBox;
class GridModel;
class Services;

void InsertaFilaGrid(GridModel& grid, bool& modificado);
void BorraFilaGrid(GridModel& grid, EditBox& txtEdit, bool& modificado);
// Without renumbering, deleting the only data row leaves the title row alone.
void BorraFilasGrid(GridModel& grid, EditBox& txtEdit, bool& modificado, bool renumerar);
void BorraFilaNumero(GridModel& grid, int fila);
void BorraFilasConValor(GridModel& grid, int valor, int columna);
// Deletes the data rows `remove` names in one step, renumbering the others as one deletion after
// another would (when it names every row, the last one is emptied instead); false when it named none.
bool removeRowsWhere(GridModel& grid, const std::function<bool(int fila)>& remove);
// Deletes the rows a table keeps for each of its devices (`deviceRows`: key -> row, device d's key
// `deviceKey(d)`) of the devices above `count`, known by `rowKey` of their cells, and forgets
// their keys; false when no row went, else the table is marked changed.
bool removeDeviceRows(GridModel& grid, bool& modificado, QHash<QString, int>& deviceRows, int count,
                      const std::function<QString(int device)>& deviceKey, const std::function<QString(int fila)>& rowKey);
void MueveFilasGrid(GridModel& grid, bool arriba, bool conColumna0);
// The same move for the texts of the columns from `firstColumn` on; the columns before it
// stay with their rows (a table whose first columns belong to the row's place).
void moveGridRowsFrom(GridModel& grid, bool arriba, int firstColumn);

void CopiaFilaGrid(const GridModel& grid, QString& texto);
void CortaFilaGrid(GridModel& grid, QString& texto);
// Fields missing from `texto` leave their cells empty.
void PegaFilaGrid(GridModel& grid, const QString& texto);

void QuitaFilasVaciasGrid(GridModel& grid);

void AsignaColumnaSeleccion(GridModel& grid, int columna, const QString& valor, bool& modificado);
// The same, leaving alone the rows `isFixedRow` names (rows whose cell in that column never changes,
// such as a device's communication-error row).
void AsignaColumnaSeleccion(GridModel& grid, int columna, const QString& valor, bool& modificado,
                            const std::function<bool(int fila)>& isFixedRow);
// Runs `action` on each visible row of the selection, top to bottom, as one change of the grid;
// nothing while no data row is current.
void forEachSelectedRow(GridModel& grid, const std::function<void(int gridRow)>& action);
// Numbers the selected visible rows, going back to 0 after a value above `maximo`. Start,
// increment and running value are 16-bit while `maximo` is at most 32767, 32-bit above: a
// start or increment outside that range is refused with a message, and a running value that
// would leave it starts again at 0.
void AutoEnumera(GridModel& grid, int columna, const QString& etiqueta, bool& modificado, double maximo, Services& services);
void AsignaValorLimitado(GridModel& grid, int columna, const QString& etiqueta, bool& modificado, float maximo, float minimo,
                         Services& services);

// The whole grid as text for the clipboard: every row from the title row and every column from
// column 0, hidden ones included, each cell followed by TAB and each row by CR LF; empty when
// the grid holds the title row alone.
QString gridText(const GridModel& grid);

// The shortest decimal text of a single-precision number, "." as decimal separator.
QString singleText(float value);

} // namespace orv::core
