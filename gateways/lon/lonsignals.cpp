#include "gateways/lon/lonsignals.h"

#include "core/gridmodel.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/datafilesignals.h"
#include "gateways/common/devicelist.h"
#include "gateways/lon/lonpoints.h"
#include "gateways/lon/lonsettings.h"
#include "shell/model/signaltable.h"

#include <QSet>
#include <cmath>

namespace orv::gw::lon {

namespace {

// A device cell's number as the set keys it: the shortest decimal text ("2", "2.5").
QString numberKey(double value)
{
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15)
        return QLatin1Char('K') + QString::number(static_cast<std::int64_t>(value));
    return QLatin1Char('K') + QString::number(value, 'g', 15);
}

} // namespace

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    const QString section = QStringLiteral("LON");
    services.project.FicheroConfProyecto = section;
    // The devices as the form reads them, from one reading of the settings file: a hand-edited
    // count beyond the list's capacity is read as that capacity.
    DeviceList list;
    list.load(services.settings.projectValues(section), lonDeviceParams(), kLoadingCapacity.maxMachines, 0);
    QSet<QString> devices;
    for (const int n : devicesInUse(list))
        devices.insert(numberKey(n));
    if (devices.isEmpty())
        return;
    devices.insert(numberKey(0)); // the gateway's own rows
    const auto entry = [&table, &devices](const DataLine& cell) {
        if (!devices.contains(numberKey(core::leadingNumber(cell(kColDisp)))))
            return;
        shell::RegSenyal s;
        s.Dispositivo = cell(kColDisp);
        s.Codigo = core::leadingInt16(cell(kColSnvt));
        s.Referencia = cell(kColSnvtName);
        s.Atributo1 = cell(kColNvRW);
        s.Nombre = cell(kColDescription);
        s.Atributo2 = cell(kColFormat);
        s.AddMB = core::leadingInt16(cell(kColAddMB));
        s.ES = core::leadingInt16(cell(kColRW));
        table.addWithKey(std::move(s));
    };
    // The list follows the points table as the form builds it over the same device count: a line
    // the table leaves out gives no signal.
    const auto leftOut = [&services, &list](const core::DataRows& rows, core::LoadReport& report) {
        core::GridModel grid;
        bool changed = false;
        LonPoints points(grid, changed, services);
        points.ConfigGrid(list.count(), kLoadingCapacity.maxRegisters);
        points.leftOutLines(rows, report);
    };
    forEachActiveRow(services, table, kLon, QString::fromLatin1(kLonDataVersion), kColActive, ActiveCell::RoundsNonZero, entry,
                     leftOut);
}

} // namespace orv::gw::lon
