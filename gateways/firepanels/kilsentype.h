#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::firepanels {

// The Kilsen type's row of the gateway type table.
shell::GatewayType kilsenType();

} // namespace orv::gw::firepanels
