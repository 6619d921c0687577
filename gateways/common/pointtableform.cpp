/*
 * Installs the grid handlers that the point-table forms share. Two key handlers go into the grid's
 * onGridKey and onKeyDown callbacks. A right click first asks rightClickMenu which menu to open,
 * then pops that menu up, then lets a running edit follow the new current cell. The Modbus key
 * handler holds the grid, the column table and the modified flag by reference, so all three must
 * outlive the grid's use of it.
 */
#include "gateways/common/pointtableform.h"

#include "core/gridedit.h"
#include "core/widgets/gridwidget.h"

namespace orv::gw {

void setModbusColumnKeys(core::GridWidget& grid, const core::Columnas& gridColumns, bool& modified, int colAddMB, int colActiva,
                         bool activeTyped)
{
    // Returning true leaves the key to the grid's own handling, and returning false means the key
    // was used here.
    grid.onGridKey = [&grid, &gridColumns, &modified, colAddMB, colActiva, activeTyped](int& key) {
        const int col = grid.grid().Col();
        if (col != colAddMB && col != colActiva)
            return true;
        // The Activa column goes into one of two argument slots depending on activeTyped. The
        // editor opens only when Grid_KeyPressMB accepts the key and the current column takes free
        // entry rather than a list.
        if (core::Grid_KeyPressMB(grid.grid(), gridColumns, key, modified, 0, colAddMB, 0, 0, activeTyped ? colActiva : 0,
                                  activeTyped ? 0 : colActiva)
            && grid.conLista(col) == core::kFreeEntry)
            grid.Celda_Editar(key);
        return false;
    };
}

void setRowMoveKeys(core::GridWidget& grid, std::function<void(bool arriba)> move)
{
    grid.onKeyDown = [move = std::move(move)](int key, Qt::KeyboardModifiers modifiers) {
        if (modifiers != Qt::AltModifier || (key != Qt::Key_Up && key != Qt::Key_Down))
            return false;
        move(key == Qt::Key_Up);
        return true;
    };
}

MenuClick openValueMenu(core::GridWidget& grid, const ValueMenuTable& table, std::initializer_list<QMenu*> menus, int row,
                        int col, QPoint pos)
{
    const MenuClick click = rightClickMenu(grid.grid(), table, row, col);
    // Menu 0 means none, and a number past the end of the list opens nothing, so menu n is element
    // n of `menus`.
    if (click.menu > 0 && static_cast<std::size_t>(click.menu) < menus.size())
        grid.popupMenu(std::data(menus)[click.menu], pos, click.dxTwips);
    if (click.editorFollows)
        editorFollowsCell(grid);
    return click;
}

void editorFollowsCell(core::GridWidget& grid)
{
    if (grid.txtEdit().isShown() && grid.conLista(grid.grid().Col()) == core::kFreeEntry)
        grid.Celda_Editar(core::kEnter);
}

} // namespace orv::gw
