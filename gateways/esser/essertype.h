#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::esser {

// The Esser type's row of the gateway type table.
shell::GatewayType esserType();

} // namespace orv::gw::esser
