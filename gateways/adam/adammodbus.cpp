#include "gateways/adam/adammodbus.h"

#include "gateways/common/modbussets.h"

namespace orv::gw::adam {

const ModbusSideParams& adamModbusParams()
{
    static const ModbusSideParams params = deviceTabParams(DeviceTab::Adam);
    return params;
}

core::FrameBytes adamFile(const ModbusSide& side, const QDateTime& when)
{
    // Everything the file holds is the shared frame; SoloTCP is its only mode byte.
    return modbusFrame(side, adamModbusParams(), kAdam, QStringLiteral("ADAM"), when);
}

} // namespace orv::gw::adam
