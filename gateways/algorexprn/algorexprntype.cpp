#include "gateways/algorexprn/algorexprntype.h"

namespace orv::gw::algorexprn {

shell::GatewayType algorexPrnType()
{
    shell::GatewayType row;
    row.number = 63;
    return row;
}

} // namespace orv::gw::algorexprn
