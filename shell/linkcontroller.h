#pragma once

#include "shell/gatewaytype.h"
#include "shell/link/discovery.h"
#include "shell/link/link.h"
#include "shell/link/linkhost.h"
#include "shell/link/udptransport.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QMdiArea;

namespace orv::core {
class Services;
}

// Runs the program's link to the gateway: the serial and UDP transports, the link with its
// discovery, the console, the two bus viewers and the toolbar's link commands. The console and
// the viewers it shows itself, in the child-window area it is given; what the window around it
// shows (toolbar, transfer strip, signal table and viewer, the open form) goes to the window's
// LinkHost, which therefore never hears of the console or the busy pointer. The forms reach the
// gateway through it as their GatewayLink.
namespace orv::shell {

class BusViewer;
class ConsoleWindow;
class SerialTransport;
enum class BusSide;

class LinkController final : public QObject, public GatewayLink, private LinkHost {
    Q_OBJECT
public:
    // `serial`: the transport of a serial link (a test's); none, the program's serial port.
    LinkController(core::Services& services, LinkSettings& settings, ViewerFlags& flags, LinkHost& window, QMdiArea& area,
                   Transport* serial = nullptr, QObject* parent = nullptr);
    // The console keeps its place for the next run; the console and the viewers go first, as
    // they speak to the link.
    ~LinkController() override;

    Link& linkState() { return m_link; }
    ConsoleWindow* console() const { return m_console; }
    // The open bus viewer of a side, or none.
    BusViewer* busViewer(BusSide side) const;

    // Opens the console, placed where it was last; it stays open for the whole run.
    void showConsole();

    // The toolbar's link commands. Connect pressed opens the link (a failure releases the
    // button, closes the link and is told); released, it closes the link.
    void connectCommand(bool pressed);
    // Send: asks, then switches the monitors off and offers the project's file.
    void ConfirmaEnvio();
    // Reset: asks, then restarts the gateway and waits for it.
    void resetCommand();
    void BuscaDispositivos() { m_discovery.BuscaDispositivos(); }
    // Opens the side's bus viewer, or closes the open one; the viewer opened, or null.
    BusViewer* toggleBusViewer(BusSide side);
    void closeBusViewers();
    // Program exit: the gateway's monitors off and the transport closed, then the bus viewers.
    void closeForExit();
    // The link buttons of the window and the console's send button.
    void HabilitaBotonesEnlace(bool online) override;

    // GatewayLink
    int EstadoEnlace() const override { return m_link.EstadoEnlace(); }
    void TransmitOrvanta(const QString& trm, bool envioTransparenteyNoConsola = false) override
    {
        m_link.TransmitOrvanta(trm, envioTransparenteyNoConsola);
    }
    QString IPGateway() const override;
    void setIPGateway(const QString& ip) override;

private:
    // LinkHost: the console, the pointer and the bus frames are shown here; the rest is the window's.
    void VerTramas(const QString& trama, const QString& n) override;
    void setConsoleCaption(const QString& caption) override;
    void clearConsole() override;
    void setBusyPointer(bool on) override;
    void busIntFrame(const QString& frame) override;
    void busExtFrame(const QString& frame) override;
    void setConnectPressed(bool pressed) override { m_window.setConnectPressed(pressed); }
    void HabilitaProyectos() override { m_window.HabilitaProyectos(); }
    void setStatusImage(int image) override { m_window.setStatusImage(image); }
    void setToolbarEnabled(bool on) override { m_window.setToolbarEnabled(on); }
    void setFileList(const QString& file) override { m_window.setFileList(file); }
    void showTransferStrip(bool on) override { m_window.showTransferStrip(on); }
    void setTransferProgress(double value, double maximum) override { m_window.setTransferProgress(value, maximum); }
    void toggleTransferPicture() override { m_window.toggleTransferPicture(); }
    void BorraValores() override { m_window.BorraValores(); }
    bool updateSignal(const QString& key, double val) override { return m_window.updateSignal(key, val); }
    void Carga_DatosMFAOrvanta(int lic) override { m_window.Carga_DatosMFAOrvanta(lic); }
    const GatewayType* projectRow() const override { return m_window.projectRow(); }
    void Datos_Carga() override { m_window.Datos_Carga(); }
    bool replyFormOpen() const override { return m_window.replyFormOpen(); }
    void formReply(const QString& line) override { m_window.formReply(line); }
    void UpdateGUIOnline(bool online) override { m_window.UpdateGUIOnline(online); }

    QPointer<BusViewer>& viewer(BusSide side);

    core::Services& m_s;
    LinkSettings& m_settings;
    ViewerFlags& m_flags;
    LinkHost& m_window;
    QMdiArea& m_area;
    std::unique_ptr<SerialTransport> m_serialPort; // the program's, when no transport was handed in
    UdpTransport m_udp;
    Link m_link;
    Discovery m_discovery;
    ConsoleWindow* m_console = nullptr;
    QPointer<BusViewer> m_busInt;
    QPointer<BusViewer> m_busExt;
    bool m_busy = false;
};

} // namespace orv::shell
