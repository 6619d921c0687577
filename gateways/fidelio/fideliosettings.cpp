/*
 * Reads and writes the Fidelio gateway's settings in the project settings, under [Fidelio] for the
 * PMS values and [MODBUS] for the Modbus side and version. The Modbus side parameters are built
 * once, and both load and save go through them, so the keys read and the keys written agree. The
 * hidden PMS time-outs are only read here, clamped to their ranges, and never saved.
 */
#include "gateways/fidelio/fideliosettings.h"

#include "core/helpers.h"
#include "core/inifile.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

#include <algorithm>

namespace orv::gw::fidelio {

namespace {

const QString kSection = QStringLiteral("Fidelio");
const QString kVersionKey = QStringLiteral("GatewayVersion");

// The stored text, or `def` when the key is missing, becomes a number and is clamped to lo..hi;
// for example a stored TmoutConnectTCP_sec of "500" gives 300, and "1" gives 5.
std::int64_t hiddenTimeout(const core::Settings& s, const char* key, const char* def, std::int64_t lo, std::int64_t hi)
{
    const QString text = s.LeeIniProyecto(kSection, QString::fromLatin1(key), QString::fromLatin1(def));
    return std::clamp<std::int64_t>(fieldNumber(text), lo, hi);
}

} // namespace

const ModbusSideParams& fidelioModbusParams()
{
    // Built on the first call from the device-form defaults and shared by every later call; only
    // the default IP, the separate address box and the inactivity time-out key are changed.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = deviceFormParams();
        p.ip = QStringLiteral("192.168.0.2");
        p.networkBox = true;
        p.otherTimeoutKey = inactivityTimeoutKey();
        return p;
    }();
    return params;
}

const QStringList& fidelioVersions()
{
    static const QStringList items{QStringLiteral("V-Udadi"), QStringLiteral("B-Extended")};
    return items;
}

FidelioCapacity fidelioCapacity(int versionIndex)
{
    // Only index 0 gets the smaller limits; any other value, negative or past the list included,
    // gets 2000 and 2001.
    return versionIndex == 0 ? FidelioCapacity{1500, 1501} : FidelioCapacity{2000, 2001};
}

FidelioTimeouts fidelioTimeouts(const core::Settings& s)
{
    FidelioTimeouts t;
    t.waitInit = hiddenTimeout(s, "TmoutWaitInit_sec", "5", 1, 120);
    t.connectTcp = hiddenTimeout(s, "TmoutConnectTCP_sec", "120", 5, 300);
    t.response = hiddenTimeout(s, "TmoutResponse_sec", "2", 1, 10);
    return t;
}

FidelioSettings FidelioSettings::load(const core::Settings& s)
{
    FidelioSettings f;
    f.checkInterval = QString::number(s.LeeIniProyectoEntero(kSection, QStringLiteral("TmoutCheckActive_sec"), 60));
    f.pmsIp = core::NormalizaIP(s.LeeIniProyecto(kSection, QStringLiteral("IP"), QStringLiteral("192.168.0.1")));
    // Only the leading digits count, so "5000x" loads as "5000".
    f.pmsPort = QString::number(core::leadingInt(s.LeeIniProyecto(kSection, QStringLiteral("Port"), QStringLiteral("5000"))));
    f.side = loadModbusSide(s, fidelioModbusParams());
    // The version name is kept in [MODBUS], not in [Fidelio], and is stored as its text rather
    // than its index.
    const QString version = s.LeeIniProyecto(QStringLiteral("MODBUS"), kVersionKey, fidelioVersions().front());
    // indexOf gives -1 for a name not in the list, which the max turns into the first version.
    f.version = std::max(0, static_cast<int>(fidelioVersions().indexOf(version)));
    return f;
}

bool FidelioSettings::save(const core::Settings& s) const
{
    QList<core::IniEntry> all{
        {kSection, QStringLiteral("TmoutCheckActive_sec"), checkInterval},
        {kSection, QStringLiteral("IP"), pmsIp},
        {kSection, QStringLiteral("Port"), pmsPort},
    };
    for (const auto& [key, value] : modbusSideEntries(fidelioModbusParams(), side))
        all.append({QStringLiteral("MODBUS"), key, value});
    // QList::value gives an empty string for an index outside the list, so an out-of-range version
    // writes an empty GatewayVersion.
    all.append({QStringLiteral("MODBUS"), kVersionKey, fidelioVersions().value(version)});
    // Every entry goes out in one call, so the file is never left with [Fidelio] written and
    // [MODBUS] not.
    return s.EscribeIniProyecto(all);
}

} // namespace orv::gw::fidelio
