/*
 * Builds the MDI main window (toolbar, menus, status panels and link controller), then
 * MDIForm_Load loads protocols, language and stored configuration and sets the first button
 * states. Toolbar actions are kept in m_buttons under their key, which is also their object name.
 * Every press goes through tlbMain_ButtonClick, which offers the key to linkCommand first and
 * handles the rest itself. translate sets captions and tooltips, then fixToolbarWidths fixes each
 * button's width to fit them. Closing runs MDIForm_QueryUnload, which refuses while the toolbar is
 * disabled and otherwise shuts down the modeless form, the link, the signal viewer and the console
 * in that order.
 */
#include "shell/mainwindow.h"
#include "shell/signalviewer/signalviewer.h"

#include "core/helpers.h"
#include "core/widgets/programicon.h"
#include "shell/consolewindow.h"
#include "shell/link/link.h"
#include "shell/linkcontroller.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QPainter>
#include <algorithm>

namespace orv::shell {

namespace {

// Looks the key up through the services' Traduce.
QString tr_(const core::Services& s, const char* key)
{
    return s.Traduce(QString::fromLatin1(key));
}

// Every toolbar picture is drawn on a square of this many pixels.
constexpr int kToolIcon = 24;

} // namespace

QIcon MainWindow::toolIcon(QStyle::StandardPixmap picture) const
{
    // The style's pictures come in differing sizes; drawn at one size, every caption sits on
    // one line under its picture.
    const QPixmap largest = style()->standardIcon(picture).pixmap(QSize(64, 64));
    QPixmap exact(kToolIcon, kToolIcon);
    exact.fill(Qt::transparent);
    if (!largest.isNull()) {
        // For example, a 32×16 pixmap scales to 24×12 and is drawn at (0, 6), centered on the
        // transparent square.
        const QPixmap scaled = largest.scaled(kToolIcon, kToolIcon, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&exact);
        painter.drawPixmap((kToolIcon - scaled.width()) / 2, (kToolIcon - scaled.height()) / 2, scaled);
    }
    return QIcon(exact);
}

void MainWindow::fixToolbarWidths()
{
    // A button keeps its width whatever caption it shows later: the link kind on "Serial", the
    // project's type on "BusExt".
    QHash<QString, QStringList> later;
    // "COM16" is the widest caption the COM list can produce.
    later.insert(QStringLiteral("Serial"), {QStringLiteral("Serial"), QStringLiteral("IP"), QStringLiteral("COM16")});
    QStringList types{QStringLiteral("External")};
    // Protocol names 1 to 94, each cut to seven characters.
    for (int n = 1; n <= 94; ++n)
        types << m_s.protocols.NombreProtocolo(n).left(7);
    later.insert(QStringLiteral("BusExt"), types);

    int common = 0;
    QList<std::pair<QToolButton*, int>> widest;
    for (QAction* action : m_tlbMain->actions()) {
        auto* button = qobject_cast<QToolButton*>(m_tlbMain->widgetForAction(action));
        if (!button)
            continue;
        const QString shown = action->text();
        // The limits are cleared first so sizeHint follows the caption rather than a width fixed
        // by an earlier call; translate runs this again each time.
        button->setMinimumWidth(0);
        button->setMaximumWidth(QWIDGETSIZE_MAX);
        int width = button->sizeHint().width();
        for (const QString& caption : later.value(action->objectName())) {
            action->setText(caption);
            width = std::max(width, button->sizeHint().width());
        }
        // The caption shown before measuring is put back.
        action->setText(shown);
        widest.append({button, width});
        // Serial, the only button given a menu in buildToolbar, stays out of the common width so
        // its arrow does not widen every button.
        if (!action->menu())
            common = std::max(common, width);
    }
    // One width for all, so the row reads as one strip; the button with a menu adds its arrow.
    for (const auto& [button, width] : widest)
        button->setFixedWidth(std::max(width, common));
}

MainWindow::MainWindow(core::Services& services, Transport* serial, QWidget* parent) : QMainWindow(parent), m_s(services)
{
    setObjectName(QStringLiteral("MDIOrvanta"));
    setWindowIcon(core::programIcon());
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    buildToolbar();
    buildMenus();
    buildStatusBar();
    setupLink(serial);
}

void MainWindow::buildToolbar()
{
    m_tlbMain = addToolBar(QStringLiteral("tlbMain"));
    m_tlbMain->setObjectName(QStringLiteral("tlbMain"));
    m_tlbMain->setMovable(false);
    m_tlbMain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_tlbMain->setIconSize(QSize(kToolIcon, kToolIcon));

    struct Def {
        const char* key;
        QStyle::StandardPixmap icon;
        bool checkable;
    };
    // The order here is the toolbar's left-to-right order; checkable buttons stay pressed until
    // pressed again.
    const Def defs[] = {
        {"Projects", QStyle::SP_DirOpenIcon, false},         {"Config", QStyle::SP_FileDialogDetailedView, false},
        {"Connect", QStyle::SP_DriveNetIcon, true},          {"Serial", QStyle::SP_ComputerIcon, false},
        {"Status", QStyle::SP_MessageBoxQuestion, false},    {"Send", QStyle::SP_ArrowUp, false},
        {"Reset", QStyle::SP_BrowserReload, false},          {"Signals", QStyle::SP_FileDialogListView, true},
        {"BusInt", QStyle::SP_FileDialogContentsView, true}, {"BusExt", QStyle::SP_FileDialogInfoView, true},
        {"Exit", QStyle::SP_DialogCloseButton, false},
    };
    for (const Def& d : defs) {
        const QString key = QString::fromLatin1(d.key);
        auto* action = new QAction(toolIcon(d.icon), key, this);
        action->setObjectName(key);
        action->setCheckable(d.checkable);
        m_buttons.insert(key, action);
        m_tlbMain->addAction(action);
        // The key is captured by value, so each lambda reports its own button.
        connect(action, &QAction::triggered, this, [this, key] { tlbMain_ButtonClick(key); });
    }

    m_serialMenu = new QMenu(this);
    m_find = m_serialMenu->addAction(QStringLiteral("Find"));
    m_find->setObjectName(QStringLiteral("Find"));
    // MenuButtonPopup makes a click on the button's main part trigger Serial, while its arrow
    // opens the menu holding Find.
    m_buttons.value(QStringLiteral("Serial"))->setMenu(m_serialMenu);
    if (auto* tb = qobject_cast<QToolButton*>(m_tlbMain->widgetForAction(m_buttons.value(QStringLiteral("Serial")))))
        tb->setPopupMode(QToolButton::MenuButtonPopup);
    // "Find" has no entry in m_buttons, so the dispatcher's enabled check finds a null action and
    // lets it pass.
    connect(m_find, &QAction::triggered, this, [this] { tlbMain_ButtonClick(QStringLiteral("Find")); });
}

void MainWindow::buildMenus()
{
    // Menu titles start as their translation keys; translate replaces them.
    m_mnuFile = menuBar()->addMenu(QStringLiteral("mnuArchivo"));
    m_mnuExit = m_mnuFile->addAction(QStringLiteral("mnuASalir"));
    connect(m_mnuExit, &QAction::triggered, this, &QWidget::close);

    m_mnuOptions = menuBar()->addMenu(QStringLiteral("mnuOptions"));
    m_mnuLanguage = m_mnuOptions->addMenu(QStringLiteral("mnuCIdioma"));
    m_languageGroup = new QActionGroup(this);

    m_mnuWindows = menuBar()->addMenu(QStringLiteral("mnuVentanas"));
    m_mnuVMosaico = m_mnuWindows->addAction(QStringLiteral("mnuVMosaico"));
    m_mnuVCascada = m_mnuWindows->addAction(QStringLiteral("mnuVCascada"));
    connect(m_mnuVMosaico, &QAction::triggered, m_mdi, &QMdiArea::tileSubWindows);
    connect(m_mnuVCascada, &QAction::triggered, m_mdi, &QMdiArea::cascadeSubWindows);
    m_mnuWindows->addSeparator();
    // The window menu lists the open child windows.
    connect(m_mnuWindows, &QMenu::aboutToShow, this, [this] {
        const QList<QAction*> actions = m_mnuWindows->actions();
        // The first three entries are Tile, Cascade and the separator; everything after them is
        // rebuilt from subWindowList each time the menu opens.
        for (qsizetype i = 3; i < actions.size(); ++i) {
            m_mnuWindows->removeAction(actions[i]);
            actions[i]->deleteLater();
        }
        for (QMdiSubWindow* w : m_mdi->subWindowList()) {
            QAction* a = m_mnuWindows->addAction(w->windowTitle());
            a->setCheckable(true);
            a->setChecked(w == m_mdi->activeSubWindow());
            // Each entry holds its subwindow pointer and is discarded the next time the menu
            // opens.
            connect(a, &QAction::triggered, this, [this, w] { m_mdi->setActiveSubWindow(w); });
        }
    });

    m_mnuHelp = menuBar()->addMenu(QStringLiteral("&?"));
    m_mnuAcercade = m_mnuHelp->addAction(QStringLiteral("mnuAcercade"));
    connect(m_mnuAcercade, &QAction::triggered, this, [this] { m_s.dialogs.about(); });
}

void MainWindow::buildStatusBar()
{
    // Each panel stretches with factor 1 and is at least 160 pixels wide.
    for (auto*& panel : m_panels) {
        panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(160);
        statusBar()->addWidget(panel, 1);
    }
}

QString MainWindow::statusPanel(int index) const
{
    // An index outside 0–2 yields a null string.
    return index >= 0 && index < 3 ? m_panels[index]->text() : QString();
}

bool MainWindow::MDIForm_Load()
{
    // Each step carries on: a failure inside one abandons only that step.
    m_s.protocols.CargaProtocolos();
    m_s.protocols.setNombreProtocolo0(QStringLiteral("MODBUS"));
    m_buttons.value(QStringLiteral("BusInt"))->setText(QStringLiteral("ModBus"));
    m_mnuExit->setEnabled(true);
    setWindowTitle(m_s.app.versionText());

    // Only a Fatal language load stops here, returning false with the remaining steps skipped.
    if (m_s.language.CargaIdioma(m_s.settings) == core::Language::LoadResult::Fatal)
        return false;

    // These six start disabled; HabilitaProyectos and HabilitaBotonesEnlace(false) then set
    // Projects and the link buttons.
    for (const char* key : {"Config", "Connect", "Serial", "Signals", "BusInt", "BusExt"})
        m_buttons.value(QString::fromLatin1(key))->setEnabled(false);
    HabilitaProyectos();
    HabilitaBotonesEnlace(false);

    LeeConfiguracionInicial();
    // The language menu is built after CargaIdioma has filled Idiomas and IdiomaActual.
    buildLanguageMenu();
    translate();
    showConsole();

    // The last project's path is only read here; nothing here opens the project.
    m_s.project.PathProyecto = m_s.settings.LeeIniApp(QStringLiteral("Configuracion"), QStringLiteral("LastProject"), QString());
    ActualizaBarraEstado();
    return true;
}

void MainWindow::LeeConfiguracionInicial()
{
    // Defaults are "57600,n,8,1", COM 1 and broadcast address 255.255.255.255.
    m_link.serialSettings =
        m_s.settings.LeeIniApp(QStringLiteral("Configuracion"), QStringLiteral("Settings"), QStringLiteral("57600,n,8,1"));
    m_link.comPort = m_s.settings.LeeIniAppEntero(QStringLiteral("Configuracion"), QStringLiteral("Com"), 1);
    m_link.broadcastAddress = m_s.settings.LeeIniApp(QStringLiteral("Configuracion"), QStringLiteral("BroadcastAddress"),
                                                     QStringLiteral("255.255.255.255"));

    const QDir programDir(m_s.app.programDir);
    QString templates = m_s.settings.LeeIniApp(QStringLiteral("Configuracion"), QStringLiteral("PathTemplates"), QString());
    QString projects = m_s.settings.LeeIniApp(QStringLiteral("Configuracion"), QStringLiteral("PathProjects"), QString());
    // An empty stored path falls back to TemplatesMB or ProjectsMB in the program's folder.
    m_s.project.PathTemplates = templates.isEmpty() ? programDir.filePath(QStringLiteral("TemplatesMB")) : templates;
    m_s.project.PathProjects = projects.isEmpty() ? programDir.filePath(QStringLiteral("ProjectsMB")) : projects;

    // A missing templates folder is reported, but loading goes on; the projects path is not
    // checked.
    if (!core::ExisteDirectorio(m_s, m_s.project.PathTemplates)) {
        m_s.dialogs.systemBox(QStringLiteral("Error path Templates\r") + QDir::toNativeSeparators(m_s.project.PathTemplates),
                              m_s.app.title, core::SysIcon::Critical, core::SysButtons::Ok);
    }
}

void MainWindow::buildLanguageMenu()
{
    m_mnuLanguage->clear();
    for (int i = 0; i < m_s.language.Idiomas.size(); ++i) {
        QAction* item = m_mnuLanguage->addAction(m_s.language.Idiomas.at(i));
        item->setObjectName(QStringLiteral("mnuCISel%1").arg(i));
        item->setCheckable(true);
        // The current language starts checked; the action group keeps at most one language
        // checked.
        item->setChecked(i == m_s.language.IdiomaActual);
        m_languageGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { mnuCISel_Click(i); });
    }
}

