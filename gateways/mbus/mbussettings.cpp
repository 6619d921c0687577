/*
 * Reads and writes the M-Bus gateway settings in the project ini: serial and timing values and
 * flags in the MBus section, five keys per meter named M<n>-..., and the shared Modbus side plus
 * gateway version in the MODBUS section. load reads the MBus section once and sizes the device
 * list from its count; entries turns the settings back into ini entries, which save writes in one
 * call. checkDeviceField trims and checks one field in place, and repeatedDevice compares active
 * meters by their address as the gateway reads it, so differently written equal values collide.
 */
#include "gateways/mbus/mbussettings.h"

#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

#include <QSet>
#include <algorithm>

namespace orv::gw::mbus {

namespace {

const QString kSection = QStringLiteral("MBus");
const QString kModbus = QStringLiteral("MODBUS");
const QString kMachines = QStringLiteral("Maquinas");
const QString kVersionKey = QStringLiteral("GatewayVersion");

// A device count the tables can be sized from.
constexpr int kMaxCount = 32767;

// An index without an item saves an empty item text.
QString itemAt(const QStringList& items, int index)
{
    return index >= 0 && index < items.size() ? items[index] : QString();
}

bool allDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A text of digits without its leading zeros ("0" for zeros only): its value as text, of any length.
QString digitsValue(const QString& digits)
{
    qsizetype first = 0;
    // The loop stops before the last character, so "000" keeps "0"; "00250" gives "250".
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

// A text of digits whose value is at most `max`.
bool digitsUpTo(const QString& text, int max)
{
    if (!allDigits(text))
        return false;
    const QString value = digitsValue(text);
    // Values of more than ten digits fail before toLongLong, which keeps the conversion inside
    // long long; "0000000255" still passes for 255.
    return value.size() <= 10 && value.toLongLong() <= max;
}

bool threeLetters(const QString& text)
{
    // Expects text already in capitals; checkDeviceField uppercases address fields first.
    return text.size() == 3 && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

// A byte of the secondary address: the wildcard "FF" is 255, as the gateway takes it.
bool byteOrWildcard(const QString& text)
{
    return text == QLatin1String("FF") || digitsUpTo(text, 255);
}

// A field as the gateway reads it: digits by their value, the byte wildcard as 255, any other
// text by its letters without regard to case.
QString valueOf(const QString& text, bool byteWildcard)
{
    // For example " 0012 " gives "12", "ff" as a byte gives "255" and "abc" gives "ABC", so "FF"
    // and "255" count as one value.
    const QString t = core::trimBlanks(text).toUpper();
    if (byteWildcard && t == QLatin1String("FF"))
        return QStringLiteral("255");
    return allDigits(t) ? digitsValue(t) : t;
}

QString addressOf(const MBusDevice& d, bool secondary)
{
    if (!secondary)
        return valueOf(d.fields[Primary], false);
    // A secondary address joins the four fields: "00012345", "abc", "FF" and "7" read as
    // "12345-ABC-255-7".
    return valueOf(d.fields[Identif], false) + u'-' + valueOf(d.fields[Fabricante], false) + u'-'
           + valueOf(d.fields[Version], true) + u'-' + valueOf(d.fields[Medio], true);
}

} // namespace

const ModbusSideParams& mbusParams()
{
    // Built once on first use from the three-option parameters.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = threeOptionParams();
        p.otherTimeoutKey = inactivityTimeoutKey();
        p.routerLabel = QStringLiteral("Router");
        return p;
    }();
    return params;
}

const QStringList& versionItems()
{
    static const QStringList items{QStringLiteral("V-Udadi"), QStringLiteral("B-Extended"), QStringLiteral("100-Tiny")};
    return items;
}

VersionLimits versionLimits(int index)
{
    // Any index other than 0 or 1, including -1 for an unknown version text, gets the last limits.
    switch (index) {
    case 0: return {60, 600, 10000};
    case 1: return {500, 2000, 10000};
    default: return {10, 132, 10000};
    }
}

int versionIndex(const QString& text)
{
    // -1 when the text is not one of the items.
    return static_cast<int>(versionItems().indexOf(text));
}

const QStringList& mbusBaudItems()
{
    static const QStringList items{QStringLiteral("300"),  QStringLiteral("600"),  QStringLiteral("1200"),
                                   QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600")};
    return items;
}

QString deviceKey(int n, const QString& suffix)
{
    return u'M' + QString::number(n) + suffix;
}

QString addText(const MBusDevice& d)
{
    // splitAdd takes this text apart again on load.
    return d.fields[Identif] + u'-' + d.fields[Fabricante] + u'-' + d.fields[Version] + u'-' + d.fields[Medio];
}

void splitAdd(const QString& text, MBusDevice& d)
{
    QString rest = text;
    // The loop fills Identif up to the field before Medio from the dash-separated parts; whatever
    // remains, dashes included, becomes Medio. "12345678-ABC" leaves the version and medium empty.
    for (int field = Identif; field < Medio; ++field) {
        const qsizetype dash = rest.indexOf(u'-');
        if (dash < 0) {
            d.fields[static_cast<std::size_t>(field)] = rest;
            rest.clear();
            continue;
        }
        d.fields[static_cast<std::size_t>(field)] = rest.left(dash);
        rest = rest.mid(dash + 1);
    }
    d.fields[Medio] = rest;
}

int machineCount(const core::IniValues& values)
{
    // A count the program never writes (below 1, or beyond what a table can be sized from)
    // loads no device rather than sizing the tables from it.
    const int count = values.readInt(kSection, kMachines, 1);
    // A missing key counts as one meter, since readInt is given 1 as its default.
    return count < 1 || count > kMaxCount ? 0 : count;
}

MBusSettings MBusSettings::load(const core::Settings& settings)
{
    // 500 devices are 2,500 keys: one reading of the file answers them all.
    const core::IniValues v = settings.projectValues(kSection);
    const auto text = [&v](const QString& key, const QString& def) { return v.read(kSection, key, def); };
    const auto integer = [&v](const QString& key, int def) { return v.readInt(kSection, key, def); };
    const auto list = [&text](const QString& key, const QStringList& items) {
        // A stored index with no item in the list falls back to 0.
        const int index = core::listIndex(text(key, QStringLiteral("0")));
        return index >= 0 && index < items.size() ? index : 0;
    };

    MBusSettings s;
    s.baudios = list(QStringLiteral("Baudios"), mbusBaudItems());
    s.rs485 = list(QStringLiteral("RS485"), rs485Items());
    // Timeouts and poll cycle are kept as text of the stored integer, 1000, 1000 and 2 when
    // absent.
    s.timeoutUD1 = QString::number(integer(QStringLiteral("TimeoutUD1"), 1000));
    s.timeoutNKE = QString::number(integer(QStringLiteral("TimeoutNKE"), 1000));
    s.timePollCycle = QString::number(integer(QStringLiteral("TimePollCycle"), 2));
    // Any non-zero value sets a flag.
    s.secondary = integer(QStringLiteral("UseSecondAdd"), 0) != 0;
    s.readOnStart = integer(QStringLiteral("ReadOnStart"), 0) != 0;
    s.resetAtStart = integer(QStringLiteral("ResetAtStart"), 0) != 0;
    s.pollContinuos = integer(QStringLiteral("PollContinuos"), 0) != 0;

    const int count = machineCount(v);
    // entries saves newMachineCount as the meter count, separately from the size of devices.
    s.newMachineCount = count;
    s.devices.assign(static_cast<std::size_t>(count), MBusDevice{});
    for (int n = 1; n <= count; ++n) {
        MBusDevice& d = s.devices[static_cast<std::size_t>(n - 1)];
        d.used = integer(deviceKey(n, QStringLiteral("-Activada")), 0) != 0;
        d.fields[Nombre] = text(deviceKey(n, QStringLiteral("-Nombre")), QString());
        d.fields[Primary] = text(deviceKey(n, QStringLiteral("-Pri")), QStringLiteral("1"));
        d.nextTele = integer(deviceKey(n, QStringLiteral("-NextTele")), 0);
        splitAdd(text(deviceKey(n, QStringLiteral("-Add")), QString()), d);
        // A longer identification reads as the field takes it when left: its last eight digits,
        // where the digits before them are zeros.
        if (QString id = d.fields[Identif]; id.size() > 8 && checkDeviceField(Identif, id, true).isEmpty())
            d.fields[Identif] = id;
    }

    s.side = loadModbusSide(settings, mbusParams());
    // The version comes from the MODBUS section, defaulting to the first item.
    s.gatewayVersion = settings.LeeIniProyecto(kModbus, kVersionKey, versionItems().front());
    return s;
}

QList<core::IniEntry> MBusSettings::entries() const
{
    QList<core::IniEntry> e;
    const auto add = [&e](const QString& key, const QString& value) { e.append({kSection, key, value}); };
    // List settings are saved as their index together with the item text.
    add(QStringLiteral("Baudios"), core::listValue(baudios, itemAt(mbusBaudItems(), baudios)));
    add(QStringLiteral("RS485"), core::listValue(rs485, itemAt(rs485Items(), rs485)));
    add(QStringLiteral("TimeoutUD1"), timeoutUD1);
    add(QStringLiteral("TimeoutNKE"), timeoutNKE);
    add(QStringLiteral("TimePollCycle"), timePollCycle);
    add(QStringLiteral("UseSecondAdd"), core::flagText(secondary));
    add(QStringLiteral("ReadOnStart"), core::flagText(readOnStart));
    add(QStringLiteral("ResetAtStart"), core::flagText(resetAtStart));
    add(QStringLiteral("PollContinuos"), core::flagText(pollContinuos));
    add(kMachines, QString::number(newMachineCount));
    // Device keys are numbered from 1 in list order, matching how load reads them back.
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const MBusDevice& d = devices[i];
        const int n = static_cast<int>(i) + 1;
        add(deviceKey(n, QStringLiteral("-Activada")), core::flagText(d.used));
        add(deviceKey(n, QStringLiteral("-Nombre")), d.fields[Nombre]);
        add(deviceKey(n, QStringLiteral("-Pri")), d.fields[Primary]);
        add(deviceKey(n, QStringLiteral("-Add")), addText(d));
        add(deviceKey(n, QStringLiteral("-NextTele")), QString::number(d.nextTele));
    }
    for (const auto& [key, value] : modbusSideEntries(mbusParams(), side))
        e.append({kModbus, key, value});
    e.append({kModbus, kVersionKey, gatewayVersion});
    return e;
}

bool MBusSettings::save(const core::Settings& settings) const
{
    // All entries go through one write, whose result is returned.
    return settings.EscribeIniProyecto(entries());
}

// Returns the language key of the fault, or empty when the field passes; text is trimmed in place,
// and address fields are also uppercased. Address fields pass unchecked on primary addressing,
// Primary on secondary addressing, and any other field after trimming alone.
QString checkDeviceField(int field, QString& text, bool secondary)
{
    text = core::trimBlanks(text);
    const bool address = field >= Identif && field <= Medio;
    if (address) {
        text = text.toUpper();
        if (!secondary)
            return {};
        if (text.isEmpty())
            return QStringLiteral("NoPuedeDejarCampoVacio");
    }
    switch (field) {
    case Identif:
        // Eight decimal digits reach the gateway; leading zeros beyond them change nothing and
        // are dropped, so that the field holds what the gateway file takes.
        if (text.size() < 8 || !digitsUpTo(text, 99999999))
            return QStringLiteral("Identificador8DigitosNumericos");
        text = text.right(8);
        return {};
    case Fabricante: return threeLetters(text) ? QString() : QStringLiteral("Fabricante3Caracteres");
    case Version: return byteOrWildcard(text) ? QString() : QStringLiteral("VersionSoftDebeSerNumero");
    case Medio: return byteOrWildcard(text) ? QString() : QStringLiteral("MedioDebeSerNumero");
    case Primary:
        if (secondary)
            return {};
        // Primary addresses run 1 to 250; "0" and "000" both fail through digitsValue.
        return digitsUpTo(text, 250) && digitsValue(text) != QLatin1String("0") ? QString()
                                                                                : QStringLiteral("HaIntroDirecNoV\u00e1lida");
    default: return {};
    }
}

// Returns the index of the second active meter found with an address already seen, or -1 when
// none; inactive meters are skipped.
int repeatedDevice(const std::vector<MBusDevice>& devices, bool secondary)
{
    QSet<QString> seen;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (!devices[i].used)
            continue;
        const QString address = addressOf(devices[i], secondary);
        if (seen.contains(address))
            return static_cast<int>(i);
        seen.insert(address);
    }
    return -1;
}

} // namespace orv::gw::mbus
