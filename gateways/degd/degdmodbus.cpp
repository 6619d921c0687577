#include "gateways/degd/degdmodbus.h"

#include "core/frame.h"
#include "gateways/common/modbussets.h"

namespace orv::gw::degd {

const ModbusSideParams& degdModbusParams()
{
    static const ModbusSideParams params = deviceTabParams(DeviceTab::Degd);
    return params;
}

core::FrameBytes degdFile(const ModbusSide& side, const QDateTime& when)
{
    // Everything the file holds is the shared frame: SoloTCP in the block, ModoModbus after it.
    core::FrameValues values;
    values.modbus = blockValues(side, degdModbusParams());
    core::FrameBytes out;
    core::writeFrame(out, *core::frameVariant(kDegd), QStringLiteral("DEGD"), when, values);
    return out;
}

} // namespace orv::gw::degd
