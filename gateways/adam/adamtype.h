#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::adam {

// The ADAM type's row of the gateway type table.
shell::GatewayType adamType();

} // namespace orv::gw::adam
