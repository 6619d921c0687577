#include "gateways/firepanels/siatype.h"

namespace orv::gw::firepanels {

shell::GatewayType siaType()
{
    shell::GatewayType row;
    row.number = 53;
    return row;
}

} // namespace orv::gw::firepanels
