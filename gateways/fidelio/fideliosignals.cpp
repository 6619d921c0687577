#include "gateways/fidelio/fideliosignals.h"

#include "core/datafile.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/datafilesignals.h"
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
    // The entries follow the rows of the point table as it loads the same lines: every line of
    // type 0 lands in the one communication-error row, first in the table, which the last of
    // them fills; every other line is a row of its own, in file order.
    qsizetype errorCom = -1;
    for (qsizetype i = 0; i < datos.size(); ++i) {
        if (lineaDeErrorCom(datos[i]))
            errorCom = i;
    }
    const auto add = [&table](const QStringList& fila) {
        const DataLine cell{fila};
        if (!isActiveCell(cell(kColActiva), ActiveCell::NonZero))
            return;
        shell::RegSenyal s;
        s.Referencia = cell(kColTipo);
        s.Nombre = cell(kColNombre);
        s.Atributo1 = cell(kColRoom);
        s.Atributo2 = cell(kColFormato);
        s.AddMB = core::leadingInt16(cell(kColAddMB));
        s.ES = core::leadingInt16(cell(kColRW));
        table.anadeConClave(s);
    };
    if (errorCom >= 0)
        add(datos[errorCom]);
    for (const QStringList& fila : std::as_const(datos)) {
        if (!lineaDeErrorCom(fila))
            add(fila);
    }
}

} // namespace orv::gw::fidelio
