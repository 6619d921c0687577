/*
 * Loads a configuration's [MODBUS] keys into a ModbusSide, turns a ModbusSide back into ordered
 * key/value pairs for saving, and packs it into the BloqueModbus values of a gateway frame.
 * ModbusSideParams steers every step: how whole numbers, numbers and list indexes are read, which
 * keys exist and the order they are written in. loadModbusSide reads through a Reader over the
 * section's values. modbusSideEntries builds the pairs that saveModbusSide writes in one file
 * replacement, falling back to writing them key by key. blockValues and modbusFrame feed the frame
 * writer, and writeBaud, writeChoice and writeBusLine fail any field whose list has no valid
 * choice.
 */
#include "gateways/common/modbusside.h"

#include "core/inifile.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv::gw {

namespace {

// The one section every read and write here uses, both as the section name and to locate the
// project file.
const QString kSection = QStringLiteral("MODBUS");

// Any index outside the list, including the -1 of no choice, gives an empty string, which callers
// treat as no choice.
QString itemAt(const QStringList& items, int index)
{
    return index >= 0 && index < items.size() ? items[index] : QString();
}

// Saturates at the int bounds before the value becomes text; for example 3e9 gives 2147483647
// instead of wrapping.
int clampInt(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Reads the keys of one configuration as the type's parameters say, from the file read once.
class Reader {
public:
    // Holds a reference to the params, so a Reader must not outlive the ModbusSideParams it was
    // built with.
    Reader(const core::Settings& s, const ModbusSideParams& p) : m_values(s.projectValues(kSection)), m_p(p) { }

    QString text(const QString& key, const QString& def) const { return m_values.read(kSection, key, def); }

    // Outside LeadingInt the default is passed as its own text, so a missing key is parsed back to
    // `def`; only SignedDigits accepts a leading sign.
    int whole(const QString& key, int def) const
    {
        if (m_p.wholeRead == WholeRead::LeadingInt)
            return m_values.readInt(kSection, key, def);
        return core::leadingDigits(text(key, QString::number(def)), m_p.wholeRead == WholeRead::SignedDigits);
    }

    // The default is given as text and goes through the same parsing as a stored value.
    double number(const QString& key, const QString& def) const { return fieldValue(text(key, def), m_p); }

    // With count 2 and a stored "5", this gives `def`, or -1 when outOfListNoChoice is set; `def`
    // itself is not checked against `count`.
    int listChoice(const QString& key, int def, qsizetype count) const
    {
        const int index = core::listIndex(text(key, QString::number(def)));
        if (index >= 0 && index < count)
            return index;
        return m_p.outOfListNoChoice ? -1 : def;
    }

    // A time-out: the accepted whole number where the field keeps one, else the number as stored.
    QString timeout(const QString& key, const QString& def) const
    {
        if (!m_p.timeoutField && m_p.mode != ModbusMode::None)
            return text(key, def); // no field: written back as read
        // The value is rounded half to even and then kept as a whole number; for example "30.5"
        // becomes "30" and "31.5" becomes "32".
        if (m_p.timeoutKeepsAccepted)
            return QString::number(clampInt(core::roundHalfEven(number(key, def))));
        // Otherwise the number is kept as read, so a stored "30.0" is returned as "30".
        return numberText(number(key, def));
    }

private:
    const core::IniValues m_values;
    const ModbusSideParams& m_p;
};

} // namespace

// Each list is built once as a function-local static; a stored index is a position in it.
const QStringList& rs485Items()
{
    static const QStringList items{QStringLiteral("RS232"), QStringLiteral("RS485")};
    return items;
}

const QStringList& parityChoices()
{
    static const QStringList items{QStringLiteral("none-1stop"), QStringLiteral("even-1stop"), QStringLiteral("odd-1stop"),
                                   QStringLiteral("2stop")};
    return items;
}

const QStringList& bitsItems()
{
    static const QStringList items{QStringLiteral("8")};
    return items;
}

const QStringList& byteOrderItems()
{
    static const QStringList items{QStringLiteral("b3b2b1b0 (H..L)"), QStringLiteral("b0b1b2b3 (L..H)"),
                                   QStringLiteral("b1b0b3b2")};
    return items;
}

const QStringList& modeCaptions()
{
    static const QStringList items{QStringLiteral("ModBus RTU RS232/485"), QStringLiteral("ModBus TCP"),
                                   QStringLiteral("ModBus TCP + ModBus RTU")};
    return items;
}

// A whole value below 1e15 goes through qint64 so that no exponent appears (30.0 gives "30");
// anything else keeps 15 significant digits (1500.7 gives "1500.7").
QString numberText(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 15);
}