void MainWindow::mnuCISel_Click(int index)
{
    const QList<QAction*> items = m_mnuLanguage->actions();
    m_s.language.IdiomaActual = index;
    // The guard skips the check mark for an index outside the menu while still storing it.
    if (index >= 0 && index < items.size())
        items[index]->setChecked(true);
    m_s.settings.EscribeIniApp(QStringLiteral("Configuracion"), QStringLiteral("Language"), QString::number(index));
    m_s.dialogs.notice(tr_(m_s, "CambiosTenganEfectosReiniciar"), 2);
}

void MainWindow::translate()
{
    m_mnuFile->setTitle(tr_(m_s, "mnuArchivo"));
    m_mnuExit->setText(tr_(m_s, "mnuASalir"));
    m_mnuOptions->setTitle(tr_(m_s, "mnuOptions"));
    m_mnuLanguage->setTitle(tr_(m_s, "mnuCIdioma"));
    m_mnuWindows->setTitle(tr_(m_s, "mnuVentanas"));
    m_mnuVMosaico->setText(tr_(m_s, "mnuVMosaico"));
    m_mnuVCascada->setText(tr_(m_s, "mnuVCascada"));
    m_mnuAcercade->setText(tr_(m_s, "mnuAcercade"));

    m_panels[0]->setToolTip(tr_(m_s, "Proyecto"));
    m_panels[1]->setToolTip(QStringLiteral("Quenderlin"));
    m_panels[2]->setToolTip(tr_(m_s, "Descripcion"));

    const auto button = [this](const char* key, const QString& caption, const QString& tooltip) {
        QAction* a = m_buttons.value(QString::fromLatin1(key));
        if (!caption.isNull())
            a->setText(caption);
        a->setToolTip(tooltip);
    };
    // A null caption keeps the button's literal caption.
    button("Projects", tr_(m_s, "Projects"), tr_(m_s, "X112"));
    button("Config", tr_(m_s, "Config"), tr_(m_s, "X114"));
    button("Connect", tr_(m_s, "Connect"), tr_(m_s, "Connect"));
    button("Serial", QString(), tr_(m_s, "X117"));
    button("Status", tr_(m_s, "Status"), tr_(m_s, "X119"));
    button("Send", tr_(m_s, "Send"), tr_(m_s, "X121"));
    button("Reset", QString(), tr_(m_s, "X124"));
    button("Signals", tr_(m_s, "Signals"), tr_(m_s, "X126"));
    button("BusInt", QString(), tr_(m_s, "X127"));
    button("BusExt", QString(), tr_(m_s, "X128"));
    button("Exit", tr_(m_s, "Exit"), tr_(m_s, "X130"));
    // After the loop, Serial and BusExt get fixed captions, which translation never changes.
    m_buttons.value(QStringLiteral("Serial"))->setText(QStringLiteral("Serial"));
    m_buttons.value(QStringLiteral("BusExt"))->setText(QStringLiteral("External"));
    m_find->setText(tr_(m_s, "X246"));
    // Widths are fixed after the captions change, since translated captions change the size hints.
    fixToolbarWidths();
}

