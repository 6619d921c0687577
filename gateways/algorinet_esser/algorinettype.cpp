#include "gateways/algorinet_esser/algorinettype.h"

namespace orv::gw::algorinet_esser {

shell::GatewayType algorinetType()
{
    shell::GatewayType row;
    row.number = 33;
    return row;
}

} // namespace orv::gw::algorinet_esser
