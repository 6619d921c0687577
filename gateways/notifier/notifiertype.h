#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::notifier {

// The Notifier ID3000 type's row of the gateway type table.
shell::GatewayType notifierType();

} // namespace orv::gw::notifier
