#pragma once

#include "core/columns.h"
#include "gateways/common/valuemenus.h"

#include <QPoint>
#include <functional>
#include <initializer_list>

class QMenu;

namespace orv::core {
class GridWidget;
}

// The grid handling the fire-panel point tables share (EDP, Esser): typing in the Modbus
// columns, Alt+Up and Alt+Down, and the value menus opened by a right click.
namespace orv::gw {

// Typing in the address column opens the editor for digits and Enter alone. With `activeTyped`
// a 0 or 1 typed in the Activa column sets its choice at once; without, the column takes no
// key. The other columns keep the grid's own handling.
void setModbusColumnKeys(core::GridWidget& grid, const core::Columnas& gridColumns, bool& modified, int colAddMB, int colActiva,
                         bool activeTyped);

// Alt+Up and Alt+Down run `move` (true: up) whether or not the form shows its move buttons.
void setRowMoveKeys(core::GridWidget& grid, std::function<void(bool arriba)> move);

// A right click on (`row`, `col`) as the type's table rules it (rightClickMenu): the menu it
// names opened beside the pointer (`menus` in the order of the type's menu numbers, 0 first), then
// an edit in progress moved to the cell now current.
MenuClick openValueMenu(core::GridWidget& grid, const ValueMenuTable& table, std::initializer_list<QMenu*> menus, int row,
                        int col, QPoint pos);

// A running edit follows the current cell after a right click.
void editorFollowsCell(core::GridWidget& grid);

} // namespace orv::gw
