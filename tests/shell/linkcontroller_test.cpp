#include "link/linkrig.h"
#include "shell/busviewer.h"
#include "shell/consolewindow.h"
#include "shell/link/faketransport.h"
#include "shell/linkcontroller.h"
#include "shell/model/framelines.h"
#include "testenv.h"
#include "tools/gwsim/simulatedgateway.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orv::shell;
using orv::test::RecordingHost;
using orv::test::TestEnv;

namespace {

// The link controller without a main window: a recording window, a child-window area of its own
// and a Modbus project. A serial link runs over the fake transport, whose lines the test feeds;
// a UDP link goes to a simulated gateway on loopback.
class LinkControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& project = env.services().project;
        project.ProtocoloActual = 5;
        project.NombreProyecto = QStringLiteral("P1");
        project.PathProyecto = env.path(QStringLiteral("P1"));
        QDir().mkpath(project.PathProyecto);
        orv::test::writeAll(env.path(QStringLiteral("P1/Project.ini")), "[Project]\r\nProt=Modbus\r\n");
        settings.IPGateway = QStringLiteral("127.0.0.1");
        controller.linkState().setAutoTick(false);
        controller.linkState().setSuccessWaitMs(0);
        controller.showConsole();
    }

    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    QStringList console() const { return controller.console()->lines(); }
    bool consoleHas(const QString& line) const { return console().contains(line); }
    // Connects over the fake serial port and feeds the gateway's type answer.
    void goOnline()
    {
        controller.connectCommand(true);
        controller.linkState().tick();
        serial.feed("Protocol:MODBUS.01.2\r");
        ASSERT_EQ(controller.EstadoEnlace(), EnlaceOnline);
        serial.written.clear();
    }
    QList<QByteArray> serialLines(std::initializer_list<const char*> lines) const
    {
        QList<QByteArray> framed;
        for (const char* line : lines)
            framed << QByteArray(line) + '\r';
        return framed;
    }

    TestEnv env;
    LinkSettings settings;
    ViewerFlags flags;
    RecordingHost window;
    QMdiArea area;
    FakeTransport serial{Transport::Kind::Serial};
    LinkController controller{env.services(), settings, flags, window, area, &serial};
};

// Going online: the console shows both directions and follows the link's caption, its send
// button follows the state, and what the window shows goes to the window.
TEST_F(LinkControllerTest, GoingOnlineShowsTheConsoleAndHandsTheToolbarToTheWindow)
{
    ASSERT_NE(controller.console(), nullptr);
    EXPECT_TRUE(controller.console()->parentWidget()->isVisibleTo(&area));
    EXPECT_FALSE(controller.console()->cmdEnviar()->isEnabled());

    controller.connectCommand(true);
    EXPECT_EQ(controller.EstadoEnlace(), EnlaceConectado);
    EXPECT_EQ(controller.console()->windowTitle(), tr("ComunicacionOrvanta") + QStringLiteral(". COM1"));
    EXPECT_TRUE(window.connectPressed);
    EXPECT_EQ(window.projectsRefreshed, 1);
    controller.linkState().tick();
    EXPECT_EQ(serial.written, serialLines({"INFO?"}));
    EXPECT_TRUE(consoleHas(QStringLiteral("<INFO?")));

    serial.feed("Protocol:MODBUS.01.2\r");
    EXPECT_EQ(controller.EstadoEnlace(), EnlaceOnline);
    EXPECT_TRUE(consoleHas(QStringLiteral(">Protocol:MODBUS.01.2")));
    EXPECT_TRUE(window.buttonsOnline);
    EXPECT_TRUE(controller.console()->cmdEnviar()->isEnabled());
    EXPECT_EQ(window.fileList, QStringLiteral("MODBUS.ORVN"));
    EXPECT_TRUE(serial.written.contains("ONCHANGES\r"));
    // The rebuild runs once the parser has returned.
    EXPECT_EQ(window.rebuilds, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.rebuilds == 1; }, 5000));
    // The console's lines are the controller's own: the window never hears of them.
    EXPECT_TRUE(window.console.isEmpty());
    EXPECT_EQ(window.caption, QString());

    // The console's send goes out through the link.
    serial.written.clear();
    controller.console()->cboCmd()->setEditText(QStringLiteral("DEBUG=1"));
    controller.console()->cmdEnviar()->click();
    EXPECT_EQ(serial.written, serialLines({"DEBUG=1"}));

    // Status asks again with the offline picture; the answer confirms the link again.
    controller.linkState().statusQuery();
    EXPECT_EQ(window.statusImage, 12);
    EXPECT_EQ(serial.written.last(), QByteArray("INFO?\r"));
    serial.feed("Protocol:MODBUS.01.2\r");
    EXPECT_EQ(window.statusImage, 14);

    // Released: the gateway's monitors off, the port closed, the buttons and console offline.
    serial.written.clear();
    controller.connectCommand(false);
    EXPECT_EQ(serial.written, serialLines({"BUSINTOFF", "BUSEXTOFF", "OFCHANGES", "DEBUG=0"}));
    EXPECT_FALSE(serial.isOpen());
    EXPECT_EQ(controller.EstadoEnlace(), EnlaceOffline);
    EXPECT_FALSE(window.connectPressed);
    EXPECT_FALSE(window.buttonsOnline);
    EXPECT_FALSE(controller.console()->cmdEnviar()->isEnabled());
    EXPECT_EQ(controller.console()->windowTitle(), tr("ComunicacionOrvanta"));
}

