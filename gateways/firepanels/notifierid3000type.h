#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::firepanels {

// The Notifier ID3000 type's row of the gateway type table.
shell::GatewayType notifierId3000Type();

} // namespace orv::gw::firepanels
