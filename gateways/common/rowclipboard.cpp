#include "gateways/common/rowclipboard.h"

#include "core/gridmodel.h"
#include "core/gridops.h"

namespace orv::gw {

void RowClipboard::corta(core::GridModel& grid, bool& modified)
{
    if (grid.Row() <= 0)
        return;
    core::CortaFilaGrid(grid, m_row);
    m_available = true;
    // The cells are gone from the table: closing must not drop them unasked.
    modified = true;
}

void RowClipboard::copia(const core::GridModel& grid)
{
    if (grid.Row() <= 0)
        return;
    core::CopiaFilaGrid(grid, m_row);
    m_available = true;
}

void RowClipboard::pega(core::GridModel& grid, bool& modified)
{
    if (grid.Row() <= 0 || !m_available)
        return;
    core::PegaFilaGrid(grid, m_row);
    modified = true;
}

} // namespace orv::gw
