#include "gateways/cerberus/cerberustype.h"

namespace orv::gw::cerberus {

shell::GatewayType cerberusType()
{
    shell::GatewayType row;
    row.number = 16;
    row.altDataVersion = QStringLiteral("RUZ.2.0"); // the MK7022 W layout has a data file of its own
    return row;
}

} // namespace orv::gw::cerberus
