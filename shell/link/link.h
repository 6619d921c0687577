#pragma once

#include "shell/link/receiveparser.h"
#include "shell/link/receivesink.h"
#include "shell/model/shellstate.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <functional>

namespace orv::core {
class Services;
}

// The link to the gateway: opens and closes the transport, frames and sends commands,
// owns the link state, the tick counter and the file transfer, and feeds what arrives to
// the receive parser. It shows nothing itself: everything visible goes through LinkHost.
namespace orv::shell {

class LinkHost;
class Transport;

class Link final : public QObject, private ReceiveSink {
    Q_OBJECT
public:
    static constexpr int kTickMs = 1000;
    static constexpr int kBlockSize = 128;
    static constexpr int kDrainLimitMs = 2000; // the serial output drain never waits longer

    Link(core::Services& services, LinkSettings& settings, ViewerFlags& flags, LinkHost& host, Transport& serial, Transport& udp,
         QObject* parent = nullptr);
    ~Link() override;

    int EstadoEnlace() const { return m_state; }
    void setLinkState(int state);

    // Transport and command sending.
    bool Conecta(QString& failure);
    void Desconecta();
    void TransmitOrvanta(const QString& trm, bool envioTransparenteyNoConsola);
    void EnviaBytes(qint64 position, qint64 count);
    // The console's send: refused while a file goes out, so its text never mixes into it.
    void consoleSend(const QString& text);
    // The Status button: offline image, then "INFO?".
    void statusQuery();
    // Program exit with the link open: monitors off, then the transport closes and the link
    // is offline; the serial drain lets no event run.
    void closeOnExit();
    Transport& transport() const;

    // File transfer and reset.
    void EnviaFichero();
    void IniciaEnvioFichero() override;
    void EnviaBloque() override;
    void FinTransferencia();
    void ReiniciaGateway();
    void EsperaReinicio();
    void FinEspera();

    // Monitor control.
    void ActivaCambios();
    void DesactivaGateway();
    void ControlaBusOrvanta(const QString& prot, bool state);

    // Timer1: on/off as the link wants it. Switching on a running timer does not restart it.
    void setTimerOn(bool on);
    bool timerOn() const { return m_timerOn; }
    void setTimerInterval(int msecs);
    int timerInterval() const { return m_timer.interval(); }
    // Tests drive the ticks themselves: the timer then only records on/off.
    void setAutoTick(bool on);
    const QTimer& timer() const { return m_timer; }

    int ContadorTicks() const { return m_tickCount; }
    qint64 TamanyoFichero() const { return m_fileSize; }
    qint64 PosicionEnvio() const { return m_sendPosition; }
    double progressValue() const { return m_progressValue; }
    double progressMaximum() const { return m_progressMaximum; }
    // The file Send transfers: the project's type in capitals with ".ORVN".
    QString fileToSend() const;

    ReceiveParser& parser() { return m_parser; }
    QString ProtocoloGateway() const { return m_parser.ProtocoloGateway(); }

    // Delay between "SUCCES" over UDP and the restart wait.
    void setSuccessWaitMs(int msecs) { m_successWaitMs = msecs; }

    // Discovery, built on these: while `Buscando` is set, UDP datagrams go to
    // `AnalizaDescubrimiento` and the next tick calls `FinBusqueda`.
    bool Buscando = false;
    std::function<void()> FinBusqueda;
    std::function<void(const QByteArray&, const QHostAddress&, quint16)> AnalizaDescubrimiento;

public slots:
    void tick();

signals:
    void stateChanged(int state);

private:
    // ReceiveSink
    int linkState() const override { return m_state; }
    bool busIntWanted() const override { return m_flags.BusIntActivo; }
    bool busExtWanted() const override { return m_flags.BusExtActivo; }
    const GatewayType* projectRow() const override;
    bool replyFormOpen() const override;
    QString projectTypeName() const override;
    qint64 bytesSent() const override { return m_sendPosition - 1; }
    void echo(QByteArrayView line) override;
    void clearAll() override;
    bool signalValue(QByteArrayView key, double value) override;
    void unknownSignal() override;
    void busIntFrame(QByteArrayView frame) override;
    void busExtFrame(QByteArrayView frame) override;
    void formReply(QByteArrayView line) override;
    void requestCancelled() override;
    void transferSucceeded() override;
    void transferCancelled() override;
    void configurationError() override;
    void ProtocoloConfirmado(int lic) override;
    void protocolMismatch(const QString& reported) override;

    void onReceived(const QByteArray& bytes, const QHostAddress& from, quint16 fromPort);
    // The serial device went away under the link: offline as Desconecta, the cause in the console.
    void serialLost(const QString& description);
    QString tr_(const char* key) const;
    void fileMessage(const QString& text);

    core::Services& m_s;
    LinkSettings& m_settings;
    ViewerFlags& m_flags;
    LinkHost& m_host;
    Transport& m_serial;
    Transport& m_udp;
    ReceiveParser m_parser;

    int m_state = EnlaceOffline;
    QTimer m_timer;
    bool m_timerOn = false;
    bool m_autoTick = true;
    int m_tickCount = 0;
    int m_successWaitMs = 100;

    QByteArray m_fileBuffer;
    qint64 m_fileSize = 0;
    qint64 m_sendPosition = 1;
    int m_blockSize = kBlockSize;
    double m_progressValue = 0;
    double m_progressMaximum = 0;
};

} // namespace orv::shell
