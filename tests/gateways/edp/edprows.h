#pragma once

#include "gridrows.h"

// Point-table rows written and read in the EDP tests as texts with '|' between cells.
namespace orv::test {

inline void addEdpRow(core::GridModel& grid, const QString& cells)
{
    addGridRow(grid, cells);
}

inline QString edpRowText(const core::GridModel& grid, int r)
{
    return gridRowText(grid, r);
}

} // namespace orv::test
