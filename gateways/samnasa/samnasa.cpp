/*
 * Reads and writes the Samsung NASA type's settings in the project file and turns them into the
 * gateway file's bytes. load takes every key from one IniValues read, with a default for each
 * missing key; save writes the fields back as one list of entries. samNasaFile writes the shared
 * frame, then the fixed serial fields, the cycles, the period and the missing-response limit, then
 * each active unit sorted by its address word. The Modbus side's keys go through loadModbusSide
 * and modbusSideEntries with samNasaParams.
 */
#include "gateways/samnasa/samnasa.h"

#include "core/frame.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/common/modbussets.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace orv::gw::samnasa {

namespace {

const QString kSection = QStringLiteral("SamNASA");
const QString kModbus = QStringLiteral("MODBUS");
const QString kVersionKey = QStringLiteral("GatewayVersion");
const QString kNoDeviceBusy = QStringLiteral("NoDeviceBusy");
const QString kMaxMissing = QStringLiteral("MaxMissingResponsesPerUnit");

// Slot 3's OU key, for example, is "D3-OU".
QString unitKey(int n, const char* suffix)
{
    return QStringLiteral("D%1-").arg(n) + QString::fromLatin1(suffix);
}

// A missing key gives the first cycle, "1"; a stored "5" is not in the list and also becomes "1".
QString cycle(const core::IniValues& v, const QString& key)
{
    const QString stored = v.read(kSection, key, samNasaCycles().front());
    return samNasaCycles().contains(stored) ? stored : samNasaCycles().front();
}

// A polling cycle shown in whole seconds, as the gateway counts it in milliseconds.
void writeMilliseconds(core::FrameBytes& out, const QString& field, const QString& seconds)
{
    // "2" seconds is written as 2000 in a 16-bit time field; rounding half to even changes nothing
    // for whole seconds.
    out.time(field, core::roundHalfEven(static_cast<double>(fieldNumber(seconds)) * 1000), core::TimeField::Int16, 1000, seconds);
}

} // namespace

const ModbusSideParams& samNasaParams()
{
    // Built once, on the first call, from threeOptionParams with only the address, the baud
    // default and the key order changed.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = threeOptionParams();
        p.ip = QStringLiteral("192.168.100.246");
        p.baudDefault = 3;
        p.keyOrder = KeyOrder::SlaveBeforeBaud;
        return p;
    }();
    return params;
}

const core::FrameVariant& samnasaFileFrame()
{
    static const core::FrameVariant frame = [] {
        using I = core::FrameItem;
        core::BlockVariant b = core::newerBlock();
        // The newer block is used with its upper bound cleared.
        b.upperBound.reset();
        return core::frameRow(kSamNasa, core::standardHeader(), {I::blanks(64)}, b,
                              {I::byte("WriteOnChange"), I::byte("NoDeviceBusy"), I::nuls(9)}, 205);
    }();
    return frame;
}

const QStringList& samNasaVersions()
{
    static const QStringList items{QStringLiteral("4AC"), QStringLiteral("8AC"), QStringLiteral("32AC"), QStringLiteral("64AC")};
    return items;
}

const QStringList& samNasaUnitTypes()
{
    static const QStringList items{QStringLiteral("1-IU"),  QStringLiteral("2-HE"),     QStringLiteral("3-HT"),
                                   QStringLiteral("4-AHU"), QStringLiteral("5-ERV"),    QStringLiteral("6-ERV+"),
                                   QStringLiteral("7-EHS"), QStringLiteral("8-CHILLER")};
    return items;
}