void MainWindow::HabilitaProyectos()
{
    // The open project cannot change under a modeless form, connected or not.
    const bool formShown = m_modelessForm && m_modelessForm->isVisible();
    // Projects is enabled only while Connect is not pressed and no modeless form is visible.
    m_buttons.value(QStringLiteral("Projects"))
        ->setEnabled(!m_buttons.value(QStringLiteral("Connect"))->isChecked() && !formShown);
}

void MainWindow::ActualizaBotonConexion()
{
    QAction* serial = m_buttons.value(QStringLiteral("Serial"));
    if (m_link.ConexionUDP) {
        serial->setText(QStringLiteral("IP"));
        serial->setIcon(toolIcon(QStyle::SP_DriveNetIcon));
        m_find->setVisible(true);
    } else {
        // For example, comPort 3 shows "COM3".
        serial->setText(QStringLiteral("COM") + QString::number(m_link.comPort));
        serial->setIcon(toolIcon(QStyle::SP_ComputerIcon));
        m_find->setVisible(false);
    }
    const GatewayType* row = m_types.find(m_s.project.ProtocoloActual);
    // With no matching type row Send is shown; otherwise it is shown only for types that send a
    // file.
    m_buttons.value(QStringLiteral("Send"))->setVisible(!row || row->sendsFile);
}

