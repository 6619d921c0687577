#include "gateways/bacnet/bacnetsignals.h"

#include "core/services.h"
#include "core/text.h"
#include "gateways/bacnet/bacnetpoints.h"
#include "gateways/bacnet/bacnetsettings.h"
#include "gateways/common/datafilesignals.h"
#include "gateways/common/modbusside.h"
#include "shell/model/signaltable.h"

#include <QSet>

namespace orv::gw::bacnet {

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    const QString section = services.protocols.NombreProtocolo(kBacnet);
    services.project.FicheroConfProyecto = section;
    const core::IniValues v = services.settings.projectValues(section);
    const int maquinas = v.readInt(section, QStringLiteral("Maquinas"), 0);
    QSet<QString> activeItems;
    for (int n = 1; n <= maquinas; ++n) {
        if (v.readInt(section, QStringLiteral("M%1-Activada").arg(n), 0) != 0)
            activeItems.insert(QString::number(n));
    }
    if (activeItems.isEmpty())
        return;
    const auto entry = [&table, &activeItems](const DataLine& cell) {
        // The device as written: "01" is no device.
        if (!activeItems.contains(cell(kColDisp)))
            return;
        shell::RegSenyal s;
        s.Dispositivo = cell(kColDisp);
        s.Referencia = cell(kColType);
        s.Atributo1 = cell(kColProperty);
        s.Nombre = cell(kColSignal);
        s.Atributo2 = numberText(core::leadingNumber(cell(kColInstance)));
        s.Formato = cell(kColFormat);
        s.AddMB = core::leadingInt(cell(kColAddMB));
        s.ES = core::leadingInt(cell(kColRW));
        table.addWithKey(s);
    };
    forEachActiveRow(services, table, kBacnet, QString::fromLatin1(kBacnetDataVersion), kColActive, ActiveCell::NonZero, entry);
}

} // namespace orv::gw::bacnet
