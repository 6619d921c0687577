#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>

// Carries bytes between the link and one gateway; the link frames its text itself and
// never asks which transport it has beyond kind().
namespace orv::shell {

// Where a transport goes: a serial device with its settings text ("57600,n,8,1"), or a
// gateway's UDP address and port.
struct Endpoint {
    QString address;
    int port = 0;
    QString serialSettings;
};

class Transport : public QObject {
    Q_OBJECT
public:
    enum class Kind { Serial, Udp };

    using QObject::QObject;

    virtual Kind kind() const = 0;
    bool isUdp() const { return kind() == Kind::Udp; }

    // Opens (serial) or targets (UDP) the endpoint; false with the system's description.
    virtual bool open(const Endpoint& to, QString& error) = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;

    // Writes the bytes as they go on the wire: one datagram over UDP, raw bytes on serial.
    virtual bool write(const QByteArray& bytes) = 0;

    // Waits without letting events run, at most `msecs`, for written bytes to leave.
    virtual void drain(int msecs) { Q_UNUSED(msecs); }

signals:
    // Bytes from the gateway; the sender is given for UDP and null on serial.
    void received(const QByteArray& bytes, const QHostAddress& sender, quint16 senderPort);
    // Reading what arrived failed; what could be read was still handed on.
    void receiveFailed(const QString& description);
    // The transport reported an error of its own (the UDP socket's error event).
    void failed(const QString& description);
    // The device went away under an open link (a serial adapter pulled, a pseudo-terminal
    // closed): nothing more can be sent or received through it.
    void lost(const QString& description);
};

} // namespace orv::shell
