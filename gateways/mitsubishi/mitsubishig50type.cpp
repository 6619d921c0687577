#include "gateways/mitsubishi/mitsubishig50type.h"

namespace orv::gw::mitsubishi {

shell::GatewayType mitsubishiG50Type()
{
    shell::GatewayType row;
    row.number = 39;
    return row;
}

} // namespace orv::gw::mitsubishi
