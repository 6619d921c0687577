#include "gateways/mbus/mbussignals.h"

#include "core/gridmodel.h"
#include "core/inifile.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/datafilesignals.h"
#include "gateways/mbus/mbuspoints.h"
#include "gateways/mbus/mbussettings.h"
#include "shell/model/signaltable.h"

#include <QSet>
#include <limits>

namespace orv::gw::mbus {

namespace {

// A meter count the settings can hold; a larger stored one is read as this many.
constexpr int kMaxCount = 32767;

// A cell's number for a 16-bit field: its leading number rounded, 0 when it does not fit.
int number16(const QString& text)
{
    const std::int64_t v = core::roundHalfEven(core::leadingNumber(text));
    return v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max() ? 0 : static_cast<int>(v);
}

} // namespace

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    const QString type = services.protocols.NombreProtocolo(kMBus);
    services.project.FicheroConfProyecto = type;
    const core::IniValues ini = services.settings.projectValues(type);
    const int count = std::min(ini.readInt(type, QStringLiteral("Maquinas"), 0), kMaxCount);
    QSet<QString> used{QStringLiteral("0")};
    for (int n = 1; n <= count; ++n) {
        if (ini.readInt(type, deviceKey(n, QStringLiteral("-Activada")), 0) != 0)
            used.insert(QString::number(n));
    }

    const auto entry = [&table, &used](const DataLine& cell) {
        if (!used.contains(cell(kColDev)))
            return;
        shell::RegSenyal s;
        s.Dispositivo = cell(kColDev);
        s.Referencia = cell(kColCod);
        s.Codigo = number16(cell(kColReg));
        s.Nombre = cell(kColSignal);
        s.AddMB = number16(cell(kColAddMB));
        s.ES = number16(cell(kColES));
        s.AD = number16(cell(kColAD));
        table.addWithKey(std::move(s));
    };
    // The list follows the point table as the form builds it over the same meter count: a line
    // the table leaves out gives no signal.
    const auto leftOut = [&services, &ini](const core::DataRows& rows, core::LoadReport& report) {
        core::GridModel grid;
        bool changed = false;
        MBusPoints points(grid, changed, services);
        points.ConfigGrid(machineCount(ini), 0);
        points.leftOutLines(rows, report);
    };
    forEachActiveRow(services, table, kMBus, QStringLiteral("1.0"), kColActive, ActiveCell::RoundsNonZero, entry, leftOut);
}

} // namespace orv::gw::mbus
