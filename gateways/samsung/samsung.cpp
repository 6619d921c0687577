/*
 * Reads, writes and encodes the Samsung gateway settings. load turns the [Samsung] and [MODBUS]
 * sections into texts and flags. save writes every key back in one EscribeIniProyecto call.
 * samsungFile builds the Modbus frame, then adds the timers, the write-on-change flag and each
 * active unit. kTimers ties each timer key to its default and its member, so load and save walk
 * the same list.
 */
#include "gateways/samsung/samsung.h"

#include "core/frame.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/common/modbussets.h"

namespace orv::gw::samsung {

namespace {

const QString kSection = QStringLiteral("Samsung");
const QString kModbus = QStringLiteral("MODBUS");
const QString kVersionKey = QStringLiteral("GatewayVersion");

// The timers: key, default, and where each lives in the settings.
struct Timer {
    const char* key;
    int def;
    QString SamsungSettings::*field;
};
const Timer kTimers[] = {
    {"InitialTimeTracking_s", 30, &SamsungSettings::initialTimeTracking},
    {"TimeWaitingValidReadAfterWrite_s", 20, &SamsungSettings::timeWaitingValidReadAfterWrite},
    {"DelayBetweenPolls_ms", 100, &SamsungSettings::delayBetweenPolls},
    {"MaxCmdsContinousAtOnce", 10, &SamsungSettings::maxCmdsContinousAtOnce},
    {"PollingCyclesPerTracking", 10, &SamsungSettings::pollingCyclesPerTracking},
};

// For example, unitKey(5, "MIM") gives "D5-MIM".
QString unitKey(int n, const char* suffix)
{
    return QStringLiteral("D%1-").arg(n) + QString::fromLatin1(suffix);
}

} // namespace

const ModbusSideParams& samsungParams()
{
    // Built once, on the first call, from the three-option parameters.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = threeOptionParams();
        p.parityLabelSuffix = QStringLiteral("-Stop bits");
        p.keyOrder = KeyOrder::SlaveBeforeBaud;
        return p;
    }();
    return params;
}

const core::FrameVariant& samsungFileFrame()
{
    // A classic block that uses the keep-alive timeout and has no upper bound.
    static const core::FrameVariant frame = [] {
        using I = core::FrameItem;
        core::BlockVariant b = core::classicBlock();
        b.timeout = core::TimeoutKey::KeepAlive;
        b.upperBound.reset();
        return core::frameRow(kSamsung, core::standardHeader(), {I::blanks(64)}, b, {I::mode(), I::nuls(10)}, 205);
    }();
    return frame;
}

const QStringList& samsungVersions()
{
    // load uses the first entry when no version is saved.
    static const QStringList items{QStringLiteral("4AC"), QStringLiteral("8AC"), QStringLiteral("32AC"), QStringLiteral("64AC"),
                                   QStringLiteral("128AC")};
    return items;
}

SamsungUnit defaultUnit(int n)
{
    // Slot 17 gives MIM 1 and AC 0; slot 128 gives MIM 7 and AC 15.
    return {false, QString::number((n - 1) / 16), QString::number((n - 1) % 16), QString()};
}

SamsungSettings SamsungSettings::load(const core::Settings& settings)
{
    SamsungSettings s;
    // Some 520 keys: the file is read once.
    const core::IniValues v = settings.projectValues(kSection);
    for (const Timer& t : kTimers)
        s.*t.field = QString::number(v.readInt(kSection, QString::fromLatin1(t.key), t.def));
    s.writeOnChange = v.readInt(kSection, QStringLiteral("WriteOnChange"), 0) != 0;
    for (int n = 1; n <= kSamsungUnits; ++n) {
        const SamsungUnit def = defaultUnit(n);
        SamsungUnit& u = s.units[static_cast<std::size_t>(n - 1)];
        // The default is the number read from the slot's default text, so a missing key gives the
        // layout defaultUnit computes.
        u.mim = QString::number(v.readInt(kSection, unitKey(n, "MIM"), core::leadingInt(def.mim)));
        u.ac = QString::number(v.readInt(kSection, unitKey(n, "AC"), core::leadingInt(def.ac)));
        u.name = v.read(kSection, unitKey(n, "Name"), QString());
        u.active = v.readInt(kSection, unitKey(n, "Active"), 0) != 0;
    }
    s.side = loadModbusSide(settings, samsungParams());
    // The version lives in the [MODBUS] section, not in [Samsung].
    s.gatewayVersion = v.read(kModbus, kVersionKey, samsungVersions().front());
    return s;
}

