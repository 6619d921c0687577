/*
 * Reads and writes the IEC gateway's section of the project file and names its keys and list
 * items. Load goes through one Reader built from a single parse, falls back to per-slot defaults,
 * reads the Modbus side with iecParams and then clears what the port modes forbid. Save builds the
 * entries of both sections and hands them to the settings in one write. Keys are built as
 * P<port>-<suffix>, meter keys adding D<slot>, so load and entries must use the same suffixes.
 */
#include "gateways/iec/iecsettings.h"

#include "core/inifile.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"
#include "gateways/common/carriedvalue.h"

#include <cmath>

namespace orv::gw::iec {

namespace {

// The whole number of a key the type reads as an integer: its leading decimal digits, no
// sign ("2.7" 2, "-3" 0, "x7" 0).
int storedInteger(const QString& text)
{
    return core::leadingDigits(text, false);
}

// A number as the settings store what was typed: no leading zeros, the fraction kept with ".".
QString numberText(double v)
{
    // Whole values below 1e15 are written as integers, so 3.0 gives "3"; any other value keeps 15
    // significant digits, so 2.5 stays "2.5".
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 15);
}

// Normalises a typed field before saving: read as iecNumber reads it, then written by numberText.
QString typedNumber(const QString& text)
{
    return numberText(iecNumber(text));
}

// Reads the type's section from one parse of the file.
class Reader {
public:
    // Parses the file once; every read below looks in that copy, so a Reader sees the file as it
    // was when built.
    explicit Reader(const core::Settings& s) : m_values(s.projectValues(iecTypeName())) { }

    QString text(const QString& key, const QString& def) const { return m_values.read(iecTypeName(), key, def); }
    // The default is passed as text, so it goes through the same parsing as a stored value.
    int integer(const QString& key, int def) const { return storedInteger(text(key, QString::number(def))); }
    QString integerText(const QString& key, int def) const { return QString::number(integer(key, def)); }
    int list(const QString& key, ListId id, int port) const
    {
        const PortList& l = kPortLists[id];
        const int index = core::listIndex(text(key, QString::number(l.def)));
        // A negative index, or one past this port's list, falls back to the list's default; the
        // count depends on the port because PORT C's lists can differ from PORT B's.
        return index >= 0 && index < listCount(id, port) ? index : l.def;
    }

private:
    core::IniValues m_values;
};

// The password of a slot that has none stored: a program setting, so that a site whose
// meters left the factory with another password changes it once for every project.
int defaultPassword(const core::Settings& s)
{
    // Read from the program's settings, not the project's, with "1" when unset.
    return storedInteger(s.LeeIniApp(iecTypeName(), QStringLiteral("DefaultMeterPassword"), QStringLiteral("1")));
}

} // namespace

const ModbusSideParams& iecParams()
{
    // Built once on first use and shared by load and save, so both read and write the Modbus
    // section with the same keys and order.
    static const ModbusSideParams params = [] {
        ModbusSideParams p;
        p.mode = ModbusMode::TcpCheckBox;
        p.tcpTitle.clear();
        p.networkBox = true; // the console port joins the address box
        p.wholeRead = WholeRead::Digits;
        p.numberRead = NumberRead::LeadingOrHex; // its numbers may be written in hexadecimal after "&H"
        p.keyOrder = KeyOrder::TcpSwitchFirst;
        p.portLabel = QStringLiteral("ModBus TCP Port");
        p.timeoutLabel = QStringLiteral("Inactivity Timeout");
        p.portHelp = QStringLiteral("Port ModBus");
        p.routerHelp = QStringLiteral("Router");
        p.tcpSwitchHelp = QStringLiteral("If active, the ModBus TCP server will be available.");
        p.timeoutKey = QStringLiteral("tmoutKeepAlive_sec");
        p.timeoutKeepsAccepted = true;
        p.timeoutHelp = QStringLiteral("After this time without activity, the TCP connection will be closed"
                                       ". (0..65535 s)");
        return p;
    }();
    return params;
}

QString iecTypeName()
{
    return QStringLiteral("IEC8705102");
}

QString listItem(ListId list, int port, int index)
{
    // An out-of-range index gives an empty text instead of reading past the port's list.
    if (index < 0 || index >= listCount(list, port))
        return {};
    const std::string_view item = kPortLists[list].items[static_cast<std::size_t>(index)];
    return QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size()));
}

QString listSuffix(ListId list)
{
    const std::string_view suffix = kPortLists[list].suffix;
    return QString::fromLatin1(suffix.data(), static_cast<qsizetype>(suffix.size()));
}

QString portTitle(int port)
{
    return port == 0 ? QStringLiteral("PORT B") : QStringLiteral("PORT C");
}

QString portKey(int port, const QString& suffix)
{
    // For example portKey(1, "VPOn") is "P1-VPOn", and meterKey(0, 2, "-Slv") is "P0-D2-Slv".
    return QLatin1Char('P') + QString::number(port) + QLatin1Char('-') + suffix;
}

QString meterKey(int port, int slot, const QString& suffix)
{
    return portKey(port, QLatin1Char('D') + QString::number(slot) + suffix);
}

double iecNumber(const QString& text)
{
    return core::leadingNumberOrHex(text);
}

bool iecPortHolds(const QString& text)
{
    // A port text is judged by its rounded number, so "8080.4" counts as 8080.
    return kPortNumber.within(core::roundHalfEven(iecNumber(text)));
}

void IecSettings::applyPortModes()
{
    // Only Meters mode keeps meter ticks, and only Free and Meters keep the redirect flag.
    for (IecPort& port : ports) {
        const int mode = port.mode();
        if (mode != Meters) {
            for (IecMeter& meter : port.meters)
                meter.on = false;
        }
        if (mode == Disabled || mode == Redirected || mode == RtuSlave)
            port.redirect = false;
    }
}

