/*
 * Builds the EVSE device tab's Modbus side parameters once and returns that same static instance.
 */
#include "gateways/evsege/evsegemodbus.h"

#include "gateways/common/modbussets.h"

namespace orv::gw::evsege {

const ModbusSideParams& evsegeModbusParams()
{
    static const ModbusSideParams params = deviceTabParams(DeviceTab::Evse);
    return params;
}

} // namespace orv::gw::evsege
