/*
 * Checks the main window's start and close. MDIForm_Load fills defaults from empty settings. It
 * reports a missing templates folder but goes on, and returns false when the language file is
 * absent. Toolbar buttons keep one size when their captions change. Closing is refused while the
 * toolbar is off, and otherwise stores the open project as LastProject. Each test builds its own
 * window over a program folder laid out by the environment.
 */
#include "shell/mainwindow.h"
#include "testenv.h"

#include <QAction>
#include <QDir>
#include <QMap>
#include <QMenu>
#include <QToolBar>
#include <gtest/gtest.h>

using orv::shell::MainWindow;
using orv::test::TestEnv;

namespace {

class MainWindowStart : public ::testing::Test {
protected:
    TestEnv env{false};
    void SetUp() override { env.layOutProgramFolder(); }
};

// With empty settings the link defaults to port 1 at "57600,n,8,1", and the template and project
// folders sit next to the program. The language is the first one and no project is open. No dialog
// is shown.
TEST_F(MainWindowStart, EmptySettingsGiveTheDefaults)
{
    MainWindow w(env.services());
    ASSERT_TRUE(w.MDIForm_Load());
    auto& s = env.services();
    EXPECT_EQ(w.link().serialSettings, QStringLiteral("57600,n,8,1"));
    EXPECT_EQ(w.link().comPort, 1);
    EXPECT_EQ(s.project.PathTemplates, QDir(env.dir()).filePath(QStringLiteral("TemplatesMB")));
    EXPECT_EQ(s.project.PathProjects, QDir(env.dir()).filePath(QStringLiteral("ProjectsMB")));
    EXPECT_EQ(s.language.IdiomaActual, 0);
    EXPECT_EQ(s.protocols.NombreProtocolo(0), QStringLiteral("MODBUS"));
    EXPECT_TRUE(s.project.PathProyecto.isEmpty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvanta V.1.0.0"));
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();

    // Only Projects and Exit are usable before a project is opened; every project or link button
    // is off.
    for (const char* key : {"Projects", "Exit"})
        EXPECT_TRUE(w.button(QString::fromLatin1(key))->isEnabled()) << key;
    for (const char* key : {"Config", "Connect", "Serial", "Status", "Send", "Reset", "Signals", "BusInt", "BusExt"})
        EXPECT_FALSE(w.button(QString::fromLatin1(key))->isEnabled()) << key;
    EXPECT_EQ(w.button(QStringLiteral("BusInt"))->text(), QStringLiteral("ModBus"));
    EXPECT_EQ(w.button(QStringLiteral("Serial"))->text(), QStringLiteral("Serial"));
    EXPECT_EQ(w.button(QStringLiteral("BusExt"))->text(), QStringLiteral("External"));
    ASSERT_EQ(w.languageMenu()->actions().size(), 2);
    EXPECT_TRUE(w.languageMenu()->actions()[0]->isChecked());
}

// All 11 toolbar widgets have icons at the bar's icon size and the same height. Changing captions
// (COM16, a type name cut to seven characters, then IP for UDP) leaves every widget's size
// unchanged.
TEST_F(MainWindowStart, ToolbarButtonsShareOnePictureSizeAndKeepTheirWidthWhenACaptionChanges)
{
    MainWindow w(env.services());
    ASSERT_TRUE(w.MDIForm_Load());
    w.resize(1400, 900);
    w.show();
    auto* bar = w.findChild<QToolBar*>(QStringLiteral("tlbMain"));
    ASSERT_NE(bar, nullptr);
    // Maps each action's name to its widget's size and checks along the way that each icon offers
    // only the bar's icon size.
    const auto look = [&] {
        QMap<QString, QSize> out;
        for (QAction* a : bar->actions()) {
            if (QWidget* b = bar->widgetForAction(a)) {
                out.insert(a->objectName(), b->size());
                EXPECT_EQ(a->icon().availableSizes(), QList<QSize>{bar->iconSize()}) << a->objectName().toStdString();
            }
        }
        return out;
    };
    const QMap<QString, QSize> first = look();
    ASSERT_EQ(first.size(), 11);
    for (const QSize& size : first)
        EXPECT_EQ(size.height(), first.first().height()) << "one row, one caption line";

    // A project of a type with a long name over a serial port with a two-digit number, then UDP.
    auto& s = env.services();
    s.project.ProtocoloActual = 16; // CerberusMK7022
    s.project.NombreProyecto = QStringLiteral("Panel");
    w.link().comPort = 16;
    w.AplicaProyecto();
    EXPECT_EQ(w.button(QStringLiteral("Serial"))->text(), QStringLiteral("COM16"));
    EXPECT_EQ(w.button(QStringLiteral("BusExt"))->text(), QStringLiteral("Cerberu"));
    // Comparing the whole map checks that both width and height survive the longer captions.
    EXPECT_EQ(look(), first);
    // After switching to UDP, the Serial button's caption becomes IP once the connection button
    // and link buttons are refreshed.
    w.link().ConexionUDP = true;
    w.ActualizaBotonConexion();
    w.HabilitaBotonesEnlace(true);
    EXPECT_EQ(w.button(QStringLiteral("Serial"))->text(), QStringLiteral("IP"));
    EXPECT_EQ(look(), first);
}

// Without the templates folder, start shows two dialogs. The second begins with "Error path
// Templates\r", and MDIForm_Load still returns true.
TEST_F(MainWindowStart, MissingTemplatesFolderIsReportedAndStartGoesOn)
{
    QDir(env.dir()).rmdir(QStringLiteral("TemplatesMB"));
    MainWindow w(env.services());
    ASSERT_TRUE(w.MDIForm_Load());
    ASSERT_EQ(env.dialogs.shown.size(), 2u);
    EXPECT_TRUE(env.dialogs.shown[1].text.startsWith(QStringLiteral("Error path Templates\r")));
}

TEST_F(MainWindowStart, NoLanguageFileEndsTheStart)
{
    QFile::remove(env.path(QStringLiteral("Orvanta.LNG")));
    MainWindow w(env.services());
    EXPECT_FALSE(w.MDIForm_Load());
}

// While the toolbar is off, close() is refused with an icon-3 dialog and LastProject is not
// written. Once it is on again, closing stores the open project's path.
TEST_F(MainWindowStart, CloseIsRefusedWhileTheToolbarIsOff)
{
    MainWindow w(env.services());
    ASSERT_TRUE(w.MDIForm_Load());
    env.services().project.NombreProyecto = QStringLiteral("P1");
    env.services().project.PathProyecto = env.path(QStringLiteral("P1"));
    w.setToolbarEnabled(false);
    EXPECT_FALSE(w.close());
    ASSERT_FALSE(env.dialogs.shown.empty());
    EXPECT_EQ(env.dialogs.shown.back().icon, 3);
    EXPECT_TRUE(env.services().settings.LeeIniApp("Configuracion", "LastProject", "").isEmpty());

    w.setToolbarEnabled(true);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(env.services().settings.LeeIniApp("Configuracion", "LastProject", ""), env.path(QStringLiteral("P1")));
}

// A stored LastProject becomes PathProyecto at start. Closing without a project named keeps the
// stored value unchanged.
TEST_F(MainWindowStart, CloseWithoutProjectKeepsLastProject)
{
    env.services().settings.EscribeIniApp("Configuracion", "LastProject", "/old");
    MainWindow w(env.services());
    ASSERT_TRUE(w.MDIForm_Load());
    EXPECT_EQ(env.services().project.PathProyecto, QStringLiteral("/old"));
    EXPECT_TRUE(w.close());
    EXPECT_EQ(env.services().settings.LeeIniApp("Configuracion", "LastProject", ""), QStringLiteral("/old"));
}

} // namespace
