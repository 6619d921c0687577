#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::mhi {

// The Mitsubishi Heavy Industries type's row of the gateway type table.
shell::GatewayType mhiType();

} // namespace orv::gw::mhi
