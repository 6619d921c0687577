#include "gateways/mbus/mbustype.h"

#include "gateways/mbus/mbusfile.h"
#include "gateways/mbus/mbusform.h"
#include "gateways/mbus/mbuslayout.h"
#include "gateways/mbus/mbussignals.h"

namespace orv::gw::mbus {

shell::GatewayType mbusType()
{
    shell::GatewayType row;
    row.number = kMBus;
    row.signalLayout = &kMbusLayout;
    row.frames = {&mbusFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new MBusForm(c.services, c.parent); };
    // The list comes from the saved settings and data file, never from an open form.
    row.buildSignals = [](const shell::GatewayContext& c, shell::SignalTable& table, int) { Carga_Senyales(c.services, table); };
    return row;
}

} // namespace orv::gw::mbus
