#include "gateways/firepanels/kilsentype.h"

#include "gateways/firepanels/kilsen.h"
#include "gateways/firepanels/kilsenform.h"
#include "gateways/firepanels/kilsenmap.h"

namespace orv::gw::firepanels {

shell::GatewayType kilsenType()
{
    shell::GatewayType row;
    row.number = kKilsen;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new KilsenForm(c.services, c.parent); };
    // The list follows the saved firmware version, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) {
        kilsenSignals(c.services, table);
    };
    return row;
}

} // namespace orv::gw::firepanels
