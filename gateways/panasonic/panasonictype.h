#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::panasonic {

// The Panasonic type's row of the gateway type table.
shell::GatewayType panasonicType();

} // namespace orv::gw::panasonic
