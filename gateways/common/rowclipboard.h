#pragma once

#include <QString>

namespace orv::core {
class GridModel;
}

// The row a points table keeps for Paste: Cut and Copy take the current row's cells (Cut
// empties them, the row stays), Paste writes them into the current row. Cut and Paste change
// the table; Copy does not.
namespace orv::gw {

class RowClipboard {
public:
    void corta(core::GridModel& grid, bool& modificado);
    void copia(const core::GridModel& grid);
    void pega(core::GridModel& grid, bool& modificado);
    // Paste is offered once something was cut or copied.
    bool disponible() const { return m_disponible; }

private:
    QString m_fila; // mFilaCopiada
    bool m_disponible = false;
};

} // namespace orv::gw
