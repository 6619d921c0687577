#include "gateways/algorinet_esser/essertype.h"

namespace orv::gw::algorinet_esser {

shell::GatewayType esserType()
{
    shell::GatewayType row;
    row.number = 30;
    return row;
}

} // namespace orv::gw::algorinet_esser
