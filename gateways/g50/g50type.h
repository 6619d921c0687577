#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::g50 {

// The Mitsubishi G50 type's row of the gateway type table.
shell::GatewayType g50Type();

} // namespace orv::gw::g50
