#include "gateways/evse/evsegetype.h"

namespace orv::gw::evse {

shell::GatewayType evsegeType()
{
    shell::GatewayType row;
    row.number = 90;
    return row;
}

} // namespace orv::gw::evse
