#include "gateways/modbus/modbustcprtutype.h"

#include "gateways/modbus/modbusform.h"
#include "gateways/modbus/modbustcprtu.h"

namespace orv::gw::modbus {

shell::GatewayType modbusTcpRtuType()
{
    shell::GatewayType row;
    row.number = kModbusTcpRtu;
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return ModbusForm::tcpRtu(c.services, c.parent); };
    // A Modbus-only gateway has no signals: the builder stays empty.
    return row;
}

} // namespace orv::gw::modbus
