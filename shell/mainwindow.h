#pragma once

#include "core/services.h"
#include "shell/gatewaytype.h"
#include "shell/browserenv.h"
#include "shell/model/shellstate.h"
#include "shell/model/signaltable.h"

#include <QHash>
#include <functional>
#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QStyle>
#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QDialog;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;

// The program's top-level window: start-up, toolbar and menu commands with their enable
// rules, the status bar, and shut-down.
namespace orv::shell {

class BusViewer;
class ConsoleWindow;
class SignalViewer;
class Link;
class LinkController;
class Transport;
enum class BusSide;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `serial`: the transport of a serial link (a test's); none, the program's serial port.
    explicit MainWindow(core::Services& services, Transport* serial = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs the start-up sequence; false when the program must end (no usable language file).
    bool MDIForm_Load();

    // Toolbar buttons by key ("Projects", "Config", ..., "Exit"); the "Find" item of "Serial".
    QAction* button(const QString& key) const { return m_buttons.value(key); }
    QAction* findItem() const { return m_find; }
    QMenu* languageMenu() const { return m_mnuLanguage; }
    QMdiArea* mdiArea() const { return m_mdi; }
    QString statusPanel(int index) const;

    void HabilitaProyectos();
    void ActualizaBotonConexion();
    void ActualizaBarraEstado();
    void setToolbarEnabled(bool on);
    bool toolbarEnabled() const;

    LinkSettings& link() { return m_link; }
    ViewerFlags& flags() { return m_flags; }
    int EstadoEnlace() const;
    void setLinkState(int state);

    // The gateway link and its console, run by the link controller (mainwindow_link.cpp).
    Link& linkState();
    ConsoleWindow* console() const;
    QWidget* transferStrip() const;
    void Desconecta();
    void HabilitaBotonesEnlace(bool online);
    void ConfirmaEnvio();
    void BuscaDispositivos();
    // The open bus viewer of a side, or none.
    BusViewer* busViewer(BusSide side) const;
    // The open signal viewer, or none; the popup menu it shows ("Refresh", "Edit...").
    SignalViewer* signalViewer() const;
    QMenu* popmnuRefresh() const { return m_popmnuRefresh; }

    // Runs the command of a toolbar key, as a click does.
    void tlbMain_ButtonClick(const QString& key);

    // Shows the project browser modally; true when the user opened a project (the project
    // state is then set). Deleting, renaming or moving the open project inside the browser
    // clears or follows the project state even when it answers false.
    bool showProjectExplorer();
    // What the project browser is handed (type table, folder opener, older installation).
    void setBrowserEnv(BrowserEnv env) { m_browserEnv = std::move(env); }
    // Replaces the browser by another chooser (tests, scripted runs); empty: the browser.
    void setProjectChooser(std::function<bool()> chooser) { m_projectChooser = std::move(chooser); }

    // Set when the session manager ends the session: the close then stores and sends nothing.
    void setSystemShutdown(bool on) { m_systemShutdown = on; }

    // The gateway types the program configures, handed over by main().
    void setGatewayTypes(GatewayTypeTable types) { m_types = std::move(types); }
    SignalTable& signalTable() { return m_signals; }
    // How forms open a file with the desktop's program (set by main(), recorded by tests).
    void setOpenFile(std::function<void(const QString&)> openFile) { m_openFile = std::move(openFile); }
    // The area forms are kept within: the available area of the screen holding the window
    // (less its panels), or `area` when one is given (tests, whose screen stays as it is).
    void setScreenArea(std::optional<QRect> area) { m_screenArea = area; }
    // The open configuration form, modal or not; null when none is loaded.
    QDialog* openedForm() const { return m_openForm; }
    // What a form or builder of the open project is handed: services, owner, link, file opener.
    GatewayContext context();

    // Project selection, configuration dispatch and link settings (mainwindow_project.cpp).
    void SeleccionaProyecto();
    // What the window derives from the project state the browser left: link settings, captions,
    // status bar and buttons.
    void AplicaProyecto();
    void AbreConfiguracion();
    void Carga_DatosMFAOrvanta(int Lic);
    void MuestraConfPuerto();

signals:
    // The signal table was rebuilt after a saved configuration: the open signal viewer refills.
    void loadDataRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolbar();
    void buildMenus();
    void buildStatusBar();
    void translate();
    void LeeConfiguracionInicial();
    void buildLanguageMenu();
    void mnuCISel_Click(int index);
    bool MDIForm_QueryUnload();
    void setupLink(Transport* serial);
    LinkController& linkController() const;
    void showConsole();
    bool linkCommand(const QString& key);
    void toggleBusViewer(BusSide side);
    void toggleSignalViewer();
    void closeBusViewers();
    void setButtonImage(const QString& key, int image);
    // Send, Status and Reset usable online, Find offline, and the online or offline pictures.
    void enableLinkButtons(bool online);
    // A toolbar picture at the toolbar's one icon size.
    QIcon toolIcon(QStyle::StandardPixmap picture) const;
    void fixToolbarWidths();
    // Where a configuration form opens: over the windows' area, below the toolbar when it fits
    // there, and wholly on the screen.
    void placeForm(QWidget& form) const;
    // The row of the open form when the form is of the project's type and takes reply lines;
    // null otherwise.
    const GatewayType* formRow() const;
    // A reply line or an online change for the open form, run once the parser has returned.
    void postReply(const QString& line);
    void postOnline(bool online);

    core::Services& m_s;
    LinkSettings m_link;
    ViewerFlags m_flags;
    bool m_systemShutdown = false;
    BrowserEnv m_browserEnv;
    std::function<bool()> m_projectChooser;

    QMdiArea* m_mdi = nullptr;
    QToolBar* m_tlbMain = nullptr;
    QHash<QString, QAction*> m_buttons;
    QAction* m_find = nullptr;
    QMenu* m_serialMenu = nullptr;
    QMenu* m_mnuFile = nullptr;
    QAction* m_mnuExit = nullptr;
    QMenu* m_mnuOptions = nullptr;
    QMenu* m_mnuLanguage = nullptr;
    QActionGroup* m_languageGroup = nullptr;
    QMenu* m_mnuWindows = nullptr;
    QAction* m_mnuVMosaico = nullptr;
    QAction* m_mnuVCascada = nullptr;
    QMenu* m_mnuHelp = nullptr;
    QMenu* m_popmnuRefresh = nullptr;
    QAction* m_mnuAcercade = nullptr;
    QLabel* m_panels[3] = {nullptr, nullptr, nullptr};

    GatewayTypeTable m_types;
    SignalTable m_signals;
    QPointer<QDialog> m_modelessForm; // the open modeless configuration form
    QPointer<QDialog> m_openForm;     // the open configuration form, modal or not
    int m_formType = 0;               // the type row that made it
    std::function<void(const QString&)> m_openFile;
    std::optional<QRect> m_screenArea;
    class WindowSide;
    struct LinkParts;
    struct LinkPartsDeleter {
        void operator()(LinkParts* parts) const;
    };
    std::unique_ptr<LinkParts, LinkPartsDeleter> m_linkParts;
};

} // namespace orv::shell
