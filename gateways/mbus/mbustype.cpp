#include "gateways/mbus/mbustype.h"

namespace orv::gw::mbus {

shell::GatewayType mbusType()
{
    shell::GatewayType row;
    row.number = 22;
    return row;
}

} // namespace orv::gw::mbus
