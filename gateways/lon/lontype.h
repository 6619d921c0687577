#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::lon {

// The LonWorks type's row of the gateway type table.
shell::GatewayType lonType();

} // namespace orv::gw::lon