void MainWindow::ActualizaBarraEstado()
{
    m_panels[0]->setText(m_s.project.NombreProyecto);
    // ProtocoloActual 0 leaves the panel empty.
    m_panels[1]->setText(m_s.project.ProtocoloActual ? m_s.protocols.NombreProtocolo(m_s.project.ProtocoloActual) : QString());
    m_panels[2]->setText(m_s.project.DescProyecto);
}

void MainWindow::setToolbarEnabled(bool on)
{
    m_tlbMain->setEnabled(on);
}

bool MainWindow::toolbarEnabled() const
{
    return m_tlbMain->isEnabled();
}

void MainWindow::tlbMain_ButtonClick(const QString& key)
{
    QAction* a = m_buttons.value(key);
    // A disabled action is ignored even if it was triggered; a key with no action, such as Find,
    // passes on.
    if (a && !a->isEnabled())
        return;
    if (key == QLatin1String("Exit")) {
        close();
        return;
    }
    // linkCommand gets the key first and returns true when it handled it.
    if (linkCommand(key))
        return;
    if (key == QLatin1String("Projects")) {
        SeleccionaProyecto();
        return;
    }
    if (key == QLatin1String("Config")) {
        AbreConfiguracion();
        return;
    }
    if (key == QLatin1String("Serial")) {
        MuestraConfPuerto();
        return;
    }
    // The viewer commands are wired in by their own windows.
}

