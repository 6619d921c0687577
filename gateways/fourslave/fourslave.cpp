/*
 * Describes the 4Slave gateway: its file frame, its Modbus side parameters with TCP port A and RTU
 * ports B and C, settings that load and save just that side, and the bytes of its gateway file.
 * fourSlaveFile writes the frame and then, per RTU prefix, the port's choices in order.
 */
#include "gateways/fourslave/fourslave.h"

#include "core/frame.h"

namespace orv::gw::fourslave {

const core::FrameVariant& fourslaveFileFrame()
{
    using I = core::FrameItem;
    // A standard header, 32 NULs, a block of 73 bytes, 16 NULs, 185 bytes in all.
    static const core::FrameVariant frame =
        core::frameRow(kFourSlave, core::standardHeader(), {I::nuls(32)}, core::ownBlock(73), {I::nuls(16)}, 185, false);
    return frame;
}

const ModbusSideParams& fourSlaveParams()
{
    // Built once; the two prefixes give the two RTU ports, and each port's keys start with its
    // prefix.
    static const ModbusSideParams params = [] {
        ModbusSideParams p;
        p.timeoutKeepsAccepted = true;
        p.rtuPrefixes = {QStringLiteral("B-"), QStringLiteral("C-")};
        p.rtuTitles = {QStringLiteral(" ( B ) ModBus RTU RS232/485 "), QStringLiteral(" ( C ) ModBus RTU RS232/485 ")};
        p.baudItems = {QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"), QStringLiteral("9600"),
                       QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600")};
        // Index 3 of baudItems, "9600".
        p.baudDefault = 3;
        p.slave = true;
        p.tcpTitle = QStringLiteral(" ( A ) ModBus TCP ");
        p.portHelp = QStringLiteral("Port ModBus");
        p.timeoutHelp =
            QStringLiteral("Time without activity to send KeepALive packet, if 0 never close") + QStringLiteral(". (0..65535 s)");
        p.tcpNote = QStringLiteral("The ModBus TCP Slave port support 2 masters simultaneous");
        p.baudNote = QStringLiteral("8-P-1");
        return p;
    }();
    return params;
}

FourSlaveSettings FourSlaveSettings::load(const core::Settings& settings)
{
    // The settings are the Modbus side alone, so loading and saving are the shared side functions
    // on this type's parameters.
    return {loadModbusSide(settings, fourSlaveParams())};
}

bool FourSlaveSettings::save(const core::Settings& settings) const
{
    return saveModbusSide(settings, fourSlaveParams(), side);
}

core::FrameBytes fourSlaveFile(const FourSlaveSettings& settings, const QDateTime& when)
{
    const ModbusSide& side = settings.side;
    core::FrameValues values;
    values.modbus = tcpBlockValues(side);
    core::FrameBytes out;
    core::writeFrame(out, fourslaveFileFrame(), QStringLiteral("4Slave"), when, values, [&](core::FrameBytes& b) {
        for (qsizetype i = 0; i < fourSlaveParams().rtuPrefixes.size(); ++i) {
            const QString& prefix = fourSlaveParams().rtuPrefixes[i];
            const auto n = static_cast<std::size_t>(i);
            // A port the side does not hold is written with default values, so the file keeps the
            // same length for both ports.
            const RtuPortValues port = n < side.rtu.size() ? side.rtu[n] : RtuPortValues{};
            writeChoice(b, prefix + QStringLiteral("RS485"), port.rs485);
            writeBaud(b, prefix + QStringLiteral("Baudios"), fourSlaveParams(), port.baudios);
            // The data-bits byte is always 0; no field sets it.
            b.byte(prefix + QStringLiteral("Bits"), 0);
            writeChoice(b, prefix + QStringLiteral("Paridad"), port.parityIndex);
            // The slave number's text is turned into a number and written as one byte.
            b.byte(prefix + QStringLiteral("Slave"), fieldNumber(port.slave));
        }
    });
    return out;
}

} // namespace orv::gw::fourslave
