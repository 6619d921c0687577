#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::mitsubishi {

// The Mitsubishi G50 type's row of the gateway type table.
shell::GatewayType mitsubishiG50Type();

} // namespace orv::gw::mitsubishi
