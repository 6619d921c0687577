#pragma once

#include <functional>
#include <vector>

namespace orv::core {
class GridModel;
}

// What a right click on a points table does, decided on the grid model alone: the row menu on the
// row numbers, and the value menu of the column the current cell stands in. Each type lists its
// menus in a table; the form opens the menu the click names.
namespace orv::gw {

// How a menu's click moves the current cell.
enum class MenuMove {
    SingleRow, // to the clicked cell while a single row is selected; a wider selection stays
    Always,    // to the clicked cell
};

// A value menu: opened by a right click in the column of the current cell, on that column.
struct ValueMenu {
    int column;
    int menu; // the type's menu number; 0: the column offers none and the click moves nothing
    // True when the current row refuses the click: nothing happens, the edit in progress stays
    // where it is. Empty: the menu is always offered.
    std::function<bool(const core::GridModel& grid)> refuses = {};
    int dxTwips = 500; // how far right of the pointer the menu opens
    MenuMove move = MenuMove::SingleRow;
};

// A type's right-click rules for one grid.
struct ValueMenuTable {
    int rowMenu = 0;                  // the menu a click on the row numbers opens; 0: none
    bool editorFollowsRowMenu = true; // an edit in progress moves with the row menu's selection
    std::vector<ValueMenu> menus;     // by column; a column not listed moves the current cell
};

// The rule that refuses a menu in every row.
bool alwaysRefused(const core::GridModel& grid);

struct MenuClick {
    int menu = 0;               // the menu to open; 0: none
    int dxTwips = 0;            // how far right of the pointer it opens
    int column = -1;            // the column current before the click, the one a value menu writes; -1: the
                                // click was off the data cells and did nothing
    bool editorFollows = false; // an edit in progress moves to the cell now current
};

// A right click on (`row`, `col`) of the grid (row 0 the title row, -1 off the cells): moves the
// current cell or the selection as `table` says and names the menu to open.
MenuClick rightClickMenu(core::GridModel& grid, const ValueMenuTable& table, int row, int col);

} // namespace orv::gw
