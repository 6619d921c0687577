#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::knx {

// The KNX type's row of the gateway type table.
shell::GatewayType knxType();

} // namespace orv::gw::knx
