#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::atersa {

// The Atersa type's row of the gateway type table.
shell::GatewayType atersaType();

} // namespace orv::gw::atersa
