#pragma once

#include "gateways/common/modbusonlyform.h"

namespace orv::gw::modbus {

// fConfModBusMB: the Modbus TCP-RTU form, the connection tab alone.
orv::gw::ModbusForm* createModbusForm(core::Services& services, QWidget* parent = nullptr);

} // namespace orv::gw::modbus
