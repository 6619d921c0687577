#include "gateways/g50/g50signals.h"

#include "core/datafile.h"
#include "core/datarows.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/g50/g50settings.h"
#include "shell/model/signaltable.h"

#include <algorithm>

namespace orv::gw::g50 {

namespace {

constexpr int kGroups = 50;
constexpr int kMNetAddresses = 251;

QString alarmName(int a)
{
    const QString lead = QStringLiteral("AlarmCode ");
    if (a == 0)
        return lead + QStringLiteral("G50");
    const char* kind = a <= 50    ? "Indoor unit "
                       : a <= 100 ? "Outdoor unit "
                       : a <= 200 ? "Remote controller "
                                  : "System controller ";
    return lead + QLatin1String(kind) + QString::number(a);
}

} // namespace

void Carga_Senyales(core::Services& services, shell::SignalTable& table, int lic)
{
    const QString section = services.protocols.NombreProtocolo(kG50);
    services.project.FicheroConfProyecto = section;
    const core::Settings& settings = services.settings;
    const int count = std::clamp(settings.LeeIniProyectoEntero(section, QStringLiteral("Devices"), 1), 1, kMaxG50);
    std::array<bool, kMaxG50> listed{};
    for (int i = 1; i <= count; ++i)
        listed[static_cast<std::size_t>(i - 1)] =
            settings.LeeIniProyectoEntero(section, QStringLiteral("D%1-Active").arg(i), 0) != 0;
    core::DataRows rows;
    if (!core::Datos_Lee(services, kG50, QStringLiteral("1.0"), rows))
        return;
    // Cells numbered as the grid's columns: the reader drops column 0.
    const auto cell = [](const QStringList& row, int col) { return core::dataCell(row, col); };
    const int n = std::clamp(lic, 1, kMaxG50);
    const qsizetype properties = std::max<qsizetype>(0, rows.size() - 1);
    int listedCount = 0;
    for (int i = 1; i <= n; ++i)
        listedCount += listed[static_cast<std::size_t>(i - 1)] ? 1 : 0;
    table.reserve(table.NumSenyales() + listedCount * (1 + kGroups * static_cast<int>(properties) + kMNetAddresses));

    for (int i = 1; i <= n; ++i) {
        if (!listed[static_cast<std::size_t>(i - 1)])
            continue;
        const QString device = QStringLiteral("G50:") + QString::number(i);
        bool errorAdded = false;
        for (int g = 1; g <= kGroups; ++g) {
            for (qsizetype r = 0; r < properties; ++r) {
                const QStringList& row = rows[r];
                const std::int64_t p = core::roundHalfEven(core::leadingNumber(cell(row, 2)));
                shell::RegSenyal s;
                s.Formato = cell(row, 5);
                s.Nombre = cell(row, 4);
                s.Referencia = cell(row, 3);
                if (p == 0) {
                    if (errorAdded)
                        continue;
                    errorAdded = true;
                    s.Dispositivo = device;
                    s.AddMB = i;
                } else {
                    s.Dispositivo = device + QStringLiteral(" G") + QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0'))
                                    + QStringLiteral(" P") + QString::number(p);
                    const std::int64_t address = (i - 1) * 5000 + g * 100 + p;
                    s.AddMB = address >= -32768 && address <= 32767 ? static_cast<int>(address) : 0;
                }
                table.addWithKey(std::move(s));
            }
        }
    }
    const QString alarmValues = rows.isEmpty() ? QString() : cell(rows.back(), 5);
    for (int i = 1; i <= n; ++i) {
        if (!listed[static_cast<std::size_t>(i - 1)])
            continue;
        for (int a = 0; a < kMNetAddresses; ++a) {
            shell::RegSenyal s;
            s.Formato = alarmValues;
            s.Nombre = alarmName(a);
            s.Referencia = QStringLiteral("R");
            s.Dispositivo = QStringLiteral("G50:") + QString::number(i) + QStringLiteral(" M-Net.Add:") + QString::number(a);
            s.AddMB = 20000 + i * 1000 + a;
            table.addWithKey(std::move(s));
        }
    }
}

} // namespace orv::gw::g50
