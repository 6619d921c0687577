#include "gateways/degd/degdtype.h"

namespace orv::gw::degd {

shell::GatewayType degdType()
{
    shell::GatewayType row;
    row.number = 76;
    return row;
}

} // namespace orv::gw::degd
