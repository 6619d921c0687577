/*
 * Returns the Atersa Modbus tab parameters, built once from the shared device-tab table.
 */
#include "gateways/atersa/atersamodbus.h"

#include "gateways/common/modbussets.h"

namespace orv::gw::atersa {

const ModbusSideParams& atersaModbusParams()
{
    static const ModbusSideParams params = deviceTabParams(DeviceTab::Atersa);
    return params;
}

} // namespace orv::gw::atersa
