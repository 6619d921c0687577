/*
 * Finds gateways by UDP broadcast and lists each one that answers in the console, with the address
 * and port it answered from. The constructor installs two callbacks into the link. While the
 * link's Buscando flag is set, the link hands every UDP datagram to AnalizaDescubrimiento, and its
 * next timer tick calls FinBusqueda. BuscaDispositivos starts a search, which lasts one tick of
 * kListenMs. FinBusqueda puts back the tick interval, the link state and the UI that the start
 * changed.
 */
#include "shell/link/discovery.h"

#include "core/ansi.h"
#include "core/services.h"
#include "shell/link/link.h"
#include "shell/link/linkhost.h"
#include "shell/link/udptransport.h"

#include <QCoreApplication>

namespace orv::shell {

Discovery::Discovery(core::Services& services, LinkSettings& settings, Link& link, LinkHost& host, UdpTransport& udp)
    : m_s(services), m_settings(settings), m_link(link), m_host(host), m_udp(udp)
{
    // The link calls these only while Buscando is set, so a search must come from
    // BuscaDispositivos for them to run.
    m_link.FinBusqueda = [this] { FinBusqueda(); };
    m_link.AnalizaDescubrimiento = [this](const QByteArray& text, const QHostAddress& sender, quint16 port) {
        AnalizaDescubrimiento(text, sender, port);
    };
}

Discovery::~Discovery()
{
    // Cleared so the link never calls into a destroyed object.
    m_link.FinBusqueda = nullptr;
    m_link.AnalizaDescubrimiento = nullptr;
}

void Discovery::BuscaDispositivos()
{
    // The probe is a UDP datagram: on a serial link there is nothing to search with.
    if (!m_settings.ConexionUDP || m_link.Buscando)
        return;
    // Setting Buscando first makes the link's next tick end the search and route UDP datagrams
    // here rather than to the parser.
    m_link.Buscando = true;
    m_host.setBusyPointer(true);
    m_host.setToolbarEnabled(false);
    m_link.setLinkState(EnlaceBuscando);
    m_link.parser().clearBuffer();
    m_buffer.clear();

    m_host.clearConsole();
    m_host.VerTramas(m_s.Traduce(QStringLiteral("X133")) + QStringLiteral("....."), QString());

    // Gateways answer from their own addresses, never from the one the probe went to.
    m_udp.setAcceptAnySender(true);
    QString error;
    const bool targeted = m_udp.open(Endpoint{m_settings.broadcastAddress, m_settings.PuertoUDP, {}}, error);
    // Lets the console show the search text and the socket open before the wait starts.
    QCoreApplication::processEvents();

    // One tick of kListenMs is the whole listening window; FinBusqueda puts back Link::kTickMs.
    m_link.setTimerInterval(kListenMs);
    // Without the broadcast target the probe would go to whatever address the socket had.
    if (targeted)
        m_link.TransmitOrvanta(QStringLiteral("ISINFO?"), true);
    m_link.setTimerOn(true);
}

void Discovery::AnalizaDescubrimiento(const QByteArray& text, const QHostAddress& sender, quint16 senderPort)
{
    // Datagrams may split an answer; text after the last CR stays buffered for the next one.
    m_buffer += text;
    const QByteArray mark = marker();
    qsizetype pos = 0;
    while (pos < m_buffer.size()) {
        // Skips the LF of a CRLF pair left at the start after the previous CR.
        if (m_buffer.at(pos) == '\n')
            ++pos;
        const qsizetype cr = m_buffer.indexOf('\r', pos);
        if (cr < 0)
            break;
        // The line excludes its CR. For example, in "abc\r\nQuenderlin_X1\r" the first line is
        // "abc", then the LF is skipped and "Quenderlin_X1" follows.
        const QByteArrayView line = QByteArrayView(m_buffer).sliced(pos, cr - pos);
        const qsizetype at = line.indexOf(mark);
        if (at >= 0) {
            bool v4 = false;
            const quint32 ipv4 = sender.toIPv4Address(&v4);
            // An IPv4-mapped IPv6 sender is shown as plain dotted IPv4. The address shown is the
            // sender of the datagram that completed the line.
            const QString address = v4 ? QHostAddress(ipv4).toString() : sender.toString();
            m_host.VerTramas(QString(), QString());
            // Shows the answer from the marker on, dropping any text before it.
            m_host.VerTramas(core::fromAnsi(line.sliced(at).toByteArray()), QString());
            m_host.VerTramas(QStringLiteral("IP:") + address + QStringLiteral(" Port:") + QString::number(senderPort), QString());
            m_host.VerTramas(QString(), QString());
        }
        pos = cr + 1;
    }
    // Removes only the consumed lines, together with any LF skipped at the end.
    m_buffer.remove(0, pos);
}

void Discovery::FinBusqueda()
{
    m_link.setTimerOn(false);
    // Puts back the normal tick that BuscaDispositivos replaced with kListenMs.
    m_link.setTimerInterval(Link::kTickMs);
    m_host.setBusyPointer(false);
    m_host.setToolbarEnabled(true);
    m_link.setLinkState(EnlaceOffline);
    m_link.Buscando = false;
    // Goes back to accepting datagrams only from the open endpoint.
    m_udp.setAcceptAnySender(false);
    m_buffer.clear();
    m_host.VerTramas(m_s.Traduce(QStringLiteral("X134")), QString());
}

} // namespace orv::shell
