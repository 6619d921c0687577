/*
 * Makes the DE gas detection form as a generic Modbus form, driven by a Kind that binds the DEGD
 * type's parameters, caption, minimum size, side loader and saver, and file builder.
 */
#include "gateways/degd/degdform.h"

#include "gateways/degd/degdfile.h"

namespace orv::gw::degd {

orv::gw::ModbusForm* createDegdForm(core::Services& services, QWidget* parent)
{
    // Built once and shared by every form this function makes.
    static const orv::gw::ModbusForm::Kind kind{
        kDegd,
        &degdModbusParams,
        " DE Gas Detection",
        kDegdFrame.minimumTwips,
        [](const core::Settings& s) { return loadModbusSide(s, degdModbusParams()); },
        [](const core::Settings& s, const ModbusSide& side) { return saveModbusSide(s, degdModbusParams(), side); },
        &degdFile,
    };
    return new orv::gw::ModbusForm(services, kind, parent);
}

} // namespace orv::gw::degd
