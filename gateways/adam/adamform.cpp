/*
 * Builds the ADAM configuration dialog as a generic Modbus form. It hands that form a kind tying
 * together the ADAM parameters, the loading and saving of the Modbus settings, and the gateway
 * file content.
 */
#include "gateways/adam/adamform.h"

#include "gateways/adam/adamfile.h"

namespace orv::gw::adam {

orv::gw::ModbusForm* createAdamForm(core::Services& services, QWidget* parent)
{
    // Built on the first call and shared by every form created afterwards.
    static const orv::gw::ModbusForm::Kind kind{
        kAdam,
        &adamModbusParams,
        " ADAM",
        kAdamFrame.minimumTwips,
        [](const core::Settings& s) { return loadModbusSide(s, adamModbusParams()); },
        [](const core::Settings& s, const ModbusSide& side) { return saveModbusSide(s, adamModbusParams(), side); },
        &adamFile,
    };
    return new orv::gw::ModbusForm(services, kind, parent);
}

} // namespace orv::gw::adam