TEST_F(LinkControllerTest, AConnectThatFailsReleasesTheButtonAndTellsWhy)
{
    serial.failOpen = QStringLiteral("Device busy");
    controller.connectCommand(true);
    EXPECT_EQ(controller.EstadoEnlace(), EnlaceOffline);
    EXPECT_FALSE(window.connectPressed);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("ErroralabrirCOM") + QStringLiteral("1. Device busy"));
    EXPECT_EQ(env.dialogs.shown[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(env.dialogs.shown[0].icon, 3);
    EXPECT_FALSE(controller.linkState().timerOn());
}

// Send asks first; confirmed, the monitors go off and the file goes out block by block under
// the busy pointer, the toolbar off and the strip shown until the gateway has it.
TEST_F(LinkControllerTest, SendAsksThenTransfersTheProjectFile)
{
    goOnline();
    orv::test::writeAll(env.path(QStringLiteral("P1/Modbus.Orvn")), orv::test::gatewayFile(200));

    env.dialogs.answer(2);
    controller.ConfirmaEnvio();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("SeguroEnviarFichero"));
    EXPECT_EQ(env.dialogs.shown[0].buttons, 2);
    EXPECT_TRUE(serial.written.isEmpty());

    env.dialogs.answer(1);
    controller.ConfirmaEnvio();
    EXPECT_EQ(serial.written, serialLines({"BUSINTOFF", "BUSEXTOFF", "SEND~200"}));
    EXPECT_EQ(controller.EstadoEnlace(), EnlacePeticionEnvio);
    EXPECT_FALSE(window.toolbarEnabled);

    serial.written.clear();
    serial.feed("START\r");
    EXPECT_TRUE(window.stripShown);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    serial.feed("Bytes:128\r");
    const QByteArray file = orv::test::gatewayFile(200);
    EXPECT_EQ(serial.written, (QList<QByteArray>{file.left(128), file.mid(128)}));
    serial.feed("Bytes:200\rSUCCES\r");
    EXPECT_EQ(controller.EstadoEnlace(), EnlaceOnline);
    EXPECT_TRUE(consoleHas(QStringLiteral(">") + tr("TransfEscFicheroOK")));
    EXPECT_FALSE(window.stripShown);
    EXPECT_TRUE(window.toolbarEnabled);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Reset asks first; over a serial link the gateway restarts under an online link.
TEST_F(LinkControllerTest, ResetAsksThenRestartsTheGateway)
{
    goOnline();
    env.dialogs.answer(2);
    controller.resetCommand();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("X131"));
    EXPECT_TRUE(serial.written.isEmpty());

    env.dialogs.answer(1);
    controller.resetCommand();
    EXPECT_EQ(serial.written, serialLines({"RESET~"}));
    EXPECT_EQ(controller.EstadoEnlace(), EnlaceOnline);
}

