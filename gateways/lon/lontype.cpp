#include "gateways/lon/lontype.h"

namespace orv::gw::lon {

shell::GatewayType lonType()
{
    shell::GatewayType row;
    row.number = 60;
    return row;
}

} // namespace orv::gw::lon
