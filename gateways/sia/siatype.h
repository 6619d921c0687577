#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::sia {

// The SIA type's row of the gateway type table.
shell::GatewayType siaType();

} // namespace orv::gw::sia
