#include "gateways/degd/degdfile.h"

namespace orv::gw::degd {

core::FrameBytes degdFile(const ModbusSide& side, const QDateTime& when)
{
    // Everything the file holds is the shared frame: SoloTCP in the block, ModoModbus after it.
    return modbusFrame(side, degdModbusParams(), kDegd, QStringLiteral("DEGD"), when);
}

} // namespace orv::gw::degd
