#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::evsege {

// The EVSE GE type's row of the gateway type table.
shell::GatewayType evsegeType();

} // namespace orv::gw::evsege
