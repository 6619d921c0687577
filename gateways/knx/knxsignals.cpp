#include "gateways/knx/knxsignals.h"

#include "core/gridmodel.h"
#include "core/loadreport.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/knx/knxcatalog.h"
#include "gateways/knx/knxdata.h"
#include "gateways/knx/knxsettings.h"
#include "gateways/knx/knxtable.h"
#include "shell/model/signaltable.h"

#include <QHash>

namespace orv::gw::knx {

namespace {

// A 16-bit number of the list: the cell's leading number rounded, 0 when it does not fit.
int int16Of(const QString& text)
{
    const std::int64_t v = core::roundHalfEven(core::leadingNumber(text));
    return v >= -32768 && v <= 32767 ? static_cast<int>(v) : 0;
}

} // namespace

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    services.project.FicheroConfProyecto = knxTypeName();
    core::DataRows dataRows;
    const KnxDataLayout* layout = nullptr;
    core::LoadReport damaged;
    if (!LeeDatosKnx(services, dataRows, layout, &damaged))
        return;
    // The list follows the point table as it loads the same lines: a line the table leaves out
    // gives no signal.
    {
        core::GridModel grid;
        core::Columnas columns;
        bool changed = false;
        KnxTable points(grid, columns, changed, services.language);
        points.ConfigGrid();
        placeRows(points, dataRows, *layout, damaged);
    }
    QHash<int, int> groupOfRegister; // register -> its bit group, also for a register whose group is full
    for (int i = 0; i < static_cast<int>(dataRows.size()); ++i) {
        const auto celda = [&](int column) { return celdaKnx(dataRows, i, column); };
        if (damaged.contains(core::dataLineNumber(i)) || core::roundHalfEven(core::leadingNumber(celda(layout->active))) == 0)
            continue;
        shell::RegSenyal s;
        s.Codigo = int16Of(celda(kColType));
        s.Nombre = celda(kColDescription);
        s.Formato = celda(kColFormat);
        s.AddMB = int16Of(celda(kColAddMB));
        const bool bits = core::leadingInt(s.Formato) == kBitsFormat;
        if (bits) {
            // The older layout has no Bit column: its bit points are bit 0.
            const QString bit = layout->bit > 0 ? celda(layout->bit) : QStringLiteral("0");
            s.Formato += QStringLiteral(" b") + bit;
            s.NumBit = int16Of(bit);
        }
        s.ES = int16Of(celda(layout->rw));
        s.Referencia = celda(kColEIS);
        s.Dispositivo = celda(kColGroup);
        s.Atributo1 = celda(kColListen);
        s.Atributo2 = celda(kColR) + celda(kColW) + celda(kColT) + celda(kColU);
        const int index = table.append(s);
        if (bits) {
            // A 17th bit point of a register is no member of its full group but still names it.
            if (table.addToBitGroup(index))
                groupOfRegister.insert(s.AddMB, table.Senyales(index).NumGrupo);
            else
                table.Senyales(index).NumGrupo = groupOfRegister.value(s.AddMB, 0);
        }
        table.addKey(shell::SignalTable::keyValue(s.AddMB), index);
    }
}

} // namespace orv::gw::knx
