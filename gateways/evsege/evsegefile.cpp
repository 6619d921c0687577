#include "gateways/evsege/evsegefile.h"

#include "core/frame.h"
#include "gateways/evsege/evsegesettings.h"

#include <algorithm>

namespace orv::gw::evsege {

core::FrameBytes evsegeFile(const EvsegeSettings& e, const QDateTime& when)
{
    core::FrameBytes out = modbusFrame(e.side, evsegeModbusParams(), kEvsege, QStringLiteral("EVSEGE"), when);
    out.byte(QStringLiteral("NDevs"), e.nDevs < 0 ? 1 : std::min(e.nDevs, 4));
    out.int32(QStringLiteral("Port"), fieldNumber(e.port));
    out.int32(QStringLiteral("tmoutKeepAlive_sec"), std::clamp<std::int64_t>(fieldNumber(e.keepAlive), 1, 65535));
    out.fill(16, '\0');
    return out;
}

} // namespace orv::gw::evsege
