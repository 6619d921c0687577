#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::degd {

// The DEGD gas-detection type's row of the gateway type table.
shell::GatewayType degdType();

} // namespace orv::gw::degd
