#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::bacnet {

// The BACnet/IP type's row of the gateway type table.
shell::GatewayType bacnetType();

} // namespace orv::gw::bacnet
