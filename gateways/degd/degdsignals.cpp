/*
 * Fills the DEGD signal table. After the shared gas-map start, each zone's six states are added
 * twice, first grouped by zone and then grouped by state, followed by the detectors and groups.
 */
#include "gateways/degd/degdsignals.h"

#include "gateways/common/gasdetectionmap.h"
#include "gateways/degd/degdsettings.h"

#include <array>

namespace orv::gw::degd {

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    beginGasMap(services, table, kDegd, 257);

    // The six zone states come twice: zone by zone at 10 z + k, then state by state from 50.
    static const std::array<const char*, 6> states{" - Status",   " - ProgIng",  " - ProgUsr",
                                                   " - FaultPwr", " - FaultBat", " - FaultGrp"};
    const int count = static_cast<int>(states.size());
    // For example, zone 2 FaultPwr (k = 3) lands at 23.
    for (int z = 1; z <= kGasZones; ++z) {
        for (int k = 0; k < count; ++k)
            addGasSignal(table, gasZone(z) + QLatin1String(states[static_cast<std::size_t>(k)]), 10 * z + k);
    }
    // Zone 1 Status lands at 50 and zone 2 Status at 51; each following state starts kGasZones
    // entries later.
    for (int k = 0; k < count; ++k) {
        for (int z = 1; z <= kGasZones; ++z)
            addGasSignal(table, gasZone(z) + QLatin1String(states[static_cast<std::size_t>(k)]), 50 + kGasZones * k + (z - 1));
    }
    addGasDetectorsAndGroups(table);
}

} // namespace orv::gw::degd
