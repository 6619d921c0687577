/*
 * Builds the Fidelio row of the gateway type table: its type number, signal layout, gateway file
 * frame, a factory for its configuration form and the builder of its signal list.
 */
#include "gateways/fidelio/fideliotype.h"

#include "gateways/fidelio/fideliofile.h"
#include "gateways/fidelio/fidelioform.h"
#include "gateways/fidelio/fideliolayout.h"
#include "gateways/fidelio/fideliosettings.h"
#include "gateways/fidelio/fideliosignals.h"

namespace orv::gw::fidelio {

shell::GatewayType fidelioType()
{
    shell::GatewayType row;
    row.number = kFidelio;
    row.signalLayout = &kFidelioLayout;
    // The type has one gateway file, described by this frame.
    row.frames = {&fidelioFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new FidelioForm(c.services, c.parent); };
    // The list follows the saved point table, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::fidelio
