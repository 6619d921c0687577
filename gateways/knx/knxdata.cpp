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

const KnxDataLayout& knxLayout(const QString& version)
{
    return version.contains(QLatin1String(kOldLayout.version)) ? kOldLayout : kLayoutActual;
}

bool LeeDatosKnx(core::Services& services, core::DataRows& dataRows, const KnxDataLayout*& layout, core::LoadReport* report)
{
    layout = &knxLayout(core::VersionDatosProtocolo(services, kKnx));
    return core::Datos_Lee(services, kKnx, QString::fromLatin1(layout->version), dataRows, report);
}

QString celdaKnx(const core::DataRows& dataRows, int gridRow, int column, bool* missing)
{
    if (missing && !core::hasDataCell(dataRows[gridRow], column))
        *missing = true;
    return core::dataCell(dataRows, gridRow, column);
}

bool CargaDat(core::Services& services, KnxTable& table)
{
    core::DataRows datos;
    const KnxDataLayout* layout = nullptr;
    core::LoadReport report;
    if (!LeeDatosKnx(services, datos, layout, &report))
        return false;

    core::GridModel& grid = table.grid();
    const core::Columnas& gridColumns = table.gridColumns();
    core::GridModel::Batch batch(grid);
    for (int i = 0; i < static_cast<int>(datos.size()); ++i) {
        bool missing = false;
        // The grid column's cell in this file's layout.
        const auto position = [layout](int col) {
            if (col == kColBit)
                return layout->bit;
            if (col == kColRW)
                return layout->rw;
            if (col == kColActive)
                return layout->active;
            return col;
        };
        const core::CellReader datum = [&](int col, int) { return celdaKnx(datos, i, position(col), &missing); };

        const double type = core::leadingNumber(celdaKnx(datos, i, kColType, &missing));
        const int isFixedRow =
            type == std::floor(type) && std::fabs(type) < 1e9 ? table.mFilasTipo().value(static_cast<int>(type), 0) : 0;
        int gridRow = isFixedRow;
        bool complete = true;
        if (isFixedRow > 0) {
            grid.setText(gridRow, kColNumber, QString::number(i + 1));
        } else {
            gridRow = grid.Rows();
            grid.setRows(gridRow + 1);
            grid.setText(gridRow, kColNumber, QString::number(i + 1));
            if (type == kDataType)
                grid.setText(gridRow, kColType, QString::fromLatin1(kTypes[kDataType]));
            else
                complete = false; // no such point type
        }
        // The fixed row keeps its own R/W cell. Each common cell is shown on its own, so a
        // faulty one leaves the others filled.
        complete = core::FilaMB_Muestra(grid, datum, gridColumns, gridRow, i, 0, kColAddMB, isFixedRow > 0 ? 0 : kColRW, 0, 0)
                   && complete;
        complete = core::FilaMB_Muestra(grid, datum, gridColumns, gridRow, i, 0, 0, 0, 0, kColActive) && complete;
        grid.setText(gridRow, kColDescription, datum(kColDescription, i));
        grid.setText(gridRow, kColFormat, datum(kColFormat, i));
        if (layout->bit > 0)
            grid.setText(gridRow, kColBit, datum(kColBit, i));
        table.CargaFilaEIB(datum, gridRow, i);
        if (!complete || missing)
            core::reportDamagedRow(report, i, datos[i]);
    }
    report.show(services);
    return true;
}

bool GrabaDat(core::Services& services, const KnxTable& table)
{
    return core::Datos_Graba(services, kKnx, QString::fromLatin1(kLayoutActual.version), core::gridRowsOf(table.grid()), true);
}

} // namespace orv::gw::knx
