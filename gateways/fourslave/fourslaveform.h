#pragma once

#include "gateways/common/modbusonlyform.h"

namespace orv::gw::fourslave {

// fConf4SlaveMB: the 4Slave form, the connection tab alone.
orv::gw::ModbusForm* createFourslaveForm(core::Services& services, QWidget* parent = nullptr);

} // namespace orv::gw::fourslave
