#include "gateways/degd/degdmodbus.h"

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
    return modbusFrame(side, degdModbusParams(), kDegd, QStringLiteral("DEGD"), when);
}

} // namespace orv::gw::degd
