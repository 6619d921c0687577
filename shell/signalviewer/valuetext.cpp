/*
 * Turns signal values into the text the viewer shows and sends, and typed text back into a number.
 * ValorHex and cellValueText give a stored value's hexadecimal form. requestText and writeText
 * build the gateway's poll and write commands from a signal's own query text, or else from its
 * Modbus register. readEditedValue and writeValueText carry an edited value from the input box to
 * the write command.
 */
#include "shell/signalviewer/valuetext.h"

#include "core/text.h"
#include "shell/model/signaltable.h"

#include <cmath>
#include <cstdint>

namespace orv::shell {

namespace {

QString hexDigits(std::uint64_t value, int width)
{
    return QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

// Five zero-padded digits with the sign in front, e.g. -12 gives "-00012".
QString register5(int addMB)
{
    const QString digits = QString::number(std::abs(addMB)).rightJustified(5, QLatin1Char('0'));
    return addMB < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

std::optional<QString> ValorHex(const QString& valor)
{
    bool ok = false;
    const double x = core::trimBlanks(valor).toDouble(&ok);
    if (!ok || !std::isfinite(x))
        return std::nullopt;
    // From -32768 up, negatives keep their low 16 bits (-1 gives "FFFF"); positives are not cut,
    // so 70000 gives "11170".
    if (x >= -32768) {
        const std::int64_t n = core::roundHalfEven(x);
        if (n > 0xFFFFFFFFLL)
            return std::nullopt;
        if (n < 0)
            return hexDigits(static_cast<std::uint64_t>(n & 0xFFFF), 4);
        return hexDigits(static_cast<std::uint64_t>(n), 4);
    }
    // Below -32768 the leading number is read as 32-bit two's complement in eight digits: -40000
    // gives "FFFF63C0".
    const double lead = core::leadingNumber(valor);
    const std::int64_t n = core::roundHalfEven(lead);
    if (n < INT32_MIN)
        return std::nullopt;
    return hexDigits(static_cast<std::uint32_t>(static_cast<std::int32_t>(n)), 8);
}

std::optional<QString> cellValueText(const QString& val, bool hex)
{
    if (!hex)
        return val;
    const std::optional<QString> h = ValorHex(val);
    if (!h)
        return std::nullopt;
    return *h + QLatin1Char('h');
}

QString writeValueText(double x)
{
    // Two decimals with a lone leading zero dropped: 0.5 gives ".50", -0.25 gives "-.25".
    QString t = QString::number(std::fabs(x), 'f', 2);
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    return x < 0 ? QLatin1Char('-') + t : t;
}

QString requestText(const RegSenyal& signal)
{
    if (!signal.Consulta.isEmpty())
        return signal.Consulta + QLatin1Char('?');
    return QStringLiteral("MVA") + register5(signal.AddMB) + QLatin1Char('?');
}

QString writeText(const RegSenyal& signal, const QString& v)
{
    if (!signal.Consulta.isEmpty())
        return signal.Consulta + QLatin1Char('=') + v;
    // A bit-group member names its two-digit bit: register 100, bit 3, value "1" gives
    // "MVA00100b03=1".
    if (signal.NumGrupo != 0)
        return QStringLiteral("MVA") + register5(signal.AddMB) + QLatin1Char('b')
               + QString::number(signal.NumBit).rightJustified(2, QLatin1Char('0')) + QLatin1Char('=') + v;
    return QStringLiteral("MVA") + register5(signal.AddMB) + QLatin1Char('=') + v;
}

std::optional<double> readEditedValue(const QString& reply, bool hex)
{
    if (!hex) {
        QString textValue = reply;
        // Only the first comma becomes a decimal point.
        const qsizetype comma = textValue.indexOf(QLatin1Char(','));
        if (comma >= 0)
            textValue[comma] = QLatin1Char('.');
        return core::leadingNumber(textValue);
    }
    const QString textValue = core::trimBlanks(reply);
    std::uint64_t value = 0;
    int digits = 0;
    for (const QChar c : textValue) {
        const int d = QString(c).toInt(nullptr, 16);
        const bool isHex = c.isDigit() || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'));
        if (!isHex)
            break;
        if (value == 0 && d == 0)
            continue; // leading zeros count for nothing
        if (++digits > 8)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
    }
    // Up to FFFF the value is signed 16-bit ("FFFF" gives -1), above it signed 32-bit.
    if (value <= 0xFFFF)
        return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

} // namespace orv::shell
