/*
 * Shared helpers for IPv4 address fields, text reshaping, reversed hexadecimal bytes, pair
 * sorting, a folder check and a timed callback. NormalizaIP splits the text at dots and hands each
 * of the first four fields to addressField, which holds the digit-reading rules; EsIPValida and
 * addressReadAsWritten both compare against that normalized form. The routines keep no shared
 * state.
 */
#include "core/helpers.h"

#include "core/ansi.h"
#include "core/services.h"
#include "core/text.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace orv::core {

namespace {

// The value of one address field, or nothing when the field fails.
std::optional<int> addressField(QStringView field)
{
    // A field of blanks alone fails here; leading blanks before a digit are skipped just below.
    if (trimBlanks(field).isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    while (i < field.size() && field[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == QLatin1Char('+') || field[i] == QLatin1Char('-'))) {
        negative = field[i] == QLatin1Char('-');
        ++i;
    }
    int value = 0;
    // Only leading digits count, so reading stops at the first other character. For "256", the
    // value is 25 after two digits and becomes 256 on the third, which fails at once.
    for (; i < field.size() && field[i] >= QLatin1Char('0') && field[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (field[i].unicode() - '0');
        if (value > 255)
            return std::nullopt; // stops before the number can grow past any integer type
    }
    // "-0" is accepted as 0; any other negative field fails the address.
    if (negative && value != 0)
        return std::nullopt;
    return value;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool separateUnit(QChar c)
{
    return c == QLatin1Char(' ') || c.unicode() >= 128;
}

} // namespace

QString NormalizaIP(QStringView text)
{
    const QString s = text.toString() + QLatin1Char('.');
    QStringList parts;
    qsizetype pos = 0;
    for (int n = 0; n < 4; ++n) {
        const qsizetype dot = s.indexOf(QLatin1Char('.'), pos);
        if (dot < 0)
            return {};
        const std::optional<int> value = addressField(QStringView(s).mid(pos, dot - pos));
        if (!value)
            return {};
        parts << QString::number(*value);
        pos = dot + 1;
    }
    return parts.join(QLatin1Char('.'));
}

bool EsIPValida(QStringView text)
{
    return !text.isEmpty() && NormalizaIP(text) == text;
}

bool addressReadAsWritten(QStringView text)
{
    // Blanks around the digits and a sign in front are all the reading drops of a field.
    const auto whole = [](QStringView field) {
        const QString number = trimBlanks(field);
        QStringView digits = number;
        if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
            digits = digits.mid(1);
        return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
    };
    const QList<QStringView> fields = text.split(QLatin1Char('.'));
    // The count of exactly four fields rejects "1.2.3.4.5", which NormalizaIP alone would accept
    // by dropping the fifth field.
    return fields.size() == 4 && std::all_of(fields.begin(), fields.end(), whole) && !NormalizaIP(text).isEmpty();
}

QString Reemplaza(const QString& text, const QString& find, const QString& replacement)
{
    if (find.isEmpty())
        return text;
    QString out = text;
    return out.replace(find, replacement, Qt::CaseSensitive);
}

QString ComaAPunto(QString& text)
{
    // Only the first comma changes, so "1,2,3" becomes "1.2,3".
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
    return text;
}

QString ExtraeCampoComa(QString& text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    QString field;
    if (comma < 0) {
        field = text;
        text.clear();
    } else {
        field = text.left(comma);
        text.remove(0, comma + 1);
    }
    return field;
}

QString InvierteGrupos(QStringView text, int n)
{
    QString out = text.toString();
    if (n < 1)
        return out;
    // With "abcdef" and n = 4, the groups "abcd" and "ef" become "dcba" and "fe", giving "dcbafe".
    for (qsizetype start = 0; start < out.size(); start += n) {
        const qsizetype end = std::min(out.size(), start + n);
        std::reverse(out.begin() + start, out.begin() + end);
    }
    return out;
}

QString InvierteOrdenPalabras(QStringView text)
{
    std::vector<QStringView> units;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype j = i + 1;
        // A separator character is a unit of its own because j stays at i + 1.
        if (!separateUnit(text[i])) {
            while (j < text.size() && !separateUnit(text[j]))
                ++j;
        }
        units.push_back(text.mid(i, j - i));
        i = j;
    }
    QString out;
    out.reserve(text.size());
    for (auto it = units.rbegin(); it != units.rend(); ++it)
        out += *it;
    return out;
}

QString HexABytesInvertido(QStringView hex)
{
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    // Pairs are taken from the end, so with odd length the first character is left unpaired.
    // "1A2B" yields the bytes 0x2B and then 0x1A.
    for (qsizetype end = hex.size(); end >= 2; end -= 2) {
        const int high = hexDigit(hex[end - 2]);
        const int low = hexDigit(hex[end - 1]);
        int value = 0;
        // An invalid high digit gives 0, and an invalid low digit leaves the high digit's value
        // alone.
        if (high >= 0)
            value = low >= 0 ? high * 16 + low : high;
        bytes.append(static_cast<char>(value));
    }
    return fromAnsi(bytes);
}

void OrdenaPares(std::span<OrderPair> pares)
{
    std::stable_sort(pares.begin(), pares.end(), [](const OrderPair& a, const OrderPair& b) { return a.keyValue < b.keyValue; });
}

bool ExisteDirectorio(Services& services, const QString& path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        return true;
    services.dialogs.systemBox(services.Traduce(QStringLiteral("Erroralacc")) + QLatin1Char('\r')
                                   + QDir::toNativeSeparators(path),
                               services.app.title, SysIcon::Critical, SysButtons::Ok);
    return false;
}

void Espera(double seconds, const QObject* context, std::function<void()> then)
{
    // Rounding up keeps the delay from being shorter than asked; 0.0015 s gives 2 ms. The clamp
    // keeps the delay inside the int range.
    const double ms = std::ceil(std::max(0.0, seconds) * 1000.0);
    const int delay = ms > 2.0e9 ? 2000000000 : static_cast<int>(ms);
    QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(then)); // a coarse timer may fire early
}

} // namespace orv::core