IecSettings IecSettings::load(const core::Settings& settings)
{
    const Reader r(settings);
    // Read once and used as every slot's default password.
    const int password = defaultPassword(settings);
    IecSettings s;
    s.timeout = r.integerText(QStringLiteral("Timeout"), 3);
    s.reps = r.integerText(QStringLiteral("Reps"), 3);
    s.delayMeters = r.integerText(QStringLiteral("DelayMeters"), 3);
    for (int p = 0; p < kPorts; ++p) {
        IecPort& port = s.ports[static_cast<std::size_t>(p)];
        for (std::size_t id = 0; id < kPortLists.size(); ++id) {
            const auto list = static_cast<ListId>(id);
            port.lists[id] = r.list(portKey(p, listSuffix(list)), list, p);
        }
        // Redirection defaults to on; any stored value whose leading digits read non-zero turns it
        // on.
        port.redirect = r.integer(portKey(p, QStringLiteral("VPOn")), 1) != 0;
        // By default PORT B listens on 10001 and PORT C on 10002.
        port.redirectTcpPort = r.integerText(portKey(p, QStringLiteral("VPTcpPort")), 10001 + p);
        port.redirectInactivity = r.integerText(portKey(p, QStringLiteral("VPTmoutInac")), 30);
        port.redirectInterByte = r.integerText(portKey(p, QStringLiteral("VPtmInterByte")), 10);
        for (int slot = 1; slot <= kSlotsPerPort; ++slot) {
            IecMeter& m = port.meters[static_cast<std::size_t>(slot - 1)];
            // Meters are numbered across ports for their default name and slave: with three slots
            // per port, PORT C's first slot is meter 4.
            const int number = kSlotsPerPort * p + slot;
            m.name = r.text(meterKey(p, slot, QStringLiteral("-Name")), QStringLiteral("Meter ") + QString::number(number));
            m.slave = r.integerText(meterKey(p, slot, QStringLiteral("-Slv")), number);
            m.linkAddress = r.integerText(meterKey(p, slot, QStringLiteral("-LAdd")), slot);
            m.pointAddress = r.integerText(meterKey(p, slot, QStringLiteral("-PAdd")), 1);
            m.password = r.integerText(meterKey(p, slot, QStringLiteral("-Pwd")), password);
            // Meter ticks default to on, read the same way as the redirect flag.
            m.on = r.integer(meterKey(p, slot, QStringLiteral("-On")), 1) != 0;
        }
    }
    // The Modbus side is read with the same parameters save writes it with.
    s.side = loadModbusSide(settings, iecParams());
    // Clears what the modes forbid, so a file with a ticked meter on a port that does not poll
    // loads it unticked.
    s.applyPortModes();
    return s;
}

SettingEntries IecSettings::entries() const
{
    SettingEntries e;
    const auto add = [&e](QString key, QString value) { e.emplace_back(std::move(key), std::move(value)); };
    // Number fields are saved normalised; the meter fields below are saved as held.
    add(QStringLiteral("Timeout"), typedNumber(timeout));
    add(QStringLiteral("Reps"), typedNumber(reps));
    add(QStringLiteral("DelayMeters"), typedNumber(delayMeters));
    for (int p = 0; p < kPorts; ++p) {
        const IecPort& port = ports[static_cast<std::size_t>(p)];
        for (std::size_t id = 0; id < kPortLists.size(); ++id) {
            const auto list = static_cast<ListId>(id);
            // Each list is written from its index together with that item's text in this port's
            // list.
            add(portKey(p, listSuffix(list)), core::listValue(port.lists[id], listItem(list, p, port.lists[id])));
        }
        add(portKey(p, QStringLiteral("VPOn")), core::flagText(port.redirect));
        add(portKey(p, QStringLiteral("VPTcpPort")), typedNumber(port.redirectTcpPort));
        add(portKey(p, QStringLiteral("VPTmoutInac")), typedNumber(port.redirectInactivity));
        add(portKey(p, QStringLiteral("VPtmInterByte")), typedNumber(port.redirectInterByte));
        // Written for the gateway file; load does not read it back.
        add(portKey(p, QStringLiteral("NDevs")), QString::number(kSlotsPerPort));
        for (int slot = 1; slot <= kSlotsPerPort; ++slot) {
            const IecMeter& m = port.meters[static_cast<std::size_t>(slot - 1)];
            add(meterKey(p, slot, QStringLiteral("-On")), core::flagText(m.on));
            add(meterKey(p, slot, QStringLiteral("-Name")), m.name);
            add(meterKey(p, slot, QStringLiteral("-Slv")), m.slave);
            add(meterKey(p, slot, QStringLiteral("-LAdd")), m.linkAddress);
            add(meterKey(p, slot, QStringLiteral("-PAdd")), m.pointAddress);
            add(meterKey(p, slot, QStringLiteral("-Pwd")), m.password);
        }
    }
    return e;
}

bool IecSettings::save(const core::Settings& settings) const
{
    // One replacement of the file: a failure is reported once and leaves it as it was.
    QList<core::IniEntry> all;
    // Gateway keys go under the type's section and the Modbus side under MODBUS, all in one list
    // for a single write.
    for (const auto& [key, value] : entries())
        all.append({iecTypeName(), key, value});
    for (const auto& [key, value] : modbusSideEntries(iecParams(), side))
        all.append({QStringLiteral("MODBUS"), key, value});
    return settings.EscribeIniProyecto(all);
}

} // namespace orv::gw::iec
