#include "shell/link/receiveparser.h"

#include "core/ansi.h"
#include "core/text.h"
#include "shell/link/receivesink.h"

#include <cmath>
#include <limits>

namespace orv::shell {

namespace {

constexpr int kMitsubishiG50 = 39;
constexpr int kPanasonic = 92;

// Characters from a 0-based index to the end of the line; empty when the line is shorter.
QByteArrayView from(QByteArrayView line, qsizetype index)
{
    return index < line.size() ? line.sliced(index) : QByteArrayView();
}

} // namespace

double receivedNumber(QByteArrayView text)
{
    // A number is short; reading stops at the CR at the latest.
    const qsizetype cr = text.indexOf('\r');
    const QByteArrayView number = cr < 0 ? text : text.first(cr);
    const double value = core::leadingNumber(QString::fromLatin1(number));
    return std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

qsizetype ReceiveParser::Finder::at(const QByteArray& buffer, qsizetype pos)
{
    if (from < 0 || from > pos || (found >= 0 && found < pos)) {
        found = QByteArrayView(buffer).indexOf(needle, pos);
        from = pos;
    }
    return found;
}

void ReceiveParser::AnalizaRecepcion(QByteArrayView text)
{
    if (m_busy) {
        m_pending.append(text);
        return;
    }
    m_busy = true;
    m_buffer.append(text);
    for (;;) {
        parseBuffer();
        if (m_pending.isEmpty())
            break;
        m_buffer.append(m_pending);
        m_pending.clear();
    }
    m_busy = false;
}

void ReceiveParser::parseBuffer()
{
    // The buffer does not change while it is parsed, so the finders stay valid throughout.
    for (Finder* f : {&m_start, &m_cancel, &m_protocol, &m_configError, &m_dot})
        f->from = -1;

    const qsizetype size = m_buffer.size();
    qsizetype pos = 0;
    while (pos < size) {
        if (m_buffer.at(pos) == '\n')
            ++pos;
        if (pos >= size)
            break;
        const qsizetype cr = m_buffer.indexOf('\r', pos);
        if (cr < 0)
            break;
        const QByteArrayView line(m_buffer.constData() + pos, cr - pos);
        lineKind(line, pos);
        linkState(line, pos, cr);
        pos = cr + 1;
    }
    m_buffer.remove(0, pos);
}

void ReceiveParser::lineKind(QByteArrayView line, qsizetype start)
{
    if (line.startsWith("MV")) {
        m_sink.echo(line);
        if (m_sink.linkState() == 2)
            valueLine(start);
    } else if (line.startsWith("CL")) {
        if (line.startsWith("CLEARALL"))
            m_sink.clearAll();
    } else if (line.startsWith("RUZ")) {
        if (m_sink.busIntWanted())
            m_sink.busIntFrame(from(line, 4));
    } else if (line.startsWith("EXT")) {
        if (m_sink.busExtWanted())
            m_sink.busExtFrame(from(line, 4));
    } else if (line.startsWith("RSP_")) {
        if (m_sink.daliOnline())
            m_sink.daliReply(from(line, 4));
        m_sink.echo(line);
    } else if (line.startsWith("--") && m_sink.projectType() == kPanasonic) {
        m_sink.panasonicReply(from(line, 2));
        m_sink.echo(line);
    } else {
        m_sink.echo(line);
    }
}

void ReceiveParser::valueLine(qsizetype start)
{
    // The "=" must stand at the 9th or 13th character; the search may run past the line's
    // end, never past the buffer's.
    const QByteArrayView window = QByteArrayView(m_buffer).sliced(start, std::min<qsizetype>(13, m_buffer.size() - start));
    const qsizetype q = window.indexOf('=');
    if (q != 8 && q != 12)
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
        if (line.startsWith("SUCCES")) {
            m_sink.transferSucceeded();
        } else if (line.startsWith("CANCEL")) {
            m_sink.transferCancelled();
        } else if (line.startsWith("Bytes:")) {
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
    m_protocoloGateway = core::fromAnsi(m_buffer.mid(restStart, dot - restStart)).toUpper();
    if (m_protocoloGateway != m_sink.projectTypeName().toUpper()) {
        m_sink.protocolMismatch(m_protocoloGateway);
        return;
    }
    int lic = 0;
    if (m_sink.projectType() == kMitsubishiG50) {
        const qsizetype at = dot + 4;
        if (at < m_buffer.size() && m_buffer.at(at) >= '0' && m_buffer.at(at) <= '9')
            lic = m_buffer.at(at) - '0';
    }
    m_sink.ProtocoloConfirmado(lic);
}

} // namespace orv::shell