bool MainWindow::MDIForm_QueryUnload()
{
    // During a system shutdown the window closes without any question.
    if (m_systemShutdown)
        return true;
    // While the toolbar is disabled, closing is refused: the window is brought forward and the
    // notice is shown.
    if (!toolbarEnabled()) {
        if (isMinimized())
            showMaximized();
        raise();
        activateWindow();
        m_s.dialogs.notice(tr_(m_s, "PasaaOffline"), 3, m_s.app.title);
        return false;
    }
    // LastProject is stored only when a project is open.
    if (!m_s.project.NombreProyecto.isEmpty())
        m_s.settings.EscribeIniApp(QStringLiteral("Configuracion"), QStringLiteral("LastProject"), m_s.project.PathProyecto);
    // The owner closes its modeless form without the form's question, while the link is still
    // open, so the form's unload still reaches the gateway and stamps the project.
    if (m_modelessForm)
        m_modelessForm->done(QDialog::Rejected);
    // The link closes only after the modeless form is done, then the signal viewer closes and the
    // console unloads.
    linkController().closeForExit();
    if (SignalViewer* v = signalViewer())
        v->closeViewer();
    if (console())
        console()->unload();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A refusal ignores the event, leaving the window open.
    if (!MDIForm_QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace orv::shell
