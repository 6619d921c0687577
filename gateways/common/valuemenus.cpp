#include "gateways/common/valuemenus.h"

#include "core/gridmodel.h"

namespace orv::gw {

bool alwaysRefused(const core::GridModel&)
{
    return true;
}

MenuClick rightClickMenu(core::GridModel& grid, const ValueMenuTable& table, int row, int col)
{
    MenuClick click;
    if (row <= 0 || col < 0)
        return click;
    // The cell current before the click decides the menu, not the clicked one.
    click.column = grid.Col();
    if (table.rowMenu != 0 && col == 0) {
        grid.setSelection(row, 1, row, grid.Cols() - 1);
        click.menu = table.rowMenu;
        click.dxTwips = 100;
        click.editorFollows = table.editorFollowsRowMenu;
        return click;
    }
    const ValueMenu* entry = nullptr;
    for (const ValueMenu& m : table.menus) {
        if (m.column == click.column) {
            entry = &m;
            break;
        }
    }
    if (!entry) {
        if (grid.Rows() > 1)
            grid.setCurrent(row, col);
        click.editorFollows = true;
        return click;
    }
    if (entry->refuses && entry->refuses(grid))
        return click;
    // A value menu opens only on a click in its own column.
    if (entry->menu != 0 && col == click.column) {
        if (entry->move == MenuMove::Always || grid.selTop() == grid.selBottom())
            grid.setCurrent(row, col);
        click.menu = entry->menu;
        click.dxTwips = entry->dxTwips;
    }
    click.editorFollows = true;
    return click;
}

} // namespace orv::gw
