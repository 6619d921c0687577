/*
 * Builds the 4Slave configuration form as a plain Modbus form: a Kind, built once, gives the type
 * number, parameters, caption, size and the load, save and file functions, each wrapping the
 * ModbusSide in FourSlaveSettings.
 */
#include "gateways/fourslave/fourslaveform.h"

#include "gateways/fourslave/fourslave.h"

namespace orv::gw::fourslave {

orv::gw::ModbusForm* createFourslaveForm(core::Services& services, QWidget* parent)
{
    static const orv::gw::ModbusForm::Kind kind{
        kFourSlave,
        &fourSlaveParams,
        " 4 Slave",
        QSize(7290, 7500),
        [](const core::Settings& s) { return FourSlaveSettings::load(s).side; },
        [](const core::Settings& s, const ModbusSide& side) { return FourSlaveSettings{side}.save(s); },
        [](const ModbusSide& side, const QDateTime& when) { return fourSlaveFile({side}, when); },
    };
    return new orv::gw::ModbusForm(services, kind, parent);
}

} // namespace orv::gw::fourslave
