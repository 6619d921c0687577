/*
 * Holds the settings model and the file writer of the kLge gateway type. LgeSettings::load reads
 * the project settings into plain values with defaults, save writes them back as one list of
 * entries, and lgeFile turns them into the gateway file's bytes on the frame from lgeFileFrame.
 * The address helpers keep one reading of a unit address: lgeAddressValue parses, lgeAddressFault
 * judges and lgeAddressText formats, and load, the file writer and the form all rely on them.
 * lgeParams and the three lists are built once on first call and returned by reference.
 */
#include "gateways/lge/lge.h"

#include "core/frame.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/common/modbussets.h"

#include <algorithm>
#include <limits>

namespace orv::gw::lge {

namespace {

// Section names of the settings file: [LGE] holds the slots, time-outs and bus keys, [MODBUS] the
// Modbus side, version and write-on-change flag.
const QString kSection = QStringLiteral("LGE");
const QString kModbus = QStringLiteral("MODBUS");
const QString kPollReq = QStringLiteral("PollReqParaPdi");

// Builds a slot key, so unitKey(7, "TP") gives "D7-TP".
QString unitKey(int n, const char* suffix)
{
    return QStringLiteral("D%1-").arg(n) + QString::fromLatin1(suffix);
}

} // namespace

const ModbusSideParams& lgeParams()
{
    // Starts from the shared three-option parameters and overrides only the fields below.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = threeOptionParams();
        p.ip = QStringLiteral("192.168.100.246");
        p.baudDefault = 3;
        p.byteOrder = true;
        p.keyOrder = KeyOrder::SlaveBeforeBaud;
        return p;
    }();
    return params;
}

const core::FrameVariant& lgeFileFrame()
{
    // Built once; the header pads with NUL and the block's upper bound is cleared.
    static const core::FrameVariant frame = [] {
        using I = core::FrameItem;
        core::HeaderVariant h;
        h.pad = '\0';
        core::BlockVariant b = core::newerBlock();
        b.upperBound.reset();
        // Sixty-four NULs, the block, then two flag bytes named ByteOrder32 and WriteOnChange, the
        // names lgeFile uses as keys in values.numbers, and 28 more NULs.
        return core::frameRow(kLge, h, {I::nuls(64)}, b, {I::byte("ByteOrder32"), I::byte("WriteOnChange"), I::nuls(28)}, 224);
    }();
    return frame;
}

const QStringList& lgeVersions()
{
    static const QStringList items{QStringLiteral("4AC"), QStringLiteral("8AC"), QStringLiteral("32AC"), QStringLiteral("64AC")};
    return items;
}

const QStringList& lgeUnitTypes()
{
    static const QStringList items{QStringLiteral("AC"), QStringLiteral("VENT"), QStringLiteral("DX"), QStringLiteral("AWHP")};
    return items;
}

const QStringList& lgePi485Items()
{
    static const QStringList items{QStringLiteral("No other controller in PI485"), QStringLiteral("LG Slave device in PI485"),
                                   QStringLiteral("LG Slave device in PI485, with PDI feature")};
    return items;
}

std::int64_t lgeAddressValue(const QString& text)
{
    const QString t = core::trimBlanks(text);
    std::int64_t v = 0;
    for (const QChar c : t) {
        // A digit's position in the string is its value, so "a" and "A" both give 10; any other
        // character gives -1 and ends the scan.
        const qsizetype digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0)
            break;
        // Saturating at the int32 maximum keeps a long string from overflowing; "1FG" reads 1,
        // then 31, then stops at G.
        v = std::min<std::int64_t>(v * 16 + digit, std::numeric_limits<std::int32_t>::max());
    }
    return v;
}

std::optional<core::FieldFault> lgeAddressFault(const QString& text)
{
    const QString t = core::trimBlanks(text);
    // Checked in order: empty, then any non-hexadecimal character, then range, so "ZZZ" is
    // NotValid and "100", read as 256, is OutOfRange.
    if (t.isEmpty())
        return core::FieldFault::Empty;
    if (!std::all_of(t.cbegin(), t.cend(), [](QChar c) { return QStringLiteral("0123456789ABCDEF").contains(c.toUpper()); }))
        return core::FieldFault::NotValid;
    if (lgeAddressValue(t) > 255)
        return core::FieldFault::OutOfRange;
    return std::nullopt;
}

