#pragma once

#include "gateways/common/modbusside.h"

namespace orv::gw::fidelio {

// The Fidelio connection tab's Modbus side: three mode options, the keep-alive time-out, the
// addresses in a box of their own with the default IP 192.168.0.2, and the inactivity time-out
// read and kept for the gateway file (no field edits it and saving does not write it).
const ModbusSideParams& fidelioModbusParams();

} // namespace orv::gw::fidelio
