#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::edp {

// The EDP type's row of the gateway type table.
shell::GatewayType edpType();

} // namespace orv::gw::edp
