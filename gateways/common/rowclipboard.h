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
    void corta(core::GridModel& grid, bool& modified);
    void copia(const core::GridModel& grid);
    void pega(core::GridModel& grid, bool& modified);
    // Paste is offered once something was cut or copied.
    bool disponible() const { return m_available; }

private:
    QString m_row; // mFilaCopiada
    bool m_available = false;
};

} // namespace orv::gw