const QStringList& samNasaCycles()
{
    static const QStringList items{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    return items;
}

SamNasaUnit defaultSamNasaUnit(int n)
{
    // Sixteen IUs per OU: slot 1 is OU 0, IU 0; slot 17 is OU 1, IU 0; slot 20 is OU 1, IU 3.
    return {false, QString::number((n - 1) / 16), QString::number((n - 1) % 16), QString(), samNasaUnitTypes().front()};
}

int samNasaTypeNumber(const QString& typeText)
{
    // "8-CHILLER" gives 8.
    return core::leadingInt(typeText);
}

SamNasaSettings SamNasaSettings::load(const core::Settings& settings)
{
    SamNasaSettings s;
    // Some 330 keys: the file is read once.
    const core::IniValues v = settings.projectValues(kSection);
    // The period is read as a number but kept as text, so a missing key gives "300".
    s.periodicInstallCheck = QString::number(v.readInt(kSection, QStringLiteral("PeriodicInstallCheck_s"), 300));
    s.writeOnChange = v.readInt(kSection, QStringLiteral("WriteOnChange"), 1) != 0;
    s.timeoutTracking = cycle(v, QStringLiteral("TimeoutTracking_s"));
    s.timeoutMonitoring = cycle(v, QStringLiteral("TimeoutMonitoring_s"));
    for (int n = 1; n <= kSamNasaUnits; ++n) {
        const SamNasaUnit def = defaultSamNasaUnit(n);
        SamNasaUnit& u = s.units[static_cast<std::size_t>(n - 1)];
        // These defaults repeat defaultSamNasaUnit's division and remainder by 16; only the type
        // is taken from def.
        u.ou = QString::number(v.readInt(kSection, unitKey(n, "OU"), (n - 1) / 16));
        u.iu = QString::number(v.readInt(kSection, unitKey(n, "IU"), (n - 1) % 16));
        u.name = v.read(kSection, unitKey(n, "Name"), QString());
        u.type = v.read(kSection, unitKey(n, "Type"), def.type);
        u.active = v.readInt(kSection, unitKey(n, "Active"), 0) != 0;
    }
    s.side = loadModbusSide(settings, samNasaParams());
    // Version and NoDeviceBusy come from [MODBUS]; the missing-response limit comes from
    // [SamNASA].
    s.gatewayVersion = v.read(kModbus, kVersionKey, samNasaVersions().front());
    s.noDeviceBusy = v.readInt(kModbus, kNoDeviceBusy, 0);
    s.maxMissingResponsesPerUnit = v.readInt(kSection, kMaxMissing, 3);
    return s;
}

void SamNasaSettings::loadFileOnlyKeys(const core::Settings& settings)
{
    // Only these two keys are reread, straight from the settings, so a file made from the form's
    // values still gets them as the file holds them now.
    noDeviceBusy = settings.LeeIniProyectoEntero(kModbus, kNoDeviceBusy, 0);
    maxMissingResponsesPerUnit = settings.LeeIniProyectoEntero(kSection, kMaxMissing, 3);
}

// For each slot the keys go out in the order Active, OU, IU, Type, Name. noDeviceBusy and the
// missing-response limit are never written.
bool SamNasaSettings::save(const core::Settings& settings) const
{
    QList<core::IniEntry> entries;
    entries.reserve(4 + 5 * kSamNasaUnits + 13);
    entries.append({kSection, QStringLiteral("PeriodicInstallCheck_s"), numberText(core::leadingNumber(periodicInstallCheck))});
    entries.append({kSection, QStringLiteral("WriteOnChange"), core::flagText(writeOnChange)});
    entries.append({kSection, QStringLiteral("TimeoutTracking_s"), timeoutTracking});
    entries.append({kSection, QStringLiteral("TimeoutMonitoring_s"), timeoutMonitoring});
    for (int n = 1; n <= kSamNasaUnits; ++n) {
        const SamNasaUnit& u = units[static_cast<std::size_t>(n - 1)];
        entries.append({kSection, unitKey(n, "Active"), core::flagText(u.active)});
        entries.append({kSection, unitKey(n, "OU"), u.ou});
        entries.append({kSection, unitKey(n, "IU"), u.iu});
        entries.append({kSection, unitKey(n, "Type"), u.type});
        entries.append({kSection, unitKey(n, "Name"), u.name});
    }
    for (const auto& [key, value] : modbusSideEntries(samNasaParams(), side))
        entries.append({kModbus, key, value});
    entries.append({kModbus, kVersionKey, gatewayVersion});
    return settings.EscribeIniProyecto(entries);
}

int SamNasaSettings::activeUnits() const
{
    // Counts the slots marked active, whatever their addresses hold.
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](const SamNasaUnit& u) { return u.active; }));
}

