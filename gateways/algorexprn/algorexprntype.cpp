#include "gateways/algorexprn/algorexprntype.h"

#include "shell/signalviewer/layouts.h"

namespace orv::gw::algorexprn {

shell::GatewayType algorexPrnType()
{
    shell::GatewayType row;
    row.number = 63;
    row.signalLayout = &shell::kAlgorexPrnLayout;
    return row;
}

} // namespace orv::gw::algorexprn