QString lgeAddressText(std::int64_t value)
{
    // Clamped first, so 300 gives "FF", -4 gives "00" and 10 gives "0A".
    return QStringLiteral("%1").arg(std::clamp<std::int64_t>(value, 0, 255), 2, 16, QLatin1Char('0')).toUpper();
}

LgeUnit defaultLgeUnit(int n)
{
    // Slot 1 gets "00", slot 64 gets "3F".
    return {false, lgeAddressText(n - 1), lgeUnitTypes().front(), QString()};
}

int lgeTypeCode(const QString& type)
{
    // The list's order is the gateway's: AC 0, VENT 1, DX 2, AWHP 3; any other text as AWHP.
    const qsizetype i = lgeUnitTypes().indexOf(type);
    // indexOf is exact and case-sensitive, so "ac" also gives 3.
    return i < 0 ? 3 : static_cast<int>(i);
}

LgeSettings LgeSettings::load(const core::Settings& settings)
{
    LgeSettings s;
    // Some 270 keys: the file is read once.
    const core::IniValues v = settings.projectValues(kSection);
    // The time-outs come back as the text of the stored number, since the form edits them as text;
    // save parses them back with leadingNumber.
    s.timeoutPolling = QString::number(v.readInt(kSection, QStringLiteral("TimeoutPolling"), 500));
    s.timeoutInterFrame = QString::number(v.readInt(kSection, QStringLiteral("TimeoutInterFrame"), 100));
    // PDI=1 wins over SlaveLG and gives 2; otherwise SlaveLG=1 gives 1 and anything else 0. save
    // writes both keys so that this reading returns the same item.
    if (v.readInt(kSection, QStringLiteral("PDI"), 0) == 1)
        s.pi485 = 2;
    else
        s.pi485 = v.readInt(kSection, QStringLiteral("SlaveLG"), 1) == 1 ? 1 : 0;
    for (int n = 1; n <= kLgeUnits; ++n) {
        const LgeUnit def = defaultLgeUnit(n);
        LgeUnit& u = s.units[static_cast<std::size_t>(n - 1)];
        // Missing keys fall back to the slot's default; a stored address or type is kept as text,
        // unchecked, so a hand-edited "ZZ" survives until the form or lgeFile judges it.
        u.address = v.read(kSection, unitKey(n, "IU"), def.address);
        u.type = v.read(kSection, unitKey(n, "TP"), def.type);
        u.name = v.read(kSection, unitKey(n, "Name"), QString());
        u.active = v.readInt(kSection, unitKey(n, "Active"), 0) != 0;
    }
    // The Modbus side is read through its own loader, not from v.
    s.side = loadModbusSide(settings, lgeParams());
    // An absent version gives the first of lgeVersions().
    s.gatewayVersion = v.read(kModbus, QStringLiteral("GatewayVersion"), lgeVersions().front());
    s.writeOnChange = v.readInt(kModbus, QStringLiteral("WriteOnChange"), 1) != 0;
    s.pollReqParaPdi = v.readInt(kSection, kPollReq, 20);
    return s;
}

void LgeSettings::loadFileOnlyKeys(const core::Settings& settings)
{
    pollReqParaPdi = settings.LeeIniProyectoEntero(kSection, kPollReq, 20);
}

