/*
 * Builds the bytes of the MHI gateway file from the settings. The shared Modbus frame comes first,
 * then the air-conditioning line and the three timings, then five zero bytes and the ticked units'
 * addresses. The frame is built once and reused on every call.
 */
#include "gateways/mhi/mhifile.h"

#include "core/frame.h"
#include "core/text.h"

namespace orv::gw::mhi {

const core::FrameVariant& mhiFileFrame()
{
    using I = core::FrameItem;
    static const core::FrameVariant frame =
        core::frameRow(kMhi, core::standardHeader(), {I::nuls(64)}, core::newerBlock(1), {I::nuls(7)}, 201);
    return frame;
}

core::FrameBytes mhiFile(const MhiSettings& m, const QDateTime& when)
{
    core::FrameBytes out = modbusFrame(m.side, mhiModbusParams(), mhiFileFrame(), QStringLiteral("MHI"), when);
    // No control shows the line's lists: a value outside them can only come from MHI.ini.
    writeBusLine(out, mhiModbusParams(), m.rs485, m.baudios, m.bits, m.parityIndex, QStringLiteral("MHI"));
    writeTime(out, QStringLiteral("TimeoutPolling"), m.timeoutPolling, core::TimeField::Int16);
    writeTime(out, QStringLiteral("TimeoutInterframe"), m.timeoutInterframe, core::TimeField::Int16);
    // Typed in seconds, carried in milliseconds.
    writeTime(out, QStringLiteral("TimeoutMonitoring"), m.timeoutMonitoring, core::TimeField::Int32, TimeText::Refused, 1000);
    out.fill(5, '\0');
    // NDevs is the count of ticked units, followed by one IU byte per unit in ascending order.
    // With none ticked the count is 0 and no IU byte follows.
    const std::vector<int> units = m.activeUnits();
    out.byte(QStringLiteral("NDevs"), static_cast<std::int64_t>(units.size()));
    for (const int u : units)
        out.byte(QStringLiteral("IU"), u);
    return out;
}

} // namespace orv::gw::mhi
