// The main window's side of the gateway link: the transfer strip, the signal viewer, the link
// buttons and their commands; the link controller runs the link, the console and the bus viewers.
#include "shell/busviewer.h"
#include "shell/consolewindow.h"
#include "shell/link/link.h"
#include "shell/link/linkhost.h"
#include "shell/linkcontroller.h"
#include "shell/mainwindow.h"
#include "shell/signalviewer/layouts.h"
#include "shell/signalviewer/signalviewer.h"
#include "shell/viewercontrols.h"

#include <QAction>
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

// The window's side of the link: what the controller hands on to the toolbar, the transfer
// strip, the signal table and the open form; the strip's controls and the signal viewer.
class MainWindow::WindowSide final : public QuietLinkHost {
public:
    explicit WindowSide(MainWindow& window) : w(window) { }

    void setConnectPressed(bool pressed) override { w.button(QStringLiteral("Connect"))->setChecked(pressed); }
    void HabilitaProyectos() override { w.HabilitaProyectos(); }
    void HabilitaBotonesEnlace(bool online) override { w.enableLinkButtons(online); }
    void setStatusImage(int image) override { w.setButtonImage(QStringLiteral("Status"), image); }
    void setToolbarEnabled(bool on) override { w.setToolbarEnabled(on); }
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
    void Datos_Carga() override { emit w.loadDataRequested(); }
    const GatewayType* projectRow() const override { return w.m_types.find(w.m_s.project.ProtocoloActual); }
    bool replyFormOpen() const override { return w.formRow() != nullptr; }
    void formReply(const QString& line) override { w.postReply(line); }
    void UpdateGUIOnline(bool online) override { w.postOnline(online); }
    void BorraValores() override { w.m_signals.BorraValores(); }
    bool updateSignal(const QString& key, double val) override { return w.m_signals.updateSignal(key, val); }

    MainWindow& w;
    QPointer<SignalViewer> viewerWindow;
    QFrame* strip = nullptr;
    QComboBox* cboFichero = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* picTransfer = nullptr;
};

// The window's side and the controller that runs the link and shows the rest.
struct MainWindow::LinkParts final {
    LinkParts(MainWindow& window, Transport* serial)
        : side(window), controller(window.m_s, window.m_link, window.m_flags, side, *window.m_mdi, serial)
    {
    }

    WindowSide side;
    LinkController controller;
};

void MainWindow::LinkPartsDeleter::operator()(LinkParts* parts) const
{
    delete parts;
}

GatewayContext MainWindow::context()
{
    return GatewayContext{m_s, this, &linkController(), m_openFile};
}

const GatewayType* MainWindow::formRow() const
{
    if (!m_openForm || m_formType != m_s.project.ProtocoloActual)
        return nullptr;
    const GatewayType* row = m_types.find(m_formType);
    return row && !row->replyPrefix.isEmpty() ? row : nullptr;
}

void MainWindow::postReply(const QString& line)
{
    const GatewayType* row = formRow();
    if (!row || !row->onReply)
        return;
    // Queued, so the form's work (which may ask the user) never runs inside the parser; the
    // queue keeps the lines in the order they came.
    QMetaObject::invokeMethod(
        this,
        [this, form = m_openForm, number = m_formType, line] {
            const GatewayType* r = m_types.find(number);
            if (form && form == m_openForm && r && r->onReply)
                r->onReply(form, line);
        },
        Qt::QueuedConnection);
}

void MainWindow::postOnline(bool online)
{
    if (!m_openForm)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, form = m_openForm, number = m_formType, online] {
            const GatewayType* r = m_types.find(number);
            if (form && form == m_openForm && r && r->onOnline)
                r->onOnline(form, online);
        },
        Qt::QueuedConnection);
}

MainWindow::~MainWindow()
{
    // The viewers, the console and the link refer to the window's state: they go before it does.
    if (m_linkParts && m_linkParts->side.viewerWindow)
        delete &placedWindow(*m_linkParts->side.viewerWindow);
    m_linkParts.reset();
}

LinkController& MainWindow::linkController() const
{
    return m_linkParts->controller;
}

