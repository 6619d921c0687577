// The main window's side of the gateway link: transports, console, transfer strip, bus
// viewers, discovery, the link buttons and their commands.
#include "core/widgets/windowplace.h"
#include "shell/busviewer.h"
#include "shell/consolewindow.h"
#include "shell/link/discovery.h"
#include "shell/link/link.h"
#include "shell/link/linkhost.h"
#include "shell/link/serialtransport.h"
#include "shell/link/udptransport.h"
#include "shell/mainwindow.h"
#include "shell/signalviewer/layouts.h"
#include "shell/signalviewer/signalviewer.h"
#include "shell/viewercontrols.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <cmath>

namespace orv::shell {

namespace {

// Keeps the transfer strip over the top edge of the child-window area, as wide as the area.
class StripPlacer final : public QObject {
public:
    StripPlacer(QWidget& strip, QWidget& area) : QObject(&strip), m_strip(strip), m_area(area)
    {
        area.installEventFilter(this);
        strip.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool areaMoved = watched == &m_area && (event->type() == QEvent::Resize || event->type() == QEvent::Move);
        if (areaMoved || (watched == &m_strip && event->type() == QEvent::Show)) {
            const QRect area = m_area.geometry();
            m_strip.setGeometry(area.x(), area.y(), area.width(), m_strip.sizeHint().height());
            m_strip.raise();
        }
        return false;
    }

private:
    QWidget& m_strip;
    QWidget& m_area;
};

} // namespace

// Carries what the link shows to the window's controls, and the link to the open forms.
struct MainWindow::LinkParts final : LinkHost, GatewayLink {
    explicit LinkParts(MainWindow& window)
        : w(window), link(window.m_s, window.m_link, window.m_flags, *this, serial, udp),
          discovery(window.m_s, window.m_link, link, *this, udp)
    {
    }
    ~LinkParts() override { setBusyPointer(false); }

    void VerTramas(const QString& trama, const QString& n) override
    {
        if (console)
            console->VerTramas(trama, n);
    }
    void setConsoleCaption(const QString& caption) override
    {
        if (console)
            console->setWindowTitle(caption);
    }
    void clearConsole() override
    {
        if (console)
            console->clear();
    }
    void setConnectPressed(bool pressed) override { w.button(QStringLiteral("Connect"))->setChecked(pressed); }
    void HabilitaProyectos() override { w.HabilitaProyectos(); }
    void HabilitaBotonesEnlace(bool online) override { w.HabilitaBotonesEnlace(online); }
    void setStatusImage(int image) override { w.setButtonImage(QStringLiteral("Status"), image); }
    void setToolbarEnabled(bool on) override { w.setToolbarEnabled(on); }
    void setBusyPointer(bool on) override
    {
        if (on == busy)
            return;
        busy = on;
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    void setFileList(const QString& file) override
    {
        cboFichero->clear();
        if (!file.isEmpty()) {
            cboFichero->addItem(file);
            cboFichero->setCurrentIndex(0);
        }
    }
    void showTransferStrip(bool on) override { strip->setVisible(on); }
    void setTransferProgress(double value, double maximum) override
    {
        // The bar counts in thousandths of the link's fractional maximum.
        const double share = maximum > 0 ? std::clamp(value / maximum, 0.0, 1.0) : 0.0;
        progress->setValue(static_cast<int>(std::lround(share * 1000)));
    }
    void toggleTransferPicture() override { picTransfer->setVisible(picTransfer->isHidden()); }
    void Carga_DatosMFAOrvanta(int lic) override { w.Carga_DatosMFAOrvanta(lic); }
    void Datos_Carga() override { emit w.DatosCargaPedida(); }
    const GatewayType* projectRow() const override { return w.m_types.find(w.m_s.project.ProtocoloActual); }
    bool replyFormOpen() const override { return w.filaFormulario() != nullptr; }
    void formReply(const QString& line) override { w.postReply(line); }
    void UpdateGUIOnline(bool online) override { w.postOnline(online); }

    // GatewayLink
    int EstadoEnlace() const override { return link.EstadoEnlace(); }
    void TransmitOrvanta(const QString& trm, bool envioTransparenteyNoConsola) override
    {
        link.TransmitOrvanta(trm, envioTransparenteyNoConsola);
    }
    QString IPGateway() const override { return w.m_link.IPGateway; }
    void setIPGateway(const QString& ip) override { w.m_link.IPGateway = ip; }
    void BorraValores() override { w.m_senyales.BorraValores(); }
    bool ActualizaSenyal(const QString& key, double valor) override { return w.m_senyales.ActualizaSenyal(key, valor); }
    void busIntFrame(const QString& frame) override
    {
        if (busInt)
            busInt->VerTramas(frame);
    }
    void busExtFrame(const QString& frame) override
    {
        if (busExt)
            busExt->VerTramas(frame, 0);
    }

    QPointer<BusViewer>& viewer(BusSide side) { return side == BusSide::Interno ? busInt : busExt; }

    MainWindow& w;
    SerialTransport serial;
    UdpTransport udp;
    Link link;
    Discovery discovery;
    ConsoleWindow* console = nullptr;
    QPointer<BusViewer> busInt;
    QPointer<BusViewer> busExt;
    QPointer<SignalViewer> visor;
    QFrame* strip = nullptr;
    QComboBox* cboFichero = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* picTransfer = nullptr;
    bool busy = false;
};

void MainWindow::LinkPartsDeleter::operator()(LinkParts* parts) const
{
    delete parts;
}

GatewayContext MainWindow::contexto()
{
    return GatewayContext{m_s, this, m_linkParts.get(), m_openFile};
}

const GatewayType* MainWindow::filaFormulario() const
{
    if (!m_formAbierto || m_formTipo != m_s.project.ProtocoloActual)
        return nullptr;
    const GatewayType* row = m_types.find(m_formTipo);
    return row && !row->replyPrefix.isEmpty() ? row : nullptr;
}

void MainWindow::postReply(const QString& line)
{
    const GatewayType* row = filaFormulario();
    if (!row || !row->onReply)
        return;
    // Queued, so the form's work (which may ask the user) never runs inside the parser; the
    // queue keeps the lines in the order they came.
    QMetaObject::invokeMethod(
        this,
        [this, form = m_formAbierto, number = m_formTipo, line] {
            const GatewayType* r = m_types.find(number);
            if (form && form == m_formAbierto && r && r->onReply)
                r->onReply(form, line);
        },
        Qt::QueuedConnection);
}

void MainWindow::postOnline(bool online)
{
    if (!m_formAbierto)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, form = m_formAbierto, number = m_formTipo, online] {
            const GatewayType* r = m_types.find(number);
            if (form && form == m_formAbierto && r && r->onOnline)
                r->onOnline(form, online);
        },
        Qt::QueuedConnection);
}

