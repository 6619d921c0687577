#include "gateways/mitsubishi/mhitype.h"

namespace orv::gw::mitsubishi {

shell::GatewayType mhiType()
{
    shell::GatewayType row;
    row.number = 89;
    return row;
}

} // namespace orv::gw::mitsubishi