void MainWindow::setupLink(Transport* serial)
{
    m_linkParts.reset(new LinkParts(*this, serial));
    WindowSide& p = m_linkParts->side;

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
    connect(this, &MainWindow::loadDataRequested, this, [this] {
        if (SignalViewer* v = signalViewer(); v && m_flags.VisorSenyalesAbierto)
            v->Datos_Carga();
    });
}

void MainWindow::showConsole()
{
    linkController().showConsole();
}

Link& MainWindow::linkState()
{
    return linkController().linkState();
}

ConsoleWindow* MainWindow::console() const
{
    return linkController().console();
}

QWidget* MainWindow::transferStrip() const
{
    return m_linkParts->side.strip;
}

int MainWindow::EstadoEnlace() const
{
    return linkController().EstadoEnlace();
}

void MainWindow::setLinkState(int state)
{
    linkState().setLinkState(state);
}

void MainWindow::Desconecta()
{
    linkState().Desconecta();
}

void MainWindow::BuscaDispositivos()
{
    linkController().BuscaDispositivos();
}

BusViewer* MainWindow::busViewer(BusSide side) const
{
    return linkController().busViewer(side);
}

SignalViewer* MainWindow::signalViewer() const
{
    return m_linkParts->side.viewerWindow;
}

void MainWindow::toggleSignalViewer()
{
    QPointer<SignalViewer>& viewer = m_linkParts->side.viewerWindow;
    QAction* button = m_buttons.value(QStringLiteral("Signals"));
    if (viewer && m_flags.VisorSenyalesAbierto) {
        viewer->closeViewer();
        return;
    }
    SignalViewer::Hooks hooks;
    hooks.loadData = [this] { Carga_DatosMFAOrvanta(0); };
    hooks.layout = [this]() -> const SignalLayout& { return layoutOf(m_types.find(m_s.project.ProtocoloActual)); };
    viewer = new SignalViewer(m_s, m_flags, m_signals, linkController(), std::move(hooks));
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    connect(viewer, &SignalViewer::closed, button, [button] { button->setChecked(false); });
    connect(viewer, &SignalViewer::popupRequested, m_popmnuRefresh, [this](const QPoint& at) { m_popmnuRefresh->popup(at); });
    viewer->showIn(*m_mdi);
    button->setChecked(true);
}

void MainWindow::toggleBusViewer(BusSide side)
{
    BusViewer* viewer = linkController().toggleBusViewer(side);
    if (!viewer)
        return;
    // A viewer that closes releases its own button.
    QAction* button = m_buttons.value(viewer->buttonKey());
    connect(viewer, &BusViewer::closed, button, [button] { button->setChecked(false); });
    button->setChecked(true);
}

void MainWindow::closeBusViewers()
{
    linkController().closeBusViewers();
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
    linkController().HabilitaBotonesEnlace(online);
}

void MainWindow::enableLinkButtons(bool online)
{
    for (const char* key : {"Send", "Status", "Reset"})
        m_buttons.value(QString::fromLatin1(key))->setEnabled(online);
    m_find->setEnabled(!online);
    setButtonImage(QStringLiteral("Status"), online ? 14 : 12);
    setButtonImage(QStringLiteral("Connect"), online ? 6 : 5);
}

void MainWindow::ConfirmaEnvio()
{
    linkController().ConfirmaEnvio();
}

bool MainWindow::linkCommand(const QString& key)
{
    if (key == QLatin1String("Connect")) {
        linkController().connectCommand(m_buttons.value(key)->isChecked());
        return true;
    }
    if (key == QLatin1String("Find")) {
        if (m_find->isEnabled() && m_find->isVisible() && toolbarEnabled())
            BuscaDispositivos();
        return true;
    }
    if (key == QLatin1String("Signals")) {
        toggleSignalViewer();
        return true;
    }
    if (key == QLatin1String("BusInt") || key == QLatin1String("BusExt")) {
        toggleBusViewer(key == QLatin1String("BusInt") ? BusSide::Internal : BusSide::External);
        return true;
    }
    if (key == QLatin1String("Status")) {
        linkState().statusQuery();
        return true;
    }
    if (key == QLatin1String("Send")) {
        ConfirmaEnvio();
        return true;
    }
    if (key == QLatin1String("Reset")) {
        linkController().resetCommand();
        return true;
    }
    return false;
}

} // namespace orv::shell
