/*
 * Test helpers that turn grids to and from rows of '|'-separated text, so expectations read as
 * small tables. makeGrid sizes the grid from the row count and the first row's cells; dump writes
 * back every cell of every row, hidden ones included; lines converts expected rows for comparison
 * with dump.
 */
#pragma once

#include "core/gridmodel.h"

#include <QStringList>
#include <vector>

// Grids written as text in the tests: one string per row, cells separated by '|'.
namespace orv::test {

inline core::GridModel makeGrid(const std::vector<const char*>& rows)
{
    // rows must hold at least one string, since the first one sets the column count.
    const QStringList first = QString::fromUtf8(rows.front()).split(QLatin1Char('|'));
    core::GridModel grid(static_cast<int>(rows.size()), static_cast<int>(first.size()));
    int r = 0;
    for (const char* row : rows) {
        const QStringList cells = QString::fromUtf8(row).split(QLatin1Char('|'));
        for (int c = 0; c < cells.size(); ++c)
            grid.setText(r, c, cells[c]);
        ++r;
    }
    return grid;
}

inline QStringList dump(const core::GridModel& grid)
{
    QStringList out;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

inline QStringList lines(const std::vector<const char*>& rows)
{
    QStringList out;
    for (const char* row : rows)
        out << QString::fromUtf8(row);
    return out;
}

} // namespace orv::test
