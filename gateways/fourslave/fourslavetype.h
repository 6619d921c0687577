#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::fourslave {

// The 4Slave type's row of the gateway type table.
shell::GatewayType fourslaveType();

} // namespace orv::gw::fourslave
