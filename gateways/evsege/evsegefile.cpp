#include "gateways/evsege/evsegefile.h"

#include "core/frame.h"
#include "gateways/evsege/evsegesettings.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orv::gw::evsege {

const core::FrameVariant& evsegeFileFrame()
{
    using I = core::FrameItem;
    static const core::FrameVariant frame =
        core::frameRow(kEvsege, core::standardHeader(), {I::nuls(64)}, core::newerBlock(1), {I::nuls(7)}, 201);
    return frame;
}

core::FrameBytes evsegeFile(const EvsegeSettings& e, const QDateTime& when)
{
    core::FrameBytes out = modbusFrame(e.side, evsegeModbusParams(), evsegeFileFrame(), QStringLiteral("EVSEGE"), when);
    // The count is kept only in EVSEGE.ini, edited by hand: one that is not even a 16-bit number
    // is a mistake to report there, not a count to bring into 0..4. The counts the file holds as
    // they stand are what the report offers.
    if (e.nDevs < std::numeric_limits<std::int16_t>::min() || e.nDevs > std::numeric_limits<std::int16_t>::max())
        out.fail({storedField(QStringLiteral("EVSEGE"), QStringLiteral("NDevs")), core::FieldFault::OutOfRange, 0,
                  kEvsegeMaxDevices, QString::number(e.nDevs)},
                 1);
    else
        out.byte(QStringLiteral("NDevs"), e.nDevs < 0 ? 1 : std::min(e.nDevs, kEvsegeMaxDevices));
    // The listening port is the type's own, not the Modbus side's port of the same key.
    out.int32(storedField(QStringLiteral("EVSEGE"), QStringLiteral("Port")), fieldNumber(e.port));
    out.time(QStringLiteral("tmoutKeepAlive_sec"), std::clamp<std::int64_t>(fieldNumber(e.keepAlive), 1, 65535),
             core::TimeField::Int32, 1, e.keepAlive);
    out.fill(16, '\0');
    return out;
}

} // namespace orv::gw::evsege
