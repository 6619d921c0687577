/*
 * Builds the fire panels' shared Modbus group once, on first call, with the baud note "8-N-1".
 */
#include "gateways/esser/esserparams.h"

#include "gateways/common/modbussets.h"

namespace orv::gw::esser {

const ModbusSideParams& esserParams()
{
    static const ModbusSideParams params = [] {
        ModbusSideParams p = firePanelParams();
        p.baudNote = QStringLiteral("8-N-1");
        return p;
    }();
    return params;
}

} // namespace orv::gw::esser
