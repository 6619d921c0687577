#pragma once

#include "core/columns.h"

#include <QPoint>
#include <functional>

class QMenu;

namespace orv::core {
class GridWidget;
}

// The grid handling the fire-panel point tables share (EDP, Esser): typing in the Modbus
// columns, Alt+Up and Alt+Down, and the value menus opened by a right click.
namespace orv::gw {

// Typing in the address column opens the editor for digits and Enter alone. With `activaTyped`
// a 0 or 1 typed in the Activa column sets its choice at once; without, the column takes no
// key. The other columns keep the grid's own handling.
void setModbusColumnKeys(core::GridWidget& grid, const core::Columnas& columnas, bool& modificado, int colAddMB,
                         int colActiva, bool activaTyped);

// Alt+Up and Alt+Down run `move` (true: up) whether or not the form shows its move buttons.
void setRowMoveKeys(core::GridWidget& grid, std::function<void(bool arriba)> move);

// A value menu for a right click on (`row`, `col`): only in the current column; a single
// selected row gives way to the clicked one, a wider selection stays for the menu to act on.
void popupValueMenu(core::GridWidget& grid, QMenu* menu, int row, int col, QPoint pos);

// A running edit follows the current cell after a right click.
void editorFollowsCell(core::GridWidget& grid);

} // namespace orv::gw
