/*
 * Builds the Fidelio device tab's Modbus side parameters on the first call and returns them after
 * that.
 */
#include "gateways/fidelio/fideliomodbus.h"

#include "gateways/common/modbussets.h"

namespace orv::gw::fidelio {

const ModbusSideParams& fidelioModbusParams()
{
    static const ModbusSideParams params = deviceTabParams(DeviceTab::Fidelio);
    return params;
}

} // namespace orv::gw::fidelio