MainWindow::~MainWindow()
{
    // The console, the viewers and the link refer to the window's state: they go before it does.
    if (m_linkParts && m_linkParts->console) {
        core::GuardaVentana(*m_linkParts->console->parentWidget(), QStringLiteral("wConsole"), m_s.settings);
        m_linkParts->console->unload();
        delete m_linkParts->console->parentWidget();
    }
    if (m_linkParts) {
        for (QWidget* v : std::initializer_list<QWidget*>{m_linkParts->busInt.data(), m_linkParts->busExt.data(),
                                                          m_linkParts->visor.data()}) {
            if (!v)
                continue;
            QWidget* window = v->parentWidget() ? v->parentWidget() : v;
            delete window;
        }
    }
    m_linkParts.reset();
}

void MainWindow::setupLink()
{
    m_linkParts.reset(new LinkParts(*this));
    LinkParts& p = *m_linkParts;

    // The transfer strip, under the toolbar, shown only while a file goes out. It lies over the
    // top edge of the child-window area instead of joining the toolbar rows: the area keeps its
    // place and height, so no child window moves and the console's newest lines stay in view.
    p.strip = new QFrame(this);
    p.strip->setObjectName(QStringLiteral("picOrvanta"));
    p.strip->setFrameShape(QFrame::StyledPanel);
    p.strip->setAutoFillBackground(true);
    p.cboFichero = new QComboBox(p.strip);
    p.cboFichero->setObjectName(QStringLiteral("cboFichero"));
    p.cboFichero->setMinimumContentsLength(20);
    p.progress = new QProgressBar(p.strip);
    p.progress->setObjectName(QStringLiteral("ProgressBar1"));
    p.progress->setRange(0, 1000);
    p.progress->setTextVisible(false);
    p.progress->setMinimumWidth(300);
    p.picTransfer = new QLabel(p.strip);
    p.picTransfer->setObjectName(QStringLiteral("picTransfer"));
    p.picTransfer->setPixmap(style()->standardIcon(QStyle::SP_ArrowUp).pixmap(16, 16));
    p.picTransfer->setFixedSize(16, 16);
    auto* row = new QHBoxLayout(p.strip);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(p.cboFichero);
    row->addWidget(p.progress, 1);
    row->addWidget(p.picTransfer);
    new StripPlacer(*p.strip, *m_mdi);
    p.strip->hide();

    // The signal viewer's row commands; the viewer asks for the menu where the user clicked.
    m_popmnuRefresh = new QMenu(this);
    m_popmnuRefresh->setObjectName(QStringLiteral("popmnuRefresh"));
    QAction* refresh = m_popmnuRefresh->addAction(QStringLiteral("Refresh"));
    refresh->setObjectName(QStringLiteral("mnuRefresh"));
    connect(refresh, &QAction::triggered, this, [this] {
        if (SignalViewer* v = signalViewer())
            v->mnuRefresh_Click();
    });
    QAction* edit = m_popmnuRefresh->addAction(QStringLiteral("Edit..."));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    connect(edit, &QAction::triggered, this, [this] {
        if (SignalViewer* v = signalViewer())
            v->mnuEdit_Click();
    });
    // A rebuilt signal table (saved configuration, type confirmation, transfer) refills the viewer.
    connect(this, &MainWindow::DatosCargaPedida, this, [this] {
        if (SignalViewer* v = signalViewer(); v && m_flags.VisorSenyalesAbierto)
            v->Datos_Carga();
    });
}

