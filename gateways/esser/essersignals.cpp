#include "gateways/esser/essersignals.h"

#include "core/services.h"
#include "core/text.h"
#include "gateways/common/datafilesignals.h"
#include "gateways/esser/esserpoints.h"
#include "shell/model/signaltable.h"

namespace orv::gw::esser {

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    services.project.FicheroConfProyecto = services.protocols.NombreProtocolo(kEsser);
    // A line the form's table leaves out gives no signal.
    EsserPoints points(services);
    // The form saves "RUZ.1.0"; the version is looked for inside the file's line.
    const auto entry = [&table](const DataLine& celda) {
        shell::RegSenyal s;
        s.Dispositivo = celda(kEsserColType);
        s.Referencia = QLatin1Char('Z') + celda(kEsserColZone) + QLatin1Char('D') + celda(kEsserColDetector) + QLatin1Char(' ')
                       + celda(kEsserColDzc);
        s.Nombre = celda(kEsserColDescription);
        s.AddMB = core::leadingInt16(celda(kEsserColAddMB));
        s.ES = core::leadingInt16(celda(kEsserColES));
        s.AD = core::leadingInt16(celda(kEsserColAD));
        table.addWithKey(std::move(s));
    };
    forEachActiveRow(services, table, kEsser, QStringLiteral("1.0"), kEsserColActive, ActiveCell::Int16NonZero, entry,
                     tableLeftOut(points));
}

} // namespace orv::gw::esser
