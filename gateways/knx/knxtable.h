#pragma once

#include "core/columns.h"
#include "gateways/knx/knxcatalog.h"

#include <QHash>

namespace orv::core {
class GridModel;
class Language;
} // namespace orv::core

// The KNX point table over a grid model: its columns and fixed first row, and the rules that
// tie a row's cells together while it is edited (flags follow the Modbus access and the
// format, the Bit cell only for format 4), under the firmware and capacity chosen.
namespace orv::gw::knx {

class KnxTable {
public:
    // The grid, its column descriptors and the table's changed flag belong to the caller
    // (the form's grid widget, or a plain model in tests) and must outlive the table.
    KnxTable(core::GridModel& grid, core::Columnas& gridColumns, bool& modified, const core::Language& language);

    core::GridModel& grid() { return m_grid; }
    const core::GridModel& grid() const { return m_grid; }
    const core::Columnas& gridColumns() const { return m_columns; }
    const core::Language& language() const { return m_language; }
    bool& modified() { return m_modified; }

    // Builds the fifteen columns and the fixed row 1, the communication-error point (type 0),
    // and drops any other row.
    void ConfigGrid();
    // Point type -> the grid row that holds the fixed point of that type (0 -> 1).
    const QHash<int, int>& mFilasTipo() const { return m_rowsOfType; }
    // Copies a loaded row's KNX cells into grid row `fila`: EIS and both address cells as
    // stored, the four flags trimmed of blanks.
    void CargaFilaEIB(const core::CellReader& datos, int fila, int filaDatos);

    // Recomputes a row's dependent cells and marks the table changed; nothing for row 0 or a
    // row outside the grid.
    void UpdateRow(int fila);
    // UpdateRow on each visible row of the selection, as one change of the grid.
    void UpdateSelectedRows();
    // Toggles the current cell when it is a flag (R, W, T, U) or the Activa cell, marking the
    // table changed; false, and nothing changed, in any other column.
    bool ConmutaFlagEIB();

    // The firmware choice; it shows or hides the Bit column.
    void setFirmware(const KnxFirmware& firmware);
    const KnxFirmware& firmware() const { return m_firmware; }
    void setCapacity(const KnxCapacity& capacity) { m_capacity = capacity; }
    const KnxCapacity& capacity() const { return m_capacity; }
    int maxAddMB() const { return knxMaxAddMB(m_firmware, m_capacity); }

    // Whether a row takes part in the check, the gateway file and the signal list.
    bool active(int gridRow) const;
    // A cell's leading number, rounded: how every number of the table is read.
    int numberAt(int gridRow, int col) const;
    // A cell trimmed of blanks.
    QString textValue(int gridRow, int col) const;

private:
    void set(int gridRow, int col, const char* text);

    core::GridModel& m_grid;
    core::Columnas& m_columns;
    bool& m_modified;
    const core::Language& m_language;
    QHash<int, int> m_rowsOfType;
    KnxFirmware m_firmware = kFirmwares[0];
    KnxCapacity m_capacity = kCapacities[0];
};

} // namespace orv::gw::knx
