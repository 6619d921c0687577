#pragma once

#include "gateways/common/modbusonlyform.h"

namespace orv::gw::adam {

// fConfADAMMB: the ADAM form, the connection tab alone.
orv::gw::ModbusForm* createAdamForm(core::Services& services, QWidget* parent = nullptr);

} // namespace orv::gw::adam
