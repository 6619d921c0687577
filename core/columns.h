#pragma once

#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/language.h"

#include <QString>
#include <functional>
#include <span>
#include <utility>
#include <vector>

// Column descriptors of the point grids and the five Modbus-side columns most tables share
// (Slave, AddMB, E/S, A/D, Activa).
namespace orv::core {

// The choices of a list column, kept in the order they were added, found by key ("K0", "K1",
// ... or letters; without regard to case) or by 1-based position.
class ColumnList {
public:
    void Add(const QString& textValue, const QString& keyValue);
    const QString* item(const QString& keyValue) const; // nullptr when there is no such key
    const QString* item(int position) const;            // 1-based
    int Count() const { return static_cast<int>(m_items.size()); }
    void clear() { m_items.clear(); }

private:
    std::vector<std::pair<QString, QString>> m_items; // key, text
};

// Kinds of column (ConLista).
enum ConListaKind { kFreeEntry = 0, kFromList = 1, kLocked = 2 };

// What a form keeps for each column of a grid.
struct RegColumna {
    int ConLista = kFreeEntry;
    ColumnList Lista;
    QString Ayuda;
    int MaxLength = 0; // typing in the cell editor stops at this many characters; 0: no limit
};
using Columnas = std::vector<RegColumna>;

// A text of a constant table: a language key (marked LangKey), shown translated, or a text
// shown as it stands.
struct TableText {
    const char* text = nullptr;
    bool isKey = false;

    constexpr TableText() = default;
    constexpr TableText(const char* t) : text(t) { }
    constexpr TableText(LangKey k) : text(k.key), isKey(true) { }

    QString resolve(const Language& language) const;
};

// A choice of a list column; without a key it is keyed "K" + its 0-based position.
struct ListItemDef {
    TableText text;
    const char* key = nullptr;
};

// One column of a point table as a constant: types keep their columns in constexpr tables,
// each entry giving every field in this order (the compiler warns of a missing one):
//     {LangKey("E/S"), 600, GridModel::LeftCenter, kFromList, kDataInteger, 0, LangKey("DireccionDatos2"), kESItems}
struct ColumnDef {
    TableText title;
    int width = -1;     // twips; -1 the grid's default, 0 hidden
    int alignment = -1; // a GridModel::Alignment code; -1 leaves the column's alignment alone
    int conLista = kFreeEntry;
    int dataCode = 0;    // the editor's key filter (DataCode)
    int typedLength = 0; // RegColumna::MaxLength
    TableText help;
    std::span<const ListItemDef> items;
};

// Applies `spec` to column `col` of the grid (title in row 0, width, alignment, data code) and
// to its descriptor (kind, help, typed length, list items in order).
void applyColumn(GridModel& grid, RegColumna& column, int col, const ColumnDef& spec, const Language& language);
// Applies a table to columns 0, 1, ... of the grid; `gridColumns` grows to the grid's column count.
void applyColumns(GridModel& grid, Columnas& gridColumns, std::span<const ColumnDef> specs, const Language& language);

// Sets up column 0 and the common columns given (0 = the table has no such column): titles,
// widths, alignments, data codes and descriptors. `columnas` grows to the grid's column count.
void ColumnasMB_Crea(GridModel& grid, Columnas& columnas, const Language& language, int colSlave, int colAddMB, int colES,
                     int colAD, int colActiva);

// A loaded row's cell: `dataRows`(column, row).
using CellReader = std::function<QString(int column, int gridRow)>;

// Fills the common cells of grid row `filaGrid` from loaded row `filaDatos`: Slave and AddMB as
// stored, the list columns as their item "K" + the stored text's leading number. False when a
// number has no item: that cell and the common cells after it are left as they were.
bool FilaMB_Muestra(GridModel& grid, const CellReader& datos, const Columnas& columnas, int filaGrid, int filaDatos, int colSlave,
                    int colAddMB, int colES, int colAD, int colActiva);

// A key typed on the grid in the common columns: True when the caller should open the cell
// editor with it; digit keys in list columns pick the item at once and mark the grid changed.
bool Grid_KeyPressMB(GridModel& grid, const Columnas& columnas, int KeyAscii, bool& modificado, int colSlave, int colAddMB,
                     int colES, int colAD, int colActiva, int colNum1 = 0, int colNum2 = 0, int colNum3 = 0, int colNum4 = 0,
                     int colNum5 = 0);

} // namespace orv::core
