#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::algorexprn {

// The Algorex printer-port type's row of the gateway type table.
shell::GatewayType algorexprnType();

} // namespace orv::gw::algorexprn
