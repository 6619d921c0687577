#pragma once

#include "shell/link/transport.h"

class QSerialPort;

// The gateway link over a serial line: raw bytes both ways, settings given as
// "baud,parity,data bits,stop bits".
namespace orv::shell {

class SerialTransport final : public Transport {
    Q_OBJECT
public:
    explicit SerialTransport(QObject* parent = nullptr);
    ~SerialTransport() override;

    Kind kind() const override { return Kind::Serial; }

    // `to.address` is the device path; the failure text is the system's description.
    bool open(const Endpoint& to, QString& error) override;
    bool isOpen() const override;
    void close() override;
    bool write(const QByteArray& bytes) override;
    void drain(int msecs) override;

    QString deviceName() const;

private:
    void readPending();
    void portError();

    QSerialPort* m_port = nullptr;
    bool m_lostReported = false;
};

// Applies "57600,n,8,1" to a port; an unreadable field keeps that field's default.
void applySerialSettings(QSerialPort& port, const QString& settings);

} // namespace orv::shell
