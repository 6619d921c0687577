#pragma once

#include "gateways/modbus/modbusform.h"

namespace orv::gw::adam {

// fConfADAMMB: the ADAM form, the connection tab alone.
modbus::ModbusForm* createAdamForm(core::Services& services, QWidget* parent = nullptr);

} // namespace orv::gw::adam
