#pragma once

#include "shell/gatewaytype.h"

namespace orv::gw::iec {

// The IEC 870-5-102 type's row of the gateway type table.
shell::GatewayType iecType();

} // namespace orv::gw::iec
