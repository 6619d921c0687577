/*
 * Keeps the Panasonic gateway's settings in the project's Panasonic and MODBUS sections and turns
 * them into its configuration file. load reads the section once and falls back to fixed or
 * per-unit defaults; save writes back all but the three tracking and scan keys in one
 * EscribeIniProyecto call. The four set points stay text with a comma or point decimal.
 * setPointRange and FormateaTemperatura hold them inside fixed bounds and against each other, and
 * setPointValue scales them. panasonicFile writes the standard frame, then a fixed-order tail,
 * recording each bad field on the FrameBytes and carrying on.
 */
#include "gateways/panasonic/panasonic.h"

#include "core/frame.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/common/modbussets.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

namespace orv::gw::panasonic {

namespace {

const QString kSection = QStringLiteral("Panasonic");
const QString kModbus = QStringLiteral("MODBUS");

// Builds a unit's key, e.g. unitKey(5, "LK") gives "D5-LK". load, save and the file's fault names
// all use it, so the names match.
QString unitKey(int n, const char* suffix)
{
    return QStringLiteral("D%1-").arg(n) + QString::fromLatin1(suffix);
}

// Stored text outside the list falls back to the first item: Celsius for units, 64AC for versions.
// The list must not be empty, since front() is read.
QString itemOr(const QStringList& items, const QString& stored)
{
    return items.contains(stored) ? stored : items.front();
}

// A check box stored as 0 or 1; another number keeps the box as it was.
bool check(const core::IniValues& v, const char* key, bool def)
{
    const int stored = v.readInt(kSection, QString::fromLatin1(key), def ? 1 : 0);
    return stored == 0 || stored == 1 ? stored == 1 : def;
}

// Pairs an option's key with its field, so load and save walk the three options the same way
// through pointers to members.
struct Flag {
    const char* key;
    bool PanasonicSettings::*field;
};
const Flag kFlags[] = {
    {"ContinuousCheck", &PanasonicSettings::continuousCheck},
    {"UnoccStandby", &PanasonicSettings::unoccStandby},
    {"ForceOnStartUp", &PanasonicSettings::forceOnStartUp},
};

std::int64_t clamp32(std::int64_t v)
{
    return std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

} // namespace

const ModbusSideParams& panasonicParams()
{
    // Built once on first call and shared by load, save and the file writer, so all three see the
    // same baud list and options.
    static const ModbusSideParams params = [] {
        ModbusSideParams p = threeOptionParams();
        p.baudItems = modbusBaudList(6);
        p.byteOrder = true;
        p.ipHelp = QStringLiteral("Quenderlin IP");
        p.netMaskHelp = QStringLiteral("NetMask");
        p.outOfListNoChoice = true;
        return p;
    }();
    return params;
}

const core::FrameVariant& panasonicFileFrame()
{
    using I = core::FrameItem;
    // The ByteOrder32 and WriteOnChange bytes are filled from the numbers panasonicFile hands
    // writeFrame under those names.
    static const core::FrameVariant frame = core::frameRow(kPanasonic, core::standardHeader(), {I::nuls(64)}, core::newerBlock(1),
                                                           {I::byte("ByteOrder32"), I::byte("WriteOnChange"), I::nuls(5)}, 201);
    return frame;
}

const QStringList& panasonicVersions()
{
    static const QStringList items{QStringLiteral("64AC"), QStringLiteral("128AC")};
    return items;
}

const QStringList& panasonicTempUnits()
{
    static const QStringList items{QStringLiteral("Celsius"), QStringLiteral("Fahrenheit")};
    return items;
}

// Units up to 64 default to link 1 and later ones to link 2, with the indoor number restarting
// every 64. Unit 70 gets link 2, OU 01, IU 06 and the name Indoor Unit 70, inactive with watt code
// 1.
PanasonicUnit defaultPanasonicUnit(int n)
{
    return {false,
            n <= 64 ? QStringLiteral("1") : QStringLiteral("2"),
            QStringLiteral("01"),
            QStringLiteral("%1").arg((n - 1) % 64 + 1, 2, 10, QLatin1Char('0')),
            QStringLiteral("Indoor Unit %1").arg(n),
            QStringLiteral("1")};
}

const char* setPointKey(int setPoint)
{
    // No bounds check is made: setPoint must index kSetPointKeys.
    return kSetPointKeys[setPoint];
}

QString setPointDefault(int setPoint, bool fahrenheit)
{
    // Four defaults per unit, indexed like kSetPointKeys. The Celsius text uses a comma decimal,
    // which setPointValue and setPointNumber accept through ComaAPunto.
    static const char* celsius[] = {"22", "20", "25,5", "19"};
    static const char* degreesF[] = {"72", "68", "78", "66"};
    return QString::fromLatin1((fahrenheit ? degreesF : celsius)[setPoint]);
}

// Celsius becomes tenths and Fahrenheit whole degrees, rounded half to even. For example, "25,5"
// °C gives 255, "22,25" gives 222.5 and so 222, and "72" °F gives 72.
std::int64_t setPointValue(QString text, bool fahrenheit)
{
    const double v = core::leadingNumber(core::ComaAPunto(text));
    return core::roundHalfEven(fahrenheit ? v : v * 10);
}

namespace {

// A set point's bounds in the unit it is shown in, and how far a cool one stays above its heat one.
struct SetPointBounds {
    double lo;
    double hi;
    double apart;
};

SetPointBounds setPointBounds(bool fahrenheit)
{
    // Celsius spans -15..60 with cool at least 2 above heat; Fahrenheit spans 5..140 with 4 apart.
    return fahrenheit ? SetPointBounds{5, 140, 4} : SetPointBounds{-15, 60, 2};
}

double setPointNumber(QString text)
{
    return core::leadingNumber(core::ComaAPunto(text));
}

} // namespace

// Gives the range one field may take, given the other three. With Celsius, OHS 20 and UCS 25.5,
// OCS runs from max(-15, 22) = 22 to min(60, 25.5) = 25.5. A field outside the four keeps the
// fixed bounds.
std::pair<double, double> setPointRange(int field, bool fahrenheit, const std::array<QString, 4>& setPoints)
{
    const SetPointBounds b = setPointBounds(fahrenheit);
    const auto at = [&](int p) { return setPointNumber(setPoints[static_cast<std::size_t>(p)]); };
    double lo = b.lo;
    double hi = b.hi;
    switch (field) {
    case OCS:
        lo = std::max(lo, at(OHS) + b.apart);
        hi = std::min(hi, at(UCS));
        break;
    case OHS:
        lo = std::max(lo, at(UHS));
        hi = std::min(hi, at(OCS) - b.apart);
        break;
    case UCS: lo = std::max({lo, at(UHS) + b.apart, at(OCS)}); break;
    case UHS: hi = std::min({hi, at(UCS) - b.apart, at(OHS)}); break;
    default: break;
    }
    return {lo, hi};
}

QString FormateaTemperatura(const QString& text, int field, bool fahrenheit, const std::array<QString, 4>& setPoints,
                            QChar decimal)
{
    const SetPointBounds b = setPointBounds(fahrenheit);
    double v = setPointNumber(text);
    const double d = b.apart;
    // Fahrenheit rounds to whole degrees. Celsius rounds to the nearest half degree, half to even
    // on the doubled value, so 23.3 gives 47 / 2 = 23.5 and 23.25 gives 46 / 2 = 23.0. The fixed
    // bounds clamp the result afterwards.
    if (fahrenheit)
        v = std::clamp(static_cast<double>(core::roundHalfEven(v)), b.lo, b.hi);
    else
        v = std::clamp(static_cast<double>(core::roundHalfEven(2 * v)) / 2, b.lo, b.hi);
    const auto at = [&](int p) { return setPointNumber(setPoints[static_cast<std::size_t>(p)]); };
    // A cool set point stays d above its heat one and a heat one d below its cool one; then the
    // occupied pair stays inside the unoccupied one. The second step wins.
    switch (field) {
    // For OCS with OHS 20 and UCS 25.5: 21 rises to 22, and 27 falls to 25.5.
    case OCS: v = std::min(std::max(v, at(OHS) + d), at(UCS)); break;
    case OHS: v = std::max(std::min(v, at(OCS) - d), at(UHS)); break;
    case UCS: v = std::max(std::max(v, at(UHS) + d), at(OCS)); break;
    case UHS: v = std::min(std::min(v, at(UCS) - d), at(OHS)); break;
    default: break;
    }
    // Celsius keeps one decimal, but a whole degree such as "23.0" is redone with numberText. The
    // point then becomes the caller's decimal character.
    QString shown = fahrenheit ? numberText(v) : QString::number(v, 'f', 1);
    if (!fahrenheit && shown.endsWith(QLatin1Char('0')))
        shown = numberText(v);
    return shown.replace(QLatin1Char('.'), decimal);
}

std::int64_t PanasonicSettings::linkAddress(int link) const
{
    // Each adaptor takes two consecutive addresses: adaptor 10 gives 20 on link 1 and 21 on link
    // 2. The file takes up to 255, so at most adaptor 127.
    return clamp32(fieldNumber(addAdaptor)) * 2 + (link == 2 ? 1 : 0);
}

PanasonicSettings PanasonicSettings::load(const core::Settings& settings)
{
    PanasonicSettings s;
    // Some 790 keys: the file is read once.
    const core::IniValues v = settings.projectValues(kSection);
    s.addAdaptor = QString::number(v.readInt(kSection, QStringLiteral("AddAdaptor"), 0));
    s.timeoutPolling = QString::number(v.readInt(kSection, QStringLiteral("TimeoutPolling"), 2000));
    s.timeoutInterframe = QString::number(v.readInt(kSection, QStringLiteral("TimeoutInterframe"), 500));
    s.showSelected = check(v, "ShowSelected", false);
    // Read before the set points, because their defaults depend on the unit chosen here.
    s.tempUnits = itemOr(panasonicTempUnits(), v.read(kSection, QStringLiteral("TempUnits"), panasonicTempUnits().front()));
    for (int p = OCS; p <= UHS; ++p) {
        s.setPoints[static_cast<std::size_t>(p)] =
            v.read(kSection, QString::fromLatin1(kSetPointKeys[p]), setPointDefault(p, s.fahrenheit()));
    }
    for (const Flag& f : kFlags)
        s.*f.field = check(v, f.key, s.*f.field);
    for (std::size_t i = 0; i < s.pulseVal.size(); ++i)
        s.pulseVal[i] = v.read(kSection, QStringLiteral("PulseVal-%1").arg(i + 1), QStringLiteral("1"));
    s.disableConsumption = check(v, "DisableConsumption", true);
    for (int n = 1; n <= kPanasonicUnits; ++n) {
        const PanasonicUnit def = defaultPanasonicUnit(n);
        PanasonicUnit& u = s.units[static_cast<std::size_t>(n - 1)];
        u.link = v.read(kSection, unitKey(n, "LK"), def.link);
        u.ou = v.read(kSection, unitKey(n, "OU"), def.ou);
        u.iu = v.read(kSection, unitKey(n, "IU"), def.iu);
        u.name = v.read(kSection, unitKey(n, "Name"), def.name);
        u.watt = v.read(kSection, unitKey(n, "Watt"), def.watt);
        // Any nonzero Active number marks the unit active, unlike the 0-or-1 rule of check.
        u.active = v.readInt(kSection, unitKey(n, "Active"), 0) != 0;
    }
    s.side = loadModbusSide(settings, panasonicParams());
    s.writeOnChange = v.readInt(kModbus, QStringLiteral("WriteOnChange"), 1) != 0;
    s.gatewayVersion =
        itemOr(panasonicVersions(), v.read(kModbus, QStringLiteral("GatewayVersion"), panasonicVersions().front()));
    s.tmInitialTrackingms = v.readInt(kSection, QStringLiteral("TmInitialTrackingms"), 5);
    s.pollingsXTracking = v.readInt(kSection, QStringLiteral("PollingsXTracking"), 10);
    s.skipScan = v.readInt(kSection, QStringLiteral("SkipScan"), 0);
    return s;
}

// Rereads the three tracking and scan keys and the temperature unit straight from the file into an
// existing object, leaving every other field as it is. save writes none of the three, so their
// values come only from what the file already holds.
void PanasonicSettings::loadFileOnlyKeys(const core::Settings& settings)
{
    tmInitialTrackingms = settings.LeeIniProyectoEntero(kSection, QStringLiteral("TmInitialTrackingms"), 5);
    pollingsXTracking = settings.LeeIniProyectoEntero(kSection, QStringLiteral("PollingsXTracking"), 10);
    skipScan = settings.LeeIniProyectoEntero(kSection, QStringLiteral("SkipScan"), 0);
    tempUnits = itemOr(panasonicTempUnits(),
                       settings.LeeIniProyecto(kSection, QStringLiteral("TempUnits"), panasonicTempUnits().front()));
}

bool PanasonicSettings::save(const core::Settings& settings) const
{
    QList<core::IniEntry> entries;
    entries.reserve(16 + 6 * kPanasonicUnits + 14);
    const auto number = [](const QString& text) { return numberText(core::leadingNumber(text)); };
    entries.append({kSection, QStringLiteral("AddAdaptor"), number(addAdaptor)});
    entries.append({kSection, QStringLiteral("TimeoutPolling"), number(timeoutPolling)});
    entries.append({kSection, QStringLiteral("TimeoutInterframe"), number(timeoutInterframe)});
    entries.append({kSection, QStringLiteral("TempUnits"), tempUnits});
    entries.append({kSection, QStringLiteral("ShowSelected"), core::flagText(showSelected)});
    for (int p = OCS; p <= UHS; ++p)
        entries.append({kSection, QString::fromLatin1(kSetPointKeys[p]), setPoints[static_cast<std::size_t>(p)]});
    for (const Flag& f : kFlags)
        entries.append({kSection, QString::fromLatin1(f.key), core::flagText(this->*f.field)});
    for (std::size_t i = 0; i < pulseVal.size(); ++i)
        entries.append({kSection, QStringLiteral("PulseVal-%1").arg(i + 1), pulseVal[i]});
    entries.append({kSection, QStringLiteral("DisableConsumption"), core::flagText(disableConsumption)});
    for (int n = 1; n <= kPanasonicUnits; ++n) {
        const PanasonicUnit& u = units[static_cast<std::size_t>(n - 1)];
        entries.append({kSection, unitKey(n, "Active"), core::flagText(u.active)});
        entries.append({kSection, unitKey(n, "LK"), u.link});
        entries.append({kSection, unitKey(n, "OU"), u.ou});
        entries.append({kSection, unitKey(n, "IU"), u.iu});
        entries.append({kSection, unitKey(n, "Name"), u.name});
        entries.append({kSection, unitKey(n, "Watt"), u.watt});
    }
    for (const auto& [key, value] : modbusSideEntries(panasonicParams(), side))
        entries.append({kModbus, key, value});
    entries.append({kModbus, QStringLiteral("WriteOnChange"), core::flagText(writeOnChange)});
    entries.append({kModbus, QStringLiteral("GatewayVersion"), gatewayVersion});
    // Everything goes out in this one call, and its result is what save returns.
    return settings.EscribeIniProyecto(entries);
}

int PanasonicSettings::activeUnits() const
{
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](const PanasonicUnit& u) { return u.active; }));
}

