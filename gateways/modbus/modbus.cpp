/*
 * Defines the Modbus TCP-RTU gateway's file frame, the parameters of its connection tab, the load
 * and save of its settings through the shared Modbus side helpers, and the writer of its gateway
 * file. The writer fills the frame's TCP block from the side, then writes the line values and
 * polling time-out of the first RTU port into the type's own block.
 */
#include "gateways/modbus/modbus.h"

#include "core/frame.h"

#include <algorithm>

namespace orv::gw::modbus {

const core::FrameVariant& modbusTcpRtuFileFrame()
{
    using I = core::FrameItem;
    // Built once on first call; 153 is the file's length before the checksum.
    static const core::FrameVariant frame =
        core::frameRow(kModbusTcpRtu, core::standardHeader(), {}, core::ownBlock(66), {I::nuls(23)}, 153, false);
    return frame;
}

const ModbusSideParams& modbusTcpRtuParams()
{
    // Built once: a single RTU port with no key prefix, ten baud rates from 300 to 115200 with
    // index 0 ("300") as default, and the data-bits list and polling time-out both shown.
    static const ModbusSideParams params = [] {
        ModbusSideParams p;
        p.rtuPrefixes = {QString()};
        p.rtuTitles = {QStringLiteral(" ModBus RTU ")};
        p.baudItems = {QStringLiteral("300"),   QStringLiteral("600"),   QStringLiteral("1200"),  QStringLiteral("2400"),
                       QStringLiteral("4800"),  QStringLiteral("9600"),  QStringLiteral("19200"), QStringLiteral("38400"),
                       QStringLiteral("57600"), QStringLiteral("115200")};
        p.baudDefault = 0;
        p.bits = true;
        p.polling = true;
        p.rtuKeysFirst = true;
        // The field's help text names the whole range the gateway takes, 0 meaning the socket is
        // never closed.
        p.timeoutHelp =
            QStringLiteral("Time without activity to close the TCP socket, if 0 never close") + QStringLiteral(". 0..65535 s");
        p.pollingHelp = QStringLiteral("Timeout for RTU answer") + QStringLiteral(". 1..30000 ms");
        return p;
    }();
    return params;
}

ModbusTcpRtuSettings ModbusTcpRtuSettings::load(const core::Settings& settings)
{
    return {loadModbusSide(settings, modbusTcpRtuParams())};
}

bool ModbusTcpRtuSettings::save(const core::Settings& settings) const
{
    return saveModbusSide(settings, modbusTcpRtuParams(), side);
}

core::FrameBytes modbusTcpRtuFile(const ModbusTcpRtuSettings& settings, const QDateTime& when)
{
    // Only the first RTU port reaches the file; any further ports in the side are ignored here.
    const ModbusSide& side = settings.side;
    core::FrameValues values;
    values.modbus = tcpBlockValues(side);
    // With no RTU port in the side, a default-built port's values are written, so the block still
    // has every field.
    const RtuPortValues port = side.rtu.empty() ? RtuPortValues{} : side.rtu.front();
    core::FrameBytes out;
    core::writeFrame(out, modbusTcpRtuFileFrame(), QStringLiteral("Modbus"), when, values, [&](core::FrameBytes& b) {
        writeChoice(b, QStringLiteral("RS485"), port.rs485);
        // The baud is written through the type's parameters, so the stored index is looked up in
        // the ten-rate list above.
        writeBaud(b, QStringLiteral("Baudios"), modbusTcpRtuParams(), port.baudios);
        writeChoice(b, QStringLiteral("Bits"), port.bits);
        writeChoice(b, QStringLiteral("Paridad"), port.parityIndex);
        // The gateway takes no answer time below 1 ms: a shorter one is brought up to it.
        b.time(QStringLiteral("TimeoutPolling"), std::max<std::int64_t>(fieldNumber(side.timeoutPolling), 1),
               core::TimeField::Int16, 1, side.timeoutPolling);
    });
    return out;
}

} // namespace orv::gw::modbus
