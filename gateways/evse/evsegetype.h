#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::evse {

// The EVSE GE type's row of the gateway type table.
shell::GatewayType evsegeType();

} // namespace orv::gw::evse
