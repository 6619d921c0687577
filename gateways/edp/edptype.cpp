#include "gateways/edp/edptype.h"

namespace orv::gw::edp {

shell::GatewayType edpType()
{
    shell::GatewayType row;
    row.number = 91;
    return row;
}

} // namespace orv::gw::edp
