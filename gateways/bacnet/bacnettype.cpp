#include "gateways/bacnet/bacnettype.h"

namespace orv::gw::bacnet {

shell::GatewayType bacnetType()
{
    shell::GatewayType row;
    row.number = 38;
    return row;
}

} // namespace orv::gw::bacnet
