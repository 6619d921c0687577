#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::modbus {

// The Modbus TCP-RTU type's row of the gateway type table.
shell::GatewayType modbusType();

} // namespace orv::gw::modbus
