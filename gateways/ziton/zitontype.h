#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::ziton {

// The Ziton ZP3 type's row of the gateway type table.
shell::GatewayType zitonType();

} // namespace orv::gw::ziton
