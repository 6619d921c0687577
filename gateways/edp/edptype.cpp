/*
 * Builds the EDP entry of the gateway type table: type number, signal layout, its one file frame,
 * a form factory and the signal-list builder.
 */
#include "gateways/edp/edptype.h"

#include "gateways/edp/edpfile.h"
#include "gateways/edp/edpform.h"
#include "gateways/edp/edplayout.h"
#include "gateways/edp/edpsettings.h"
#include "gateways/edp/edpsignals.h"

namespace orv::gw::edp {

shell::GatewayType edpType()
{
    shell::GatewayType row;
    row.number = kEdp;
    row.signalLayout = &kEdpLayout;
    row.frames = {&edpFileFrame()};
    // Each call makes a new form on the context's services and parent.
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new EdpForm(c.services, c.parent); };
    // The list follows the saved point table, not the open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::edp
