/*
 * Decides what a typed key becomes in the in-place cell editor, and moves a GridModel's current
 * cell for Tab and Up/Down. filterKey is the rule on its own. Edicion_KeyPress applies it to the
 * data code of the current column and raises the caller's changed flag. Celda_FinEdicion writes
 * the editor's trimmed text back into the current cell.
 */
#include "core/gridedit.h"

#include "core/gridmodel.h"
#include "core/text.h"

#include <algorithm>

namespace orv::core {

namespace {

bool isDigit(int key)
{
    return key >= '0' && key <= '9';
}

bool isHexDigit(int key)
{
    return isDigit(key) || (key >= 'A' && key <= 'F') || (key >= 'a' && key <= 'f');
}

bool admits(const char* chars, int key)
{
    for (const char* p = chars; *p; ++p) {
        if (*p == key)
            return true;
    }
    return false;
}

KeyFilterResult pass(int key)
{
    return {key, true};
}
KeyFilterResult refuse()
{
    return {0, false};
}

} // namespace

// Backspace is tested first, so it passes in every mode. In soloCodigos mode a lower-case letter
// is upper-cased before the test, so 'b' goes on as 'B'. A refused key comes back as 0.
KeyFilterResult filterKey(int dataCode, int key, bool soloCodigos, bool soloSigno)
{
    if (key == kBackspace)
        return pass(key);
    if (soloSigno)
        return isDigit(key) || key == '+' ? pass(key) : refuse();
    if (soloCodigos) {
        const int upper = key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key;
        return isDigit(upper) || admits("LOBS,", upper) ? pass(upper) : refuse();
    }
    switch (dataCode) {
    case kDataInteger:
    case kDataInteger2: return isDigit(key) || key == '-' || key == kEnter ? pass(key) : refuse();
    case kDataDecimal:
        // A typed point goes on as a comma and counts as accepted.
        if (key == '.')
            return pass(',');
        return isDigit(key) || admits("+,-", key) || key == kEnter ? pass(key) : refuse();
    case kDataHex: return isHexDigit(key) || key == kEnter ? pass(key) : refuse();
    // Text columns and any unlisted code land here: the key is kept but the changed flag stays
    // unset.
    default: return {key, false};
    }
}

void Edicion_KeyPress(int& KeyAscii, const GridModel& grid, bool& modificado, bool soloCodigos, bool soloSigno)
{
    const KeyFilterResult r = filterKey(grid.colData(grid.Col()), KeyAscii, soloCodigos, soloSigno);
    KeyAscii = r.key;
    if (r.accepted)
        modificado = true;
}

bool tabToNextCell(GridModel& grid, bool wrap)
{
    const int row = grid.Row();
    const int col = grid.Col();
    if (col < grid.Cols() - 1) {
        grid.setCurrent(row, col + 1);
        return true;
    }
    // Clamped so that a grid whose fixed columns cover every column still lands on a real column:
    // with 1 column and 1 fixed column this gives 0.
    const int first = std::min(grid.fixedCols(), grid.Cols() - 1);
    if (row < grid.Rows() - 1) {
        grid.setCurrent(row + 1, first);
        return true;
    }
    if (wrap && grid.Rows() > 1) {
        grid.setCurrent(1, first);
        return true;
    }
    return false;
}

bool moveEditRow(GridModel& grid, bool arriba)
{
    const int row = grid.Row();
    // Up stops at the first data row and Down at the last row, so the title row is never reached.
    if (arriba ? row > GridModel::FixedRows : row < grid.Rows() - 1) {
        grid.setRow(arriba ? row - 1 : row + 1);
        return true;
    }
    return false;
}

void Celda_FinEdicion(GridModel& grid, EditBox& txtEdit)
{
    if (!txtEdit.isShown())
        return;
    grid.setText(grid.Row(), grid.Col(), trimBlanks(txtEdit.boxText()));
    txtEdit.hideBox();
}

EditAlign editorAlignment(int alignmentCode)
{
    if (alignmentCode >= 3 && alignmentCode <= 5)
        return EditAlign::Center;
    if (alignmentCode >= 6 && alignmentCode <= 8)
        return EditAlign::Right;
    // General (9) and codes outside 0..8 are placed left.
    return EditAlign::Left;
}

} // namespace orv::core
