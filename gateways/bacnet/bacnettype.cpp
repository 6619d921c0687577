#include "gateways/bacnet/bacnettype.h"

#include "shell/signalviewer/layouts.h"

namespace orv::gw::bacnet {

shell::GatewayType bacnetType()
{
    shell::GatewayType row;
    row.number = 38;
    row.signalLayout = &shell::kBacnetLayout;
    return row;
}

} // namespace orv::gw::bacnet
