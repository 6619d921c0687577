/*
 * Builds the fixed register maps of the gas detection gateways into a SignalTable. beginGasMap
 * must run first: it picks the type's settings file, empties the table and adds the
 * communication-error entry at register 1. addGasDetectorsAndGroups then appends the zones'
 * detector and group entries.
 */
#include "gateways/common/gasdetectionmap.h"

#include "core/services.h"
#include "shell/model/signaltable.h"

#include <array>

namespace orv::gw {

QString gasZone(int z)
{
    return QStringLiteral("Zone ") + QString::number(z);
}

void beginGasMap(core::Services& services, shell::SignalTable& table, int protocol, int entries)
{
    services.project.FicheroConfProyecto = services.protocols.NombreProtocolo(protocol);
    table.clear();
    table.reserve(entries);
    // This entry always comes first in the table, ahead of the detectors.
    addGasSignal(table, services.Traduce(QStringLiteral("ErrorComunicacion")), 1);
}

void addGasSignal(shell::SignalTable& table, const QString& name, int address)
{
    shell::RegSenyal s;
    s.Nombre = name;
    s.AddMB = address;
    table.addWithKey(std::move(s));
}

void addGasDetectorsAndGroups(shell::SignalTable& table)
{
    // Block b takes registers from base 100·(b+1), so values sit at 101–164, states at 201–264 and
    // gas types at 301–364.
    static const std::array<const char*, 3> blocks{" - Value", " - Status", " - Gas Type"};
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const int base = 100 * static_cast<int>(b + 1);
        for (int z = 1; z <= kGasZones; ++z) {
            // For example, the status of zone 2, detector 3 is 200 + 16·1 + 3 = 219.
            for (int d = 1; d <= kGasDetectors; ++d)
                addGasSignal(table, gasZone(z) + QStringLiteral(" - Detect ") + QString::number(d) + QLatin1String(blocks[b]),
                             base + kGasDetectors * (z - 1) + d);
        }
    }
    for (int z = 1; z <= kGasZones; ++z) {
        // For example, zone 3, group 4 is 400 + 4·2 + 4 = 412. In all, 208 entries follow the
        // communication-error one.
        for (int g = 1; g <= kGasGroups; ++g)
            addGasSignal(table, gasZone(z) + QStringLiteral(" - Group ") + QString::number(g) + QStringLiteral(" - Status"),
                         400 + kGasGroups * (z - 1) + g);
    }
}

} // namespace orv::gw
