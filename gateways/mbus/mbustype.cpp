#include "gateways/mbus/mbustype.h"

#include "gateways/mbus/mbusform.h"
#include "shell/signalviewer/layouts.h"

namespace orv::gw::mbus {

shell::GatewayType mbusType()
{
    shell::GatewayType row;
    row.number = kMBus;
    row.signalLayout = &shell::kMbusLayout;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return new MBusForm(c.services, c.parent); };
    return row;
}

} // namespace orv::gw::mbus
