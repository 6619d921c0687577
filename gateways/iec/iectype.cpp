#include "gateways/iec/iectype.h"

namespace orv::gw::iec {

shell::GatewayType iecType()
{
    shell::GatewayType row;
    row.number = 80;
    return row;
}

} // namespace orv::gw::iec
