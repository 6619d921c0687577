#include "gateways/common/modbusside.h"

#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/ipv4.h"

#include <algorithm>
#include <cmath>

namespace orv::gw {

namespace {

const QString kSection = QStringLiteral("MODBUS");

int listChoice(const core::Settings& s, const QString& key, int def, qsizetype count)
{
    const int index = core::listIndex(s.LeeIniProyecto(kSection, key, QString::number(def)));
    return index >= 0 && index < count ? index : def;
}

QString itemAt(const QStringList& items, int index)
{
    return index >= 0 && index < items.size() ? items[index] : QString();
}

// A stored number shown as its decimal text: 30 as "30", 2.5 as "2.5".
QString numberText(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 15);
}

} // namespace

const QStringList& rs485Items()
{
    static const QStringList items{QStringLiteral("RS232"), QStringLiteral("RS485")};
    return items;
}

const QStringList& paridadItems()
{
    static const QStringList items{QStringLiteral("none-1stop"), QStringLiteral("even-1stop"),
                                   QStringLiteral("odd-1stop"), QStringLiteral("2stop")};
    return items;
}

const QStringList& bitsItems()
{
    static const QStringList items{QStringLiteral("8")};
    return items;
}

std::int64_t fieldNumber(const QString& text)
{
    return core::roundHalfEven(core::leadingNumber(text));
}

core::ModbusBlockValues tcpBlockValues(const ModbusSide& side)
{
    core::ModbusBlockValues v;
    v.ip = side.ip;
    v.netMask = side.netMask;
    v.router = side.gateway;
    v.port = fieldNumber(side.port);
    v.nagle = side.nagle;
    v.inactivity = fieldNumber(side.timeout);
    return v;
}

void writeBaud(core::FrameBytes& out, const QString& field, const ModbusSideParams& params, int index)
{
    const QString text = itemAt(params.baudItems, index);
    if (text.isEmpty())
        out.fail(field, 4);
    else
        out.int32(field, core::leadingInt(text));
}

ModbusSide loadModbusSide(const core::Settings& s, const ModbusSideParams& p)
{
    ModbusSide side;
    side.ip = NormalizaIP(s.LeeIniProyecto(kSection, QStringLiteral("IP"), p.ip));
    side.netMask = NormalizaIP(s.LeeIniProyecto(kSection, QStringLiteral("NetMask"), p.netMask));
    side.gateway = NormalizaIP(s.LeeIniProyecto(kSection, QStringLiteral("Gateway"), p.gateway));
    side.port = QString::number(s.LeeIniProyectoEntero(kSection, QStringLiteral("Port"), p.port));
    side.nagle = std::clamp(core::leadingInt(s.LeeIniProyecto(kSection, QStringLiteral("Nagle"), QStringLiteral("0"))),
                            -32768, 32767);
    const QString timeout = s.LeeIniProyecto(kSection, p.timeoutKey, p.timeoutDefault);
    side.timeout = p.timeoutKeepsAccepted ? QString::number(core::leadingInt(timeout))
                                          : numberText(core::leadingNumber(timeout));
    if (p.polling)
        side.timeoutPolling =
            QString::number(s.LeeIniProyectoEntero(kSection, QStringLiteral("TimeoutPolling"), p.pollingDefault));
    for (const QString& prefix : p.rtuPrefixes) {
        RtuPortValues port;
        port.rs485 = listChoice(s, prefix + QStringLiteral("RS485"), 0, rs485Items().size());
        port.baudios = listChoice(s, prefix + QStringLiteral("Baudios"), p.baudDefault, p.baudItems.size());
        port.paridad = listChoice(s, prefix + QStringLiteral("Paridad"), 0, paridadItems().size());
        if (p.bits)
            port.bits = listChoice(s, prefix + QStringLiteral("Bits"), 0, bitsItems().size());
        if (p.slave)
            port.slave = QString::number(s.LeeIniProyectoEntero(kSection, prefix + QStringLiteral("Slave"), 1));
        side.rtu.push_back(port);
    }
    return side;
}

bool saveModbusSide(const core::Settings& s, const ModbusSideParams& p, const ModbusSide& side)
{
    const auto put = [&s](const QString& key, const QString& value) {
        return s.EscribeIniProyecto(kSection, key, value);
    };
    const auto tcp = [&] {
        return put(QStringLiteral("IP"), side.ip) && put(QStringLiteral("NetMask"), side.netMask)
            && put(QStringLiteral("Gateway"), side.gateway) && put(QStringLiteral("Port"), side.port)
            && put(QStringLiteral("Nagle"), QString::number(side.nagle)) && put(p.timeoutKey, side.timeout);
    };
    const auto rtu = [&] {
        for (qsizetype i = 0; i < p.rtuPrefixes.size() && i < static_cast<qsizetype>(side.rtu.size()); ++i) {
            const QString& prefix = p.rtuPrefixes[i];
            const RtuPortValues& port = side.rtu[static_cast<std::size_t>(i)];
            const auto list = [&](const QString& key, int index, const QStringList& items) {
                return put(prefix + key, core::listValue(index, itemAt(items, index)));
            };
            if (!list(QStringLiteral("RS485"), port.rs485, rs485Items())
                || !list(QStringLiteral("Baudios"), port.baudios, p.baudItems)
                || !list(QStringLiteral("Paridad"), port.paridad, paridadItems()))
                return false;
            if (p.bits && !list(QStringLiteral("Bits"), port.bits, bitsItems()))
                return false;
            if (p.slave && !put(prefix + QStringLiteral("Slave"), port.slave))
                return false;
        }
        if (p.polling && !put(QStringLiteral("TimeoutPolling"), side.timeoutPolling))
            return false;
        return true;
    };
    return p.rtuKeysFirst ? rtu() && tcp() : tcp() && rtu();
}

} // namespace orv::gw
