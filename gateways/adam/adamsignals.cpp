#include "gateways/adam/adamsignals.h"

#include "gateways/adam/adamsettings.h"
#include "gateways/common/gasdetectionmap.h"

namespace orv::gw::adam {

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    beginGasMap(services, table, kAdam, 213);
    // Each zone's state sits right after the communication-error register: zone z at z + 1.
    for (int z = 1; z <= kGasZones; ++z)
        addGasSignal(table, gasZone(z) + QStringLiteral(" - Status"), z + 1);
    addGasDetectorsAndGroups(table);
}

} // namespace orv::gw::adam