core::FrameBytes samNasaFile(const SamNasaSettings& s, const QDateTime& when)
{
    core::FrameValues values;
    values.modbus = blockValues(s.side, samNasaParams());
    values.numbers.insert(QStringLiteral("WriteOnChange"), s.writeOnChange ? 1 : 0);
    // Only a stored 1 gives 1; any other value, such as 2 or -1, writes 0.
    values.numbers.insert(kNoDeviceBusy, s.noDeviceBusy == 1 ? 1 : 0);
    core::FrameBytes out;
    core::writeFrame(out, samnasaFileFrame(), QStringLiteral("SamNASA"), when, values);

    // The gateway's own serial line to the NASA bus is fixed: selector 1, 9600 baud, 8 bits, 1.
    out.byte(QStringLiteral("NasaLine"), 1);
    out.int32(QStringLiteral("NasaBaud"), 9600);
    out.byte(QStringLiteral("NasaBits"), 0);
    out.byte(QStringLiteral("NasaParity"), 1);
    writeMilliseconds(out, QStringLiteral("TimeoutMonitoring_s"), s.timeoutMonitoring);
    writeTime(out, QStringLiteral("PeriodicInstallCheck_s"), s.periodicInstallCheck, core::TimeField::Int32, TimeText::IsZero);
    writeMilliseconds(out, QStringLiteral("TimeoutTracking_s"), s.timeoutTracking);
    // The limit goes out as one byte, exactly as read.
    out.byte(kMaxMissing, s.maxMissingResponsesPerUnit);
    out.fill(24, '\0');
    // This matches the number of unit records below, since only active slots enter pairs.
    out.byte(QStringLiteral("Units"), s.activeUnits());

    // The gateway looks units up by their address word, so they go in its order; equal words
    // (a duplicate the form refuses) keep their slot order.
    std::vector<core::OrderPair> pairs;
    // Indexed by slot number, so index 0 stays unused.
    std::vector<std::int64_t> words(kSamNasaUnits + 1, 0);
    for (int n = 1; n <= kSamNasaUnits; ++n) {
        const SamNasaUnit& u = s.units[static_cast<std::size_t>(n - 1)];
        if (!u.active)
            continue;
        // Hand-edited numbers far outside a byte only have to fail the field, never overflow.
        const auto part = [](const QString& text) {
            return std::clamp<std::int64_t>(fieldNumber(text), std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max());
        };
        // OU 2 and IU 5 give 2 × 256 + 5 = 517; clamping each part first keeps the product within
        // 64 bits.
        const std::int64_t word = part(u.ou) * 256 + part(u.iu);
        words[static_cast<std::size_t>(n)] = word;
        // OrderPair takes a 32-bit key, so the word is clamped once more.
        const auto key = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(word, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        pairs.push_back({n, key});
    }
    core::OrdenaPares(pairs);
    for (const core::OrderPair& p : pairs) {
        const SamNasaUnit& u = s.units[static_cast<std::size_t>(p.gridRow - 1)];
        // The word's high byte is the OU, its low byte the IU: each must fit its byte, or one
        // unit's address would read as another's.
        bool fits = true;
        // OU and IU are checked separately, so when both are bad each reports its own failure
        // under its own key.
        for (const auto& [suffix, text] : {std::pair{"OU", u.ou}, std::pair{"IU", u.iu}}) {
            const std::int64_t v = fieldNumber(text);
            if (v < 0 || v > 255) {
                out.fail({unitKey(p.gridRow, suffix), core::numberTextFault(text), 0, 255, text}, 0);
                fits = false;
            }
        }
        // A unit that fails still takes its two bytes, as zeros, so each unit record stays four
        // bytes long and later records keep their offsets.
        if (fits)
            out.int16(unitKey(p.gridRow, "OU"), words[static_cast<std::size_t>(p.gridRow)]);
        else
            out.fill(2, '\0');
        // The byte written under the Active key is the slot number minus one: slot 12 writes 11.
        out.byte(unitKey(p.gridRow, "Active"), p.gridRow - 1);
        // A type text with no leading number writes 0.
        out.byte(unitKey(p.gridRow, "Type"), samNasaTypeNumber(u.type));
    }
    return out;
}

} // namespace orv::gw::samnasa
