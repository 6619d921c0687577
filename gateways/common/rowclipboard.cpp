#include "gateways/common/rowclipboard.h"

#include "core/gridmodel.h"
#include "core/gridops.h"

namespace orv::gw {

void RowClipboard::corta(core::GridModel& grid, bool& modificado)
{
    if (grid.Row() <= 0)
        return;
    core::CortaFilaGrid(grid, m_fila);
    m_disponible = true;
    // The cells are gone from the table: closing must not drop them unasked.
    modificado = true;
}

void RowClipboard::copia(const core::GridModel& grid)
{
    if (grid.Row() <= 0)
        return;
    core::CopiaFilaGrid(grid, m_fila);
    m_disponible = true;
}

void RowClipboard::pega(core::GridModel& grid, bool& modificado)
{
    if (grid.Row() <= 0 || !m_disponible)
        return;
    core::PegaFilaGrid(grid, m_fila);
    modificado = true;
}

} // namespace orv::gw
