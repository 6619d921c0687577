#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::firepanels {

// The SIA type's row of the gateway type table.
shell::GatewayType siaType();

} // namespace orv::gw::firepanels