// Always reads the leading number, whatever the type's NumberRead; tcpBlockValues uses this
// overload.
std::int64_t fieldNumber(const QString& text)
{
    return core::roundHalfEven(core::leadingNumber(text));
}

double fieldValue(const QString& text, const ModbusSideParams& p)
{
    switch (p.numberRead) {
    case NumberRead::OfText: return core::numberOfText(text);
    case NumberRead::LeadingOrHex: return core::leadingNumberOrHex(text);
    case NumberRead::Leading: break;
    }
    // Reached for Leading, and also for any value not listed in the switch.
    return core::leadingNumber(text);
}

std::int64_t fieldNumber(const QString& text, const ModbusSideParams& p)
{
    return core::roundHalfEven(fieldValue(text, p));
}

// Only the modbus member of the frame values is filled; the rest keep their defaults.
core::FrameBytes modbusFrame(const ModbusSide& side, const ModbusSideParams& params, const core::FrameVariant& frame,
                             const QString& typeName, const QDateTime& when)
{
    core::FrameValues values;
    values.modbus = blockValues(side, params);
    core::FrameBytes out;
    core::writeFrame(out, frame, typeName, when, values);
    return out;
}

// Unlike blockValues, this ignores timeoutKey and always takes the time-out as the inactivity
// value; keepAlive, rsTcp and the serial fields stay at their defaults.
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

core::ModbusBlockValues blockValues(const ModbusSide& side, const ModbusSideParams& p)
{
    core::ModbusBlockValues v;
    v.ip = side.ip;
    v.netMask = side.netMask;
    v.router = side.gateway;
    v.port = fieldNumber(side.port, p);
    v.nagle = side.nagle;
    // Routes a time-out by its key name, ignoring case; a key that matches neither name is
    // dropped.
    const auto put = [&v](const QString& key, std::int64_t value) {
        if (key.compare(QStringLiteral("tmoutKeepAlive_sec"), Qt::CaseInsensitive) == 0)
            v.keepAlive = value;
        else if (key.compare(QStringLiteral("tmoutInactivity_sec"), Qt::CaseInsensitive) == 0)
            v.inactivity = value;
    };
    // The other time-out is put first, so when both keys name the same field, the edited time-out
    // wins.
    if (!p.otherTimeoutKey.isEmpty())
        put(p.otherTimeoutKey, fieldNumber(side.otherTimeout, p));
    put(p.timeoutKey, fieldNumber(side.timeout, p));
    switch (p.mode) {
    case ModbusMode::None: break;
    case ModbusMode::ThreeOptions:
    case ModbusMode::TwoOptions: v.rsTcp = side.mode; break;
    // Any non-zero mode is sent as 1.
    case ModbusMode::TcpCheckBox: v.rsTcp = side.mode != 0 ? 1 : 0; break;
    }
    // With no RTU ports, a default port is used: every index 0 and an empty slave text.
    const RtuPortValues port = side.rtu.empty() ? RtuPortValues{} : side.rtu.front();
    // No choice is -1: the byte refuses it and the file names the field.
    v.serialLine = port.rs485;
    const QString baud = itemAt(p.baudItems, port.baudios);
    // The baud rate is the number its item shows, for example "9600" gives 9600, not its index; a
    // position outside the list gives -1.
    v.baud = baud.isEmpty() ? -1 : core::leadingInt(baud);
    // Sent as 0 whatever port.bits holds.
    v.dataBits = 0;
    // A type without a parity list always sends 0.
    v.parity = p.parity ? port.parityIndex : 0;
    v.slave = fieldNumber(port.slave, p);
    return v;
}

void writeBaud(core::FrameBytes& out, const QString& field, const ModbusSideParams& params, int index)
{
    const QString text = itemAt(params.baudItems, index);
    if (text.isEmpty())
        out.fail(field, 4, core::FieldFault::NotValid);
    else
        out.int32(field, core::leadingInt(text));
}

void writeChoice(core::FrameBytes& out, const QString& field, int index)
{
    if (index < 0)
        out.fail(field, 1, core::FieldFault::NotValid);
    else
        out.byte(field, index);
}

QString storedField(const QString& typeName, const QString& key)
{
    return typeName + QStringLiteral(".ini [") + typeName + QStringLiteral("] ") + key;
}

