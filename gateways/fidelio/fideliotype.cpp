#include "gateways/fidelio/fideliotype.h"

namespace orv::gw::fidelio {

shell::GatewayType fidelioType()
{
    shell::GatewayType row;
    row.number = 13;
    return row;
}

} // namespace orv::gw::fidelio
