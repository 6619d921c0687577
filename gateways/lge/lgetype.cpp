/*
 * Builds the LG gateway's row in the type table: its number, signal layout, file frame, a factory
 * for its configuration form, and a signal builder that ignores the form and fills the table
 * through Carga_Senyales.
 */
#include "gateways/lge/lgetype.h"

#include "gateways/lge/lge.h"
#include "gateways/lge/lgeform.h"
#include "gateways/lge/lgelayout.h"
#include "gateways/lge/lgemap.h"

namespace orv::gw::lge {

shell::GatewayType lgeType()
{
    shell::GatewayType row;
    row.number = kLge;
    row.signalLayout = &kLgeLayout;
    row.frames = {&lgeFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new LgeForm(c.services, c.parent); };
    // The list follows the saved settings, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::lge
