/*
 * Builds the G50 row of the gateway type table, setting only its number and signal layout.
 */
#include "gateways/mitsubishi/mitsubishig50type.h"

#include "shell/signalviewer/layouts.h"

namespace orv::gw::mitsubishi {

shell::GatewayType mitsubishiG50Type()
{
    shell::GatewayType row;
    row.number = 39;
    row.signalLayout = &shell::kMitsubishiG50Layout;
    return row;
}

} // namespace orv::gw::mitsubishi
