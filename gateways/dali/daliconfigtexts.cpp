#include "gateways/dali/daliconfigtexts.h"

#include "core/helpers.h"
#include "core/text.h"
#include "gateways/common/carriedvalue.h"
#include "gateways/dali/dalisettings.h"
#include "gateways/dali/dalitable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace orv::gw::dali {

namespace {

constexpr int kNamePosition = 99; // 1-based, in the received text
constexpr int kMaskPosition = 93;
constexpr int kFirstScene = 21;
constexpr int kFadeRatePosition = 85;
constexpr int kFadeTimePosition = 89;
constexpr int kSettingsFields = 13;

// Digits padded to `width`, a sign in front of them.
QString padded(std::int64_t value, int width)
{
    // The magnitude as unsigned: the lowest 64-bit value has no positive counterpart.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const QString digits = QString::number(magnitude).rightJustified(width, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// The leading number of a text as a whole number, when it lies within [lo, hi].
std::optional<std::int64_t> leadingWhole(QStringView text, std::int64_t lo, std::int64_t hi)
{
    const double v = core::leadingNumber(text);
    if (!std::isfinite(v))
        return std::nullopt;
    const std::int64_t whole = core::roundHalfEven(v);
    if (whole < lo || whole > hi)
        return std::nullopt;
    return whole;
}

// A field that must be a number as a whole (blanks around it allowed), rounded half to even.
std::optional<std::int64_t> wholeValue(const QString& field)
{
    const QString t = core::trimBlanks(field);
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (t.isEmpty() || !ok || !std::isfinite(v) || std::fabs(v) > 2147483647.0)
        return std::nullopt;
    return core::roundHalfEven(v);
}

// The first serial port's values; none chosen where the settings hold no port.
RtuPortValues firstPort(const ModbusSide& side)
{
    return side.rtu.empty() ? RtuPortValues{-1, -1, 0, -1, QString()} : side.rtu.front();
}

// The keep-alive sent: a negative one is none.
std::int64_t keepAliveSent(const ModbusSide& side)
{
    return std::max<std::int64_t>(core::leadingInt(side.timeout), 0);
}

QString cell(const BallastRow& row, int col)
{
    return row.value(col);
}

void setCell(BallastRow& row, int col, const QString& text)
{
    while (row.size() <= col)
        row.append(QString());
    row[col] = text;
}

QString percentText(int level)
{
    return QString::number(static_cast<double>(DALI_LevelToPercent(level)), 'f', 1);
}

// A level cell's percentage: its first comma read as the decimal point.
double cellPercent(const BallastRow& row, int col)
{
    QString text = cell(row, col);
    return core::leadingNumber(core::ComaAPunto(text));
}

// A level cell as the three-digit level it is sent as, limited to 0..100 % first (the cell then
// shows the limit).
QString limitedLevel(BallastRow& row, int col)
{
    double pct = cellPercent(row, col);
    if (pct > 100.0) {
        pct = 100.0;
        setCell(row, col, QStringLiteral("100"));
    } else if (pct < 0.0) {
        pct = 0.0;
        setCell(row, col, QStringLiteral("0"));
    }
    return padded(DALI_PercentToLevel(static_cast<float>(pct)), 3);
}

// Writes the received field at `position` into its column.
void applyBallastField(int position, std::int64_t value, BallastRow& row)
{
    if (position < kFirstScene) {
        setCell(row, kColPhyMinLv + (position - 1) / 4, percentText(static_cast<int>(value)));
    } else if (position < kFadeRatePosition) {
        const int scene = (position - kFirstScene) / 4;
        setCell(row, kColScene0 + scene, value >= 255 ? QString() : percentText(static_cast<int>(value)));
    } else if (position == kFadeRatePosition) {
        setCell(row, kColFadeRate,
                value >= 1 && value <= 15 ? QString::fromLatin1(kFadeRates[static_cast<std::size_t>(value - 1)]) : QString());
    } else if (position == kFadeTimePosition) {
        setCell(row, kColFadeTime,
                value >= 0 && value <= 15 ? QString::fromLatin1(kFadeTimes[static_cast<std::size_t>(value)]) : QString());
    } else {
        for (int g = 0; g < kGroups; ++g)
            setCell(row, kColGroup0 + g, (value >> g) & 1 ? QString::number(g) : QString());
    }
}

} // namespace

void DALI_ParseBusCfg(const QString& text, BallastRow& row)
{
    int p = 1;
    while (p <= kNamePosition) {
        if (p == kNamePosition) {
            setCell(row, kColName, text.mid(kNamePosition - 1));
            return;
        }
        const int width = p == kMaskPosition ? 5 : 3;
        // The mask is a 16-bit pattern read into a wider number; the levels are small numbers.
        const std::int64_t limit =
            p == kMaskPosition ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int16_t>::max();
        if (const auto value = leadingWhole(QStringView(text).mid(p - 1).left(width), -limit - 1, limit))
            applyBallastField(p, *value, row);
        const int after = p + width; // 1-based position of the separator
        if (after > text.size() || text.at(after - 1) != QLatin1Char(','))
            return;
        p = after + 1;
    }
}

QString DALI_BuildBusCfg(BallastRow& row)
{
    QStringList fields;
    fields << padded(DALI_PercentToLevel(static_cast<float>(cellPercent(row, kColPhyMinLv))), 3);
    for (int col = kColMinLv; col <= kColSfLv; ++col)
        fields << limitedLevel(row, col);
    for (int k = 0; k < kScenes; ++k) {
        const int col = kColScene0 + k;
        fields << (cell(row, col).isEmpty() ? QStringLiteral("255") : limitedLevel(row, col));
    }
    fields << padded(core::leadingInt(cell(row, kColFadeRate)), 2);
    fields << padded(core::leadingInt(cell(row, kColFadeTime)), 2);
    std::int64_t mask = 0;
    for (int g = 0; g < kGroups; ++g) {
        if (!cell(row, kColGroup0 + g).isEmpty())
            mask += std::int64_t{1} << g;
    }
    fields << padded(mask, 5);
    const QString name = core::trimBlanks(cell(row, kColName));
    fields << (name.isEmpty() ? QStringLiteral(" ") : name);
    return fields.join(QLatin1Char(','));
}

namespace {

QString columnTitle(int col)
{
    static constexpr const char* kTitles[] = {"PhyMinLv", "MinLv", "MaxLv", "PonLv", "SfLv", "FadeRate", "FadeTime"};
    if (col >= kColPhyMinLv && col <= kColFadeTime)
        return QString::fromLatin1(kTitles[col - kColPhyMinLv]);
    return QStringLiteral("S%1").arg(col - kColScene0, 2, 10, QLatin1Char('0'));
}

// A level cell's percentage when the cell is a number as a whole (its first comma the point).
std::optional<double> levelValue(const BallastRow& row, int col)
{
    QString text = cell(row, col);
    const QString t = core::trimBlanks(core::ComaAPunto(text));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A fade cell holds a caption of its menu, "code)" in front; empty reads as code 0.
bool fadeCellOk(const QString& text, int lowest, int highest)
{
    if (text.isEmpty())
        return true;
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    bool ok = false;
    const int code = close > 0 ? text.left(close).toInt(&ok) : 0;
    return ok && code >= lowest && code <= highest;
}

} // namespace

std::vector<BallastFault> DALI_BallastFaults(const BallastRow& row, bool limitsMend)
{
    const auto quoted = [&](int col) -> QString { return QLatin1Char('"') + cell(row, col) + QLatin1Char('"'); };
    std::vector<BallastFault> faults;
    // The minimum level the maximum is held against: none while the minimum is itself at fault.
    std::optional<double> minLevel;
    for (int col = kColMinLv; col < kColScene0 + kScenes; ++col) {
        if (col == kColFadeRate || col == kColFadeTime) {
            const bool rate = col == kColFadeRate;
            if (!fadeCellOk(cell(row, col), rate ? 1 : 0,
                            rate ? static_cast<int>(kFadeRates.size()) : static_cast<int>(kFadeTimes.size()) - 1))
                faults.push_back(
                    {col, columnTitle(col) + QStringLiteral(": ") + quoted(col) + QStringLiteral(" is not a value of its menu")});
            continue;
        }
        if (DaliTable::isGroupColumn(col))
            continue;
        if (DaliTable::isSceneColumn(col) && cell(row, col).isEmpty())
            continue;
        double level = 0.0;
        if (!cell(row, col).isEmpty()) {
            const std::optional<double> v = levelValue(row, col);
            if (!v) {
                faults.push_back(
                    {col, columnTitle(col) + QStringLiteral(": ") + quoted(col) + QStringLiteral(" is not a level in percent")});
                continue;
            }
            level = *v;
        }
        if (level < 0.0 || level > 100.0) {
            if (!limitsMend) {
                faults.push_back({col, columnTitle(col) + QStringLiteral(": ") + quoted(col)
                                           + QStringLiteral(" is outside 0..100 % (sent as ")
                                           + QString::number(level < 0.0 ? 0 : 100) + QStringLiteral(")")});
                continue;
            }
            level = std::clamp(level, 0.0, 100.0);
        }
        if (col == kColMinLv)
            minLevel = level;
        if (col == kColMaxLv && minLevel && level < *minLevel)
            faults.push_back({col, columnTitle(col) + QStringLiteral(": ") + QString::number(level)
                                       + QStringLiteral(" % is below MinLv ") + QString::number(*minLevel)
                                       + QStringLiteral(" %")});
    }
    return faults;
}

QString ballastFaultLine(int a, const BallastFault& fault)
{
    return QStringLiteral("Ballast ") + QString::number(a) + QStringLiteral(", ") + fault.text;
}

int DALI_ParseGwCfg(const QString& text, DaliSettings& s)
{
    ModbusSide& side = s.side;
    if (side.rtu.empty())
        side.rtu.resize(1);
    RtuPortValues& rtu = side.rtu.front();
    const QStringList bauds = daliParams().baudItems;
    const auto numberOf = [](const QString& field) { return numberText(core::leadingNumber(field)); };

    QString rest = text;
    int n = 0;
    while (!rest.isEmpty() && n < kSettingsFields) {
        const QString field = core::ExtraeCampoComa(rest);
        ++n;
        const std::optional<std::int64_t> whole = wholeValue(field);
        switch (n) {
        case 1:
            if (whole && (*whole == 0 || *whole == 1))
                s.updateOnFading = *whole == 1;
            break;
        case 2: side.ip = core::NormalizaIP(field); break;
        case 3: side.netMask = core::NormalizaIP(field); break;
        case 4: side.gateway = core::NormalizaIP(field); break;
        case 5: side.port = numberOf(field); break;
        case 6:
            if (whole)
                side.timeout = QString::number(*whole);
            break;
        case 7:
            if (whole)
                side.mode = *whole == 1 ? 0 : *whole == 2 ? 1 : 2;
            break;
        case 8:
            if (whole && *whole >= 0 && *whole < rs485Items().size())
                rtu.rs485 = static_cast<int>(*whole);
            break;
        case 9:
            if (bauds.contains(field))
                rtu.baudios = static_cast<int>(bauds.indexOf(field));
            break;
        case 10:
            if (whole && *whole >= 0 && *whole < parityChoices().size())
                rtu.parityIndex = static_cast<int>(*whole);
            break;
        case 11: rtu.slave = numberOf(field); break;
        case 12:
            if (whole) {
                s.failsafe = *whole >= 0;
                if (s.failsafe)
                    s.tmoutFailsafe = QString::number(*whole);
            }
            break;
        default: s.failsafeLvl = numberOf(field); break;
        }
    }
    // A gateway without failsafe settings sends fewer fields.
    if (n < kSettingsFields)
        s.failsafe = false;
    return n;
}

namespace {

// A number field of the settings text: the number a gateway file reads of the text, judged by the
// rule the gateway files hold it to. What is sent is this number, so a text the judge reads by its
// leading number ("5,02") never reaches the gateway as typed.
std::int64_t carriedNumber(core::FrameBytes& out, const QString& key, const QString& text, Carried carried)
{
    checkCarried(out, key, text, carried);
    return fieldNumber(text, daliParams());
}

} // namespace

GwCfgText DALI_GwCfg(const DaliSettings& s)
{
    const ModbusSide& side = s.side;
    const RtuPortValues rtu = firstPort(side);
    const QStringList& bauds = daliParams().baudItems;
    GwCfgText cfg;
    core::FrameBytes& out = cfg.content;
    // Every field is a number, a normalised address or an entry of the baud list: none holds a
    // comma, so the text always has its 13 fields. The judge sees the fields in the text's order,
    // so that the first value refused is the first one sent.
    QStringList f;
    f << core::flagText(s.updateOnFading);
    f << core::NormalizaIP(side.ip) << core::NormalizaIP(side.netMask);
    const QString router = core::NormalizaIP(side.gateway);
    f << (router.isEmpty() ? QStringLiteral(" ") : router);
    f << padded(carriedNumber(out, QStringLiteral("Port"), side.port, kPortNumber), 5);
    const std::int64_t keepAlive = keepAliveSent(side);
    out.time(QStringLiteral("tmoutKeepAlive_sec"), keepAlive, core::TimeField::Int32);
    f << padded(keepAlive, 5);
    f << (side.mode == 0 ? QStringLiteral("1") : side.mode == 1 ? QStringLiteral("2") : QStringLiteral("3"));
    writeChoice(out, QStringLiteral("RS485"), rtu.rs485);
    f << QString::number(rtu.rs485);
    writeBaud(out, QStringLiteral("Baudios"), daliParams(), rtu.baudios);
    f << (rtu.baudios >= 0 && rtu.baudios < bauds.size() ? bauds.at(rtu.baudios) : QString());
    writeChoice(out, QStringLiteral("Paridad"), rtu.parityIndex);
    f << QString::number(rtu.parityIndex);
    f << padded(carriedNumber(out, QStringLiteral("Slave"), rtu.slave, kByteNumber), 3);
    if (s.failsafe) {
        // The time-out keeps all its digits in the text; only a negative one is no time at all.
        const std::int64_t timeout = fieldNumber(s.tmoutFailsafe, daliParams());
        out.time(QStringLiteral("TmoutFailsafe"), timeout, core::TimeField::Int32, 1, s.tmoutFailsafe);
        f << padded(timeout, 5);
        // A level without a number, which its field keeps as typed, goes as 0.
        f << padded(carriedNumber(out, QStringLiteral("FailsafeLvl"), s.failsafeLvl, kFailsafeLevel.keepingText()), 3);
    } else {
        // Failsafe off, the level's field is greyed and nothing in it is refused: the level goes
        // within the percentage, at its nearer bound.
        f << QStringLiteral("-1");
        f << padded(std::clamp(fieldNumber(s.failsafeLvl, daliParams()), kFailsafeLevel.lo, kFailsafeLevel.hi), 3);
    }
    Q_ASSERT(f.size() == kSettingsFields);
    cfg.text = f.join(QLatin1Char(','));
    return cfg;
}

QString DALI_BuildGwCfg(const DaliSettings& settings)
{
    return DALI_GwCfg(settings).text;
}

core::FrameBytes gwCfgContent(const DaliSettings& settings)
{
    return DALI_GwCfg(settings).content;
}

} // namespace orv::gw::dali
