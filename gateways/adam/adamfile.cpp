#include "gateways/adam/adamfile.h"

namespace orv::gw::adam {

core::FrameBytes adamFile(const ModbusSide& side, const QDateTime& when)
{
    // Everything the file holds is the shared frame; SoloTCP is its only mode byte.
    return modbusFrame(side, adamModbusParams(), kAdam, QStringLiteral("ADAM"), when);
}

} // namespace orv::gw::adam
