/*
 * Runs the gateway link over a serial port or a UDP socket, chosen by ConexionUDP. It connects and
 * disconnects, frames commands, routes received bytes to the parser or to discovery, and sends the
 * project's gateway file in blocks. The link state (m_state) gates every send: nothing goes out
 * while offline. One timer drives the state machine in tick(), and its shared m_tickCount is the
 * timeout or keep-alive counter of whichever state is current. The parser reports back through the
 * methods at the end, which forward to LinkHost. Work that may open a modal box is deferred until
 * the parser returns.
 */
#include "shell/link/link.h"

#include "core/ansi.h"
#include "core/files.h"
#include "core/services.h"
#include "core/text.h"
#include "shell/link/linkhost.h"
#include "shell/link/transport.h"
#include "shell/model/serialports.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace orv::shell {

namespace {

// The three console prefixes: none, a sent line, and a received line.
const QString kNoPrefix;
const QString kSent = QStringLiteral("<");
const QString kReceived = QStringLiteral(">");

} // namespace

Link::Link(core::Services& services, LinkSettings& settings, ViewerFlags& flags, LinkHost& host, Transport& serial,
           Transport& udp, QObject* parent)
    : QObject(parent), m_s(services), m_settings(settings), m_flags(flags), m_host(host), m_serial(serial), m_udp(udp),
      m_parser(*this)
{
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &Link::tick);
    for (Transport* t : {&m_serial, &m_udp})
        connect(t, &Transport::received, this, &Link::onReceived);
    connect(&m_udp, &Transport::receiveFailed, this, [this](const QString& description) {
        // A receive error is only shown; the socket stays open.
        m_host.VerTramas(description + QStringLiteral(" wsock_DataArrival"), kReceived);
    });
    connect(&m_udp, &Transport::failed, this, [this](const QString& description) {
        m_host.VerTramas(description + QStringLiteral(" wsock_Error"), kReceived);
        // Any other UDP error closes the socket after showing it.
        m_udp.close();
    });
    connect(&m_serial, &Transport::lost, this, &Link::serialLost);
}

Link::~Link() = default;

QString Link::tr_(const char* key) const
{
    return m_s.Traduce(QString::fromLatin1(key));
}

