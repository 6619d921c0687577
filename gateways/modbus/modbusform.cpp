/*
 * Describes the Modbus TCP-RTU form to the shared Modbus-only form: its type number, parameters,
 * caption, minimum size, and how its side is loaded, saved and turned into the gateway file.
 */
#include "gateways/modbus/modbusform.h"

#include "gateways/modbus/modbus.h"

namespace orv::gw::modbus {

orv::gw::ModbusForm* createModbusForm(core::Services& services, QWidget* parent)
{
    static const orv::gw::ModbusForm::Kind kind{
        kModbusTcpRtu,
        &modbusTcpRtuParams,
        " ModBus TCP -> RTU",
        QSize(5400, 4510),
        [](const core::Settings& s) { return ModbusTcpRtuSettings::load(s).side; },
        [](const core::Settings& s, const ModbusSide& side) { return ModbusTcpRtuSettings{side}.save(s); },
        [](const ModbusSide& side, const QDateTime& when) { return modbusTcpRtuFile({side}, when); },
    };
    return new orv::gw::ModbusForm(services, kind, parent);
}

} // namespace orv::gw::modbus
