#include "gateways/firepanels/zitonzp3type.h"

#include "gateways/firepanels/zitonzp3.h"
#include "gateways/firepanels/zitonzp3form.h"
#include "gateways/firepanels/zitonzp3map.h"

namespace orv::gw::firepanels {

shell::GatewayType zitonZp3Type()
{
    shell::GatewayType row;
    row.number = kZitonZp3;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new ZitonZp3Form(c.services, c.parent); };
    // The list follows the saved settings and groups table, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) {
        zitonZp3Signals(c.services, table);
    };
    return row;
}

} // namespace orv::gw::firepanels
