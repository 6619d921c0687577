#include "link/linkrig.h"
#include "shell/consolewindow.h"
#include "shell/link/link.h"
#include "shell/mainwindow.h"
#include "testenv.h"
#include "tools/gwsim/simulatedgateway.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using orv::shell::MainWindow;
using orv::test::gatewayFile;
using orv::test::TestEnv;

namespace {

// The main window with a Modbus project open and its UDP link pointed at a simulated gateway.
class MainWindowLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::copy(QDir(orv::test::resourcesDir()).filePath(QStringLiteral("Orvanta.LNG")),
                    env.path(QStringLiteral("Orvanta.LNG")));
        QDir(env.dir()).mkdir(QStringLiteral("TemplatesMB"));
        ASSERT_TRUE(sim.listenUdp());
        window = std::make_unique<MainWindow>(env.services());
        ASSERT_TRUE(window->MDIForm_Load());
        window->enlace().setAutoTick(false);

        auto& project = env.services().project;
        project.ProtocoloActual = 5;
        project.NombreProyecto = QStringLiteral("P1");
        project.PathProyecto = env.path(QStringLiteral("P1"));
        QDir().mkpath(project.PathProyecto);
        orv::test::writeAll(QDir(project.PathProyecto).filePath(QStringLiteral("MODBUS.orvn")), gatewayFile(157));
        window->link().ConexionUDP = true;
        window->link().IPGateway = QStringLiteral("127.0.0.1");
        window->link().PuertoUDP = sim.udpPort();
        window->button(QStringLiteral("Connect"))->setEnabled(true); // as opening a project does
    }
    void TearDown() override { window.reset(); }

    QAction* button(const char* key) const { return window->button(QString::fromLatin1(key)); }
    bool goOnline()
    {
        button("Connect")->trigger();
        window->enlace().tick();
        return QTest::qWaitFor([&] {
            return window->EstadoEnlace() == orv::shell::EnlaceOnline && sim.commands().contains("ONCHANGES");
        }, 5000);
    }

    TestEnv env{false};
    orv::sim::SimulatedGateway sim;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowLink, ShowsTheConsoleAtStartWithTheLinkButtonsOff)
{
    ASSERT_NE(window->console(), nullptr);
    EXPECT_TRUE(window->console()->parentWidget()->isVisibleTo(window.get()));
    EXPECT_EQ(window->console()->windowTitle(), env.services().Traduce(QStringLiteral("ComunicacionOrvanta")));
    for (const char* key : {"Send", "Status", "Reset"})
        EXPECT_FALSE(button(key)->isEnabled()) << key;
    EXPECT_EQ(button("Status")->property("image").toInt(), 12);
    EXPECT_FALSE(window->console()->cmdEnviar()->isEnabled());
    EXPECT_FALSE(window->transferStrip()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->console()->close());
}

TEST_F(MainWindowLink, ConnectGoesOnlineAndEnablesTheLinkButtons)
{
    ASSERT_TRUE(goOnline());
    EXPECT_TRUE(button("Connect")->isChecked());
    EXPECT_FALSE(button("Projects")->isEnabled());
    for (const char* key : {"Send", "Status", "Reset"})
        EXPECT_TRUE(button(key)->isEnabled()) << key;
    EXPECT_FALSE(window->findItem()->isEnabled());
    EXPECT_EQ(button("Status")->property("image").toInt(), 14);
    EXPECT_EQ(button("Connect")->property("image").toInt(), 6);
    EXPECT_TRUE(window->console()->cmdEnviar()->isEnabled());
    EXPECT_EQ(window->console()->windowTitle(),
              env.services().Traduce(QStringLiteral("ComunicacionOrvanta")) + QStringLiteral(". IP:127.0.0.1"));
    EXPECT_EQ(window->transferStrip()->findChild<QComboBox*>(QStringLiteral("cboFichero"))->currentText(),
              QStringLiteral("MODBUS.ORVN"));

    button("Connect")->trigger();
    EXPECT_EQ(window->EstadoEnlace(), orv::shell::EnlaceOffline);
    EXPECT_TRUE(button("Projects")->isEnabled());
    EXPECT_FALSE(button("Send")->isEnabled());
}

