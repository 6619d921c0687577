/*
 * Builds the EVSE device tab's Modbus side parameters once and returns that same static instance.
 */
#include "gateways/evse/evsegemodbus.h"

#include "gateways/common/modbussets.h"

namespace orv::gw::evse {

const ModbusSideParams& evsegeModbusParams()
{
    static const ModbusSideParams params = deviceTabParams(DeviceTab::Evse);
    return params;
}

} // namespace orv::gw::evse
