#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::samsung {

// The Samsung type's row of the gateway type table.
shell::GatewayType samsungType();

} // namespace orv::gw::samsung
