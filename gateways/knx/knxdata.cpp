/*
 * Reads the KNX gateway's saved point rows into the table and writes them back. The version read
 * from the file picks a layout that says where Bit, R/W and Active are stored. CargaDat reads
 * through LeeDatosKnx, places the rows with placeRows and then shows the load report. placeRows
 * puts a line whose type has a fixed row into that row and appends every other line; a damaged
 * line restores the fixed row or removes the appended one. GrabaDat always writes in the current
 * layout.
 */
#include "gateways/knx/knxdata.h"

#include "core/columns.h"
#include "core/datarows.h"
#include "core/gridmodel.h"
#include "core/loadreport.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/knx/knxtable.h"

#include <cmath>

namespace orv::gw::knx {

// A version text containing the old layout's version selects kOldLayout; any other text selects
// the current layout.
const KnxDataLayout& knxLayout(const QString& version)
{
    return version.contains(QLatin1String(kOldLayout.version)) ? kOldLayout : kLayoutActual;
}

bool LeeDatosKnx(core::Services& services, core::DataRows& dataRows, const KnxDataLayout*& layout, core::LoadReport* report)
{
    // A file the version could not be read from has had its box: the reading would repeat it.
    bool opened = false;
    // The layout is set even when the file does not open, since knxLayout always returns one.
    layout = &knxLayout(core::VersionDatosProtocolo(services, kKnx, &opened));
    return opened && core::Datos_Lee(services, kKnx, QString::fromLatin1(layout->version), dataRows, report);
}

QString celdaKnx(const core::DataRows& dataRows, int gridRow, int column)
{
    return core::dataCell(dataRows, gridRow, column);
}

bool CargaDat(core::Services& services, KnxTable& table)
{
    core::DataRows datos;
    const KnxDataLayout* layout = nullptr;
    core::LoadReport report;
    if (!LeeDatosKnx(services, datos, layout, &report))
        return false;
    placeRows(table, datos, *layout, report);
    report.show(services);
    return true;
}

void placeRows(KnxTable& table, const core::DataRows& datos, const KnxDataLayout& layout, core::LoadReport& report)
{
    core::GridModel& grid = table.grid();
    const core::Columnas& gridColumns = table.gridColumns();
    core::GridModel::Batch batch(grid);
    // The grid column's cell in this file's layout.
    const auto position = [&layout](int col) {
        if (col == kColBit)
            return layout.bit;
        if (col == kColRW)
            return layout.rw;
        if (col == kColActive)
            return layout.active;
        return col;
    };
    for (int i = 0; i < static_cast<int>(datos.size()); ++i) {
        // Lines the report already lists are passed over.
        if (report.contains(core::dataLineNumber(i)))
            continue;
        const core::CellReader datum = [&](int col, int) { return celdaKnx(datos, i, position(col)); };
        const double type = core::leadingNumber(celdaKnx(datos, i, kColType));
        // mFilasTipo maps a type to its fixed grid row, 0 meaning none. Only a whole number below
        // 1e9 in size is looked up, which keeps the int cast in range. Any other line gets a new
        // row at the end.
        const int isFixedRow =
            type == std::floor(type) && std::fabs(type) < 1e9 ? table.mFilasTipo().value(static_cast<int>(type), 0) : 0;
        int gridRow = isFixedRow;
        if (isFixedRow == 0) {
            gridRow = grid.Rows();
            grid.setRows(gridRow + 1);
        }
        // A snapshot taken before any cell changes, so a damaged line can put back what the fixed
        // row showed.
        const core::RowTexts before(grid, gridRow);
        grid.setText(gridRow, kColNumber, QString::number(i + 1));
        // Only the data type has rows of its own; the fixed row keeps its own type and R/W cells.
        bool whole = isFixedRow > 0 || type == kDataType;
        if (isFixedRow == 0 && whole)
            grid.setText(gridRow, kColType, QString::fromLatin1(kTypes[kDataType]));
        whole = whole
                && core::FilaMB_Muestra(grid, datum, gridColumns, gridRow, i, 0, kColAddMB, isFixedRow > 0 ? 0 : kColRW, 0,
                                        kColActive);
        if (!whole) {
            // A damaged line reaches no row: the fixed row keeps what it showed, a new one goes.
            if (isFixedRow > 0)
                before.restore(grid);
            else
                grid.setRows(gridRow);
            core::reportDamagedRow(report, i);
            continue;
        }
        grid.setText(gridRow, kColDescription, datum(kColDescription, i));
        grid.setText(gridRow, kColFormat, datum(kColFormat, i));
        // A layout whose bit position is 0 has no Bit column, so the Bit cell is left as it is.
        if (layout.bit > 0)
            grid.setText(gridRow, kColBit, datum(kColBit, i));
        table.CargaFilaEIB(datum, gridRow, i);
    }
}

bool GrabaDat(core::Services& services, const KnxTable& table)
{
    return core::Datos_Graba(services, kKnx, QString::fromLatin1(kLayoutActual.version), core::gridRowsOf(table.grid()), true);
}

} // namespace orv::gw::knx
