#include "gateways/degd/degdfile.h"

#include "core/frame.h"

namespace orv::gw::degd {

const core::FrameVariant& degdFileFrame()
{
    using I = core::FrameItem;
    static const core::FrameVariant frame =
        core::frameRow(kDegd, core::standardHeader(), {I::nuls(32)}, core::classicBlock(), {I::mode(), I::blanks(6)}, 169, false);
    return frame;
}

core::FrameBytes degdFile(const ModbusSide& side, const QDateTime& when)
{
    // Everything the file holds is the shared frame: SoloTCP in the block, ModoModbus after it.
    return modbusFrame(side, degdModbusParams(), degdFileFrame(), QStringLiteral("DEGD"), when);
}

} // namespace orv::gw::degd
