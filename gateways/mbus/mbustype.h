#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::mbus {

// The M-Bus type's row of the gateway type table.
shell::GatewayType mbusType();

} // namespace orv::gw::mbus
