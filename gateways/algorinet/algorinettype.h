#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::algorinet {

// The Algorinet type's row of the gateway type table.
shell::GatewayType algorinetType();

} // namespace orv::gw::algorinet
