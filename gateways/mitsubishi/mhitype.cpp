/*
 * Builds this namespace's MHI row of the gateway type table, with the shared Panasonic/MHI signal
 * layout, a form factory and a signal builder; it assigns no file frame.
 */
#include "gateways/mitsubishi/mhitype.h"

#include "gateways/mitsubishi/mhiform.h"
#include "gateways/mitsubishi/mhimap.h"
#include "shell/signalviewer/layouts.h"

namespace orv::gw::mitsubishi {

shell::GatewayType mhiType()
{
    shell::GatewayType row;
    row.number = kMhi;
    row.signalLayout = &shell::kPanasonicMhiLayout;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new MhiForm(c.services, c.parent); };
    // The list follows the saved unit selection.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { mhiSignals(c.services, table); };
    return row;
}

} // namespace orv::gw::mitsubishi
