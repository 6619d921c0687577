#include "gateways/adam/adamtype.h"

namespace orv::gw::adam {

shell::GatewayType adamType()
{
    shell::GatewayType row;
    row.number = 79;
    row.offeredForNew = false; // ADAM projects are not created from the new-project dialog
    return row;
}

} // namespace orv::gw::adam
