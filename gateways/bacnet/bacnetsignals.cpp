#include "gateways/bacnet/bacnetsignals.h"

#include "core/gridmodel.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/bacnet/bacnetpoints.h"
#include "gateways/bacnet/bacnetsettings.h"
#include "gateways/common/datafilesignals.h"
#include "gateways/common/devicelist.h"
#include "gateways/common/modbusside.h"
#include "shell/model/signaltable.h"

#include <QSet>

namespace orv::gw::bacnet {

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    const QString section = services.protocols.NombreProtocolo(kBacnet);
    services.project.FicheroConfProyecto = section;
    // The devices as the form reads them: a hand-edited count beyond the list's capacity is read
    // as that capacity.
    DeviceList list;
    list.load(services.settings.projectValues(section), bacnetDeviceParams(), kMaxMachines, 0);
    QSet<QString> activeItems;
    for (const int n : devicesInUse(list))
        activeItems.insert(QString::number(n));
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
    // The list follows the points table as the form builds it over the same device count: a line
    // the table leaves out gives no signal.
    const auto leftOut = [&services, &list](const core::DataRows& rows, core::LoadReport& report) {
        core::GridModel grid;
        bool changed = false;
        BacnetPoints points(grid, changed, services);
        points.ConfigGrid(list.count());
        points.leftOutLines(rows, report);
    };
    forEachActiveRow(services, table, kBacnet, QString::fromLatin1(kBacnetDataVersion), kColActive, ActiveCell::NonZero, entry,
                     leftOut);
}

} // namespace orv::gw::bacnet
