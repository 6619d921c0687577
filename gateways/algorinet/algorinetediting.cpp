/*
 * Decides how the three Algorinet grids are edited, working on the grid model alone so the form
 * only forwards events. tableKey filters typed keys by column kind, fixed rows and point type.
 * rightClick moves the selection and picks a menu. insertRow and deleteRows keep the points
 * table's shape, and enumerateMaximum bounds auto-numbering per table and column.
 */
#include "gateways/algorinet/algorinetediting.h"

#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/text.h"

namespace orv::gw::algorinet {

namespace {

// Both ends of the selection on the fixed rows up to `lastOne`.
bool inFixedRows(const core::GridModel& grid, int lastOne)
{
    // Both the current row and the selection's other end must be fixed rows; a selection reaching
    // past them passes.
    return grid.Row() <= lastOne && grid.RowSel() <= lastOne;
}

// A menu column: the click must be over the current column; a single selected row then moves
// to the clicked one.
Menu sobreColumnaActual(core::GridModel& grid, int row, int col, Menu menu)
{
    // A click on a column other than the current one opens no menu and leaves the selection alone.
    if (col != grid.Col())
        return Menu::Nothing;
    // A multi-row selection is kept so the menu item applies to every selected row; a single row
    // follows the click.
    if (grid.selTop() == grid.selBottom())
        grid.setCurrent(row, grid.Col());
    return menu;
}

} // namespace

KeyOutcome tableKey(core::GridModel& grid, const core::Columnas& gridColumns, Tabla tbl, int& key, bool& modified)
{
    const int col = grid.Col();
    // A column outside the column table counts as free entry.
    const int kind = col >= 0 && col < static_cast<int>(gridColumns.size()) ? gridColumns[static_cast<std::size_t>(col)].ConLista
                                                                            : core::kFreeEntry;
    if (kind == core::kLocked)
        return KeyOutcome::Ignored;
    if (tbl == kPointTable) {
        if (inFixedRows(grid, kFixedRows))
            return KeyOutcome::Ignored;
        const int type = typeOf(grid.text(grid.Row(), kColType));
        // Point types limit their cells: type 21 has no element, and types up to 20 have neither
        // zone nor element. A key on the zone column of a type-15 row is therefore dropped.
        if ((type == 21 && col == kColElement) || (type <= 20 && (col == kColZone || col == kColElement)))
            return KeyOutcome::Ignored;
        if (col == kColAddMB || col == kColActive) {
            // The Modbus helper handles both columns. For Activa it has already applied the item,
            // so the key never opens the editor.
            const bool opens = core::Grid_KeyPressMB(grid, gridColumns, key, modified, 0, kColAddMB, kColES, kColAD, kColActive);
            if (col == kColActive)
                return KeyOutcome::Hecha;
            return opens ? KeyOutcome::OpenEditor : KeyOutcome::Ignored;
        }
    }
    bool filtrada = false;
    // The filter may zero the key, which then means it is dropped.
    core::Edicion_KeyPress(key, grid, filtrada);
    return key != 0 ? KeyOutcome::OpenEditor : KeyOutcome::Ignored;
}

bool doubleClickEdits(Tabla tbl, int row, int col)
{
    // On the points table, the fixed rows and column 0 never open the editor; the side tables
    // allow any data row and column.
    return tbl == kPointTable ? row > kFixedRows && col >= 1 : row >= 1 && col >= 0;
}

RightClick rightClick(core::GridModel& grid, Tabla tbl, int row, int col)
{
    RightClick r;
    // A click on the title row or off the cells changes nothing, and colPopup stays -1.
    if (row <= 0 || col < 0)
        return r;
    if (tbl == kPointTable && inFixedRows(grid, kFixedRows))
        return r;
    // Recorded before any move, so the form's menu handlers write to the column that was current.
    r.colPopup = grid.Col();
    const auto moveTo = [&] {
        // Only when there are data rows besides the title row.
        if (grid.Rows() > 1)
            grid.setCurrent(row, col);
    };
    if (tbl != kPointTable) {
        if (r.colPopup == kColValue)
            r.menu = sobreColumnaActual(grid, row, col, Menu::Enumera);
        else
            moveTo();
        r.menuRightTwips = 500;
        return r;
    }
    // A click on the number column selects the whole row from the type column to the last one, for
    // the cut, copy and paste menu.
    if (col == kColNo) {
        grid.setSelection(row, kColType, row, grid.Cols() - 1);
        r.menu = Menu::Edit;
        r.menuRightTwips = 100;
        return r;
    }
    switch (r.colPopup) {
    case kColType:
        r.menu = sobreColumnaActual(grid, row, col, Menu::Tipo);
        r.menuRightTwips = 900;
        break;
    case kColAddMB:
    case kColCentral:
    case kColZone:
    case kColElement:
        r.menu = sobreColumnaActual(grid, row, col, Menu::Enumera);
        r.menuRightTwips = 500;
        break;
    case kColActive:
        r.menu = sobreColumnaActual(grid, row, col, Menu::SiNo);
        r.menuRightTwips = 500;
        break;
    default: moveTo(); break;
    }
    return r;
}

bool insertRow(core::GridModel& grid, bool& modified, const AlgorinetCaptions& captions)
{
    // A row may follow fixed row 5, never come between the fixed rows.
    if (grid.Row() < kFixedRows && grid.RowSel() < kFixedRows)
        return false;
    // Groups the insert and the cell writes that follow into one change of the model.
    core::GridModel::Batch batch(grid);
    core::InsertaFilaGrid(grid, modified);
    const int r = grid.Row();
    // The new row's defaults: type entry 22, blank central, zone and element, the third ES
    // caption, the first AD caption and the second yes/no caption.
    grid.setText(r, kColType, QString::fromLatin1(kPointTypes[22].caption));
    for (const int c : {kColCentral, kColZone, kColElement})
        grid.setText(r, c, QString());
    grid.setText(r, kColES, captions.es[2]);
    grid.setText(r, kColAD, captions.ad[0]);
    grid.setText(r, kColActive, captions.siNo[1]);
    return true;
}

void deleteRows(core::GridModel& grid, core::EditBox& txtEdit, bool& modified)
{
    core::BorraFilasGrid(grid, txtEdit, modified, true);
    // A single data row with a blank type is dropped too, leaving only the title row.
    if (grid.Rows() == 2 && core::trimBlanks(grid.text(1, kColType)).isEmpty())
        grid.setRows(1);
}

double enumerateMaximum(Tabla tbl, int col)
{
    // Side tables ignore the column: events go up to 255 and commands up to 254.
    switch (tbl) {
    case kEventTable: return 255;
    case kCommandTable: return 254;
    case kPointTable: break;
    }
    switch (col) {
    case kColCentral: return kMaxCentral;
    case kColZone: return kMaxZone;
    case kColElement: return kMaxElement;
    // Any other column, the Modbus address among them, uses the address limit.
    default: return kMaxAddMB;
    }
}

} // namespace orv::gw::algorinet
