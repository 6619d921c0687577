/*
 * Wires a Link and its Discovery to the serial and UDP transports and acts as the link's host.
 * Console text, the busy pointer and bus frames are handled here; every other host call is
 * forwarded to the window's LinkHost. The console and the bus viewers are created on demand in the
 * MDI area. The console lives until destruction, while the viewers delete themselves on close and
 * their QPointer members then read null. Toolbar commands ask the user through the dialogs service
 * before calling into the link.
 */
#include "shell/linkcontroller.h"

#include "core/services.h"
#include "core/widgets/windowplace.h"
#include "shell/busviewer.h"
#include "shell/consolewindow.h"
#include "shell/link/serialtransport.h"
#include "shell/viewercontrols.h"

#include <QApplication>
#include <QMdiArea>

namespace orv::shell {

namespace {

// Returns the handed-in transport when there is one; otherwise it creates the program's
// SerialTransport into `own`, which the controller then keeps.
Transport& serialOf(Transport* given, std::unique_ptr<SerialTransport>& own)
{
    if (given)
        return *given;
    own = std::make_unique<SerialTransport>();
    return *own;
}

} // namespace

// This relies on m_serialPort and m_udp being declared before m_link, so both exist when m_link's
// initializer hands them over.
LinkController::LinkController(core::Services& services, LinkSettings& settings, ViewerFlags& flags, LinkHost& window,
                               QMdiArea& area, Transport* serial, QObject* parent)
    : QObject(parent), m_s(services), m_settings(settings), m_flags(flags), m_window(window), m_area(area),
      m_link(services, settings, flags, *this, serialOf(serial, m_serialPort), m_udp),
      m_discovery(services, settings, m_link, *this, m_udp)
{
}

LinkController::~LinkController()
{
    // The console's frame position is saved under "wConsole" and the console unloaded before its
    // parent widget is deleted, which takes the console with it.
    if (m_console) {
        core::GuardaVentana(*m_console->parentWidget(), QStringLiteral("wConsole"), m_s.settings);
        m_console->unload();
        delete m_console->parentWidget();
    }
    // A viewer closed earlier has already deleted itself, so its QPointer is null and is skipped;
    // an open one has the window placedWindow gives for it deleted.
    for (BusViewer* v : {m_busInt.data(), m_busExt.data()}) {
        if (v)
            delete &placedWindow(*v);
    }
    // Restores the override cursor if the link left it busy, keeping QApplication's cursor stack
    // balanced.
    setBusyPointer(false);
}

void LinkController::showConsole()
{
    if (m_console)
        return;
    m_console = new ConsoleWindow(m_s, m_flags);
    connect(m_console, &ConsoleWindow::sendRequested, this, [this](const QString& text) { m_link.consoleSend(text); });
    // Send starts enabled only when the link is already online; later changes arrive through
    // HabilitaBotonesEnlace.
    m_console->setSendEnabled(EstadoEnlace() == EnlaceOnline);
    showInArea(m_area, m_console, QStringLiteral("wConsole"), m_s.settings);
}

QPointer<BusViewer>& LinkController::viewer(BusSide side)
{
    return side == BusSide::Internal ? m_busInt : m_busExt;
}

BusViewer* LinkController::busViewer(BusSide side) const
{
    return side == BusSide::Internal ? m_busInt : m_busExt;
}

QString LinkController::IPGateway() const
{
    return m_settings.IPGateway;
}

void LinkController::setIPGateway(const QString& ip)
{
    m_settings.IPGateway = ip;
}

void LinkController::connectCommand(bool pressed)
{
    if (!pressed) {
        m_link.Desconecta();
        return;
    }
    QString failure;
    // On failure the button is released and the link closed before the notice is shown.
    if (!m_link.Conecta(failure)) {
        m_window.setConnectPressed(false);
        m_link.Desconecta();
        m_s.dialogs.notice(failure, 3, QStringLiteral("Error"));
    }
}

void LinkController::ConfirmaEnvio()
{
    const int answer =
        m_s.dialogs.MuestraMsgBox(m_s.Traduce(QStringLiteral("SeguroEnviarFichero")), m_s.app.title, 1, 2, 2,
                                  m_s.Traduce(QStringLiteral("&Aceptar")), m_s.Traduce(QStringLiteral("&Cancelar")));
    // Only the first button, Accept, goes on.
    if (answer != 1)
        return;
    // Pending events run first so the closed message box is gone before the main window is brought
    // forward.
    QCoreApplication::processEvents();
    QWidget* window = m_area.window();
    window->raise();
    window->activateWindow();
    // Both bus monitors are switched off, with the second argument false, before the file is sent.
    m_link.TransmitOrvanta(QStringLiteral("BUSINTOFF"), false);
    m_link.TransmitOrvanta(QStringLiteral("BUSEXTOFF"), false);
    m_link.EnviaFichero();
}

void LinkController::resetCommand()
{
    const int answer = m_s.dialogs.MuestraMsgBox(m_s.Traduce(QStringLiteral("X131")), m_s.app.title, 1, 1, 2,
                                                 m_s.Traduce(QStringLiteral("Si")), m_s.Traduce(QStringLiteral("No")));
    if (answer == 1) {
        m_link.ReiniciaGateway();
        m_link.EsperaReinicio();
    }
}

BusViewer* LinkController::toggleBusViewer(BusSide side)
{
    QPointer<BusViewer>& v = viewer(side);
    // A viewer is closed only when it exists and its side's flag says open; in any other case a
    // new viewer is created and stored in that side's pointer.
    const bool open = side == BusSide::Internal ? m_flags.VisorBusIntAbierto : m_flags.VisorBusExtAbierto;
    if (v && open) {
        v->closeViewer();
        return nullptr;
    }
    v = new BusViewer(side, m_s, m_flags, m_window.projectRow(),
                      [this](const QString& prot, bool state) { m_link.ControlaBusOrvanta(prot, state); });
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->showIn(m_area);
    return v;
}

void LinkController::closeBusViewers()
{
    for (BusSide side : {BusSide::Internal, BusSide::External}) {
        if (BusViewer* v = viewer(side))
            v->closeViewer();
    }
}

void LinkController::closeForExit()
{
    m_link.closeOnExit();
    closeBusViewers();
}

void LinkController::HabilitaBotonesEnlace(bool online)
{
    m_window.HabilitaBotonesEnlace(online);
    if (m_console)
        m_console->setSendEnabled(online);
}

void LinkController::VerTramas(const QString& trama, const QString& n)
{
    if (m_console)
        m_console->VerTramas(trama, n);
}

void LinkController::setConsoleCaption(const QString& caption)
{
    if (m_console)
        m_console->setWindowTitle(caption);
}

void LinkController::clearConsole()
{
    if (m_console)
        m_console->clear();
}

void LinkController::setBusyPointer(bool on)
{
    // A repeated call with the same state is ignored, so each setOverrideCursor is matched by one
    // restore.
    if (on == m_busy)
        return;
    m_busy = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void LinkController::busIntFrame(const QString& frame)
{
    if (m_busInt)
        m_busInt->VerTramas(frame);
}

void LinkController::busExtFrame(const QString& frame)
{
    if (m_busExt)
        m_busExt->VerTramas(frame, 0);
}

} // namespace orv::shell
