/*
 * Assembles the gateway-type row for kLge: its number, the shared signal viewer layout, a factory
 * that opens LgeForm on the context's services and parent, and a signal builder.
 */
#include "gateways/lg_panasonic/lgetype.h"

#include "gateways/lg_panasonic/lge.h"
#include "gateways/lg_panasonic/lgeform.h"
#include "gateways/lg_panasonic/lgemap.h"
#include "shell/signalviewer/layouts.h"

namespace orv::gw::lg_panasonic {

shell::GatewayType lgeType()
{
    shell::GatewayType row;
    row.number = kLge;
    row.signalLayout = &shell::kLgeLayout;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new LgeForm(c.services, c.parent); };
    // The list follows the saved settings, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) {
        lgeSignals(c.services, table);
    };
    return row;
}

} // namespace orv::gw::lg_panasonic
