#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::modbus {

// The 4Slave type's row of the gateway type table.
shell::GatewayType fourSlaveType();

} // namespace orv::gw::modbus
