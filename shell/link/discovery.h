#pragma once

#include <QByteArray>
#include <QHostAddress>

namespace orv::core {
class Services;
}

// Finds the gateways on the local network: one probe to the broadcast address, a few
// seconds of listening, and one console entry per gateway that answers, with the address
// and port it answered from.
namespace orv::shell {

class Link;
class LinkHost;
class UdpTransport;
struct LinkSettings;

class Discovery {
public:
    static constexpr int kListenMs = 3000;

    // Plugs itself into the link: while it runs, the link hands it every UDP datagram and its
    // next tick ends it.
    Discovery(core::Services& services, LinkSettings& settings, Link& link, LinkHost& host, UdpTransport& udp);
    ~Discovery();
    Discovery(const Discovery&) = delete;
    Discovery& operator=(const Discovery&) = delete;

    void BuscaDispositivos();
    void AnalizaDescubrimiento(const QByteArray& text, const QHostAddress& sender, quint16 senderPort);
    void FinBusqueda();

    // The text that starts a gateway's identification in its answer.
    static QByteArray marker() { return QByteArrayLiteral("Quenderlin_"); }

private:
    core::Services& m_s;
    LinkSettings& m_settings;
    Link& m_link;
    LinkHost& m_host;
    UdpTransport& m_udp;
    QByteArray m_buffer; // answer text not yet ended by a CR
};

} // namespace orv::shell