bool LgeSettings::save(const core::Settings& settings) const
{
    QList<core::IniEntry> entries;
    // Four [LGE] head keys, four keys per slot, and room for the Modbus entries.
    entries.reserve(4 + 4 * kLgeUnits + 16);
    entries.append({kSection, QStringLiteral("TimeoutPolling"), numberText(core::leadingNumber(timeoutPolling))});
    entries.append({kSection, QStringLiteral("TimeoutInterFrame"), numberText(core::leadingNumber(timeoutInterFrame))});
    // Items 1 and 2 both mean a slave is present; only item 2 sets PDI.
    entries.append({kSection, QStringLiteral("SlaveLG"), core::flagText(pi485 == 1 || pi485 == 2)});
    entries.append({kSection, QStringLiteral("PDI"), core::flagText(pi485 == 2)});
    for (int n = 1; n <= kLgeUnits; ++n) {
        const LgeUnit& u = units[static_cast<std::size_t>(n - 1)];
        entries.append({kSection, unitKey(n, "Active"), core::flagText(u.active)});
        entries.append({kSection, unitKey(n, "IU"), u.address});
        entries.append({kSection, unitKey(n, "TP"), u.type});
        entries.append({kSection, unitKey(n, "Name"), u.name});
    }
    // The version goes between the serial keys and the byte order, which ends the panel's keys.
    for (const auto& [key, value] : modbusSideEntries(lgeParams(), side)) {
        // GatewayVersion is added only when the ByteOrder32 entry comes up, so it lands right
        // before it.
        if (key == QStringLiteral("ByteOrder32"))
            entries.append({kModbus, QStringLiteral("GatewayVersion"), gatewayVersion});
        entries.append({kModbus, key, value});
    }
    entries.append({kModbus, QStringLiteral("WriteOnChange"), core::flagText(writeOnChange)});
    // All entries go out in one write, and its result is what save returns.
    return settings.EscribeIniProyecto(entries);
}

int LgeSettings::activeUnits() const
{
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](const LgeUnit& u) { return u.active; }));
}

core::FrameBytes lgeFile(const LgeSettings& s, const QDateTime& when)
{
    core::FrameValues values;
    // The frame gets the Modbus block values, then the two flag bytes by the names lgeFileFrame
    // gives them.
    values.modbus = blockValues(s.side, lgeParams());
    values.numbers.insert(QStringLiteral("ByteOrder32"), s.side.byteOrder);
    values.numbers.insert(QStringLiteral("WriteOnChange"), s.writeOnChange ? 1 : 0);
    core::FrameBytes out;
    core::writeFrame(out, lgeFileFrame(), QStringLiteral("LGE"), when, values);

    // After the frame, fields are appended in this order: two 16-bit time-outs, three bus bytes,
    // 25 NULs, the unit count, then the units.
    writeTime(out, QStringLiteral("TimeoutPolling"), s.timeoutPolling, core::TimeField::Int16);
    writeTime(out, QStringLiteral("TimeoutInterFrame"), s.timeoutInterFrame, core::TimeField::Int16);
    // The gateway asks for "no other controller", the settings for "a slave is there".
    out.byte(QStringLiteral("SlaveLG"), s.pi485 == 0 ? 1 : 0);
    out.byte(QStringLiteral("PDI"), s.pi485 == 2 ? 1 : 0);
    // When the form builds the file, pollReqParaPdi has just been reread from the settings by
    // loadFileOnlyKeys.
    out.byte(kPollReq, s.pollReqParaPdi);
    out.fill(25, '\0');
    // The count is activeUnits(), the same slots the loop below writes, so the two always agree.
    out.byte(QStringLiteral("Units"), s.activeUnits());
    for (int n = 1; n <= kLgeUnits; ++n) {
        const LgeUnit& u = s.units[static_cast<std::size_t>(n - 1)];
        if (!u.active)
            continue;
        // An address the form would not hold is named, not read as another unit's.
        if (const auto fault = lgeAddressFault(u.address))
            out.fail(unitKey(n, "IU"), 1, *fault);
        else
            out.byte(unitKey(n, "IU"), lgeAddressValue(u.address));
        // The type code and the slot index follow for every unit written, even one whose address
        // failed.
        out.byte(unitKey(n, "TP"), lgeTypeCode(u.type));
        // The Active byte carries the slot index, not a flag: slot 1 writes 0.
        out.byte(unitKey(n, "Active"), n - 1);
    }
    return out;
}

} // namespace orv::gw::lge
