#include "gateways/lg_panasonic/lgetype.h"

namespace orv::gw::lg_panasonic {

shell::GatewayType lgeType()
{
    shell::GatewayType row;
    row.number = 94;
    return row;
}

} // namespace orv::gw::lg_panasonic
