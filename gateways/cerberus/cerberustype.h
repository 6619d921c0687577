#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::cerberus {

// The Cerberus MK7022 type's row of the gateway type table.
shell::GatewayType cerberusType();

} // namespace orv::gw::cerberus
