#include "shell/link/receiveparser.h"

#include "core/ansi.h"
#include "core/text.h"
#include "shell/gatewaytype.h"
#include "shell/link/receivesink.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace orv::shell {

namespace {

// Characters from a 0-based index to the end of the line; empty when the line is shorter.
QByteArrayView from(QByteArrayView line, qsizetype index)
{
    return index < line.size() ? line.sliced(index) : QByteArrayView();
}

// Whether the line begins with a short literal; written out so that it stays inline.
template <qsizetype N> bool begins(QByteArrayView line, const char (&prefix)[N])
{
    if (line.size() < N - 1)
        return false;
    for (qsizetype i = 0; i < N - 1; ++i) {
        if (line[i] != prefix[i])
            return false;
    }
    return true;
}

bool numberChar(char c)
{
    return (c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

} // namespace

double receivedNumber(QByteArrayView text)
{
    // The gateway's usual values (whole numbers and short decimals) are read here in one pass.
    // With at most 15 digits and a power of ten up to 22, digits and power are exact doubles
    // and one multiplication or division rounds once: the same double as the general reader,
    // which takes every other case.
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int kMaxDigits = 15;
    const qsizetype size = text.size();
    const auto digitAt = [&](qsizetype k) { return k < size && text[k] >= '0' && text[k] <= '9'; };
    qsizetype i = 0;
    while (i < size && text[i] == ' ')
        ++i;
    const bool negative = i < size && text[i] == '-';
    if (i < size && (text[i] == '-' || text[i] == '+'))
        ++i;
    std::int64_t digits = 0;
    int count = 0;
    int fraction = 0;
    bool exact = true;
    for (; digitAt(i) && (exact = count < kMaxDigits); ++i, ++count)
        digits = digits * 10 + (text[i] - '0');
    if (exact && i < size && text[i] == '.') {
        for (++i; digitAt(i) && (exact = count < kMaxDigits); ++i, ++count, ++fraction)
            digits = digits * 10 + (text[i] - '0');
    }
    int power = -fraction;
    if (exact && count > 0 && i < size && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        const bool negExp = j < size && text[j] == '-';
        if (j < size && (text[j] == '-' || text[j] == '+'))
            ++j;
        int exponent = 0;
        int expDigits = 0;
        for (; digitAt(j) && (exact = expDigits < 3); ++j, ++expDigits)
            exponent = exponent * 10 + (text[j] - '0');
        power += negExp ? -exponent : exponent;
    }
    if (exact && count > 0 && power >= -22 && power <= 22) {
        const double magnitude = static_cast<double>(digits);
        const double value = power >= 0 ? magnitude * kPowers[power] : magnitude / kPowers[-power];
        return negative ? -value : value;
    }

    // Only the characters a number can be made of are handed on, so a long line costs nothing.
    qsizetype n = 0;
    while (n < size && numberChar(text[n]))
        ++n;
    const double value = core::leadingNumber(text.first(n));
    return std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

qsizetype ReceiveParser::Finder::search(const QByteArray& buffer, qsizetype pos)
{
    // The first character of a marker is rare in gateway traffic: memchr skips to it.
    const char* const begin = buffer.constData();
    const char* const end = begin + buffer.size();
    const char* p = begin + std::min(pos, buffer.size());
    found = -1;
    from = pos;
    while (end - p >= needle.size()) {
        p = static_cast<const char*>(std::memchr(p, needle[0], static_cast<size_t>(end - p - needle.size() + 1)));
        if (!p)
            break;
        if (std::memcmp(p, needle.data(), static_cast<size_t>(needle.size())) == 0) {
            found = p - begin;
            break;
        }
        ++p;
    }
    return found;
}

void ReceiveParser::clearBuffer()
{
    if (m_busy) {
        m_clearAsked = true;
        return;
    }
    m_buffer.clear();
}

void ReceiveParser::AnalizaRecepcion(QByteArrayView text)
{
    if (m_busy) {
        m_pending.append(text);
        return;
    }
    m_busy = true;
    m_buffer.append(text);
    readReplyPrefix();
    for (;;) {
        parseBuffer();
        if (m_pending.isEmpty())
            break;
        m_buffer.append(m_pending);
        m_pending.clear();
    }
    m_busy = false;
}

void ReceiveParser::readReplyPrefix()
{
    // The project does not change while the parser works: its row is read once per call, and
    // its prefix converted only when it changes.
    const GatewayType* row = m_sink.projectRow();
    const QString prefix = row ? row->replyPrefix : QString();
    if (prefix != m_replyPrefixText) {
        m_replyPrefixText = prefix;
        m_replyPrefix = core::toAnsi(prefix);
    }
}

void ReceiveParser::parseBuffer()
{
    // The buffer does not change while it is parsed, so the finders stay valid throughout.
    for (Finder* f : {&m_start, &m_cancel, &m_protocol, &m_configError, &m_dot})
        f->from = -1;
    m_projectTypeUpper = QString();

    const char* const data = m_buffer.constData();
    const qsizetype size = m_buffer.size();
    qsizetype pos = 0;
    while (pos < size) {
        if (data[pos] == '\n')
            ++pos;
        if (pos >= size)
            break;
        const void* found = std::memchr(data + pos, '\r', static_cast<size_t>(size - pos));
        if (!found)
            break;
        const qsizetype cr = static_cast<const char*>(found) - data;
        const QByteArrayView line(data + pos, cr - pos);
        lineKind(line, pos);
        linkState(line, pos, cr);
        pos = cr + 1;
        if (m_clearAsked) {
            // The link was opened afresh from inside a call-out: nothing older counts.
            m_clearAsked = false;
            m_buffer.clear();
            m_pending.clear();
            return;
        }
    }
    m_buffer.remove(0, pos);
}

void ReceiveParser::lineKind(QByteArrayView line, qsizetype start)
{
    // Told apart by the first character, then by the whole prefix.
    switch (line.isEmpty() ? '\0' : line.front()) {
    case 'M':
        if (begins(line, "MV")) {
            m_sink.echo(line);
            if (m_sink.linkState() == 2)
                valueLine(start);
            return;
        }
        break;
    case 'C':
        if (begins(line, "CL")) {
            if (begins(line, "CLEARALL"))
                m_sink.clearAll();
            return;
        }
        break;
    case 'R':
        if (begins(line, "RUZ")) {
            if (m_sink.busIntWanted())
                m_sink.busIntFrame(from(line, 4));
            return;
        }
        break;
    case 'E':
        if (begins(line, "EXT")) {
            if (m_sink.busExtWanted())
                m_sink.busExtFrame(from(line, 4));
            return;
        }
        break;
    default: break;
    }
    // A reply meant for the open project's form (its row's prefix), echoed as every other line.
    if (!m_replyPrefix.isEmpty() && line.startsWith(m_replyPrefix) && m_sink.replyFormOpen())
        m_sink.formReply(from(line, m_replyPrefix.size()));
    m_sink.echo(line);
}

void ReceiveParser::valueLine(qsizetype start)
{
    // The "=" must stand at the 9th or 13th character; the search may run past the line's
    // end, never past the buffer's.
    const qsizetype limit = std::min<qsizetype>(13, m_buffer.size() - start);
    const char* const text = m_buffer.constData() + start;
    qsizetype q = 0;
    while (q < limit && text[q] != '=')
        ++q;
    if (q == limit || (q != 8 && q != 12))
        return;
    const QByteArrayView key = QByteArrayView(m_buffer).sliced(start + 1, q - 1);
    const double value = receivedNumber(QByteArrayView(m_buffer).sliced(start + q + 1));
    if (std::isnan(value))
        return;
    if (!m_sink.signalValue(key, value))
        m_sink.unknownSignal();
}

void ReceiveParser::linkState(QByteArrayView line, qsizetype start, qsizetype end)
{
    switch (m_sink.linkState()) {
    case 3:
        if (m_start.at(m_buffer, start) >= 0)
            m_sink.IniciaEnvioFichero();
        else if (m_cancel.at(m_buffer, start) >= 0)
            m_sink.requestCancelled();
        return;
    case 4:
        if (begins(line, "SUCCES")) {
            m_sink.transferSucceeded();
        } else if (begins(line, "CANCEL")) {
            m_sink.transferCancelled();
        } else if (begins(line, "Bytes:")) {
            // Compared as numbers, so a count too large for any file matches nothing.
            const double count = receivedNumber(from(line, 6));
            if (count == static_cast<double>(m_sink.bytesSent()))
                m_sink.EnviaBloque();
        }
        return;
    case 6: return;
    default: {
        // Most lines hold no type reply: the remembered search tells so without a call.
        const qsizetype q = m_protocol.at(m_buffer, start);
        if (q >= end)
            return; // a later line's; it is handled in its own turn
        protocolLine(q, start);
        return;
    }
    }
}

void ReceiveParser::protocolLine(qsizetype q, qsizetype start)
{
    if (q < 0) {
        if (m_configError.at(m_buffer, start) >= 0)
            m_sink.configurationError();
        return;
    }
    const qsizetype restStart = q + 9;
    const qsizetype dot = m_dot.at(m_buffer, restStart);
    if (dot < 0)
        return;
    // The gateway repeats the same name: it is converted only when it changes.
    const QByteArrayView reported = QByteArrayView(m_buffer).sliced(restStart, dot - restStart);
    if (reported != QByteArrayView(m_reportedRaw)) {
        m_reportedRaw = reported.toByteArray();
        m_gatewayProtocol = core::fromAnsi(m_reportedRaw).toUpper();
    }
    if (m_projectTypeUpper.isNull())
        m_projectTypeUpper = m_sink.projectTypeName().toUpper();
    if (m_gatewayProtocol != m_projectTypeUpper) {
        m_sink.protocolMismatch(m_gatewayProtocol);
        return;
    }
    int lic = 0;
    const GatewayType* row = m_sink.projectRow();
    if (row && row->licenceInTypeAnswer) {
        const qsizetype at = dot + 4;
        if (at < m_buffer.size() && m_buffer.at(at) >= '0' && m_buffer.at(at) <= '9')
            lic = m_buffer.at(at) - '0';
    }
    m_sink.ProtocoloConfirmado(lic);
}

} // namespace orv::shell