void MainWindow::showConsole()
{
    LinkParts& p = *m_linkParts;
    if (p.console)
        return;
    p.console = new ConsoleWindow(m_s, m_flags);
    connect(p.console, &ConsoleWindow::sendRequested, this, [this](const QString& text) {
        m_linkParts->link.consoleSend(text);
    });
    p.console->setSendEnabled(EstadoEnlace() == EnlaceOnline);
    showInArea(*m_mdi, p.console, QStringLiteral("wConsole"), m_s.settings);
}

Link& MainWindow::enlace()
{
    return m_linkParts->link;
}

ConsoleWindow* MainWindow::console() const
{
    return m_linkParts->console;
}

QWidget* MainWindow::transferStrip() const
{
    return m_linkParts->strip;
}

int MainWindow::EstadoEnlace() const
{
    return m_linkParts->link.EstadoEnlace();
}

void MainWindow::setEstadoEnlace(int estado)
{
    m_linkParts->link.setEstadoEnlace(estado);
}

bool MainWindow::Conecta(QString& failure)
{
    return enlace().Conecta(failure);
}

void MainWindow::Desconecta()
{
    enlace().Desconecta();
}

void MainWindow::TransmitOrvanta(const QString& trm, bool envioTransparenteyNoConsola)
{
    enlace().TransmitOrvanta(trm, envioTransparenteyNoConsola);
}

void MainWindow::ControlaBusOrvanta(const QString& prot, bool estado)
{
    enlace().ControlaBusOrvanta(prot, estado);
}

void MainWindow::DesactivaGateway()
{
    enlace().DesactivaGateway();
}

void MainWindow::BuscaDispositivos()
{
    m_linkParts->discovery.BuscaDispositivos();
}

BusViewer* MainWindow::busViewer(BusSide side) const
{
    return m_linkParts->viewer(side);
}

SignalViewer* MainWindow::signalViewer() const
{
    return m_linkParts->visor;
}

void MainWindow::abreCierraVisorSenyales()
{
    QPointer<SignalViewer>& viewer = m_linkParts->visor;
    QAction* button = m_buttons.value(QStringLiteral("Signals"));
    if (viewer && m_flags.VisorSenyalesAbierto) {
        viewer->cierra();
        return;
    }
    SignalViewer::Hooks hooks;
    hooks.cargaDatos = [this] { Carga_DatosMFAOrvanta(0); };
    hooks.layout = [this]() -> const SignalLayout& { return layoutOf(m_types.find(m_s.project.ProtocoloActual)); };
    viewer = new SignalViewer(m_s, m_flags, m_senyales, *m_linkParts, std::move(hooks));
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    connect(viewer, &SignalViewer::closed, button, [button] { button->setChecked(false); });
    connect(viewer, &SignalViewer::popupRequested, m_popmnuRefresh, [this](const QPoint& at) { m_popmnuRefresh->popup(at); });
    viewer->showIn(*m_mdi);
    button->setChecked(true);
}

