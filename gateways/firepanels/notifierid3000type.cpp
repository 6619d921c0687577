/*
 * Builds the Notifier ID3000 row of the gateway type table: its number, a factory for its form and
 * the builder of its signal list from the saved configuration.
 */
#include "gateways/firepanels/notifierid3000type.h"

#include "gateways/firepanels/notifierid3000.h"
#include "gateways/firepanels/notifierid3000form.h"
#include "gateways/firepanels/notifierid3000map.h"

namespace orv::gw::firepanels {

shell::GatewayType notifierId3000Type()
{
    shell::GatewayType row;
    row.number = kNotifierId3000;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* {
        return new NotifierId3000Form(c.services, c.parent);
    };
    // The trailing int argument is not used; the list comes from the services alone.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) {
        notifierId3000Signals(c.services, table);
    };
    return row;
}

} // namespace orv::gw::firepanels