void Link::setLinkState(int state)
{
    // stateChanged is emitted only on a real change.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

Transport& Link::transport() const
{
    // Every write goes through this choice, so it follows ConexionUDP at the time of the call.
    return m_settings.ConexionUDP ? m_udp : m_serial;
}

// ---- Timer ----

void Link::setTimerOn(bool on)
{
    // The timer runs only while both m_timerOn and m_autoTick are set. With auto tick off, tick
    // fires only when called.
    m_timerOn = on;
    if (!on)
        m_timer.stop();
    else if (m_autoTick && !m_timer.isActive())
        m_timer.start();
}

void Link::setTimerInterval(int msecs)
{
    m_timer.setInterval(msecs);
}

void Link::setAutoTick(bool on)
{
    m_autoTick = on;
    if (!on)
        m_timer.stop();
    else if (m_timerOn && !m_timer.isActive())
        m_timer.start();
}

void Link::tick()
{
    // During a search the first tick ends it, whatever the link state.
    if (Buscando) {
        if (FinBusqueda)
            FinBusqueda();
        return;
    }
    switch (m_state) {
    // Asks for the gateway's info on every tick until ProtocoloConfirmado moves the state to
    // online.
    case EnlaceConectado: TransmitOrvanta(QStringLiteral("INFO?"), false); break;
    case EnlaceOnline:
        // UDP keep-alive: a bare "IS" is sent on every 21st tick, since the counter must pass 20.
        if (m_settings.ConexionUDP && ++m_tickCount > 20) {
            m_tickCount = 0;
            TransmitOrvanta(QStringLiteral("IS"), true);
        }
        break;
    case EnlacePeticionEnvio:
    case EnlaceEnviando:
        // A request or transfer with no reset of the counter for 16 ticks is cancelled.
        // EnviaFichero and each EnviaBloque reset it.
        if (++m_tickCount > 15) {
            m_tickCount = 0;
            FinTransferencia();
            m_host.VerTramas(tr_("TransfFicheroCANCEL") + QStringLiteral(" Timeout"), kSent);
        }
        break;
    case EnlaceEsperaReinicio:
        // The restart wait ends on the sixth tick.
        if (m_settings.ConexionUDP && ++m_tickCount > 5)
            FinEspera();
        break;
    default: break;
    }
}

// ---- Transport ----

bool Link::Conecta(QString& failure)
{
    m_parser.clearBuffer();
    m_host.setConnectPressed(true);
    bool ok = false;
    if (m_settings.ConexionUDP) {
        m_host.setConsoleCaption(tr_("ComunicacionOrvanta") + QStringLiteral(". IP:") + m_settings.IPGateway);
        QString error;
        // Opening the UDP socket counts as connected; the gateway is not heard from yet.
        ok = m_udp.open(Endpoint{m_settings.IPGateway, m_settings.PuertoUDP, {}}, error);
        if (!ok)
            failure = tr_("X110") + QLatin1Char(' ') + error;
    } else if (m_serial.isOpen()) {
        // A port left open is reused as is.
        ok = true;
    } else {
        const QString port = QString::number(m_settings.comPort);
        m_host.setConsoleCaption(tr_("ComunicacionOrvanta") + QStringLiteral(". COM") + port);
        QString error;
        ok = m_serial.open(Endpoint{serialDevicePath(m_s.settings, m_settings.comPort), 0, m_settings.serialSettings}, error);
        if (!ok)
            failure = tr_("ErroralabrirCOM") + port + QStringLiteral(". ") + error;
    }
    // EnlaceConectado makes tick() send INFO? until the protocol is confirmed.
    setLinkState(ok ? EnlaceConectado : EnlaceOffline);
    setTimerOn(ok);
    m_host.HabilitaProyectos();
    return ok;
}

void Link::Desconecta()
{
    m_host.setConnectPressed(false);
    m_host.setConsoleCaption(tr_("ComunicacionOrvanta"));
    if (m_settings.ConexionUDP) {
        // The socket stays: late replies from the gateway still reach the parser.
        if (m_state != EnlaceOffline)
            DesactivaGateway();
        // FinTransferencia sets the state online, so stateChanged may report online before the
        // setLinkState below makes it offline.
        FinTransferencia();
    } else if (m_serial.isOpen()) {
        DesactivaGateway();
        FinTransferencia();
        setLinkState(EnlaceOffline);
        // Lets the off commands leave the port before it closes.
        m_serial.drain(kDrainLimitMs);
        m_serial.close();
    }
    setLinkState(EnlaceOffline);
    setTimerOn(false);
    m_host.HabilitaBotonesEnlace(false);
    m_host.setFileList(QString());
    if (m_host.replyFormOpen())
        m_host.UpdateGUIOnline(false);
    m_host.HabilitaProyectos();
}

void Link::serialLost(const QString& description)
{
    // The port is closed before anything else: nothing is sent to a device that is gone.
    m_serial.close();
    // A loss while offline, or while UDP is the link, is not reported.
    if (m_settings.ConexionUDP || m_state == EnlaceOffline)
        return;
    m_host.VerTramas(QStringLiteral("COM") + QString::number(m_settings.comPort) + QStringLiteral(": ") + description, kReceived);
    // What Desconecta does with the port open, less the commands to the gateway.
    if (m_state == EnlacePeticionEnvio || m_state == EnlaceEnviando)
        FinTransferencia();
    // With the port now closed, Desconecta skips its serial branch, so no commands are sent.
    Desconecta();
}

void Link::TransmitOrvanta(const QString& trm, bool envioTransparenteyNoConsola)
{
    if (m_state == EnlaceOffline)
        return;
    QString text = trm;
    if (!envioTransparenteyNoConsola) {
        // Framed sends are trimmed, shown and wrapped: " INFO? " shows as "INFO?" and goes out as
        // "ISINFO?" over UDP or "INFO?\r" over serial. A blank command is dropped.
        text = core::trimBlanks(trm);
        if (text.isEmpty())
            return;
        m_host.VerTramas(text, kSent);
        text = m_settings.ConexionUDP ? QStringLiteral("IS") + text : text + QLatin1Char('\r');
    }
    transport().write(core::toAnsi(text)); // a failed send is not reported
}

void Link::EnviaBytes(qint64 position, qint64 count)
{
    // Position is 1-based: position 1 with count 512 sends buffer bytes 0 to 511. mid clamps a
    // count that runs past the end.
    if (m_state == EnlaceOffline || position < 1 || count < 1 || position - 1 >= m_fileBuffer.size())
        return;
    const QByteArray block = m_fileBuffer.mid(position - 1, count);
    transport().write(m_settings.ConexionUDP ? QByteArrayLiteral("IS") + block : block);
}

void Link::consoleSend(const QString& text)
{
    // Typed commands are ignored while a file is requested or being sent.
    if (m_state == EnlacePeticionEnvio || m_state == EnlaceEnviando)
        return;
    TransmitOrvanta(text, false);
}

void Link::statusQuery()
{
    m_host.setStatusImage(12);
    TransmitOrvanta(QStringLiteral("INFO?"), false);
}

void Link::closeOnExit()
{
    // Already offline: nothing to turn off or close.
    if (m_state == EnlaceOffline)
        return;
    if (m_settings.ConexionUDP) {
        DesactivaGateway();
        m_udp.close();
    } else if (m_serial.isOpen()) {
        DesactivaGateway();
        m_serial.drain(kDrainLimitMs);
        m_serial.close();
    }
    // Closed for good: the viewers closing after this send nothing more.
    setLinkState(EnlaceOffline);
    setTimerOn(false);
}

void Link::onReceived(const QByteArray& bytes, const QHostAddress& from, quint16 fromPort)
{
    // During a search only UDP datagrams go to discovery; serial bytes still reach the parser.
    if (Buscando && AnalizaDescubrimiento && QObject::sender() == &m_udp) {
        AnalizaDescubrimiento(bytes, from, fromPort);
        return;
    }
    m_parser.AnalizaRecepcion(bytes);
}

// ---- File transfer ----

QString Link::fileToSend() const
{
    // The gateway file name is the protocol's name in upper case plus ".ORVN".
    return m_s.protocols.NombreProtocolo(m_s.project.ProtocoloActual).toUpper() + QStringLiteral(".ORVN");
}

void Link::fileMessage(const QString& text)
{
    m_host.setBusyPointer(false);
    m_s.dialogs.notice(text, 3, m_s.app.title);
}

void Link::EnviaFichero()
{
    // Only an online link can start a send; a second send while one runs is refused too.
    if (m_state != EnlaceOnline)
        return;
    const QString name = fileToSend();
    // The file is looked up without regard to case. The path shown when it is missing is the plain
    // join of the project path and the name.
    const QString found = core::findFileNoCase(m_s.project.PathProyecto, name);
    const QString path = found.isEmpty() ? QDir(m_s.project.PathProyecto).filePath(name) : found;
    const QString shown = QDir::toNativeSeparators(path);
    if (found.isEmpty() || m_s.project.PathProyecto.isEmpty()) {
        fileMessage(tr_("NoSeEncuentraFichero") + QLatin1Char('\r') + shown);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fileMessage(tr_("NoSePuedeLeerFichero") + QLatin1Char('\r') + shown + QLatin1Char('\r')
                    + core::errorLine(file.errorString()));
        return;
    }
    const qint64 length = file.size();
    m_host.VerTramas(tr_("Fichero") + shown, kReceived);
    m_host.VerTramas(tr_("Tamanyo") + QString::number(length) + QStringLiteral(" bytes"), kReceived);
    QByteArray bytes = file.readAll();
    // A short read is treated as a read failure.
    if (bytes.size() != length || file.error() != QFileDevice::NoError) {
        fileMessage(tr_("NoSePuedeLeerFichero") + QLatin1Char('\r') + shown + QLatin1Char('\r')
                    + core::errorLine(file.errorString()));
        return;
    }
    m_fileBuffer = std::move(bytes);
    m_fileSize = length;
    // The position is 1-based, as EnviaBytes expects.
    m_sendPosition = 1;

    m_host.setToolbarEnabled(false);
    m_host.VerTramas(tr_("PeticionTransferFichero"), kSent);
    setLinkState(EnlacePeticionEnvio);

    // Stamped when the transfer is asked for, whatever the gateway then answers.
    const QString projectIni = core::pathNoCase(m_s.project.PathProyecto, QStringLiteral("Project.ini"));
    // The stamp and version go into Project.ini when the transfer is asked for, before any answer.
    m_s.settings.EscribeIniFichero(QStringLiteral("Project"), QStringLiteral("Sent"), core::stamp(m_s.clock.now()), projectIni);
    m_s.settings.EscribeIniFichero(QStringLiteral("Project"), QStringLiteral("SentVersion"), m_s.app.versionText(), projectIni);

    // The gateway is told the length; tick() cancels if no answer resets the counter within 16
    // ticks.
    TransmitOrvanta(QStringLiteral("SEND~") + QString::number(length), false);
    m_tickCount = 0;
}

void Link::IniciaEnvioFichero()
{
    m_host.VerTramas(tr_("InicioTransfFichero"), kReceived);
    setLinkState(EnlaceEnviando);
    m_sendPosition = 1;
    m_blockSize = kBlockSize;
    m_host.setBusyPointer(true);
    m_progressValue = 0;
    // One progress step per block plus one: a file two and a half blocks long gives a maximum of
    // 3.5.
    m_progressMaximum = static_cast<double>(m_fileSize) / kBlockSize + 1;
    m_host.setTransferProgress(m_progressValue, m_progressMaximum);
    m_host.showTransferStrip(true);
    EnviaBloque();
}

void Link::EnviaBloque()
{
    // Past the end of the file there is nothing more to send; further calls do nothing.
    if (m_sendPosition > m_fileSize)
        return;
    m_host.toggleTransferPicture();
    // The progress value is capped at the maximum, so extra calls never overrun the bar.
    m_progressValue = std::min(m_progressValue + 1, m_progressMaximum);
    m_host.setTransferProgress(m_progressValue, m_progressMaximum);
    const qint64 remaining = m_fileSize - m_sendPosition + 1;
    // Each block is the block size or what is left. A 1000-byte file in 512-byte blocks sends 1 to
    // 512, then 513 to 1000 (488 bytes), and position 1025 ends it.
    const qint64 n = remaining >= m_blockSize ? m_blockSize : remaining;
    m_host.VerTramas(QStringLiteral("TX: ") + QString::number(m_sendPosition) + QStringLiteral(" size ") + QString::number(n),
                     kReceived);
    EnviaBytes(m_sendPosition, n);
    m_sendPosition += m_blockSize;
    // The buffer is freed once the last block is out.
    if (m_sendPosition > m_fileSize)
        m_fileBuffer = QByteArray();
    // Each block restarts the timeout, so the 16 ticks count from the last block sent.
    m_tickCount = 0;
}

void Link::FinTransferencia()
{
    // Serves success, cancel and timeout alike, and always leaves the state online.
    m_fileBuffer = QByteArray();
    m_host.showTransferStrip(false);
    m_host.setToolbarEnabled(true);
    setLinkState(EnlaceOnline);
    m_host.setBusyPointer(false);
    m_tickCount = 0;
}

void Link::ReiniciaGateway()
{
    TransmitOrvanta(QStringLiteral("RESET~"), false);
}

void Link::EsperaReinicio()
{
    // Over UDP the link waits through the restart, then disconnects after six ticks.
    if (!m_settings.ConexionUDP)
        return; // over serial the link stays online through the restart
    setLinkState(EnlaceEsperaReinicio);
    m_tickCount = 0;
    m_host.HabilitaBotonesEnlace(false);
    m_host.VerTramas(QString(), kReceived);
    m_host.VerTramas(QString(), kReceived);
    m_host.VerTramas(tr_("X132"), kReceived);
    m_host.VerTramas(QString(), kReceived);
    m_host.VerTramas(QString(), kReceived);
    setTimerOn(true);
}

void Link::FinEspera()
{
    setTimerOn(false);
    if (m_settings.ConexionUDP) {
        // Going offline first makes Desconecta skip DesactivaGateway, so no commands go to the
        // restarting gateway.
        setLinkState(EnlaceOffline);
        Desconecta();
    }
}

// ---- Monitor control ----

void Link::ActivaCambios()
{
    TransmitOrvanta(QStringLiteral("ONCHANGES"), false);
    // Bus monitors that were on are turned back on after the change reports.
    if (m_flags.BusIntActivo)
        TransmitOrvanta(QStringLiteral("BUSINTALL"), false);
    if (m_flags.BusExtActivo)
        TransmitOrvanta(QStringLiteral("BUSEXTALL"), false);
}

void Link::DesactivaGateway()
{
    // Sent in this order; each is dropped once the link is offline.
    for (const char* command : {"BUSINTOFF", "BUSEXTOFF", "OFCHANGES", "DEBUG=0"})
        TransmitOrvanta(QString::fromLatin1(command), false);
}

void Link::ControlaBusOrvanta(const QString& prot, bool state)
{
    // Only an online link sends. A prot other than "INT" or "EXT" is ignored.
    if (m_state != EnlaceOnline)
        return;
    if (prot == QLatin1String("INT")) {
        // No command is sent when the flag already matches.
        if (state == m_flags.BusIntActivo)
            return;
        m_flags.BusIntActivo = state;
        TransmitOrvanta(state ? QStringLiteral("BUSINTALL") : QStringLiteral("BUSINTOFF"), false);
    } else if (prot == QLatin1String("EXT")) {
        if (state == m_flags.BusExtActivo)
            return;
        m_flags.BusExtActivo = state;
        TransmitOrvanta(state ? QStringLiteral("BUSEXTALL") : QStringLiteral("BUSEXTOFF"), false);
    }
}

// ---- What the parser reports ----

const GatewayType* Link::projectRow() const
{
    return m_host.projectRow();
}

bool Link::replyFormOpen() const
{
    return m_host.replyFormOpen();
}

QString Link::projectTypeName() const
{
    return m_s.protocols.NombreProtocolo(m_s.project.ProtocoloActual);
}

void Link::echo(QByteArrayView line)
{
    m_host.VerTramas(core::fromAnsi(line.toByteArray()), kReceived);
}

void Link::clearAll()
{
    m_host.VerTramas(QStringLiteral("CLEARALL"), kReceived);
    m_host.BorraValores();
}

bool Link::signalValue(QByteArrayView key, double value)
{
    // The host's result passes through unchanged.
    return m_host.updateSignal(core::fromAnsi(key.toByteArray()), value);
}

void Link::unknownSignal()
{
    // Shown without a prefix.
    m_host.VerTramas(tr_("RecibidaSenyalNoExistente"), kNoPrefix);
}

void Link::busIntFrame(QByteArrayView frame)
{
    m_host.busIntFrame(core::fromAnsi(frame.toByteArray()));
}

void Link::busExtFrame(QByteArrayView frame)
{
    m_host.busExtFrame(core::fromAnsi(frame.toByteArray()));
}

void Link::formReply(QByteArrayView line)
{
    m_host.formReply(core::fromAnsi(line.toByteArray()));
}

void Link::requestCancelled()
{
    FinTransferencia();
    m_host.VerTramas(tr_("InicioTransfFicheroCANCEL"), kReceived);
}

void Link::transferSucceeded()
{
    FinTransferencia();
    m_host.VerTramas(tr_("TransfEscFicheroOK"), kReceived);
    if (!m_s.project.IPNueva.isEmpty()) {
        // The new address is used by the next Conecta.
        m_settings.IPGateway = m_s.project.IPNueva;
        if (m_settings.ConexionUDP) {
            // The restart wait follows once the parser has returned; a link closed
            // meanwhile is left closed.
            QTimer::singleShot(m_successWaitMs, this, [this] {
                if (m_state == EnlaceOnline)
                    EsperaReinicio();
            });
        }
    }
    if (m_flags.VisorSenyalesAbierto)
        m_host.Datos_Carga();
}

void Link::transferCancelled()
{
    FinTransferencia();
    m_host.VerTramas(tr_("TransfFicheroCANCEL"), kReceived);
}

void Link::configurationError()
{
    m_host.setStatusImage(13);
}

void Link::ProtocoloConfirmado(int lic)
{
    // The confirmed link offers the project's gateway file and the link buttons.
    m_host.setFileList(fileToSend());
    m_host.HabilitaBotonesEnlace(true);
    setLinkState(EnlaceOnline);
    if (m_host.replyFormOpen())
        m_host.UpdateGUIOnline(true);
    // The rebuild may ask the user (a builder's missing file): it runs once the parser has
    // returned, and the viewer refills after it.
    QMetaObject::invokeMethod(
        this,
        [this, lic] {
            m_host.Carga_DatosMFAOrvanta(lic);
            if (m_flags.VisorSenyalesAbierto)
                m_host.Datos_Carga();
        },
        Qt::QueuedConnection);
    // Runs after the state is online, so the monitor commands are sent.
    ActivaCambios();
    // Keeps ticking for the UDP keep-alive.
    setTimerOn(true);
}

void Link::protocolMismatch(const QString& reported)
{
    // Disconnects before the notice, so the link is already offline when the user sees it.
    Desconecta();
    // Asked once the parser has returned: a modal box must not run inside it.
    const QString text = tr_("Incongruencia") + reported + QLatin1Char(' ') + tr_("yeldel") + projectTypeName().toUpper()
                         + QLatin1Char('\r') + tr_("SelcorrPro");
    QTimer::singleShot(0, this, [this, text] { m_s.dialogs.notice(text, 2, m_s.app.title); });
}

} // namespace orv::shell