void MainWindow::abreCierraVisorBus(BusSide side)
{
    QPointer<BusViewer>& viewer = m_linkParts->viewer(side);
    const bool open = side == BusSide::Interno ? m_flags.VisorBusIntAbierto : m_flags.VisorBusExtAbierto;
    if (viewer && open) {
        viewer->cierra();
        return;
    }
    viewer = new BusViewer(side, m_s, m_flags, m_types.find(m_s.project.ProtocoloActual),
                           [this](const QString& prot, bool estado) { ControlaBusOrvanta(prot, estado); });
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    QAction* button = m_buttons.value(viewer->buttonKey());
    connect(viewer, &BusViewer::closed, button, [button] { button->setChecked(false); });
    viewer->showIn(*m_mdi);
    button->setChecked(true);
}

void MainWindow::cierraVisoresBus()
{
    for (BusSide side : {BusSide::Interno, BusSide::Externo}) {
        if (BusViewer* v = m_linkParts->viewer(side))
            v->cierra();
    }
}

void MainWindow::ReiniciaGateway()
{
    enlace().ReiniciaGateway();
}

void MainWindow::EsperaReinicio()
{
    enlace().EsperaReinicio();
}

void MainWindow::setButtonImage(const QString& key, int image)
{
    QAction* a = m_buttons.value(key);
    if (!a)
        return;
    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxQuestion;
    switch (image) {
    case 5: icon = QStyle::SP_DriveNetIcon; break;
    case 6: icon = QStyle::SP_DialogYesButton; break;
    case 12: icon = QStyle::SP_MessageBoxQuestion; break;
    case 13: icon = QStyle::SP_MessageBoxCritical; break;
    case 14: icon = QStyle::SP_DialogApplyButton; break;
    default: break;
    }
    a->setIcon(toolIcon(icon));
    a->setProperty("image", image);
}

void MainWindow::HabilitaBotonesEnlace(bool online)
{
    for (const char* key : {"Send", "Status", "Reset"})
        m_buttons.value(QString::fromLatin1(key))->setEnabled(online);
    m_find->setEnabled(!online);
    setButtonImage(QStringLiteral("Status"), online ? 14 : 12);
    setButtonImage(QStringLiteral("Connect"), online ? 6 : 5);
    if (console())
        console()->setSendEnabled(online);
}

void MainWindow::ConfirmaEnvio()
{
    const int answer = m_s.dialogs.MuestraMsgBox(m_s.Traduce(QStringLiteral("SeguroEnviarFichero")), m_s.app.title, 1, 2,
                                                 2, m_s.Traduce(QStringLiteral("&Aceptar")),
                                                 m_s.Traduce(QStringLiteral("&Cancelar")));
    if (answer != 1)
        return;
    QCoreApplication::processEvents();
    raise();
    activateWindow();
    Link& link = enlace();
    link.TransmitOrvanta(QStringLiteral("BUSINTOFF"), false);
    link.TransmitOrvanta(QStringLiteral("BUSEXTOFF"), false);
    link.EnviaFichero();
}

bool MainWindow::linkCommand(const QString& key)
{
    if (key == QLatin1String("Connect")) {
        if (m_buttons.value(key)->isChecked()) {
            QString failure;
            if (!Conecta(failure)) {
                m_buttons.value(key)->setChecked(false);
                Desconecta();
                m_s.dialogs.notice(failure, 3, QStringLiteral("Error"));
            }
        } else {
            Desconecta();
        }
        return true;
    }
    if (key == QLatin1String("Find")) {
        if (m_find->isEnabled() && m_find->isVisible() && toolbarEnabled())
            BuscaDispositivos();
        return true;
    }
    if (key == QLatin1String("Signals")) {
        abreCierraVisorSenyales();
        return true;
    }
    if (key == QLatin1String("BusInt") || key == QLatin1String("BusExt")) {
        abreCierraVisorBus(key == QLatin1String("BusInt") ? BusSide::Interno : BusSide::Externo);
        return true;
    }
    if (key == QLatin1String("Status")) {
        enlace().statusQuery();
        return true;
    }
    if (key == QLatin1String("Send")) {
        ConfirmaEnvio();
        return true;
    }
    if (key == QLatin1String("Reset")) {
        const int answer = m_s.dialogs.MuestraMsgBox(m_s.Traduce(QStringLiteral("X131")), m_s.app.title, 1, 1, 2,
                                                     m_s.Traduce(QStringLiteral("Si")), m_s.Traduce(QStringLiteral("No")));
        if (answer == 1) {
            ReiniciaGateway();
            EsperaReinicio();
        }
        return true;
    }
    return false;
}

} // namespace orv::shell