void writeBusLine(core::FrameBytes& out, const ModbusSideParams& params, int rs485, int baudios, int bits, int parityIndex,
                  const QString& typeName)
{
    // With an empty typeName the field is named by its bare key; otherwise storedField builds the
    // name.
    const auto field = [&typeName](const char* key) {
        const QString k = QString::fromLatin1(key);
        return typeName.isEmpty() ? k : storedField(typeName, k);
    };
    // Each call appends to `out`, so this order of calls is the order of the fields in the frame.
    writeChoice(out, field("RS485"), rs485);
    writeBaud(out, field("Baudios"), params, baudios);
    writeChoice(out, field("Bits"), bits);
    writeChoice(out, field("Paridad"), parityIndex);
}

ModbusSide loadModbusSide(const core::Settings& s, const ModbusSideParams& p)
{
    const Reader r(s, p);
    ModbusSide side;
    // Both a stored address and the default go through NormalizaIP.
    side.ip = core::NormalizaIP(r.text(QStringLiteral("IP"), p.ip));
    side.netMask = core::NormalizaIP(r.text(QStringLiteral("NetMask"), p.netMask));
    const QString router = r.text(QStringLiteral("Gateway"), p.gateway);
    side.gateway = p.routerAsStored ? router : core::NormalizaIP(router);
    // Read as a whole number and turned back into text, so with Digits a stored "502abc" loads as
    // "502".
    side.port = QString::number(r.whole(QStringLiteral("Port"), p.port));
    // Nagle is rounded half to even unless NumberRead is Leading, where leadingInt is used, and it
    // is clamped to the 16-bit signed range.
    side.nagle = static_cast<int>(std::clamp<std::int64_t>(
        p.numberRead != NumberRead::Leading ? core::roundHalfEven(r.number(QStringLiteral("Nagle"), QStringLiteral("0")))
                                            : core::leadingInt(r.text(QStringLiteral("Nagle"), QStringLiteral("0"))),
        -32768, 32767));
    side.timeout = r.timeout(p.timeoutKey, p.timeoutDefault);
    // Rounded and saturated; for example "12.5" loads as "12".
    if (!p.otherTimeoutKey.isEmpty())
        side.otherTimeout = QString::number(clampInt(core::roundHalfEven(r.number(p.otherTimeoutKey, p.otherTimeoutDefault))));
    // Read through the settings layer's integer read, not through the Reader, so wholeRead does
    // not apply here.
    if (p.polling)
        side.timeoutPolling =
            QString::number(s.LeeIniProyectoEntero(kSection, QStringLiteral("TimeoutPolling"), p.pollingDefault));
    // Adds one port per prefix, in order, so side.rtu has exactly as many entries as rtuPrefixes.
    for (const QString& prefix : p.rtuPrefixes) {
        RtuPortValues port;
        port.rs485 = r.listChoice(prefix + QStringLiteral("RS485"), p.rs485Default, rs485Items().size());
        port.baudios = r.listChoice(prefix + QStringLiteral("Baudios"), p.baudDefault, p.baudItems.size());
        // Without a parity list, parityIndex stays 0.
        if (p.parity)
            port.parityIndex = r.listChoice(prefix + QStringLiteral("Paridad"), p.parityDefault, p.parityItems.size());
        if (p.bits)
            port.bits = r.listChoice(prefix + QStringLiteral("Bits"), 0, bitsItems().size());
        if (p.slave)
            port.slave = QString::number(r.whole(prefix + QStringLiteral("Slave"), 1));
        side.rtu.push_back(port);
    }
    if (p.byteOrder)
        side.byteOrder = r.listChoice(QStringLiteral("ByteOrder32"), 0, byteOrderItems().size());
    switch (p.mode) {
    case ModbusMode::None: break;
    case ModbusMode::ThreeOptions: {
        const int stored = r.whole(QStringLiteral("RS_TCP"), p.modeDefault);
        // Any stored number other than 0 or 1, for example 5 or -1, means both (2).
        side.mode = stored == 0 || stored == 1 ? stored : 2;
        break;
    }
    case ModbusMode::TwoOptions: side.mode = r.whole(QStringLiteral("RS_TCP"), p.modeDefault) == 0 ? 0 : 1; break;
    case ModbusMode::TcpCheckBox: side.mode = r.whole(QStringLiteral("MBSTCPOn"), p.modeDefault) == 0 ? 0 : 1; break;
    }
    return side;
}

