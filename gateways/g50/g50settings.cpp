/*
 * Loads and saves the G50 settings: the timings, options and per-controller keys in the project
 * section "MitsubishiG50", and the Modbus side in "MODBUS". load normalises what it reads. Timings
 * below their floor are raised, the device count is clamped, the ports are reformatted and the
 * controllers past the count are made inactive. save writes only the first `devices` controllers.
 * The two hidden keys are read by a separate method, so that the gateway file can read them again
 * at build time.
 */
#include "gateways/g50/g50settings.h"

#include "core/helpers.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/modbussets.h"

#include <algorithm>

namespace orv::gw::g50 {

namespace {

const QString kSection = QStringLiteral("MitsubishiG50");
const QString kModbus = QStringLiteral("MODBUS");

// For example, key(2, "IP") gives "D2-IP".
QString key(int n, const char* field)
{
    return QLatin1Char('D') + QString::number(n) + QLatin1Char('-') + QLatin1String(field);
}

// A stored text kept as typed unless its number lies below `lowest`, which then takes its place.
QString atLeast(const QString& stored, double lowest)
{
    // For example, with a floor of 20, a stored "5" becomes the text of 20, while "700" stays
    // "700".
    return core::leadingNumber(stored) < lowest ? numberText(lowest) : stored;
}

} // namespace

const ModbusSideParams& g50ModbusParams()
{
    // The parameters are built once, on the first call, and the same object is returned after
    // that.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = threeOptionParams();
        p.outOfListNoChoice = true;
        p.networkBox = true;
        p.otherTimeoutKey = inactivityTimeoutKey();
        return p;
    }();
    return params;
}

const QStringList& g50Types()
{
    static const QStringList items{QStringLiteral("G50/GB50/AG150"), QStringLiteral("Expansion controller 1 (AG150)"),
                                   QStringLiteral("Expansion controller 2 (AG150)"),
                                   QStringLiteral("Expansion controller 3 (AG150)")};
    return items;
}

const QStringList& g50DualSetp()
{
    static const QStringList items{QStringLiteral("Single setp (AG-150A, GB-50ADA)"),
                                   QStringLiteral("Dual setp (EB-50GU/newer)")};
    return items;
}

G50Settings G50Settings::load(const core::Settings& settings)
{
    const core::IniValues v = settings.projectValues(kSection);
    const auto text = [&](const QString& k, const QString& def) { return v.read(kSection, k, def); };
    const auto whole = [&](const QString& k, int def) { return core::leadingInt(text(k, QString::number(def))); };
    G50Settings g;
    g.tmPolling = atLeast(text(QStringLiteral("TmPolling_s"), g.tmPolling), 1);
    // Unlike the other timings, this one is rewritten as the number leadingInt gives, not kept as
    // typed.
    g.tmLocked = QString::number(whole(QStringLiteral("TmLocked_con"), 1));
    g.desacPollAuto = whole(QStringLiteral("DesacPollAuto"), 1) != 0;
    g.scanAlarmCodes = atLeast(text(QStringLiteral("ScanAlarmCodes"), g.scanAlarmCodes), 1);
    g.tmResponse = atLeast(text(QStringLiteral("TmResponseG50_s"), g.tmResponse), 20);
    g.halfDegree = core::leadingNumber(text(QStringLiteral("HalfDegreeSP"), QStringLiteral("0"))) != 0;
    // For example, a stored 0 gives 1 device, and anything above kMaxG50 gives kMaxG50.
    g.devices = std::clamp(whole(QStringLiteral("Devices"), 1), 1, kMaxG50);
    for (int n = 1; n <= kMaxG50; ++n) {
        G50Controller& c = g.d[static_cast<std::size_t>(n - 1)];
        // A controller past the device count is inactive whatever its stored Active key says.
        c.active = n <= g.devices && whole(key(n, "Active"), 0) != 0;
        c.ip = core::NormalizaIP(text(key(n, "IP"), c.ip));
        // The port is rewritten from its leading number, so stray text after the number is not
        // kept.
        c.port = numberText(core::leadingNumber(text(key(n, "Port"), c.port)));
        c.name = text(key(n, "Name"), c.name);
        // The list choices are kept as stored; the form reads their leading index when it shows a
        // controller.
        c.type = text(key(n, "Type"), c.type);
        c.dualSetp = text(key(n, "DualSetpCfg"), c.dualSetp);
    }
    g.side = loadModbusSide(settings, g50ModbusParams());
    g.readHiddenKeys(settings);
    return g;
}

void G50Settings::readHiddenKeys(const core::Settings& settings)
{
    const core::IniValues v = settings.projectValues(kSection);
    // With no stored keys, the defaults are "5" and "0".
    tmConnect = v.read(kSection, QStringLiteral("TmConnectG50_s"), QStringLiteral("5"));
    disableDualSetpTempUpdate = v.read(kSection, QStringLiteral("DisableDualSetpTempUpdate"), QStringLiteral("0"));
}

bool G50Settings::save(const core::Settings& settings) const
{
    QList<core::IniEntry> entries{
        {kSection, QStringLiteral("TmPolling_s"), tmPolling},
        {kSection, QStringLiteral("TmLocked_con"), tmLocked},
        {kSection, QStringLiteral("DesacPollAuto"), core::flagText(desacPollAuto)},
        {kSection, QStringLiteral("ScanAlarmCodes"), scanAlarmCodes},
        {kSection, QStringLiteral("TmResponseG50_s"), tmResponse},
        {kSection, QStringLiteral("HalfDegreeSP"), core::flagText(halfDegree)},
        {kSection, QStringLiteral("Devices"), QString::number(devices)},
    };
    // Only the controllers within the device count are written.
    for (int n = 1; n <= devices; ++n) {
        const G50Controller& c = d[static_cast<std::size_t>(n - 1)];
        entries.append({kSection, key(n, "Active"), core::flagText(c.active)});
        entries.append({kSection, key(n, "IP"), c.ip});
        entries.append({kSection, key(n, "Port"), c.port});
        entries.append({kSection, key(n, "Name"), c.name});
        entries.append({kSection, key(n, "Type"), c.type});
        entries.append({kSection, key(n, "DualSetpCfg"), c.dualSetp});
    }
    // The Modbus side entries go into the MODBUS section, not the G50 section.
    for (const auto& [k, value] : modbusSideEntries(g50ModbusParams(), side))
        entries.append({kModbus, k, value});
    return settings.EscribeIniProyecto(entries);
}

int G50Settings::activeItems() const
{
    int n = 0;
    // The count is bounded both by the device count and by the size of the array.
    for (int i = 0; i < devices && i < kMaxG50; ++i)
        n += d[static_cast<std::size_t>(i)].active ? 1 : 0;
    return n;
}

} // namespace orv::gw::g50
