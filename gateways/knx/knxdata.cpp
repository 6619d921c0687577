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
    return version.contains(QLatin1String(kLayoutAntiguo.version)) ? kLayoutAntiguo : kLayoutActual;
}

bool LeeDatosKnx(core::Services& services, core::DataRows& datos, const KnxDataLayout*& layout,
                 core::LoadReport* report)
{
    layout = &knxLayout(core::VersionDatosProtocolo(services, kKnx));
    return core::Datos_Lee(services, kKnx, QString::fromLatin1(layout->version), datos, report);
}

QString celdaKnx(const core::DataRows& datos, int fila, int columna, bool* falta)
{
    if (falta && (columna < 1 || columna > datos[fila].size()))
        *falta = true;
    return core::dataCell(datos, fila, columna);
}

bool CargaDat(core::Services& services, KnxTable& table)
{
    core::DataRows datos;
    const KnxDataLayout* layout = nullptr;
    core::LoadReport report;
    if (!LeeDatosKnx(services, datos, layout, &report))
        return false;

    core::GridModel& grid = table.grid();
    const core::Columnas& columnas = table.columnas();
    core::GridModel::Batch batch(grid);
    for (int i = 0; i < static_cast<int>(datos.size()); ++i) {
        bool falta = false;
        // The grid column's cell in this file's layout.
        const auto posicion = [layout](int col) {
            if (col == kColBit)
                return layout->bit;
            if (col == kColRW)
                return layout->rw;
            if (col == kColActiva)
                return layout->activa;
            return col;
        };
        const core::DatosTabla dato = [&](int col, int) { return celdaKnx(datos, i, posicion(col), &falta); };

        const double tipo = core::leadingNumber(celdaKnx(datos, i, kColTipo, &falta));
        const int fija = tipo == std::floor(tipo) && std::fabs(tipo) < 1e9
            ? table.mFilasTipo().value(static_cast<int>(tipo), 0)
            : 0;
        int fila = fija;
        bool completa = true;
        if (fija > 0) {
            grid.setText(fila, kColNumero, QString::number(i + 1));
        } else {
            fila = grid.Rows();
            grid.setRows(fila + 1);
            grid.setText(fila, kColNumero, QString::number(i + 1));
            if (tipo == kTipoDato)
                grid.setText(fila, kColTipo, QString::fromLatin1(kTipos[kTipoDato]));
            else
                completa = false; // no such point type
        }
        // The fixed row keeps its own R/W cell. Each common cell is shown on its own, so a
        // faulty one leaves the others filled.
        completa = core::FilaMB_Muestra(grid, dato, columnas, fila, i, 0, kColAddMB, fija > 0 ? 0 : kColRW, 0, 0)
            && completa;
        completa = core::FilaMB_Muestra(grid, dato, columnas, fila, i, 0, 0, 0, 0, kColActiva) && completa;
        grid.setText(fila, kColDescripcion, dato(kColDescripcion, i));
        grid.setText(fila, kColFormato, dato(kColFormato, i));
        if (layout->bit > 0)
            grid.setText(fila, kColBit, dato(kColBit, i));
        table.CargaFilaEIB(dato, fila, i);
        if (!completa || falta)
            report.add(core::lineaDeDatos(i), datos[i].join(u'\t'));
    }
    report.show(services);
    return true;
}

bool GrabaDat(core::Services& services, const KnxTable& table)
{
    return core::Datos_Graba(services, kKnx, QString::fromLatin1(kLayoutActual.version), core::filasDeGrid(table.grid()),
                             true);
}

} // namespace orv::gw::knx