// Builds three groups (mode, TCP and RTU keys), then joins them: mode first, then RTU and TCP in
// the order rtuKeysFirst picks, with ByteOrder32 last.
SettingEntries modbusSideEntries(const ModbusSideParams& p, const ModbusSide& side)
{
    SettingEntries mode;
    switch (p.mode) {
    case ModbusMode::None: break;
    case ModbusMode::ThreeOptions:
    case ModbusMode::TwoOptions:
        // The value carries the index together with its caption; an index outside the captions
        // gets an empty caption.
        mode.emplace_back(QStringLiteral("RS_TCP"), core::listValue(side.mode, itemAt(modeCaptions(), side.mode)));
        break;
    case ModbusMode::TcpCheckBox: mode.emplace_back(QStringLiteral("MBSTCPOn"), core::flagText(side.mode != 0)); break;
    }
    const std::pair<QString, QString> port{QStringLiteral("Port"), side.port};
    const std::pair<QString, QString> nagle{QStringLiteral("Nagle"), QString::number(side.nagle)};
    SettingEntries timeout;
    // An empty timeoutKey writes no time-out entry.
    if (!p.timeoutKey.isEmpty())
        timeout.emplace_back(p.timeoutKey, side.timeout);

    SettingEntries tcp{
        {QStringLiteral("IP"), side.ip}, {QStringLiteral("NetMask"), side.netMask}, {QStringLiteral("Gateway"), side.gateway}};
    const auto append = [](SettingEntries& to, const SettingEntries& from) { to.insert(to.end(), from.begin(), from.end()); };
    switch (p.keyOrder) {
    case KeyOrder::Common:
    case KeyOrder::SlaveBeforeBaud:
        tcp.push_back(port);
        tcp.push_back(nagle);
        append(tcp, timeout);
        break;
    case KeyOrder::TimeoutBeforeNagle:
        tcp.push_back(port);
        append(tcp, timeout);
        tcp.push_back(nagle);
        break;
    case KeyOrder::TcpSwitchFirst:
        tcp.push_back(nagle);
        append(tcp, mode);
        // The mode entry has moved into the TCP group after Nagle; it is cleared so that it does
        // not also lead the list.
        mode.clear();
        tcp.push_back(port);
        append(tcp, timeout);
        break;
    }

    SettingEntries rtu;
    // Stops at the shorter of the prefixes and the loaded ports.
    for (qsizetype i = 0; i < p.rtuPrefixes.size() && i < static_cast<qsizetype>(side.rtu.size()); ++i) {
        const QString& prefix = p.rtuPrefixes[i];
        const RtuPortValues& v = side.rtu[static_cast<std::size_t>(i)];
        const auto list = [&](const QString& key, int index, const QStringList& items) {
            rtu.emplace_back(prefix + key, core::listValue(index, itemAt(items, index)));
        };
        const auto slave = [&] {
            if (p.slave)
                rtu.emplace_back(prefix + QStringLiteral("Slave"), v.slave);
        };
        list(QStringLiteral("RS485"), v.rs485, rs485Items());
        if (p.keyOrder == KeyOrder::SlaveBeforeBaud)
            slave();
        list(QStringLiteral("Baudios"), v.baudios, p.baudItems);
        if (p.parity)
            list(QStringLiteral("Paridad"), v.parityIndex, p.parityItems);
        if (p.bits)
            list(QStringLiteral("Bits"), v.bits, bitsItems());
        if (p.keyOrder != KeyOrder::SlaveBeforeBaud)
            slave();
    }
    // Part of the RTU group, so it follows the RTU keys wherever rtuKeysFirst puts them.
    if (p.polling)
        rtu.emplace_back(QStringLiteral("TimeoutPolling"), side.timeoutPolling);

    SettingEntries all = mode;
    if (p.rtuKeysFirst) {
        append(all, rtu);
        append(all, tcp);
    } else {
        append(all, tcp);
        append(all, rtu);
    }
    if (p.byteOrder)
        all.emplace_back(QStringLiteral("ByteOrder32"),
                         core::listValue(side.byteOrder, itemAt(byteOrderItems(), side.byteOrder)));
    return all;
}

bool saveModbusSide(const core::Settings& s, const ModbusSideParams& p, const ModbusSide& side)
{
    const auto entries = modbusSideEntries(p, side);
    // Every key in one replacement of the file, as the writes of one key after another leave
    // it, instead of reading and replacing the whole file once per key. A file that cannot be
    // replaced stays as it was and takes the keys one at a time, so each failure is told as it
    // always was.
    QList<core::IniEntry> all;
    for (const auto& [key, value] : entries)
        all.append({kSection, key, value});
    // An empty result from the single replacement means every key was written, and the key-by-key
    // path is skipped.
    if (core::IniFile(s.projectIniPath(kSection)).write(all).isEmpty())
        return true;
    bool ok = true;
    for (const auto& [key, value] : entries) {
        if (!s.EscribeIniProyecto(kSection, key, value)) {
            ok = false;
            // Only a form without a mode choice stops at the first failed key; the others go on,
            // and any failure still makes the result false.
            if (p.mode == ModbusMode::None)
                return false;
        }
    }
    return ok;
}

} // namespace orv::gw
