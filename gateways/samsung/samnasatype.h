#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::samsung {

// The Samsung NASA type's row of the gateway type table.
shell::GatewayType samNasaType();

} // namespace orv::gw::samsung
