#include "gateways/adam/adammodbus.h"

#include "core/frame.h"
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
    core::FrameValues values;
    values.modbus = blockValues(side, adamModbusParams());
    core::FrameBytes out;
    core::writeFrame(out, *core::frameVariant(kAdam), QStringLiteral("ADAM"), when, values);
    return out;
}

} // namespace orv::gw::adam
