#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::dali {

// The DALI type's row of the gateway type table.
shell::GatewayType daliType();

} // namespace orv::gw::dali
