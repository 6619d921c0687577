#include "gateways/knx/knxtype.h"

namespace orv::gw::knx {

shell::GatewayType knxType()
{
    shell::GatewayType row;
    row.number = 47;
    return row;
}

} // namespace orv::gw::knx
