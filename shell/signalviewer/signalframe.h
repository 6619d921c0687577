#pragma once

#include "core/columns.h"

#include <vector>

namespace orv::core {
class GridModel;
class Language;
} // namespace orv::core

// The signal viewer's grid without a screen: the fill of a layout from the signal table and the
// value refresh of a range of rows.
namespace orv::shell {

class SignalTable;
struct SignalLayout;

// Lays the grid out by `layout` and fills one row per listed entry of `signalTable`, the grid
// growing once to its final row count; each row's data is its entry's index. The value column
// is left to the refresh. Rows the layout colours get their background from column 1 to the
// last, and the current cell and selection end on the last of them. `columnas` is made afresh.
// Returns the rows with a cell that could not be shown (a list value without an entry); their
// other cells are written.
std::vector<int> Datos_Carga(core::GridModel& grid, core::Columnas& columnas, const SignalTable& signalTable,
                             const SignalLayout& layout, const core::Language& language);

// Writes the value text of each row's signal into column `colValue` of `count` rows from
// `first` (hidden rows included, rows past the grid's end skipped); in hexadecimal a value
// without a hexadecimal form leaves its cell as it is.
void refreshRows(core::GridModel& grid, const SignalTable& signalTable, int colValue, bool hex, int first, int count);

} // namespace orv::shell
