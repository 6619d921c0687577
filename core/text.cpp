#include "core/text.h"

#include <cmath>
#include <limits>

namespace orv::core {

double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    double value = 0.0;
    bool any = false;
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        value = value * 10.0 + (text[i].unicode() - '0');
        any = true;
        ++i;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        double scale = 0.1;
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
            value += (text[i].unicode() - '0') * scale;
            scale /= 10.0;
            any = true;
            ++i;
        }
    }
    if (!any)
        return 0.0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        bool negExp = false;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
            negExp = text[j] == QLatin1Char('-');
            ++j;
        }
        int exponent = 0;
        bool digits = false;
        while (j < n && text[j] >= QLatin1Char('0') && text[j] <= QLatin1Char('9')) {
            if (exponent < 100000)
                exponent = exponent * 10 + (text[j].unicode() - '0');
            digits = true;
            ++j;
        }
        if (digits)
            value *= std::pow(10.0, negExp ? -exponent : exponent);
    }
    return negative ? -value : value;
}

std::int64_t roundHalfEven(double value)
{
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
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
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
    return QString::number(index) + QStringLiteral(" (") + shown + QLatin1Char(')');
}

} // namespace orv::core
