#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::lge {

// The LG type's row of the gateway type table.
shell::GatewayType lgeType();

} // namespace orv::gw::lge