int panasonicUnitHigh(const char* suffix)
{
    const QLatin1String s(suffix);
    // Upper bound of a unit field, counted from 1: link 1..2, outdoor unit 1..31, and 1..64 for
    // any other suffix.
    return s == QLatin1String("LK") ? 2 : s == QLatin1String("OU") ? 31 : 64;
}

namespace {

// A set point goes in 16 bits in tenths of a degree Celsius or in whole degrees Fahrenheit: the
// range a refusal gives is the degrees that still fit once scaled.
void writeSetPoint(core::FrameBytes& out, const QString& field, const QString& text, bool fahrenheit)
{
    const std::int64_t v = setPointValue(text, fahrenheit);
    const std::int64_t scale = fahrenheit ? 1 : 10;
    // The limits are scaled back into degrees. Celsius "4000" is 40000 tenths, over 32767, and the
    // refusal names -3276..3276.
    if (v < INT16_MIN || v > INT16_MAX)
        out.fail({field, core::FieldFault::OutOfRange, INT16_MIN / scale, INT16_MAX / scale, text}, 2);
    else
        out.int16(field, v);
}

} // namespace

core::FrameBytes panasonicFile(const PanasonicSettings& s, const QDateTime& when)
{
    core::FrameValues values;
    values.modbus = blockValues(s.side, panasonicParams());
    values.numbers.insert(QStringLiteral("ByteOrder32"), s.side.byteOrder);
    values.numbers.insert(QStringLiteral("WriteOnChange"), s.writeOnChange ? 1 : 0);
    core::FrameBytes out;
    core::writeFrame(out, panasonicFileFrame(), QStringLiteral("Panasonic"), when, values);
    // The frame carries the port in 32 bits: one no gateway listens on is named, not written.
    checkCarried(out, QStringLiteral("Port"), s.side.port, kPortNumber);

    for (std::size_t i = 0; i < s.pulseVal.size(); ++i)
        writeCarried(out, QStringLiteral("PulseVal-%1").arg(i + 1), s.pulseVal[i], 1, kByteNumber);
    // The gateway's fixed values, then its serial line to the adaptor: selector 1, 19200 baud,
    // 8 bits, 1.
    for (const int fixed : {100, 91, 82, 30, 1})
        out.byte(QStringLiteral("Fixed"), fixed);
    out.int32(QStringLiteral("AdaptorBaud"), 19200);
    out.byte(QStringLiteral("AdaptorBits"), 0);
    out.byte(QStringLiteral("AdaptorParity"), 1);
    writeTime(out, QStringLiteral("TimeoutPolling"), s.timeoutPolling, core::TimeField::Int16, TimeText::IsZero);
    writeTime(out, QStringLiteral("TimeoutInterframe"), s.timeoutInterframe, core::TimeField::Int16, TimeText::IsZero);
    // This key is held as an integer, so it is turned into text for writeTime.
    writeTime(out, QStringLiteral("TmInitialTrackingms"), QString::number(s.tmInitialTrackingms), core::TimeField::Int16);
    out.byte(QStringLiteral("PollingsXTracking"), s.pollingsXTracking);
    out.byte(QStringLiteral("TempUnits"), s.fahrenheit() ? 1 : 0);
    for (int p = OCS; p <= UHS; ++p)
        writeSetPoint(out, QString::fromLatin1(kSetPointKeys[p]), s.setPoints[static_cast<std::size_t>(p)], s.fahrenheit());
    out.byte(QStringLiteral("ForceOnStartUp"), s.forceOnStartUp ? 1 : 0);
    out.byte(QStringLiteral("ContinuousCheck"), s.continuousCheck ? 1 : 0);
    out.byte(QStringLiteral("UnoccStandby"), s.unoccStandby ? 1 : 0);
    out.byte(QStringLiteral("SkipScan"), s.skipScan);
    out.byte(QStringLiteral("DisableConsumption"), s.disableConsumption ? 1 : 0);
    out.fill(15, '\0');

    // The gateway walks each link's units by OU and IU.
    std::array<std::vector<core::OrderPair>, 2> links;
    for (int n = 1; n <= kPanasonicUnits; ++n) {
        const PanasonicUnit& u = s.units[static_cast<std::size_t>(n - 1)];
        // Only active units reach the unit lists; an inactive unit's link, OU and IU are not
        // checked, though its watt code still is below.
        if (!u.active)
            continue;
        // A hand-edited link, outdoor or indoor unit outside its range would spill into another
        // unit's address word, or the other link's.
        bool fits = true;
        // All three fields are checked before the unit is skipped, so every bad one is reported,
        // not just the first.
        for (const auto& [suffix, text] : {std::pair{"LK", u.link}, std::pair{"OU", u.ou}, std::pair{"IU", u.iu}}) {
            const std::int64_t v = fieldNumber(text);
            if (v < 1 || v > panasonicUnitHigh(suffix)) {
                out.fail({unitKey(n, suffix), core::numberTextFault(text), 1, panasonicUnitHigh(suffix), text}, 0);
                fits = false;
            }
        }
        if (!fits)
            continue;
        // OU goes in the high byte and IU in the low, both counted from 0: OU 3, IU 10 gives 2 ×
        // 256 + 9 = 521.
        const std::int64_t word = (fieldNumber(u.ou) - 1) * 256 + fieldNumber(u.iu) - 1;
        links[static_cast<std::size_t>(fieldNumber(u.link) - 1)].push_back({n, static_cast<std::int32_t>(word)});
    }
    const int count = static_cast<int>(links[0].size() + links[1].size());
    // Added only when nothing else has failed, so a file with faulty units reports those faults
    // instead.
    if (count == 0 && !out.failed())
        out.fail(QStringLiteral("Units"), 0); // nothing to configure: no file
    out.byte(QStringLiteral("Units"), s.activeUnits());
    out.byte(QStringLiteral("Links"), 2);
    for (int l = 1; l <= 2; ++l) {
        std::vector<core::OrderPair>& pairs = links[static_cast<std::size_t>(l - 1)];
        core::OrdenaPares(pairs);
        // Twice the adaptor's address, plus the link: the range a refusal gives is the addresses
        // whose second link still fits the byte.
        const std::int64_t address = s.linkAddress(l);
        if (address < 0 || address > UINT8_MAX)
            out.fail({QStringLiteral("AddAdaptor"), core::FieldFault::OutOfRange, 0, UINT8_MAX / 2, s.addAdaptor}, 1);
        else
            out.byte(QStringLiteral("AddAdaptor"), address);
        // Each link gets the adaptor address, its unit count and a 255 byte. Then each unit gets
        // its address word and its zero-based unit number, so unit 70 writes 69.
        out.byte(QStringLiteral("Link%1 units").arg(l), static_cast<std::int64_t>(pairs.size()));
        out.byte(QStringLiteral("Link%1").arg(l), 255);
        for (const core::OrderPair& p : pairs) {
            out.int16(unitKey(p.gridRow, "OU") + QStringLiteral(", ") + unitKey(p.gridRow, "IU"), p.keyValue);
            out.byte(unitKey(p.gridRow, "Active"), p.gridRow - 1);
        }
    }
    // Two slots a byte, the odd slot in the high half; 1..3 only, or it would spill into the
    // other slot's half.
    for (int n = 1; n < kPanasonicUnits; n += 2) {
        // Every unit's watt code is checked here, active or not, and each pair fills one byte.
        std::int64_t halves[2] = {0, 0};
        bool fits = true;
        for (int k = 0; k < 2; ++k) {
            const QString& text = s.units[static_cast<std::size_t>(n - 1 + k)].watt;
            const std::int64_t w = fieldNumber(text);
            if (w < 1 || w > 3) {
                out.fail({unitKey(n + k, "Watt"), core::numberTextFault(text), 1, 3, text}, 0);
                fits = false;
            }
            // A bad code still takes its half, but the byte is then replaced by one NUL so the
            // following bytes keep their places.
            halves[k] = w - 1;
        }
        // Units 1 and 2 with watt codes 3 and 1 give 2 × 16 + 0 = 32.
        if (fits)
            out.byte(QStringLiteral("Watt"), halves[0] * 16 + halves[1]);
        else
            out.fill(1, '\0');
    }
    return out;
}

} // namespace orv::gw::panasonic
