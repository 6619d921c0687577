/*
 * Yields the DEGD connection tab's parameters: the common device-form set with the inactivity
 * time-out edited, built once on first call.
 */
#include "gateways/degd/degdsettings.h"

#include "gateways/common/modbussets.h"

namespace orv::gw::degd {

const ModbusSideParams& degdModbusParams()
{
    static const ModbusSideParams params = [] {
        ModbusSideParams p = deviceFormParams();
        editInactivityTimeout(p);
        return p;
    }();
    return params;
}

} // namespace orv::gw::degd
