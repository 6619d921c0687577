#pragma once

#include "core/columns.h"
#include "gateways/algorinet/algorinetpoints.h"

namespace orv::core {
class EditBox;
class GridModel;
} // namespace orv::core

// How the three Algorinet tables are edited, decided on the grid model alone: what a typed key
// does, where a double click opens the editor, what a right click selects and which menu it
// opens, the insert and delete of the points table and the enumeration limits. The form only
// forwards its grids' events here and acts on the answer.
namespace orv::gw::algorinet {

// What a key typed on a table's current cell does.
enum class KeyOutcome {
    Ignored,    // dropped
    OpenEditor, // opens the cell editor with the (filtered) key
    Hecha,      // already done: a list column took its item
};

// The key rules by table, column kind, the fixed-row guard and the point type. `key` may be
// changed by the column's key filter; `modified` is set when a list column takes its item.
KeyOutcome tableKey(core::GridModel& grid, const core::Columnas& gridColumns, Tabla tbl, int& key, bool& modified);

// Whether a double click on (row, col) opens the editor (the column's kind is checked apart).
bool doubleClickEdits(Tabla tbl, int row, int col);

// The menu a right click opens.
enum class Menu { Nothing, Edit, Tipo, Enumera, SiNo };
struct RightClick {
    Menu menu = Menu::Nothing;
    int colPopup = -1;      // the current column before the click; -1 when the click did nothing
    int menuRightTwips = 0; // how far right of the pointer the menu opens
};
// A right click on (row, col) of the table (row 0 the title row, -1 off the cells): moves the
// current cell or the selection as the click asks and tells which menu to open.
RightClick rightClick(core::GridModel& grid, Tabla tbl, int row, int col);

// Insert: a "22-Element" row after the current one, unless the current row and the selection end
// both lie on fixed rows 1..4. False when nothing was inserted.
bool insertRow(core::GridModel& grid, bool& modified, const AlgorinetCaptions& captions);
// Delete: the selected rows go (fixed rows too), renumbered; a last row left with an empty
// type goes as well, so that the table can hold its title row alone.
void deleteRows(core::GridModel& grid, core::EditBox& txtEdit, bool& modified);

// The highest value AutoEnumera writes in a column before it starts again at 0.
double enumerateMaximum(Tabla tbl, int col);

} // namespace orv::gw::algorinet
