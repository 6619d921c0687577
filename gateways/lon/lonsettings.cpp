/*
 * Moves the LonWorks gateway settings between the project's LON.ini values and a LonSettings
 * value. load reads the [LON] keys, the device list through lonDeviceParams, and the Modbus side
 * through lonParams plus two extra [MODBUS] keys. entries lists the same keys back in write order,
 * and save hands that list over in one call. Both parameter tables are built once as function
 * statics, so load and entries use one set of key names. The free helpers pad Neuron IDs, build
 * the address two devices may not share, and find the first device past a version's capacity.
 */
#include "gateways/lon/lonsettings.h"

#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

#include <algorithm>

namespace orv::gw::lon {

namespace {

const QString kSection = QStringLiteral("LON");
const QString kModbus = QStringLiteral("MODBUS");

// The text of a list entry the stored text names, or the key's default.
QString entryOrDefault(const QStringList& items, const QString& stored, const QString& def)
{
    // Exact, case-sensitive match: stored "3" against {"1","3","6"} gives "3", while "4" or "03"
    // gives def.
    return items.contains(stored) ? stored : def;
}

} // namespace

const ModbusSideParams& lonParams()
{
    // Built once on first call from the three-option base; the lambda lets the static stay const.
    static const ModbusSideParams p = [] {
        ModbusSideParams q = threeOptionParams();
        q.otherTimeoutKey = inactivityTimeoutKey();
        q.byteOrder = true;
        return q;
    }();
    return p;
}

const DeviceListParams& lonDeviceParams()
{
    // Section, count key, device prefix and on-suffix, then one entry per field with its default
    // maker and its check. -Sb defaults to "1" and -Nd to the device number, both checked as whole
    // numbers; -NId and -Nm have neither. The last list gives the DeviceField order.
    static const DeviceListParams p{
        kSection,
        QStringLiteral("NDevs"),
        QStringLiteral("D"),
        QStringLiteral("-On"),
        {
            {QStringLiteral("-NId"), {}, {}},
            {QStringLiteral("-Sb"), [](int) { return QStringLiteral("1"); }, wholeNumberText},
            {QStringLiteral("-Nd"), [](int n) { return QString::number(n); }, wholeNumberText},
            {QStringLiteral("-Nm"), {}, {}},
        },
        {kNeuronId, kSubnet, kNode, kName},
    };
    return p;
}

const QStringList& lonVersions()
{
    // The order matters: lonCapacity tests entries 0 and 1, and load falls back to entry 0.
    static const QStringList items{QStringLiteral("100-Mini"), QStringLiteral("V-Udadi"), QStringLiteral("B-Extended")};
    return items;
}

LonCapacity lonCapacity(const QString& version)
{
    // By the entry chosen: "V-Udadi" is the 600-register version whatever letter it starts with.
    if (version == lonVersions()[0])
        return {64, 164};
    if (version == lonVersions()[1])
        return {64, 600};
    // Every other text, "B-Extended" or one naming no entry, gets {128, 3000}.
    return kLoadingCapacity;
}

const QStringList& lenDomainItems()
{
    static const QStringList items{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("6")};
    return items;
}

LonSettings LonSettings::load(const core::Settings& settings)
{
    LonSettings l;
    // One reading of the file; the [MODBUS] extras below come from these same values.
    const core::IniValues v = settings.projectValues(kSection);
    l.domain = v.read(kSection, QStringLiteral("Domain"), QString());
    l.lenDomain =
        entryOrDefault(lenDomainItems(), v.read(kSection, QStringLiteral("LenDomain"), QStringLiteral("1")), QStringLiteral("1"));
    // Subnet and node are kept as text but pass through an integer read, default 1.
    l.subnet = QString::number(v.readInt(kSection, QStringLiteral("Subnet"), 1));
    l.node = QString::number(v.readInt(kSection, QStringLiteral("Node"), 1));
    // Any value but 1, such as 2, is kept as 0 (Neuron ID addressing).
    l.addressing = v.readInt(kSection, QStringLiteral("Addressing"), 0) == 1 ? 1 : 0;
    l.timeoutPoll = numberText(core::leadingNumber(v.read(kSection, QStringLiteral("TimeoutPoll"), QStringLiteral("100"))));
    // Capped at the largest capacity, because gatewayVersion is read only further down.
    l.devices.load(v, lonDeviceParams(), kLoadingCapacity.maxMachines);

    l.side = loadModbusSide(settings, lonParams());
    const double detec = core::leadingNumber(v.read(kModbus, QStringLiteral("DetecChangeWriteMB"), QStringLiteral("1")));
    // Any non-zero leading number, such as "2", turns it on; the default "1" gives true.
    l.detecChangeWriteMB = detec != 0.0;
    l.gatewayVersion =
        entryOrDefault(lonVersions(), v.read(kModbus, QStringLiteral("GatewayVersion"), lonVersions()[0]), lonVersions()[0]);
    return l;
}

QList<core::IniEntry> LonSettings::entries() const
{
    QList<core::IniEntry> out{
        {kSection, QStringLiteral("Domain"), domain},
        {kSection, QStringLiteral("LenDomain"), lenDomain},
        {kSection, QStringLiteral("Subnet"), subnet},
        {kSection, QStringLiteral("Node"), node},
        {kSection, QStringLiteral("Addressing"), core::flagText(addressing == 1)},
        {kSection, QStringLiteral("TimeoutPoll"), timeoutPoll},
    };
    out.append(devices.entries(lonDeviceParams()));
    for (const auto& [key, value] : modbusSideEntries(lonParams(), side))
        out.append({kModbus, key, value});
    out.append({kModbus, QStringLiteral("DetecChangeWriteMB"), core::flagText(detecChangeWriteMB)});
    out.append({kModbus, QStringLiteral("GatewayVersion"), gatewayVersion});
    return out;
}

bool LonSettings::save(const core::Settings& settings) const
{
    return settings.EscribeIniProyecto(entries());
}

QString neuronId(const QString& text)
{
    // "1A2B" gives "000000001A2B"; the 14-character "0123456789ABCD" gives "23456789ABCD".
    return text.size() > 12 ? text.right(12) : text.rightJustified(12, QLatin1Char('0'));
}

bool isNeuronIdText(const QString& text)
{
    // Length is not checked: "G1" fails, while "abc" and a 20-digit text both pass.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return QStringLiteral("0123456789ABCDEFabcdef").contains(c); });
}

QString deviceAddress(const DeviceList& list, int n, int addressing)
{
    // Neuron-ID mode uses the raw field, not padded through neuronId, so "a1" and "0A1" stay two
    // addresses.
    if (addressing != 1)
        return list.field(n, kNeuronId).toUpper();
    // Subnet and node go to the gateway as numbers: "01" and "1" are one address.
    const auto number = [&](int field) {
        // Rounded half to even: subnet "01" and node "2.5" give "1-2", and node "3.5" would give
        // 4.
        return QString::number(core::roundHalfEven(core::leadingNumber(list.field(n, field))));
    };
    return number(kSubnet) + QLatin1Char('-') + number(kNode);
}

int firstDeviceBeyond(const DeviceList& list, int maxMachines)
{
    int inUse = 0;
    for (int n = 1; n <= list.count(); ++n) {
        // Only devices that are on advance inUse. With maxMachines 64 and devices 1..70 all on,
        // this returns 65.
        if (list.on(n) && ++inUse > maxMachines)
            return n;
    }
    return 0;
}

} // namespace orv::gw::lon
