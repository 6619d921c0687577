/*
 * Builds the Atersa gateway file from a frame description that is made once. modbusFrame lays out
 * the shared Modbus part. This code then appends the serial bus, the two time-outs, five NULs, the
 * count of ticked devices and their numbers. atersaFileFrame hands back the same static frame that
 * atersaFile uses.
 */
#include "gateways/atersa/atersafile.h"

#include "core/frame.h"
#include "gateways/atersa/atersasettings.h"
#include "gateways/common/carriedvalue.h"

namespace orv::gw::atersa {

const core::FrameVariant& atersaFileFrame()
{
    static const core::FrameVariant frame = [] {
        using I = core::FrameItem;
        core::BlockVariant b = core::classicBlock(1);
        b.timeout = core::TimeoutKey::KeepAlive;
        b.last = core::LastByte::Mode;
        return core::frameRow(kAtersa, core::standardHeader(), {I::nuls(64)}, b, {I::nuls(7)}, 201);
    }();
    return frame;
}

core::FrameBytes atersaFile(const AtersaSettings& a, const QDateTime& when)
{
    // The frame is stamped with the given time, so the same settings give the same bytes only when
    // the time matches too.
    core::FrameBytes out = modbusFrame(a.side, atersaModbusParams(), atersaFileFrame(), QStringLiteral("Atersa"), when);

    // The bus line uses the same Modbus params as the frame above, so both parts agree on their
    // key layout.
    writeBusLine(out, atersaModbusParams(), a.rs485, a.baudios, a.bits, a.parityIndex);
    // The field keeps a text without a number, which the gateway reads as 0; a sign it would
    // read as a long wait.
    writeTime(out, QStringLiteral("TimeoutPolling"), a.timeout, core::TimeField::Int16, TimeText::IsZero);
    writeTime(out, QStringLiteral("TimeoutInterframe"), a.timeoutInterframe, core::TimeField::Int16, TimeText::IsZero);
    out.fill(5, '\0');
    const std::vector<int> active = a.activeDevices();
    // The count and the numbers come from a single activeDevices call, so NDevs always equals the
    // number of Device bytes that follow it.
    out.byte(QStringLiteral("NDevs"), static_cast<std::int64_t>(active.size()));
    for (const int n : active)
        out.byte(QStringLiteral("Device"), n);
    return out;
}

} // namespace orv::gw::atersa