// A bus viewer opens on its button and closes on the next press, switching its monitor at the
// gateway; the frames of its side reach it while it is open.
TEST_F(LinkControllerTest, BusViewersOpenCloseAndShowTheirFrames)
{
    goOnline();
    struct Side {
        BusSide side;
        const char* on;
        const char* off;
        const char* frameLine;
        const char* frame;
    };
    for (const Side& s : {Side{BusSide::Internal, "BUSINTALL", "BUSINTOFF", "RUZ 01 03 00 00", "01 03 00 00"},
                          Side{BusSide::External, "BUSEXTALL", "BUSEXTOFF", "EXT 0A 0B", "0A 0B"}}) {
        SCOPED_TRACE(s.on);
        serial.written.clear();
        BusViewer* viewer = controller.toggleBusViewer(s.side);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(controller.busViewer(s.side), viewer);
        EXPECT_EQ(area.subWindowList().size(), 2); // beside the console
        EXPECT_EQ(serial.written, serialLines({s.on}));
        serial.feed(QByteArray(s.frameLine) + '\r');
        viewer->textLines().commit();
        EXPECT_TRUE(viewer->textLines().lines().contains(QString::fromLatin1(s.frame)))
            << viewer->textLines().lines().join('|').toStdString();

        serial.written.clear();
        EXPECT_EQ(controller.toggleBusViewer(s.side), nullptr);
        EXPECT_EQ(serial.written, serialLines({s.off}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller.busViewer(s.side) == nullptr; }, 5000));
    }
}

// Program exit: the gateway's monitors and reports off, the port drained and closed, the bus
// viewers closed; the console keeps its place for the next run.
TEST_F(LinkControllerTest, ClosingForExitSwitchesTheGatewayOffAndTheConsoleKeepsItsPlace)
{
    goOnline();
    ASSERT_NE(controller.toggleBusViewer(BusSide::Internal), nullptr);
    serial.written.clear();
    controller.closeForExit();
    EXPECT_EQ(serial.written, serialLines({"BUSINTOFF", "BUSEXTOFF", "OFCHANGES", "DEBUG=0"}));
    EXPECT_EQ(serial.drainLimits, QList<int>{Link::kDrainLimitMs});
    EXPECT_FALSE(serial.isOpen());
    EXPECT_EQ(controller.EstadoEnlace(), EnlaceOffline);
    EXPECT_FALSE(flags.VisorBusIntAbierto);

    auto* gone = new LinkController(env.services(), settings, flags, window, area, &serial);
    gone->showConsole();
    delete gone;
    EXPECT_TRUE(orv::test::readAll(env.services().settings.appIniPath()).contains("wConsole.left="));
}

// Over UDP the controller runs its own socket: online with a simulated gateway, a reset waits
// for the restart and closes the link; the discovery lists the gateway in the console.
TEST_F(LinkControllerTest, OverUdpItTalksToASimulatedGatewayAndFindsIt)
{
    orv::sim::SimulatedGateway sim;
    QString error;
    ASSERT_TRUE(sim.listenUdp(0, QHostAddress(QStringLiteral("127.0.0.2")), &error)) << error.toStdString();
    settings.ConexionUDP = true;
    settings.IPGateway = QStringLiteral("127.0.0.2");
    settings.PuertoUDP = sim.udpPort();
    settings.broadcastAddress = QStringLiteral("127.0.0.2");

    controller.connectCommand(true);
    EXPECT_EQ(controller.console()->windowTitle(), tr("ComunicacionOrvanta") + QStringLiteral(". IP:127.0.0.2"));
    controller.linkState().tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.EstadoEnlace() == EnlaceOnline; }, 5000));
    EXPECT_TRUE(sim.datagrams().contains("ISINFO?"));

    env.dialogs.answer(1);
    controller.resetCommand();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.commands().contains("RESET~"); }, 5000));
    EXPECT_EQ(controller.EstadoEnlace(), EnlaceEsperaReinicio);
    EXPECT_TRUE(consoleHas(QStringLiteral(">") + tr("X132")));
    EXPECT_FALSE(window.buttonsOnline);
    for (int i = 0; i < 6; ++i)
        controller.linkState().tick();
    EXPECT_EQ(controller.EstadoEnlace(), EnlaceOffline);
    EXPECT_FALSE(window.connectPressed);

    controller.BuscaDispositivos();
    EXPECT_EQ(controller.EstadoEnlace(), EnlaceBuscando);
    EXPECT_FALSE(window.toolbarEnabled);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    const QString found = QStringLiteral("IP:127.0.0.2 Port:") + QString::number(sim.udpPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return consoleHas(found); }, 5000)) << console().join('|').toStdString();
    EXPECT_EQ(console().first(), tr("X133") + QStringLiteral("....."));
    controller.linkState().tick();
    EXPECT_EQ(console().last(), tr("X134"));
    EXPECT_EQ(controller.EstadoEnlace(), EnlaceOffline);
    EXPECT_TRUE(window.toolbarEnabled);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
