/*
 * Builds the SIA row of the gateway type table: its type number, a factory for its configuration
 * form and the builder of its fixed signal list.
 */
#include "gateways/firepanels/siatype.h"

#include "gateways/firepanels/sia.h"
#include "gateways/firepanels/siaform.h"
#include "gateways/firepanels/siamap.h"

namespace orv::gw::firepanels {

shell::GatewayType siaType()
{
    shell::GatewayType row;
    row.number = kSia;
    // Each call makes a new form on the context's services and parent.
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new SiaForm(c.services, c.parent); };
    // The list is the same for every SIA configuration.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) {
        siaSignals(c.services, table);
    };
    return row;
}

} // namespace orv::gw::firepanels
