#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::kilsen {

// The Kilsen type's row of the gateway type table.
shell::GatewayType kilsenType();

} // namespace orv::gw::kilsen
