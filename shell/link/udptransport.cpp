/*
 * Sends each write as one datagram to the remote set by open, and turns incoming datagrams into
 * received signals. open checks the address text and the port, binds the socket on first use
 * through bindIfNeeded, and only then stores the remote; write refuses to send until a remote is
 * stored. readPending drains every pending datagram on readyRead and passes on only those from the
 * stored remote, unless accept-any is on; the rest are counted in m_dropped. Socket errors are
 * forwarded as failed with the socket's error text.
 */
#include "shell/link/udptransport.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace orv::shell {

UdpTransport::UdpTransport(QObject* parent) : Transport(parent), m_socket(new QUdpSocket(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &UdpTransport::readPending);
    connect(m_socket, &QUdpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError) { emit failed(m_socket->errorString()); });
}

UdpTransport::~UdpTransport() = default;

bool UdpTransport::open(const Endpoint& to, QString& error)
{
    // Only the plain dotted form: the system would also take "10.1" or "010.0.0.1" and
    // send somewhere the user never wrote.
    QHostAddress address;
    // The text must come back unchanged from QHostAddress's own printing, so any form that parses
    // but prints differently fails the last test.
    if (!address.setAddress(to.address) || address.protocol() != QAbstractSocket::IPv4Protocol
        || address.toString() != to.address) {
        error = QStringLiteral("Not an IPv4 address: \"%1\"").arg(to.address);
        return false;
    }
    // Every check runs before the stored remote is touched, so a failed open keeps any earlier
    // remote and port.
    if (to.port < 1 || to.port > 65535) {
        error = QStringLiteral("Not a UDP port: %1").arg(to.port);
        return false;
    }
    if (!bindIfNeeded(error))
        return false;
    m_remote = address;
    m_remotePort = static_cast<quint16>(to.port);
    return true;
}

bool UdpTransport::bindIfNeeded(QString& error)
{
    if (m_socket->state() == QAbstractSocket::BoundState)
        return true;
    // Port 0 lets the system choose one, which localPort reports afterwards; AnyIPv4 takes replies
    // arriving on any IPv4 interface.
    if (!m_socket->bind(QHostAddress::AnyIPv4, 0)) {
        error = m_socket->errorString();
        return false;
    }
    return true;
}

bool UdpTransport::isOpen() const
{
    return m_socket->state() == QAbstractSocket::BoundState;
}

void UdpTransport::close()
{
    m_socket->close();
}

quint16 UdpTransport::localPort() const
{
    return m_socket->localPort();
}

bool UdpTransport::write(const QByteArray& bytes)
{
    // A socket closed by an error event is bound again, so that later sends keep working.
    QString ignored;
    if (m_remote.isNull() || !bindIfNeeded(ignored))
        return false;
    // A short or failed send (writeDatagram returns -1) counts as a failure.
    return m_socket->writeDatagram(bytes, m_remote, m_remotePort) == bytes.size();
}

void UdpTransport::readPending()
{
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (!datagram.isValid()) {
            emit receiveFailed(m_socket->errorString());
            // The loop goes on with the next pending datagram after reporting a bad one.
            continue;
        }
        const QHostAddress sender = datagram.senderAddress();
        const quint16 senderPort = static_cast<quint16>(datagram.senderPort());
        // ConvertV4MappedToIPv4 lets a sender reported as an IPv4-mapped IPv6 address still match
        // the stored IPv4 remote.
        const bool fromGateway = sender.isEqual(m_remote, QHostAddress::ConvertV4MappedToIPv4) && senderPort == m_remotePort;
        if (!m_acceptAny && !fromGateway) {
            ++m_dropped;
            continue;
        }
        emit received(datagram.data(), sender, senderPort);
    }
}

} // namespace orv::shell
