#include "gateways/fidelio/fideliosignals.h"

#include "core/datafile.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/fidelio/fideliopoints.h"
#include "gateways/fidelio/fideliosettings.h"
#include "shell/model/signaltable.h"

namespace orv::gw::fidelio {

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    services.project.FicheroConfProyecto = services.protocols.NombreProtocolo(kFidelio);
    core::DataRows datos;
    if (!core::Datos_Lee(services, kFidelio, QString::fromLatin1(kFidelioDataVersion), datos))
        return;
    for (const QStringList& fila : datos) {
        const auto cell = [&fila](int col) { return col >= 1 && col <= fila.size() ? fila[col - 1] : QString(); };
        if (core::leadingNumber(cell(kColActiva)) == 0)
            continue;
        shell::RegSenyal s;
        s.Referencia = cell(kColTipo);
        s.Nombre = cell(kColNombre);
        s.Atributo1 = cell(kColRoom);
        s.Atributo2 = cell(kColFormato);
        s.AddMB = core::leadingInt16(cell(kColAddMB));
        s.ES = core::leadingInt16(cell(kColRW));
        table.anadeConClave(s);
    }
}

} // namespace orv::gw::fidelio
