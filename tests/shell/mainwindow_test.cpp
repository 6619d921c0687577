#include "shell/mainwindow.h"
#include "testenv.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <gtest/gtest.h>

using orv::shell::MainWindow;
using orv::test::TestEnv;

namespace {

class MainWindowStart : public ::testing::Test {
protected:
    TestEnv env{false};
    void SetUp() override { env.layOutProgramFolder(); }
};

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
