#include "gateways/modbus/modbustype.h"

#include "gateways/modbus/modbusform.h"
#include "gateways/modbus/modbus.h"

namespace orv::gw::modbus {

shell::GatewayType modbusType()
{
    shell::GatewayType row;
    row.number = kModbusTcpRtu;
    // Its other side is Modbus RTU: the bus viewer of that side logs under that name.
    row.busLogName = QStringLiteral("ModbusRTU.log");
    row.frames = {&modbusTcpRtuFileFrame()};
    row.createForm = [](const shell::GatewayContext& c) -> QDialog* { return createModbusForm(c.services, c.parent); };
    // A Modbus-only gateway has no signals: the builder stays empty.
    return row;
}

} // namespace orv::gw::modbus
