#include "gateways/g50/g50signals.h"

#include "core/datafile.h"
#include "core/datarows.h"
#include "core/loadreport.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/g50/g50points.h"
#include "gateways/g50/g50settings.h"
#include "shell/model/signaltable.h"

#include <algorithm>
#include <optional>
#include <vector>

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

// The columns of the saved points table the list reads.
constexpr int kColProperty = 2;
constexpr int kColAccess = 3;
constexpr int kColName = 4;
constexpr int kColValues = 5;

// The last property, one register per M-Net address rather than per group.
constexpr int kAlarmCodeProperty = kG50Properties - 1;

// The property a row's cell names: a number of the table's, taken to the nearest whole number
// (halves to the even one); -1 for any other cell.
int propertyNumber(const QString& text)
{
    const std::optional<double> v = core::wholeTextNumber(text);
    if (!v)
        return -1;
    const std::int64_t p = core::roundHalfEven(*v);
    return p >= 0 && p < kG50Properties ? static_cast<int>(p) : -1;
}

} // namespace

void Carga_Senyales(core::Services& services, shell::SignalTable& table, int lic)
{
    const QString section = services.protocols.NombreProtocolo(kG50);
    services.project.FicheroConfProyecto = section;
    // One reading of the settings file for every device's key.
    const core::IniValues settings = services.settings.projectValues(section);
    const int count = std::clamp(settings.readInt(section, QStringLiteral("Devices"), 1), 1, kMaxG50);
    std::array<bool, kMaxG50> listed{};
    for (int i = 1; i <= count; ++i)
        listed[static_cast<std::size_t>(i - 1)] = settings.readInt(section, QStringLiteral("D%1-Active").arg(i), 0) != 0;
    core::DataRows rows;
    core::LoadReport damaged;
    if (!core::Datos_Lee(services, kG50, QStringLiteral("1.0"), rows, &damaged))
        return;
    // Cells numbered as the grid's columns: the reader drops column 0.
    const auto cell = [](const QStringList& row, int col) { return core::dataCell(row, col); };
    // Each row is taken by its property number, wherever it stands: the alarm code's row names
    // every alarm-code signal, the others are the groups' properties. A line that is no property
    // row is told, and gives nothing.
    struct Property {
        const QStringList* row;
        int number;
    };
    std::vector<Property> properties;
    const QStringList* alarmRow = nullptr;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        const auto blank = [](const QString& c) { return core::isBlank(c); };
        if (damaged.contains(core::dataLineNumber(r)) || std::all_of(row.cbegin(), row.cend(), blank))
            continue;
        const int p = propertyNumber(cell(row, kColProperty));
        if (p < 0)
            core::reportDamagedRow(damaged, r);
        else if (p == kAlarmCodeProperty)
            alarmRow = &row;
        else
            properties.push_back({&row, p});
    }
    damaged.show(services);
    const int n = std::clamp(lic, 1, kMaxG50);
    int listedCount = 0;
    for (int i = 1; i <= n; ++i)
        listedCount += listed[static_cast<std::size_t>(i - 1)] ? 1 : 0;
    table.reserve(table.NumSenyales() + listedCount * (1 + kGroups * static_cast<int>(properties.size()) + kMNetAddresses));

    for (int i = 1; i <= n; ++i) {
        if (!listed[static_cast<std::size_t>(i - 1)])
            continue;
        const QString device = QStringLiteral("G50:") + QString::number(i);
        bool errorAdded = false;
        for (int g = 1; g <= kGroups; ++g) {
            for (const Property& property : properties) {
                const QStringList& row = *property.row;
                const int p = property.number;
                shell::RegSenyal s;
                s.Formato = cell(row, kColValues);
                s.Nombre = cell(row, kColName);
                s.Referencia = cell(row, kColAccess);
                if (p == 0) {
                    if (errorAdded)
                        continue;
                    errorAdded = true;
                    s.Dispositivo = device;
                    s.AddMB = i;
                } else {
                    s.Dispositivo = device + QStringLiteral(" G") + QStringLiteral("%1").arg(g, 2, 10, QLatin1Char('0'))
                                    + QStringLiteral(" P") + QString::number(p);
                    s.AddMB = (i - 1) * 5000 + g * 100 + p;
                }
                table.addWithKey(std::move(s));
            }
        }
    }
    const QString alarmValues = alarmRow ? cell(*alarmRow, kColValues) : QString();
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
