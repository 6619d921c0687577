#include "gateways/modbus/fourslavetype.h"

#include "gateways/modbus/modbusform.h"
#include "gateways/modbus/fourslave.h"

namespace orv::gw::modbus {

shell::GatewayType fourSlaveType()
{
    shell::GatewayType row;
    row.number = kFourSlave;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return ModbusForm::fourSlave(c.services, c.parent); };
    // A Modbus-only gateway has no signals: the builder stays empty.
    return row;
}

} // namespace orv::gw::modbus
