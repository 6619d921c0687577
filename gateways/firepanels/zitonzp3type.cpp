#include "gateways/firepanels/zitonzp3type.h"

namespace orv::gw::firepanels {

shell::GatewayType zitonZp3Type()
{
    shell::GatewayType row;
    row.number = 54;
    return row;
}

} // namespace orv::gw::firepanels