TEST_F(MainWindowLink, AFailedConnectReleasesTheButtonAndSaysWhy)
{
    window->link().IPGateway = QStringLiteral("gateway.example");
    button("Connect")->trigger();
    EXPECT_FALSE(button("Connect")->isChecked());
    EXPECT_EQ(window->EstadoEnlace(), orv::shell::EnlaceOffline);
    ASSERT_FALSE(env.dialogs.shown.empty());
    EXPECT_EQ(env.dialogs.shown.back().caption, QStringLiteral("Error"));
    EXPECT_EQ(env.dialogs.shown.back().icon, 3);
    EXPECT_TRUE(env.dialogs.shown.back().text.startsWith(env.services().Traduce(QStringLiteral("X110")) + QLatin1Char(' ')));
}

TEST_F(MainWindowLink, SendTransfersTheFileAfterConfirmation)
{
    ASSERT_TRUE(goOnline());
    env.dialogs.answer(1);
    button("Send")->trigger();
    EXPECT_FALSE(window->toolbarEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.filesAccepted() == 1 && window->toolbarEnabled(); }, 5000));
    EXPECT_EQ(sim.lastFile(), gatewayFile(157));
    EXPECT_EQ(window->EstadoEnlace(), orv::shell::EnlaceOnline);
    EXPECT_FALSE(window->transferStrip()->isVisibleTo(window.get()));
    const QList<QByteArray> commands = sim.commands();
    const qsizetype send = commands.indexOf("SEND~157");
    ASSERT_GE(send, 2);
    EXPECT_EQ(commands[send - 2], "BUSINTOFF");
    EXPECT_EQ(commands[send - 1], "BUSEXTOFF");
    EXPECT_EQ(env.services().settings.LeeIniFichero(QStringLiteral("Project"), QStringLiteral("Sent"), QString(),
                                                    env.path(QStringLiteral("P1/Project.ini"))),
              QStringLiteral("2026/03/04 05:06:07"));
}

TEST_F(MainWindowLink, CancellingTheSendBoxSendsNothing)
{
    ASSERT_TRUE(goOnline());
    sim.clearRecord();
    env.dialogs.answer(2);
    button("Send")->trigger();
    EXPECT_EQ(env.dialogs.shown.back().buttons, 2);
    EXPECT_EQ(window->EstadoEnlace(), orv::shell::EnlaceOnline);
    QTest::qWait(50);
    EXPECT_TRUE(sim.commands().isEmpty());
}

TEST_F(MainWindowLink, ResetOverUdpWaitsForTheRestartThenCloses)
{
    ASSERT_TRUE(goOnline());
    env.dialogs.answer(1);
    button("Reset")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.restarts() == 1; }, 5000));
    EXPECT_EQ(window->EstadoEnlace(), orv::shell::EnlaceEsperaReinicio);
    EXPECT_FALSE(button("Send")->isEnabled());
    for (int i = 0; i < 6; ++i)
        window->enlace().tick();
    EXPECT_EQ(window->EstadoEnlace(), orv::shell::EnlaceOffline);
    EXPECT_FALSE(button("Connect")->isChecked());
}

TEST_F(MainWindowLink, ClosingWhileOnlineSwitchesTheGatewayOff)
{
    ASSERT_TRUE(goOnline());
    sim.clearRecord();
    EXPECT_TRUE(window->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.commands().size() == 4; }, 5000));
    EXPECT_EQ(sim.commands(), (QList<QByteArray>{"BUSINTOFF", "BUSEXTOFF", "OFCHANGES", "DEBUG=0"}));
    EXPECT_TRUE(window->console()->lines().contains(QStringLiteral("<DEBUG=0")));
}

TEST_F(MainWindowLink, TheConsoleSendsThroughTheLink)
{
    ASSERT_TRUE(goOnline());
    window->console()->cboCmd()->setEditText(QStringLiteral("  TIME?  "));
    window->console()->cmdEnviar()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.commands().contains("TIME?"); }, 5000));
    EXPECT_TRUE(window->console()->lines().contains(QStringLiteral("<TIME?")));
}

} // namespace
