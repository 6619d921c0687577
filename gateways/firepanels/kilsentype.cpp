#include "gateways/firepanels/kilsentype.h"

namespace orv::gw::firepanels {

shell::GatewayType kilsenType()
{
    shell::GatewayType row;
    row.number = 23;
    return row;
}

} // namespace orv::gw::firepanels
