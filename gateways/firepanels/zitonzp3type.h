#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::firepanels {

// The Ziton ZP3 type's row of the gateway type table.
shell::GatewayType zitonZp3Type();

} // namespace orv::gw::firepanels
