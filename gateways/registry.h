#pragma once

#include "shell/gatewaytype.h"

// Every gateway type the program configures, one row each.
namespace orv::gw {

shell::GatewayTypeTable gatewayTypes();

} // namespace orv::gw
