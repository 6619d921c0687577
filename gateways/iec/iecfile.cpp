#include "gateways/iec/iecfile.h"

#include "core/frame.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/iec/iecsettings.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace orv::gw::iec {

namespace {

// The code the gateway knows a port's mode by, by mode index: a port redirected to PORT B is
// a free line to it, and a Modbus slave carries no meters.
constexpr std::array<int, 5> kPortModeCode{0, 1, 2, 1, 0};

constexpr std::int64_t kNoFit = std::numeric_limits<std::int64_t>::max(); // refused by every field

std::int64_t number(const QString& text)
{
    return core::roundHalfEven(iecNumber(text));
}

// A time the gateway counts in a signed 16-bit field.
void time16(core::FrameBytes& out, const QString& field, const QString& text)
{
    out.time(field, number(text), core::TimeField::Int16, 1, text);
}

// The rate an item of the baud list shows; kNoFit without an item.
std::int64_t baudOf(const IecPort& port, int p)
{
    const QString item = listItem(BaudList, p, port.lists[BaudList]);
    return item.isEmpty() ? kNoFit : core::leadingInt(item);
}

struct PolledMeter {
    int slot;
    int number; // counts every slot of every port that polls, checked or not
    const IecMeter* meter;
};

void writePort(core::FrameBytes& out, const IecPort& port, int p, const std::vector<PolledMeter>& meters)
{
    const int mode = port.mode();
    out.byte(QStringLiteral("Port"), p);
    out.byte(portKey(p, QStringLiteral("Mode")),
             mode >= 0 && mode < static_cast<int>(kPortModeCode.size()) ? kPortModeCode[static_cast<std::size_t>(mode)] : 0);
    out.byte(portKey(p, QStringLiteral("RS485")), port.lists[RS485List]);
    out.int32(portKey(p, QStringLiteral("Baud")), baudOf(port, p));
    out.byte(portKey(p, QStringLiteral("Bits")), port.lists[BitsList]);
    out.byte(portKey(p, QStringLiteral("Par")), port.lists[ParList]);
    out.byte(QStringLiteral("NDevs"), static_cast<std::int64_t>(meters.size()));
    out.fill(6, '\0');
    for (std::size_t k = 0; k < meters.size(); ++k) {
        const PolledMeter& m = meters[k];
        out.byte(QStringLiteral("Meter"), static_cast<std::int64_t>(k));
        out.byte(QStringLiteral("Meter"), 1);
        out.byte(QStringLiteral("Meter"), m.number);
        out.int32(meterKey(p, m.slot, QStringLiteral("-LAdd")), number(m.meter->linkAddress));
        out.int32(meterKey(p, m.slot, QStringLiteral("-PAdd")), number(m.meter->pointAddress));
        out.int32(meterKey(p, m.slot, QStringLiteral("-Pwd")), number(m.meter->password));
        out.byte(meterKey(p, m.slot, QStringLiteral("-Slv")), number(m.meter->slave));
        out.fill(5, '\0');
    }
}

void writeRedirect(core::FrameBytes& out, const IecPort& port, int p)
{
    const int mode = port.mode();
    int type = 0;
    int serial = 0;
    int target = p;
    if (port.redirect) {
        type = mode == Free || mode == Meters ? 4 : 0;
    } else if (mode == Redirected) {
        type = 4;
        serial = 1;
        target = 0;
    }
    out.byte(QStringLiteral("Port"), p);
    out.byte(QStringLiteral("Redirect"), type);
    out.byte(QStringLiteral("Redirect"), serial);
    out.byte(QStringLiteral("Redirect"), target);
    time16(out, portKey(p, QStringLiteral("VPTmoutInac")), port.redirectInactivity);
    // The port the gateway listens on while the redirect is on; off, it is kept as it stands.
    if (port.redirect && !iecPortHolds(port.redirectTcpPort))
        out.fail(portKey(p, QStringLiteral("VPTcpPort")), 4, core::numberTextFault(port.redirectTcpPort));
    else
        out.int32(portKey(p, QStringLiteral("VPTcpPort")), number(port.redirectTcpPort));
    time16(out, portKey(p, QStringLiteral("VPtmInterByte")), port.redirectInterByte);
    out.fill(4, '\0');
}

} // namespace

const core::FrameVariant& iecFileFrame()
{
    static const core::FrameVariant frame = [] {
        using I = core::FrameItem;
        // Mode and line settings come from the type's serial ports; the meter delay replaces
        // the slave number.
        core::BlockVariant b = core::newerBlock(1);
        b.length = 67;
        b.last = core::LastByte::MeterDelay16;
        return core::frameRow(kIec, core::standardHeader(), {I::nuls(64)}, b, {I::nuls(6)}, 201);
    }();
    return frame;
}

int modbusModeByte(const IecSettings& s)
{
    if (!s.modbusTcp())
        return 4;
    for (const IecPort& port : s.ports) {
        if (port.mode() == RtuSlave)
            return 3;
    }
    return 2;
}

core::FrameBytes iecFile(const IecSettings& s, const QDateTime& when)
{
    const IecPort& portC = s.ports[1];
    core::FrameValues values;
    values.modbus = blockValues(s.side, iecParams());
    values.modbus.rsTcp = modbusModeByte(s) - 1; // the block writes the mode as RS_TCP + 1
    // Only PORT C can answer as a Modbus slave, so the Modbus side's line is PORT C's.
    values.modbus.serialLine = portC.lists[RS485List];
    values.modbus.baud = baudOf(portC, 1);
    values.modbus.dataBits = portC.lists[BitsList];
    values.modbus.parity = portC.lists[ParList];
    values.modbus.meterDelay = number(s.delayMeters); // a time: the block writes it through the time rule

    core::FrameBytes out;
    core::writeFrame(out, iecFileFrame(), iecTypeName(), when, values);
    out.byte(QStringLiteral("IEC"), 1);
    out.time(QStringLiteral("Timeout"), number(s.timeout), core::TimeField::Byte, 1, s.timeout);
    out.byte(QStringLiteral("Reps"), number(s.reps));

    int counter = 0;
    for (int p = 0; p < kPorts; ++p) {
        const IecPort& port = s.ports[static_cast<std::size_t>(p)];
        std::vector<PolledMeter> meters;
        if (port.mode() == Meters) {
            for (int slot = 1; slot <= kSlotsPerPort; ++slot) {
                ++counter;
                const IecMeter& m = port.meters[static_cast<std::size_t>(slot - 1)];
                if (m.on)
                    meters.push_back({slot, counter, &m});
            }
        }
        writePort(out, port, p, meters);
    }
    for (int p = 0; p < kPorts; ++p)
        writeRedirect(out, s.ports[static_cast<std::size_t>(p)], p);
    return out;
}

core::GeneratedFile generateIecFile(core::Services& services, const IecSettings& settings)
{
    return core::GeneraFicheroQuenderlin(services, iecTypeName(), iecFile(settings, services.clock.now()));
}

} // namespace orv::gw::iec
