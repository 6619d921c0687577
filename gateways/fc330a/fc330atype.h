#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::fc330a {

// The FC330A type's row of the gateway type table.
shell::GatewayType fc330aType();

} // namespace orv::gw::fc330a
