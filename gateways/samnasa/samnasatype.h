#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::samnasa {

// The Samsung NASA type's row of the gateway type table.
shell::GatewayType samnasaType();

} // namespace orv::gw::samnasa
