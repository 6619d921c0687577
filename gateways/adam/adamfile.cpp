#include "gateways/adam/adamfile.h"

#include "core/frame.h"

namespace orv::gw::adam {

const core::FrameVariant& adamFileFrame()
{
    using I = core::FrameItem;
    static const core::FrameVariant frame =
        core::frameRow(kAdam, core::standardHeader(), {I::nuls(64)}, core::classicBlock(), {I::blanks(7)}, 201, false);
    return frame;
}

core::FrameBytes adamFile(const ModbusSide& side, const QDateTime& when)
{
    // Everything the file holds is the shared frame; SoloTCP is its only mode byte.
    return modbusFrame(side, adamModbusParams(), adamFileFrame(), QStringLiteral("ADAM"), when);
}

} // namespace orv::gw::adam
