#pragma once

#include "core/services.h"
#include "shell/model/shellstate.h"

#include <QHash>
#include <QMainWindow>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;

// The program's top-level window: start-up, toolbar and menu commands with their enable
// rules, the status bar, and shut-down.
namespace orv::shell {

class ConsoleWindow;
class Link;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(core::Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs the start-up sequence; false when the program must end (no usable language file).
    bool MDIForm_Load();

    // Toolbar buttons by key ("Projects", "Config", ..., "Exit"); the "Find" item of "Serial".
    QAction* button(const QString& key) const { return m_buttons.value(key); }
    QAction* findItem() const { return m_find; }
    QMenu* languageMenu() const { return m_mnuCIdioma; }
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
    void setEstadoEnlace(int estado);

    // The gateway link and its console (mainwindow_link.cpp).
    Link& enlace();
    ConsoleWindow* console() const;
    QWidget* transferStrip() const;
    bool Conecta(QString& failure);
    void Desconecta();
    void TransmitOrvanta(const QString& trm, bool envioTransparenteyNoConsola);
    void ControlaBusOrvanta(const QString& prot, bool estado);
    void HabilitaBotonesEnlace(bool online);
    void ConfirmaEnvio();
    void ReiniciaGateway();
    void EsperaReinicio();
    void DesactivaGateway();
    // Rebuilds the signal table for the open project's type; `lic` from the gateway's reply.
    void Carga_DatosMFAOrvanta(int lic);

    // Runs the command of a toolbar key, as a click does.
    void tlbMain_ButtonClick(const QString& key);

    // Shows the project browser; true when the user opened a project (the project state is
    // then set). Until the browser exists it opens nothing.
    bool MuestraExploradorProyectos();

    // Set when the session manager ends the session: the close then stores and sends nothing.
    void setSystemShutdown(bool on) { m_systemShutdown = on; }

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
    void setupLink();
    void showConsole();
    bool linkCommand(const QString& key);
    void setButtonImage(const QString& key, int image);

    core::Services& m_s;
    LinkSettings m_link;
    ViewerFlags m_flags;
    bool m_systemShutdown = false;

    QMdiArea* m_mdi = nullptr;
    QToolBar* m_tlbMain = nullptr;
    QHash<QString, QAction*> m_buttons;
    QAction* m_find = nullptr;
    QMenu* m_serialMenu = nullptr;
    QMenu* m_mnuArchivo = nullptr;
    QAction* m_mnuASalir = nullptr;
    QMenu* m_mnuOptions = nullptr;
    QMenu* m_mnuCIdioma = nullptr;
    QActionGroup* m_languageGroup = nullptr;
    QMenu* m_mnuVentanas = nullptr;
    QAction* m_mnuVMosaico = nullptr;
    QAction* m_mnuVCascada = nullptr;
    QMenu* m_mnuAyuda = nullptr;
    QAction* m_mnuAcercade = nullptr;
    QLabel* m_panels[3] = {nullptr, nullptr, nullptr};

    struct LinkParts;
    struct LinkPartsDeleter {
        void operator()(LinkParts* parts) const;
    };
    std::unique_ptr<LinkParts, LinkPartsDeleter> m_linkParts;
};

} // namespace orv::shell
