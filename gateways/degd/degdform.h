#pragma once

#include "gateways/common/modbusonlyform.h"

namespace orv::gw::degd {

// fConfDEGDMB: the DE gas detection form, the connection tab alone.
orv::gw::ModbusForm* createDegdForm(core::Services& services, QWidget* parent = nullptr);

} // namespace orv::gw::degd
