#include "gateways/fc330a/fc330a.h"

#include "core/frame.h"
#include "core/settings.h"
#include "core/text.h"

#include <limits>

namespace orv::gw::fc330a {

namespace {

const QString kSection = QStringLiteral("FC330A");
const QString kModbus = QStringLiteral("MODBUS");
const QString kPollRate = QStringLiteral("TimeoutPollRate_ms");
const QString kFrZone = QStringLiteral("FrZoneAddress");

const QStringList& modeCaptions()
{
    static const QStringList captions{QStringLiteral("ModBus RTU RS232/485"), QStringLiteral("ModBus TCP"),
                                      QStringLiteral("ModBus TCP + ModBus RTU")};
    return captions;
}

// Any stored mode but RTU alone or TCP alone is both.
int modeOf(int stored)
{
    return stored == 0 || stored == 1 ? stored : 2;
}

} // namespace

const ModbusSideParams& fc330aParams()
{
    static const ModbusSideParams params = [] {
        ModbusSideParams p;
        p.timeoutKey = QStringLiteral("tmoutKeepAlive_sec");
        p.timeoutKeepsAccepted = true;
        p.rtuPrefixes = {QString()};
        p.rtuTitles = {QString()};
        p.baudItems = {QStringLiteral("1200"),  QStringLiteral("2400"),  QStringLiteral("4800"), QStringLiteral("9600"),
                       QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600")};
        p.slave = true;
        p.portHelp = QStringLiteral("Port ModBus");
        p.timeoutHelp = QStringLiteral("Time without activity to send KeepALive packet, if 0 never send")
            + QStringLiteral(". (0..65535 s)");
        p.baudNote = QStringLiteral("8-P-1");
        return p;
    }();
    return params;
}

Fc330aSettings Fc330aSettings::load(const core::Settings& settings)
{
    Fc330aSettings s;
    s.pollRate = QString::number(settings.LeeIniProyectoEntero(kSection, kPollRate, 1000));
    s.frZoneAddress = settings.LeeIniProyectoEntero(kSection, kFrZone, 0);
    s.side = loadModbusSide(settings, fc330aParams());
    s.rsTcp = modeOf(settings.LeeIniProyectoEntero(kModbus, QStringLiteral("RS_TCP"), 1));
    s.inactivity = QString::number(
        core::leadingInt(settings.LeeIniProyecto(kModbus, QStringLiteral("tmoutInactivity_sec"), QStringLiteral("30"))));
    return s;
}

bool Fc330aSettings::save(const core::Settings& settings) const
{
    const int mode = modeOf(rsTcp);
    return settings.EscribeIniProyecto(kSection, kPollRate, QString::number(fieldNumber(pollRate)))
        && settings.EscribeIniProyecto(kModbus, QStringLiteral("RS_TCP"), core::listValue(mode, modeCaptions()[mode]))
        && saveModbusSide(settings, fc330aParams(), side);
}

core::FrameBytes fc330aFile(const Fc330aSettings& settings, const QDateTime& when)
{
    const ModbusSide& side = settings.side;
    const RtuPortValues port = side.rtu.empty() ? RtuPortValues{} : side.rtu.front();
    core::FrameValues values;
    values.modbus = tcpBlockValues(side);
    values.modbus.keepAlive = fieldNumber(side.timeout);
    values.modbus.inactivity = fieldNumber(settings.inactivity);
    values.modbus.rsTcp = modeOf(settings.rsTcp);
    values.modbus.serialLine = port.rs485;
    const QString baud = fc330aParams().baudItems.value(port.baudios);
    // A choice outside the list gets a rate no 32-bit field takes, so the field fails by name.
    values.modbus.baud = baud.isEmpty() ? std::numeric_limits<std::int64_t>::max() : core::leadingInt(baud);
    values.modbus.parity = port.paridad;
    values.modbus.slave = fieldNumber(port.slave);

    core::FrameBytes out;
    core::writeFrame(out, *core::frameVariant(kFc330a), QStringLiteral("FC330A"), when, values);
    out.int32(kPollRate, fieldNumber(settings.pollRate));
    out.byte(kFrZone, settings.frZoneAddress);
    out.fill(20, '\0');
    return out;
}

} // namespace orv::gw::fc330a
