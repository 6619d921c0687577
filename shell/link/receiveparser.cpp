#include "shell/link/receiveparser.h"

#include "core/ansi.h"
#include "core/text.h"
#include "shell/gatewaytype.h"
#include "shell/link/receivesink.h"

#include <QVarLengthArray>
#include <cmath>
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
template <qsizetype N>
bool begins(QByteArrayView line, const char (&prefix)[N])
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
    // Only the characters a number can be made of are handed on, so a long line costs nothing.
    qsizetype n = 0;
    while (n < text.size() && numberChar(text[n]))
        ++n;

    // A whole number, the gateway's usual value, is read here: the same digits give the same
    // double as the general reader, which is only needed for fractions and exponents.
    qsizetype i = 0;
    while (i < n && text[i] == ' ')
        ++i;
    const bool negative = i < n && text[i] == '-';
    if (i < n && (text[i] == '-' || text[i] == '+'))
        ++i;
    const qsizetype digits = i;
    double whole = 0;
    while (i < n && i - digits < 15 && text[i] >= '0' && text[i] <= '9')
        whole = whole * 10 + (text[i++] - '0');
    if (i > digits && (i == n || text[i] == ' ' || text[i] == '+' || text[i] == '-'))
        return negative ? -whole : whole;

    QVarLengthArray<char16_t, 32> chars(n);
    for (qsizetype k = 0; k < n; ++k)
        chars[k] = static_cast<char16_t>(static_cast<unsigned char>(text[k]));
    const double value = core::leadingNumber(QStringView(chars.constData(), n));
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
    if (begins(line, "MV")) {
        m_sink.echo(line);
        if (m_sink.linkState() == 2)
            valueLine(start);
    } else if (begins(line, "CL")) {
        if (begins(line, "CLEARALL"))
            m_sink.clearAll();
    } else if (begins(line, "RUZ")) {
        if (m_sink.busIntWanted())
            m_sink.busIntFrame(from(line, 4));
    } else if (begins(line, "EXT")) {
        if (m_sink.busExtWanted())
            m_sink.busExtFrame(from(line, 4));
    } else if (!m_replyPrefix.isEmpty() && line.startsWith(m_replyPrefix)) {
        if (m_sink.replyFormOpen())
            m_sink.formReply(from(line, m_replyPrefix.size()));
        m_sink.echo(line);
    } else {
        m_sink.echo(line);
    }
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
    case 6:
        return;
    default:
        protocolLine(start, end);
        return;
    }
}

void ReceiveParser::protocolLine(qsizetype start, qsizetype end)
{
    const qsizetype q = m_protocol.at(m_buffer, start);
    if (q < 0) {
        if (m_configError.at(m_buffer, start) >= 0)
            m_sink.configurationError();
        return;
    }
    if (q >= end)
        return; // a later line's; it is handled in its own turn
    const qsizetype restStart = q + 9;
    const qsizetype dot = m_dot.at(m_buffer, restStart);
    if (dot < 0)
        return;
    // The gateway repeats the same name: it is converted only when it changes.
    const QByteArrayView reported = QByteArrayView(m_buffer).sliced(restStart, dot - restStart);
    if (reported != QByteArrayView(m_reportedRaw)) {
        m_reportedRaw = reported.toByteArray();
        m_protocoloGateway = core::fromAnsi(m_reportedRaw).toUpper();
    }
    if (m_projectTypeUpper.isNull())
        m_projectTypeUpper = m_sink.projectTypeName().toUpper();
    if (m_protocoloGateway != m_projectTypeUpper) {
        m_sink.protocolMismatch(m_protocoloGateway);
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
