/*
 * Holds the BACnet gateway's project settings. Option lists and parameter tables are built once on
 * first use. BacnetSettings::load reads the "Bacnet" and "MODBUS" sections, replacing a stored
 * text that is not in its list with the list's first entry and an out-of-range priority with 0.
 * entries lists every key for save to write back in one call. The device list gives each
 * per-device field a default and, for some fields, a normaliser, and deviceAddress joins a
 * device's IP and rounded instance.
 */
#include "gateways/bacnet/bacnetsettings.h"

#include "core/helpers.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

namespace orv::gw::bacnet {

namespace {

const QString kSection = QStringLiteral("Bacnet");
const QString kModbus = QStringLiteral("MODBUS");

// The text of a list entry the stored text names, or the key's default.
QString entryOrDefault(const QStringList& items, const QString& stored, const QString& def)
{
    // The match is exact on the whole text, so case and spacing must agree.
    return items.contains(stored) ? stored : def;
}

QString readMode(const QString& stored)
{
    const int mode = core::leadingInt(stored);
    // For example, "2-COV unconf" is kept, while "5-x" or "-1" becomes "1-COV". A bare "2" is in
    // range and is kept as it is.
    return mode < 0 || mode >= readModes().size() ? readModes()[1] : stored;
}

QString address(const QString& stored)
{
    return core::NormalizaIP(stored);
}

} // namespace

const ModbusSideParams& bacnetParams()
{
    // The local static is built once, on the first call.
    static const ModbusSideParams p = [] {
        ModbusSideParams q = threeOptionParams();
        q.networkBox = true; // its identity fields join the address box
        q.ip = QStringLiteral("192.168.0.2");
        editInactivityTimeout(q);
        q.byteOrder = true;
        return q;
    }();
    return p;
}

const DeviceListParams& bacnetDeviceParams()
{
    static const DeviceListParams p{
        kSection,
        QStringLiteral("Maquinas"),
        QStringLiteral("M"),
        QStringLiteral("-Activada"),
        {
            {QStringLiteral("-IP"), [](int) { return QStringLiteral("192.168.0.1"); }, address, true},
            {QStringLiteral("-Device"), [](int) { return QStringLiteral("100"); }, wholeNumberText},
            {QStringLiteral("-Port"), [](int) { return QStringLiteral("47808"); }, wholeNumberText},
            {QStringLiteral("-Nombre"), {}, {}},
            {QStringLiteral("-Lectura"), [](int) { return QStringLiteral("1-COV"); }, readMode},
        },
        {kName, kIp, kPort, kInstance, kReadMode},
    };
    return p;
}

const QStringList& readModes()
{
    static const QStringList items{QStringLiteral("0-Polling"), QStringLiteral("1-COV"), QStringLiteral("2-COV unconf")};
    return items;
}

const QStringList& bacnetVersions()
{
    static const QStringList items{QStringLiteral("V-Udadi"), QStringLiteral("B-Extended"), QStringLiteral("100-Tiny")};
    return items;
}

BacnetCapacity bacnetCapacity(const QString& version)
{
    // By the entry chosen: "V-Udadi" is the 500-register version whatever letter it starts with.
    if (version == bacnetVersions()[0])
        return {kMaxMachines, 500};
    // "100-Tiny" gives 100 registers; "B-Extended" and any unknown text get kLoadingCapacity.
    if (version == bacnetVersions()[2])
        return {kMaxMachines, 100};
    return kLoadingCapacity;
}

const QStringList& firmwareVersions()
{
    static const QStringList items{QStringLiteral("V.4.0.x"), QStringLiteral("V.4.1.x")};
    return items;
}

const QStringList& lifeTimes()
{
    static const QStringList items{QStringLiteral("0"),  QStringLiteral("1"),  QStringLiteral("10"),  QStringLiteral("20"),
                                   QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("120"), QStringLiteral("300")};
    return items;
}

const QStringList& priorities()
{
    static const QStringList items = [] {
        // "(none)" sits at index 0 and 1 to 16 follow it, so an index equals its priority number.
        QStringList l{QStringLiteral("(none)")};
        for (int i = 1; i <= 16; ++i)
            l << QString::number(i);
        return l;
    }();
    return items;
}

BacnetSettings BacnetSettings::load(const core::Settings& settings)
{
    BacnetSettings b;
    const core::IniValues v = settings.projectValues(kSection);
    b.devices.load(v, bacnetDeviceParams(), kMaxMachines);
    b.device = v.read(kSection, QStringLiteral("Device"), QStringLiteral("2460"));
    b.deviceName = v.read(kSection, QStringLiteral("DevName"), QStringLiteral("Modbus Gateway"));
    b.firmware = entryOrDefault(firmwareVersions(), v.read(kSection, QStringLiteral("FirmwareVersion"), firmwareVersions()[0]),
                                firmwareVersions()[0]);
    b.lifeTime =
        entryOrDefault(lifeTimes(), v.read(kSection, QStringLiteral("TmLifetimeSuscriveCOVmin"), lifeTimes()[0]), lifeTimes()[0]);
    const int priority = v.readInt(kSection, QStringLiteral("GlobalPriorityWrite"), 0);
    // A stored priority outside 0..16 falls back to 0, which is "(none)".
    b.priority = priority >= 0 && priority < priorities().size() ? priority : 0;
    // Only a stored 1 turns the flag on; any other number leaves it off.
    b.sequential = v.readInt(kSection, QStringLiteral("SecuencialComms"), 0) == 1;
    b.whoIsDirect = v.readInt(kSection, QStringLiteral("SendWhoIs2DirectIp"), 0) == 1;

    b.side = loadModbusSide(settings, bacnetParams());
    // The gateway version is kept in the MODBUS section, not in the Bacnet section.
    b.gatewayVersion = entryOrDefault(bacnetVersions(), v.read(kModbus, QStringLiteral("GatewayVersion"), bacnetVersions()[0]),
                                      bacnetVersions()[0]);
    return b;
}

QList<core::IniEntry> BacnetSettings::entries() const
{
    // The device list's keys come first, then the Bacnet keys, then the Modbus side's keys and the
    // gateway version last.
    QList<core::IniEntry> out = devices.entries(bacnetDeviceParams());
    out.append({
        {kSection, QStringLiteral("Device"), device},
        {kSection, QStringLiteral("DevName"), deviceName},
        {kSection, QStringLiteral("TmLifetimeSuscriveCOVmin"), lifeTime},
        {kSection, QStringLiteral("GlobalPriorityWrite"), QString::number(priority)},
        {kSection, QStringLiteral("SecuencialComms"), core::flagText(sequential)},
        {kSection, QStringLiteral("SendWhoIs2DirectIp"), core::flagText(whoIsDirect)},
        {kSection, QStringLiteral("FirmwareVersion"), firmware},
    });
    for (const auto& [key, value] : modbusSideEntries(bacnetParams(), side))
        out.append({kModbus, key, value});
    out.append({kModbus, QStringLiteral("GatewayVersion"), gatewayVersion});
    return out;
}

bool BacnetSettings::save(const core::Settings& settings) const
{
    return settings.EscribeIniProyecto(entries());
}

int BacnetSettings::firmwareIndex() const
{
    // The result is -1 when firmware names no entry of the list.
    return static_cast<int>(firmwareVersions().indexOf(firmware));
}

QString deviceAddress(const DeviceList& list, int n)
{
    return list.field(n, kIp) + QLatin1Char('-')
           + QString::number(core::roundHalfEven(core::leadingNumber(list.field(n, kInstance))));
}

} // namespace orv::gw::bacnet
