#include "gateways/fc330a/fc330atype.h"

namespace orv::gw::fc330a {

shell::GatewayType fc330aType()
{
    shell::GatewayType row;
    row.number = 59;
    return row;
}

} // namespace orv::gw::fc330a
