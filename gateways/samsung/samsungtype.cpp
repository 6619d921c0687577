#include "gateways/samsung/samsungtype.h"

namespace orv::gw::samsung {

shell::GatewayType samsungType()
{
    shell::GatewayType row;
    row.number = 81;
    return row;
}

} // namespace orv::gw::samsung
