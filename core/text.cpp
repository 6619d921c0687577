/*
 * Parses numbers at the start of texts and formats small values. leadingNumber reads an optional
 * sign, digits, a point and an exponent after leading blanks, and gives 0 when no digit appears.
 * The integer helpers round its result half to even and then clamp it, or zero it when it is out
 * of range. leadingDigits reads digits only, wholeTextNumber accepts a number only when it fills
 * the whole trimmed text, and numberOfText drops every blank before reading. Only the space
 * character counts as a blank; tabs are not skipped.
 */
#include "core/text.h"

#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace orv::core {

namespace {

// The character at an index as a number: a byte of a received text is its Latin-1 character.
char16_t unit(QStringView text, qsizetype k)
{
    return text[k].unicode();
}
char16_t unit(QByteArrayView text, qsizetype k)
{
    return static_cast<unsigned char>(text[k]);
}

// One body serves both text views, reading each character as a number through unit.
template <typename Text> double leadingNumberOf(Text text)
{
    const qsizetype n = text.size();
    const auto digitAt = [&](qsizetype k) { return k < n && unit(text, k) >= u'0' && unit(text, k) <= u'9'; };
    qsizetype i = 0;
    while (i < n && unit(text, i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (unit(text, i) == u'+' || unit(text, i) == u'-')) {
        negative = unit(text, i) == u'-';
        ++i;
    }
    const qsizetype start = i;
    // The power of ten of the first non-zero digit: it tells a value too large for a double
    // from one too small.
    qsizetype magnitude = 0;
    bool nonZero = false;
    bool any = false;
    // magnitude is the power of ten of the first non-zero digit: "123.4" gives 2, and "0.005"
    // gives -3 because each leading fractional zero lowers it by one.
    for (; digitAt(i); ++i) {
        any = true;
        if (nonZero)
            ++magnitude;
        else
            nonZero = unit(text, i) != u'0';
    }
    if (i < n && unit(text, i) == u'.') {
        for (++i; digitAt(i); ++i) {
            any = true;
            if (!nonZero) {
                --magnitude;
                nonZero = unit(text, i) != u'0';
            }
        }
    }
    // A sign or point with no digit, as in "-." or "abc", reads as 0.
    if (!any)
        return 0.0;
    qsizetype end = i;
    int exponent = 0;
    // The exponent counts only when a digit follows, so "2e" and "2e+" read as 2 and the text ends
    // before the 'e'.
    if (i < n && (unit(text, i) == u'e' || unit(text, i) == u'E')) {
        qsizetype j = i + 1;
        const bool negExp = j < n && unit(text, j) == u'-';
        if (j < n && (unit(text, j) == u'+' || unit(text, j) == u'-'))
            ++j;
        if (digitAt(j)) {
            for (; digitAt(j); ++j) {
                // Accumulation stops near 100000, which keeps the int from overflowing; any such
                // exponent is out of range anyway.
                if (exponent < 100000)
                    exponent = exponent * 10 + (unit(text, j) - u'0');
            }
            if (negExp)
                exponent = -exponent;
            end = j;
        }
    }
    // Converted in one step, so the value is the double nearest to the decimal written; a sum
    // of digit times power of ten drifts (0.7 would read 0.70000000000000007).
    QVarLengthArray<char, 32> ascii;
    const char* digits = nullptr;
    // A byte view is parsed in place; only end - start characters are read, so the lack of a
    // terminator does not matter.
    if constexpr (std::is_same_v<Text, QByteArrayView>) {
        digits = text.data() + start;
    } else {
        ascii.resize(end - start);
        for (qsizetype k = 0; k < ascii.size(); ++k)
            ascii[k] = static_cast<char>(unit(text, start + k));
        digits = ascii.data();
    }
    double value = 0.0;
    // On an out-of-range result from_chars leaves the value unchanged, so the value is chosen
    // here: "1e400" gives infinity and "1e-400" gives 0. The sign is applied afterwards.
    if (std::from_chars(digits, digits + (end - start), value).ec == std::errc::result_out_of_range)
        value = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

} // namespace

double leadingNumber(QStringView text)
{
    return leadingNumberOf(text);
}

double leadingNumber(QByteArrayView text)
{
    return leadingNumberOf(text);
}

double leadingNumberOrHex(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    // A hex form needs "&H" or "&h" after the blanks; anything else, including "&" alone, falls
    // back to the decimal reading.
    if (i + 1 >= text.size() || text[i] != QLatin1Char('&') || text[i + 1].toUpper() != QLatin1Char('H'))
        return leadingNumber(text);
    const auto hexDigit = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            return u - u'0';
        if (u >= u'a' && u <= u'f')
            return u - u'a' + 10;
        if (u >= u'A' && u <= u'F')
            return u - u'A' + 10;
        return -1;
    };
    double value = 0.0;
    // Digits are read up to the first non-hex character, so "&HFF" gives 255 and "&H" alone gives
    // 0; there is no sign.
    for (i += 2; i < text.size() && hexDigit(text[i]) >= 0; ++i)
        value = value * 16.0 + hexDigit(text[i]);
    return value;
}

std::int64_t roundHalfEven(double value)
{
    // NaN maps to 0, and infinities clamp to the int64 limits below.
    if (std::isnan(value))
        return 0;
    // nearbyint rounds halves to even under the default rounding mode.
    const double r = std::nearbyint(value);
    constexpr double lo = static_cast<double>(std::numeric_limits<std::int64_t>::min());
    constexpr double hi = 9223372036854774784.0; // largest double below 2^63
    if (r <= lo)
        return std::numeric_limits<std::int64_t>::min();
    if (r >= hi)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(r);
}

int leadingInt(QStringView text)
{
    const std::int64_t v = roundHalfEven(leadingNumber(text));
    // Values outside int clamp to its limits: "3e10" gives the int maximum.
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int leadingInt16(QStringView text)
{
    const std::int64_t v = roundHalfEven(leadingNumber(text));
    // Out of int16 range gives 0 rather than a clamped value: "40000" gives 0, and "-32768" is
    // kept.
    return v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max() ? 0 : static_cast<int>(v);
}

int leadingDigits(QStringView text, bool sign)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    // A sign is read only when `sign` is true. There is no point or exponent, so "12.9" gives 12
    // without rounding.
    if (sign && i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Summed as a negative number so that the lowest 32-bit value reads whole.
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    std::int64_t v = 0;
    for (; i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        // Once the sum reaches the int minimum, later digits are ignored and the clamp below
        // bounds the result. "-2147483648" reads whole, and "2147483648" clamps to the int
        // maximum.
        if (v > lo)
            v = v * 10 - (text[i].unicode() - '0');
    }
    v = negative ? std::max(v, lo) : std::min(-v, std::int64_t{std::numeric_limits<int>::max()});
    return static_cast<int>(v);
}

double numberOfText(QStringView text)
{
    // Blanks anywhere are removed first, so "1 234" reads 1234 and "- 5" reads -5.
    QString packed;
    packed.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char(' '))
            packed.append(c);
    }
    return leadingNumber(packed);
}

std::optional<double> wholeTextNumber(QStringView text)
{
    // Plain decimal only, with no exponent or hex; "5." and ".5" pass, and "." alone fails.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = trimBlanks(text);
    if (!number.match(t).hasMatch())
        return std::nullopt;
    return t.toDouble();
}

bool isBlank(QStringView text)
{
    // An empty text counts as blank.
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch == QLatin1Char(' '); });
}

QString trimBlanks(QStringView text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b] == QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b).toString();
}

QString listValue(int index, const QString& shown)
{
    // For example, listValue(2, "Two") gives "2 (Two)".
    return QString::number(index) + QStringLiteral(" (") + shown + QLatin1Char(')');
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace orv::core
