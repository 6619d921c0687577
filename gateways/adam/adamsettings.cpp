/*
 * Derives the ADAM connection tab's Modbus parameters from the shared device-form defaults,
 * computed once on first use.
 */
#include "gateways/adam/adamsettings.h"

#include "gateways/common/modbussets.h"

namespace orv::gw::adam {

const ModbusSideParams& adamModbusParams()
{
    static const ModbusSideParams params = [] {
        ModbusSideParams p = deviceFormParams();
        editInactivityTimeout(p);
        p.mode = ModbusMode::TwoOptions;
        p.parityItems = {QStringLiteral("none"), QStringLiteral("even"), QStringLiteral("odd")};
        // Cleared suffixes leave the parity label and its help with nothing appended.
        p.parityLabelSuffix.clear();
        p.parityHelpSuffix.clear();
        return p;
    }();
    return params;
}

} // namespace orv::gw::adam
