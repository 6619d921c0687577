/*
 * Fills only the number 93 and the shell's Samsung NASA viewer layout; the row's other members
 * keep their defaults.
 */
#include "gateways/samsung/samnasatype.h"

#include "shell/signalviewer/layouts.h"

namespace orv::gw::samsung {

shell::GatewayType samNasaType()
{
    shell::GatewayType row;
    row.number = 93;
    row.signalLayout = &shell::kSamNasaLayout;
    return row;
}

} // namespace orv::gw::samsung
