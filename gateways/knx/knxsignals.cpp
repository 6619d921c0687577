#include "gateways/knx/knxsignals.h"

#include "core/services.h"
#include "core/text.h"
#include "gateways/knx/knxcatalog.h"
#include "gateways/knx/knxdata.h"
#include "gateways/knx/knxsettings.h"
#include "shell/model/signaltable.h"

#include <QHash>

namespace orv::gw::knx {

namespace {

// A 16-bit number of the list: the cell's leading number rounded, 0 when it does not fit.
int entero16(const QString& text)
{
    const std::int64_t v = core::roundHalfEven(core::leadingNumber(text));
    return v >= -32768 && v <= 32767 ? static_cast<int>(v) : 0;
}

} // namespace

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    services.project.FicheroConfProyecto = knxTypeName();
    core::DataRows datos;
    const KnxDataLayout* layout = nullptr;
    if (!LeeDatosKnx(services, datos, layout))
        return;
    QHash<int, int> grupoDeRegistro; // register -> its bit group, also for a register whose group is full
    for (int i = 0; i < static_cast<int>(datos.size()); ++i) {
        const auto celda = [&](int columna) { return celdaKnx(datos, i, columna); };
        if (core::roundHalfEven(core::leadingNumber(celda(layout->activa))) == 0)
            continue;
        shell::RegSenyal s;
        s.Codigo = entero16(celda(kColTipo));
        s.Nombre = celda(kColDescripcion);
        s.Formato = celda(kColFormato);
        s.AddMB = entero16(celda(kColAddMB));
        const bool bits = core::leadingInt(s.Formato) == kFormatoBits;
        if (bits) {
            // The older layout has no Bit column: its bit points are bit 0.
            const QString bit = layout->bit > 0 ? celda(layout->bit) : QStringLiteral("0");
            s.Formato += QStringLiteral(" b") + bit;
            s.NumBit = entero16(bit);
        }
        s.ES = entero16(celda(layout->rw));
        s.Referencia = celda(kColEIS);
        s.Dispositivo = celda(kColGrupo);
        s.Atributo1 = celda(kColEscucha);
        s.Atributo2 = celda(kColR) + celda(kColW) + celda(kColT) + celda(kColU);
        const int index = table.anade(s);
        if (bits) {
            // A 17th bit point of a register is no member of its full group but still names it.
            if (table.AnadeAGrupoBits(index))
                grupoDeRegistro.insert(s.AddMB, table.Senyales(index).NumGrupo);
            else
                table.Senyales(index).NumGrupo = grupoDeRegistro.value(s.AddMB, 0);
        }
        table.AnadeClave(shell::SignalTable::clave(s.AddMB), index);
    }
}

} // namespace orv::gw::knx
