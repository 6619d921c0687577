#pragma once

#include "shell/link/transport.h"

class QUdpSocket;

// The gateway link over UDP: one datagram per write to the gateway's address and port.
// Outside a discovery only datagrams from that address and port are taken.
namespace orv::shell {

class UdpTransport final : public Transport {
    Q_OBJECT
public:
    explicit UdpTransport(QObject* parent = nullptr);
    ~UdpTransport() override;

    Kind kind() const override { return Kind::Udp; }

    // Sets the remote address and port; binds the socket to a port of the system's choice
    // when it is not bound yet.
    bool open(const Endpoint& to, QString& error) override;
    bool isOpen() const override;
    void close() override;
    bool write(const QByteArray& bytes) override;

    // A discovery listens to every sender; otherwise others are dropped.
    void setAcceptAnySender(bool on) { m_acceptAny = on; }
    bool acceptsAnySender() const { return m_acceptAny; }

    QHostAddress remoteAddress() const { return m_remote; }
    quint16 remotePort() const { return m_remotePort; }
    quint16 localPort() const;
    qint64 droppedDatagrams() const { return m_dropped; }

private:
    bool bindIfNeeded(QString& error);
    void readPending();

    QUdpSocket* m_socket = nullptr;
    QHostAddress m_remote;
    quint16 m_remotePort = 0;
    bool m_acceptAny = false;
    qint64 m_dropped = 0;
};

} // namespace orv::shell
