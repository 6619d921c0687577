#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::fidelio {

// The Fidelio type's row of the gateway type table.
shell::GatewayType fidelioType();

} // namespace orv::gw::fidelio
