/*
 * Fills the gateway type table's row for kEvsege. The row holds the signal layout, a factory that
 * creates the configuration form under the context's parent, and a signal builder that ignores its
 * trailing int.
 */
#include "gateways/evse/evsegetype.h"

#include "gateways/evse/evsegeform.h"
#include "gateways/evse/evsegemap.h"
#include "gateways/evse/evsegesettings.h"
#include "shell/signalviewer/layouts.h"

namespace orv::gw::evse {

shell::GatewayType evsegeType()
{
    shell::GatewayType row;
    row.number = kEvsege;
    row.signalLayout = &shell::kEvsegeLayout;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new EvsegeForm(c.services, c.parent); };
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) {
        evsegeSignals(c.services, table);
    };
    return row;
}

} // namespace orv::gw::evse
