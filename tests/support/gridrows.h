#pragma once

#include "core/gridmodel.h"

#include <QString>
#include <QStringList>

// Point-table rows written and read in the tests as texts with '|' between cells.
namespace orv::test {

// Appends a row numbered by its place, cells 1.. given between '|'.
inline void addGridRow(core::GridModel& grid, const QString& cells)
{
    const int r = grid.Rows();
    grid.insertRows(r, 1);
    grid.setText(r, 0, QString::number(r));
    const QStringList parts = cells.split(u'|');
    for (int c = 0; c < parts.size(); ++c)
        grid.setText(r, c + 1, parts[c]);
}

// Row r as cells 0.. between '|'.
inline QString gridRowText(const core::GridModel& grid, int r)
{
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c)
        cells << grid.text(r, c);
    return cells.join(u'|');
}

} // namespace orv::test
