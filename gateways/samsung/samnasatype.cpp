#include "gateways/samsung/samnasatype.h"

namespace orv::gw::samsung {

shell::GatewayType samNasaType()
{
    shell::GatewayType row;
    row.number = 93;
    return row;
}

} // namespace orv::gw::samsung
