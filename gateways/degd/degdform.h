#pragma once

#include "gateways/modbus/modbusform.h"

namespace orv::gw::degd {

// fConfDEGDMB: the DE gas detection form, the connection tab alone.
modbus::ModbusForm* createDegdForm(core::Services& services, QWidget* parent = nullptr);

} // namespace orv::gw::degd
