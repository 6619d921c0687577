#include "core/services.h"
#include "core/widgets/programicon.h"
#include "core/widgets/qttranslations.h"
#include "core/widgets/widgetdialogs.h"
#include "gateways/registry.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts when no display can be reached; say so plainly instead.
bool displayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

} // namespace

int main(int argc, char* argv[])
{
    if (!displayAvailable()) {
        std::fputs("Orvanta needs a graphical display: none was found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                   "Start it inside a desktop session, or without a screen with: xvfb-run -a ./Orvanta\n",
                   stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setWindowIcon(orv::core::programIcon());

    orv::core::AppInfo info;
    info.programDir = QCoreApplication::applicationDirPath();
    info.exeName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    info.major = ORVANTA_VERSION_MAJOR;
    info.minor = ORVANTA_VERSION_MINOR;
    info.revision = ORVANTA_VERSION_PATCH;

    orv::core::WidgetDialogs dialogs(info);
    orv::core::SystemClock clock;
    orv::core::Services services(info, dialogs, clock);
    dialogs.setLanguage(&services.language);

    const orv::shell::GatewayTypeTable gatewayTypes = orv::gw::gatewayTypes();
    orv::shell::MainWindow window(services);
    window.setGatewayTypes(gatewayTypes);
    // No older installation exists on this platform, so no migration is offered.
    window.setBrowserEnv({&gatewayTypes, orv::shell::openFolderOnDesktop, {}});
    window.setOpenFile(orv::shell::openOnDesktop);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.setSystemShutdown(true); });
    if (!window.MDIForm_Load())
        return 1;
    const orv::core::QtTranslations qtTexts(services.language);
    // Without a window manager (Xvfb) maximising does nothing: fill the screen by hand too.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    // The last step of the start: the project browser, once the main window stands.
    QTimer::singleShot(0, &window, &orv::shell::MainWindow::SeleccionaProyecto);
    return QApplication::exec();
}
