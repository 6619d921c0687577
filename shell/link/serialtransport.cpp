/*
 * Carries the link's bytes over a serial device, opened by path and set up from the settings text.
 * The constructor wires the port's readyRead and errorOccurred signals to readPending and
 * portError. Every byte read goes out through received, with no sender. A resource error on an
 * open port is reported as lost at most once per opening, and only after the port's own handler
 * has returned. drain waits a bounded time for written output to leave.
 */
#include "shell/link/serialtransport.h"

#include "core/text.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QStringList>

namespace orv::shell {

SerialTransport::SerialTransport(QObject* parent) : Transport(parent), m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, &SerialTransport::readPending);
    connect(m_port, &QSerialPort::errorOccurred, this, &SerialTransport::portError);
}

SerialTransport::~SerialTransport() = default;

// Each field is trimmed and lowercased before it is read. For example, "9600,E" gives 9600 baud
// and even parity, with data and stop bits left at their defaults.
void applySerialSettings(QSerialPort& port, const QString& settings)
{
    const QStringList f = settings.split(QLatin1Char(','));
    const auto field = [&f](int i) { return i < f.size() ? core::trimBlanks(f[i]).toLower() : QString(); };

    const int baud = core::leadingInt(field(0));
    port.setBaudRate(baud > 0 ? baud : 57600);

    QSerialPort::Parity parity = QSerialPort::NoParity;
    const QString p = field(1);
    if (p == QLatin1String("e"))
        parity = QSerialPort::EvenParity;
    else if (p == QLatin1String("o"))
        parity = QSerialPort::OddParity;
    else if (p == QLatin1String("m"))
        parity = QSerialPort::MarkParity;
    else if (p == QLatin1String("s"))
        parity = QSerialPort::SpaceParity;
    port.setParity(parity);

    const int bits = core::leadingInt(field(2));
    // Only 5 to 8 are valid DataBits values, so the cast is guarded; any other number gives 8.
    port.setDataBits(bits >= 5 && bits <= 8 ? static_cast<QSerialPort::DataBits>(bits) : QSerialPort::Data8);

    const QString s = field(3);
    // Any other text, empty included, selects one stop bit.
    port.setStopBits(s == QLatin1String("2")     ? QSerialPort::TwoStop
                     : s == QLatin1String("1.5") ? QSerialPort::OneAndHalfStop
                                                 : QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
}

bool SerialTransport::open(const Endpoint& to, QString& error)
{
    // An already open port is kept as it is: the new endpoint and its settings are ignored.
    if (m_port->isOpen())
        return true;
    m_port->setPortName(to.address);
    if (!m_port->open(QIODevice::ReadWrite)) {
        error = m_port->errorString();
        return false;
    }
    applySerialSettings(*m_port, to.serialSettings);
    // Re-arms the single lost report for this opening.
    m_lostReported = false;
    return true;
}

bool SerialTransport::isOpen() const
{
    return m_port->isOpen();
}

void SerialTransport::close()
{
    m_port->close();
}

QString SerialTransport::deviceName() const
{
    return m_port->portName();
}

bool SerialTransport::write(const QByteArray& bytes)
{
    // A short write counts as a failure, just as a closed port does.
    return m_port->isOpen() && m_port->write(bytes) == bytes.size();
}

void SerialTransport::drain(int msecs)
{
    // Bounded: a line that never drains (no reader, flow stopped) cannot hold the program.
    const QDeadlineTimer deadline(msecs);
    while (m_port->isOpen() && m_port->bytesToWrite() > 0 && !deadline.hasExpired()) {
        // Each wait gets only the time left, so the whole drain stays within msecs; a false return
        // (timeout or error) ends it.
        if (!m_port->waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
            break;
    }
}

void SerialTransport::portError()
{
    // Only a device that is gone ends the link; other errors show in what is (not) received.
    if (m_port->error() != QSerialPort::ResourceError || !m_port->isOpen() || m_lostReported)
        return;
    m_lostReported = true;
    const QString description = m_port->errorString();
    // Told once the port has returned from its own handler: the link closes the port then.
    QMetaObject::invokeMethod(
        this, [this, description] { emit lost(description); }, Qt::QueuedConnection);
}

void SerialTransport::readPending()
{
    // Whatever is waiting goes on at once; bytes that came in meanwhile follow as a fresh piece.
    while (m_port->bytesAvailable() > 0) {
        const QByteArray bytes = m_port->readAll();
        // Nothing read while bytes were reported available means the read failed; the loop stops
        // instead of spinning.
        if (bytes.isEmpty()) {
            emit receiveFailed(m_port->errorString());
            break;
        }
        // Serial has no sender: a null address and port 0.
        emit received(bytes, QHostAddress(), 0);
    }
}

} // namespace orv::shell