bool SamsungSettings::save(const core::Settings& settings) const
{
    QList<core::IniEntry> entries;
    entries.reserve(6 + 4 * kSamsungUnits + 12);
    for (const Timer& t : kTimers)
        entries.append({kSection, QString::fromLatin1(t.key), numberText(core::leadingNumber(this->*t.field))});
    entries.append({kSection, QStringLiteral("WriteOnChange"), core::flagText(writeOnChange)});
    for (int n = 1; n <= kSamsungUnits; ++n) {
        const SamsungUnit& u = units[static_cast<std::size_t>(n - 1)];
        entries.append({kSection, unitKey(n, "Active"), core::flagText(u.active)});
        entries.append({kSection, unitKey(n, "MIM"), u.mim});
        entries.append({kSection, unitKey(n, "AC"), u.ac});
        entries.append({kSection, unitKey(n, "Name"), u.name});
    }
    for (const auto& [key, value] : modbusSideEntries(samsungParams(), side))
        entries.append({kModbus, key, value});
    entries.append({kModbus, kVersionKey, gatewayVersion});
    // Returns the outcome of the one write.
    return settings.EscribeIniProyecto(entries);
}

int SamsungSettings::activeUnits() const
{
    int n = 0;
    for (const SamsungUnit& u : units)
        n += u.active ? 1 : 0;
    return n;
}

core::FrameBytes samsungFile(const SamsungSettings& s, const QDateTime& when)
{
    core::FrameBytes out = modbusFrame(s.side, samsungParams(), samsungFileFrame(), QStringLiteral("Samsung"), when);
    out.byte(QStringLiteral("PollingCyclesPerTracking"), fieldNumber(s.pollingCyclesPerTracking));
    writeTime(out, QStringLiteral("InitialTimeTracking_s"), s.initialTimeTracking, core::TimeField::Int16, TimeText::IsZero);
    writeTime(out, QStringLiteral("TimeWaitingValidReadAfterWrite_s"), s.timeWaitingValidReadAfterWrite, core::TimeField::Int16,
              TimeText::IsZero);
    writeTime(out, QStringLiteral("DelayBetweenPolls_ms"), s.delayBetweenPolls, core::TimeField::Int16, TimeText::IsZero);
    out.byte(QStringLiteral("MaxCmdsContinousAtOnce"), fieldNumber(s.maxCmdsContinousAtOnce));
    out.byte(QStringLiteral("WriteOnChange"), s.writeOnChange ? 1 : 0);
    out.fill(19, '\0');
    // The unit count is written before the units, and only active slots follow it.
    out.byte(QStringLiteral("Units"), s.activeUnits());
    for (int n = 1; n <= kSamsungUnits; ++n) {
        const SamsungUnit& u = s.units[static_cast<std::size_t>(n - 1)];
        if (!u.active)
            continue;
        // The byte holds the slot index minus one, so slot 1 writes 0. Inactive slots write
        // nothing at all.
        out.byte(unitKey(n, "Active"), n - 1);
        // The gateway takes the AC before the MIM.
        out.byte(unitKey(n, "AC"), fieldNumber(u.ac));
        out.byte(unitKey(n, "MIM"), fieldNumber(u.mim));
    }
    return out;
}

} // namespace orv::gw::samsung
