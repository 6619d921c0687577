#include "gateways/atersa/atersatype.h"

namespace orv::gw::atersa {

shell::GatewayType atersaType()
{
    shell::GatewayType row;
    row.number = 88;
    return row;
}

} // namespace orv::gw::atersa
