#include "gateways/firepanels/notifierid3000type.h"

namespace orv::gw::firepanels {

shell::GatewayType notifierId3000Type()
{
    shell::GatewayType row;
    row.number = 35;
    return row;
}

} // namespace orv::gw::firepanels
