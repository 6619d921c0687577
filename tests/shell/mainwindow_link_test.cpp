/*
 * Exercises the main window's gateway link end to end against a SimulatedGateway, which records
 * every command and datagram it receives so tests can compare them with what the window should
 * send. MainWindowLink loads the window with its automatic tick off, so each test moves the link
 * state machine by calling tick() itself. It also opens a type-5 project that has a gateway file,
 * and points the UDP link at the simulator's loopback port. MainWindowViewers adds the bus viewer
 * buttons and runs some tests once per BusSide. The console's lines are read as the trace: a
 * leading '<' marks a command the window sent.
 */
#include "link/linkrig.h"
#include "shell/busviewer.h"
#include "shell/consolewindow.h"
#include "shell/link/link.h"
#include "shell/model/framelines.h"
#include "shell/mainwindow.h"
#include "testenv.h"
#include "tools/gwsim/simulatedgateway.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <utility>

using orv::shell::BusSide;
using orv::shell::BusViewer;
using orv::shell::GatewayType;
using orv::shell::GatewayTypeTable;
using orv::shell::MainWindow;
using orv::test::gatewayFile;
using orv::test::TestEnv;

namespace {

// The main window with a Modbus project open and its UDP link pointed at a simulated gateway.
class MainWindowLink : public ::testing::Test {
protected:
    // The order matters. The language file must be in place before MDIForm_Load, which fails
    // without it. The templates folder is created so that start raises no missing-folder dialog.
    // The simulator must already listen so that udpPort() is known when the link is aimed at it.
    void SetUp() override
    {
        QFile::copy(QDir(orv::test::resourcesDir()).filePath(QStringLiteral("Orvanta.LNG")),
                    env.path(QStringLiteral("Orvanta.LNG")));
        QDir(env.dir()).mkdir(QStringLiteral("TemplatesMB"));
        ASSERT_TRUE(sim.listenUdp());
        window = std::make_unique<MainWindow>(env.services());
        ASSERT_TRUE(window->MDIForm_Load());
        // With auto-tick off, state changes that wait on the timer happen only when a test calls
        // tick(). This keeps transitions such as the end of a discovery or of a reset wait
        // deterministic.
        window->linkState().setAutoTick(false);

        // A type-5 project named P1 whose MODBUS.orvn holds gatewayFile(157). The Send test
        // expects the simulator to receive exactly these bytes.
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
    // The window is destroyed here, while the simulator and environment it talks to still exist,
    // so its close path runs against a live gateway.
    void TearDown() override { window.reset(); }

    QAction* button(const char* key) const { return window->button(QString::fromLatin1(key)); }
    // One trigger plus one manual tick starts the connect. The wait ends only when the window
    // reports online and the simulator has seen ONCHANGES, which the tests treat as the end of the
    // connect exchange. It returns false after 5 s otherwise.
    bool goOnline()
    {
        button("Connect")->trigger();
        window->linkState().tick();
        return QTest::qWaitFor(
            [&] { return window->EstadoEnlace() == orv::shell::EnlaceOnline && sim.commands().contains("ONCHANGES"); }, 5000);
    }

    TestEnv env{false};
    orv::sim::SimulatedGateway sim;
    std::unique_ptr<MainWindow> window;
};

// Before any connect, the console sub-window is shown with its plain translated caption. Send,
// Status and Reset are off, the console's send button is off and the transfer strip is hidden.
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
    // close() returning false means the console refuses to be closed while the main window runs.
    EXPECT_FALSE(window->console()->close());
}

// Going online checks Connect, locks Projects and Find, enables the link buttons and appends ".
// IP:" and the gateway address to the console caption. Triggering Connect again returns to
// offline.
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
    // The combo lists the project's file in upper case: MODBUS.orvn on disk shows as MODBUS.ORVN.
    EXPECT_EQ(window->transferStrip()->findChild<QComboBox*>(QStringLiteral("cboFichero"))->currentText(),
              QStringLiteral("MODBUS.ORVN"));

    button("Connect")->trigger();
    EXPECT_EQ(window->EstadoEnlace(), orv::shell::EnlaceOffline);
    EXPECT_TRUE(button("Projects")->isEnabled());
    EXPECT_FALSE(button("Send")->isEnabled());
}

// A host name that cannot be resolved makes the connect fail at once. Connect is unchecked again,
// the link stays offline, and the error dialog's text starts with the translated X110 followed by
// a space and the cause.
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

// answer(1) pre-answers the confirmation box. The toolbar is off for the whole transfer and comes
// back only once the simulator has accepted the file. The project's Project.ini then holds the
// fixed Sent stamp the test environment supplies.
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
    // A result of at least 2 proves SEND~157 was found (indexOf gives -1 otherwise) and that the
    // two indices before it are valid. Both bus monitors must be switched off right before the
    // send command.
    ASSERT_GE(send, 2);
    EXPECT_EQ(commands[send - 2], "BUSINTOFF");
    EXPECT_EQ(commands[send - 1], "BUSEXTOFF");
    EXPECT_EQ(env.services().settings.LeeIniFichero(QStringLiteral("Project"), QStringLiteral("Sent"), QString(),
                                                    env.path(QStringLiteral("P1/Project.ini"))),
              QStringLiteral("2026/03/04 05:06:07"));
}

// The strip covers the top of the MDI area at full width instead of shrinking it. The geometry of
// the area and of the console sub-window stays the same while it shows.
TEST_F(MainWindowLink, TheTransferStripLiesOverTheChildWindowAreaWithoutMovingIt)
{
    window->resize(1400, 900);
    window->show();
    ASSERT_TRUE(goOnline());
    sim.script.bytesOffset = 1; // the transfer stays at its first block
    const QRect area = window->mdiArea()->geometry();
    QWidget* console = window->console()->parentWidget();
    const QRect consoleBefore = console->geometry();
    env.dialogs.answer(1);
    button("Send")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->EstadoEnlace() == orv::shell::EnlaceEnviando; }, 5000));

    QWidget* strip = window->transferStrip();
    ASSERT_TRUE(strip->isVisible());
    EXPECT_EQ(window->mdiArea()->geometry(), area) << "the area keeps its place and height";
    EXPECT_EQ(console->geometry(), consoleBefore) << "no child window moves";
    EXPECT_EQ(strip->geometry().topLeft(), area.topLeft());
    EXPECT_EQ(strip->width(), area.width());
    // The widget under the strip's centre is the strip or one of its children, so the strip is
    // painted above the child windows.
    QWidget* onTop = window->childAt(strip->geometry().center());
    EXPECT_TRUE(onTop == strip || strip->isAncestorOf(onTop)) << "drawn over the child windows";
}

// Answering 2 cancels the confirmation box. The link stays online, and after a short wait for any
// stray traffic the simulator has received nothing.
TEST_F(MainWindowLink, CancellingTheSendBoxSendsNothing)
{
    ASSERT_TRUE(goOnline());
    sim.clearRecord();
    env.dialogs.answer(2);
    button("Send")->trigger();
    EXPECT_EQ(env.dialogs.shown.back().buttons, 2);
    EXPECT_EQ(window->EstadoEnlace(), orv::shell::EnlaceOnline);
    // The wait gives a wrongly sent command time to reach the simulator before the empty check.
    QTest::qWait(50);
    EXPECT_TRUE(sim.commands().isEmpty());
}

// After the confirmed reset the simulator counts one restart, and the link waits in
// EnlaceEsperaReinicio with Send disabled. Six manual ticks then bring it offline and release
// Connect.
TEST_F(MainWindowLink, ResetOverUdpWaitsForTheRestartThenCloses)
{
    ASSERT_TRUE(goOnline());
    env.dialogs.answer(1);
    button("Reset")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.restarts() == 1; }, 5000));
    EXPECT_EQ(window->EstadoEnlace(), orv::shell::EnlaceEsperaReinicio);
    EXPECT_FALSE(button("Send")->isEnabled());
    for (int i = 0; i < 6; ++i)
        window->linkState().tick();
    EXPECT_EQ(window->EstadoEnlace(), orv::shell::EnlaceOffline);
    EXPECT_FALSE(button("Connect")->isChecked());
}

// Closing the main window while online sends exactly four commands in this order, and the last one
// is echoed in the console as a sent line.
TEST_F(MainWindowLink, ClosingWhileOnlineSwitchesTheGatewayOff)
{
    ASSERT_TRUE(goOnline());
    sim.clearRecord();
    EXPECT_TRUE(window->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.commands().size() == 4; }, 5000));
    EXPECT_EQ(sim.commands(), (QList<QByteArray>{"BUSINTOFF", "BUSEXTOFF", "OFCHANGES", "DEBUG=0"}));
    EXPECT_TRUE(window->console()->lines().contains(QStringLiteral("<DEBUG=0")));
}

// The console trims its edit text: "  TIME?  " reaches the simulator as TIME? and is logged as
// "<TIME?".
TEST_F(MainWindowLink, TheConsoleSendsThroughTheLink)
{
    ASSERT_TRUE(goOnline());
    window->console()->cboCmd()->setEditText(QStringLiteral("  TIME?  "));
    window->console()->cmdEnviar()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.commands().contains("TIME?"); }, 5000));
    EXPECT_TRUE(window->console()->lines().contains(QStringLiteral("<TIME?")));
}

// Two cases, plain online and mid-transfer, each over a fresh pseudo-terminal gateway. COM1 is
// mapped to the terminal's path in the settings and the link is switched to serial port 1. Closing
// the terminal must take the link offline and restore the offline toolbar and caption. It must
// also log the system's cause on a console line and send nothing afterwards.
TEST_F(MainWindowLink, APseudoTerminalClosedUnderTheLinkTakesItOfflineAndSaysWhy)
{
    const struct {
        const char* name;
        bool duringTransfer;
    } cases[] = {
        {"online", false},
        {"while a file goes out", true},
    };
    const QString plainCaption = env.services().Traduce(QStringLiteral("ComunicacionOrvanta"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new gateway is needed for each case because the previous one was closed.
        orv::sim::SimulatedGateway gateway;
        QString error;
        ASSERT_TRUE(gateway.openPty(&error)) << error.toStdString();
        env.services().settings.EscribeIniApp(QStringLiteral("Ports"), QStringLiteral("COM1"), gateway.ptyPath());
        window->link().ConexionUDP = false;
        window->link().comPort = 1;
        button("Connect")->trigger();
        window->linkState().tick();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->EstadoEnlace() == orv::shell::EnlaceOnline && gateway.commands().contains("ONCHANGES"); },
            5000));
        if (c.duringTransfer) {
            gateway.script.bytesOffset = 1; // the second block waits for a count that never comes
            env.dialogs.answer(1);
            button("Send")->trigger();
            ASSERT_TRUE(QTest::qWaitFor([&] { return window->EstadoEnlace() == orv::shell::EnlaceEnviando; }, 5000));
            ASSERT_FALSE(window->toolbarEnabled());
        }
        // Only the lines logged after the device disappears are checked below.
        const qsizetype shownBefore = window->console()->lines().size();

        gateway.close(); // the device goes away under the link
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->EstadoEnlace() == orv::shell::EnlaceOffline; }, 5000));
        EXPECT_FALSE(button("Connect")->isChecked());
        EXPECT_TRUE(button("Projects")->isEnabled());
        EXPECT_TRUE(window->toolbarEnabled());
        EXPECT_FALSE(window->transferStrip()->isVisibleTo(window.get()));
        for (const char* key : {"Send", "Status", "Reset"})
            EXPECT_FALSE(button(key)->isEnabled()) << key;
        EXPECT_EQ(window->console()->windowTitle(), plainCaption);
        const QStringList after = window->console()->lines().mid(shownBefore);
        ASSERT_FALSE(after.isEmpty());
        // ">COM1: " is seven characters, so a size above 7 requires a non-empty cause after the
        // prefix.
        EXPECT_TRUE(after.first().startsWith(QStringLiteral(">COM1: ")) && after.first().size() > 7)
            << "the system's cause: " << after.first().toStdString();
        for (const QString& line : after)
            EXPECT_FALSE(line.startsWith(QLatin1Char('<'))) << "sent to a device that is gone: " << line.toStdString();
    }
}

// --- Discovery ---------------------------------------------------------------------------------

TEST_F(MainWindowLink, FindSearchesWithTheToolbarOffUntilTheNextTick)
{
    // With the broadcast aimed at loopback, the simulator itself answers the discovery.
    window->link().broadcastAddress = QStringLiteral("127.0.0.1"); // the simulated gateway itself
    // A line written beforehand: the check that the first line is X133 plus five dots shows the
    // console was cleared when the search began.
    window->console()->VerTramas(QStringLiteral("older"), QStringLiteral(">"));
    window->findItem()->trigger();
    EXPECT_FALSE(window->toolbarEnabled());
    EXPECT_EQ(window->EstadoEnlace(), orv::shell::EnlaceBuscando);
    const QString address = QStringLiteral("IP:127.0.0.1 Port:") + QString::number(sim.udpPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->console()->lines().contains(address); }, 5000));
    EXPECT_EQ(window->console()->lines().first(), env.services().Traduce(QStringLiteral("X133")) + QStringLiteral("....."));
    EXPECT_TRUE(window->console()->lines().contains(QStringLiteral("Quenderlin_GW-0001 MODBUS")));
    // The search sends a single ISINFO? datagram and nothing else.
    EXPECT_EQ(sim.datagrams(), QList<QByteArray>{"ISINFO?"});

    // A close during discovery is refused with the PasaaOffline message.
    EXPECT_FALSE(window->close()) << "no close while a discovery runs";
    ASSERT_FALSE(env.dialogs.shown.empty());
    EXPECT_EQ(env.dialogs.shown.back().text, env.services().Traduce(QStringLiteral("PasaaOffline")));

    // One tick ends the discovery: the toolbar returns, the link is offline and X134 is the last
    // console line.
    window->linkState().tick();
    EXPECT_TRUE(window->toolbarEnabled());
    EXPECT_EQ(window->EstadoEnlace(), orv::shell::EnlaceOffline);
    EXPECT_EQ(window->console()->lines().last(), env.services().Traduce(QStringLiteral("X134")));
}

// While online the Find item is disabled. Calling the toolbar handler directly with "Find" must
// leave the link online and the toolbar on.
TEST_F(MainWindowLink, FindIsRefusedWhileItsItemIsDisabled)
{
    ASSERT_TRUE(goOnline());
    window->tlbMain_ButtonClick(QStringLiteral("Find"));
    EXPECT_EQ(window->EstadoEnlace(), orv::shell::EnlaceOnline);
    EXPECT_TRUE(window->toolbarEnabled());
}

// --- Bus viewers ---------------------------------------------------------------------------------

// The main window with its bus viewer buttons enabled, as opening a project does.
class MainWindowViewers : public MainWindowLink, public ::testing::WithParamInterface<BusSide> {
protected:
    // Enables both viewer buttons as opening a project would; the base SetUp runs first so the
    // window exists.
    void SetUp() override
    {
        MainWindowLink::SetUp();
        for (const char* key : {"BusInt", "BusExt"})
            button(key)->setEnabled(true);
    }
    // For example, key(Internal) is "BusInt", command(Internal, true) is "BUSINTALL" and
    // command(External, false) is "BUSEXTOFF".
    static const char* key(BusSide side) { return side == BusSide::Internal ? "BusInt" : "BusExt"; }
    static QByteArray command(BusSide side, bool on)
    {
        return QByteArray(side == BusSide::Internal ? "BUSINT" : "BUSEXT") + (on ? "ALL" : "OFF");
    }
    // Waits until at least as many commands as expected have arrived, then compares the whole
    // list. Order, extra commands and missing ones all fail, and a count never reached fails after
    // 5 s.
    bool commandsAre(const QList<QByteArray>& expected)
    {
        return QTest::qWaitFor([&] { return sim.commands().size() >= expected.size(); }, 5000) && sim.commands() == expected;
    }
    // Opens a project of the type as the browser does; its settings point the link at the
    // simulated gateway over UDP.
    void chooseProject(const QString& name, int type)
    {
        // Writes "<type name>.ini" with the IP and the UDP console port of the simulator. The
        // chooser lambda then stands in for the browser by filling the project state, and
        // SeleccionaProyecto applies it.
        auto& s = env.services();
        const QString path = env.path(name);
        const QString typeName = s.protocols.NombreProtocolo(type);
        QDir().mkpath(path);
        orv::test::writeAll(QDir(path).filePath(typeName + QStringLiteral(".ini")),
                            "[MODBUS]\r\nIP=127.0.0.1\r\n[Console]\r\nUDPConsole=1\r\nPort=" + QByteArray::number(sim.udpPort())
                                + "\r\n");
        // s is captured by reference (it lives as long as the fixture), while the strings and the
        // type are captured by value.
        window->setProjectChooser([&s, path, name, type, typeName] {
            s.project.PathProyecto = path;
            s.project.NombreProyecto = name;
            s.project.ProtocoloActual = type;
            s.project.FicheroConfProyecto = typeName;
            return true;
        });
        window->SeleccionaProyecto();
    }
    // Collects the lines from index `shown` on that start with '<', that is, the commands logged
    // as sent.
    QStringList sentSince(qsizetype shown) const
    {
        QStringList out;
        for (const QString& line : window->console()->lines().mid(shown)) {
            if (line.startsWith(QLatin1Char('<')))
                out << line;
        }
        return out;
    }
};

// Runs once per side. The button opens the viewer and sends that side's ALL command. A frame the
// simulator reports is shown in the viewer and not echoed to the console. Toggling the viewer's
// bus box off and on, then closing with the button, gives ON, OFF, ON, OFF in that order and
// clears the side's flags.
TEST_P(MainWindowViewers, TheButtonOpensAndClosesTheViewerAndSwitchesItsMonitor)
{
    const BusSide side = GetParam();
    ASSERT_TRUE(goOnline());
    sim.clearRecord();
    button(key(side))->trigger();
    BusViewer* viewer = window->busViewer(side);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(button(key(side))->isChecked());
    EXPECT_TRUE(viewer->parentWidget()->isVisibleTo(window.get()));
    EXPECT_TRUE(commandsAre({command(side, true)})) << sim.commands().join(' ').toStdString();

    sim.reportFrame(side == BusSide::Internal, "01 03 00 00 00 0A C5 CD");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return viewer->textLines().lines() == QStringList{QStringLiteral("01 03 00 00 00 0A C5 CD")}; }, 5000));
    EXPECT_FALSE(window->console()->lines().contains(QStringLiteral(">01 03 00 00 00 0A C5 CD")));

    viewer->chkBus()->click();
    viewer->chkBus()->click();
    button(key(side))->trigger();
    EXPECT_TRUE(commandsAre({command(side, true), command(side, false), command(side, true), command(side, false)}))
        << sim.commands().join(' ').toStdString();
    EXPECT_FALSE(button(key(side))->isChecked());
    // The viewer may be destroyed later than the trigger, hence the wait for busViewer to return
    // null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->busViewer(side) == nullptr; }, 5000));
    const auto& f = window->flags();
    EXPECT_FALSE(side == BusSide::Internal ? f.VisorBusIntAbierto || f.BusIntActivo : f.VisorBusExtAbierto || f.BusExtActivo);
}

// With the bus box already unchecked, closing through the viewer's close box releases its button
// and sends no second OFF: only ON then OFF arrive.
TEST_P(MainWindowViewers, ClosingWithActiveOffSendsNothingMore)
{
    const BusSide side = GetParam();
    ASSERT_TRUE(goOnline());
    sim.clearRecord();
    button(key(side))->trigger();
    window->busViewer(side)->chkBus()->click();
    window->busViewer(side)->closeViewer(); // the close box
    EXPECT_FALSE(button(key(side))->isChecked()) << "the closing viewer releases its button";
    // Leaves time for a stray OFF to arrive before the exact comparison.
    QTest::qWait(100);
    EXPECT_TRUE(commandsAre({command(side, true), command(side, false)})) << sim.commands().join(' ').toStdString();
}

TEST_F(MainWindowViewers, AProjectChangeClosesEachOpenViewerAsItsCloseBoxDoes)
{
    // The 4Slave row of the test's own: no side but its Modbus ones.
    GatewayType fourSlave;
    fourSlave.number = 82;
    fourSlave.hasOtherSide = false;
    window->setGatewayTypes(GatewayTypeTable({fourSlave}));
    const struct {
        const char* name;
        QList<BusSide> open;
        bool changeOnline; // the change made while online (no button does it; the close path must hold)
        QStringList sentByChange;
    } cases[] = {
        {"the Modbus-side viewer, offline", {BusSide::Internal}, false, {}},
        {"the other-side viewer, offline", {BusSide::External}, false, {}},
        {"both viewers, online",
         {BusSide::Internal, BusSide::External},
         true,
         {QStringLiteral("<BUSINTOFF"), QStringLiteral("<BUSEXTOFF")}},
    };
    // Each case opens a type-5 project, goes online, opens the listed viewers and, unless the case
    // says otherwise, goes offline again. It then switches to a type-82 project. The viewers must
    // close and all four flags must clear, and the BusExt button must turn off. The OFF commands
    // go out only when the change happened online.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.script.type = "MODBUS";
        chooseProject(QStringLiteral("Boilers"), 5);
        sim.clearRecord();
        ASSERT_TRUE(goOnline());
        for (BusSide side : c.open)
            button(key(side))->trigger();
        if (!c.changeOnline)
            button("Connect")->trigger();
        const qsizetype shown = window->console()->lines().size();

        chooseProject(QStringLiteral("Pumps"), 82); // 4Slave: no other side
        for (BusSide side : c.open) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return window->busViewer(side) == nullptr; }, 5000));
            EXPECT_FALSE(button(key(side))->isChecked()) << key(side);
        }
        const auto& f = window->flags();
        EXPECT_FALSE(f.VisorBusIntAbierto || f.VisorBusExtAbierto || f.BusIntActivo || f.BusExtActivo);
        EXPECT_TRUE(button("BusInt")->isEnabled());
        EXPECT_FALSE(button("BusExt")->isEnabled());
        EXPECT_EQ(sentSince(shown), c.sentByChange);
        // Leaves the link offline so the next part starts from a clean connect.
        if (c.changeOnline)
            button("Connect")->trigger();

        // The next Connect asks for no monitor: no viewer wants one.
        sim.script.type = "4SLAVE";
        sim.clearRecord();
        const qsizetype beforeConnect = window->console()->lines().size();
        ASSERT_TRUE(goOnline());
        // A connect with no viewer open sends only INFO? and ONCHANGES, with no monitor command.
        EXPECT_EQ(sentSince(beforeConnect), (QStringList{QStringLiteral("<INFO?"), QStringLiteral("<ONCHANGES")}));
        // Disconnects so the next case can connect again.
        button("Connect")->trigger();
    }
}

TEST_F(MainWindowViewers, OnFirstUseTheConsoleAndTheViewersOpenCascadedAStoredPlaceStillWins)
{
    const auto& settings = env.services().settings;
    const QString gui = QStringLiteral("GUI");
    // The stored values for wBusExt are 15 times the pixel geometry expected below: 1500, 750,
    // 6000 and 4500 become 100, 50, 400 and 300.
    for (const auto& [measure, twips] : {std::pair{".left", "1500"}, {".top", "750"}, {".width", "6000"}, {".height", "4500"}})
        settings.EscribeIniApp(gui, QStringLiteral("wBusExt") + QLatin1String(measure), QLatin1String(twips));
    window->resize(1400, 1000);
    window->show();
    QMdiSubWindow* console = qobject_cast<QMdiSubWindow*>(window->console()->parentWidget());
    ASSERT_NE(console, nullptr);
    // The console, as the first child window, sits at the origin of the cascade.
    EXPECT_EQ(console->pos(), QPoint(0, 0)) << "the first child window starts the cascade";

    button("BusInt")->trigger();
    QWidget* internal = window->busViewer(BusSide::Internal)->parentWidget();
    // The first viewer has no stored place, so it is offset from the console by an equal positive
    // step in x and y and keeps the default size.
    const QPoint step = internal->pos() - console->pos();
    EXPECT_GT(step.x(), 0);
    EXPECT_EQ(step.x(), step.y());
    EXPECT_EQ(internal->size(), console->size()) << "both at the default size";

    button("BusExt")->trigger();
    // The stored place of the external viewer takes priority over the cascade.
    EXPECT_EQ(window->busViewer(BusSide::External)->parentWidget()->geometry(), QRect(100, 50, 400, 300));

    // Every child window carries the program's icon.
    const qint64 icon = window->windowIcon().cacheKey();
    EXPECT_FALSE(window->windowIcon().isNull());
    for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
        EXPECT_EQ(sub->windowIcon().cacheKey(), icon) << sub->windowTitle().toStdString();
}

// Names the instances Internal and External in the test output.
INSTANTIATE_TEST_SUITE_P(Sides, MainWindowViewers, ::testing::Values(BusSide::Internal, BusSide::External),
                         [](const auto& p) { return std::string(p.param == BusSide::Internal ? "Internal" : "External"); });

// Opening both viewers while offline sets the active flags but logs no sent line. On connect, both
// ALL commands follow INFO? and ONCHANGES.
TEST_F(MainWindowViewers, ViewersOpenedOfflineAskForTheirMonitorsWhenTheLinkComesOnline)
{
    button("BusInt")->trigger();
    button("BusExt")->trigger();
    EXPECT_TRUE(window->flags().BusIntActivo);
    EXPECT_TRUE(window->flags().BusExtActivo);
    for (const QString& line : window->console()->lines())
        EXPECT_FALSE(line.startsWith(QStringLiteral("<"))) << "nothing is sent offline: " << line.toStdString();

    ASSERT_TRUE(goOnline());
    EXPECT_TRUE(commandsAre({"INFO?", "ONCHANGES", "BUSINTALL", "BUSEXTALL"})) << sim.commands().join(' ').toStdString();
}

// Closing the window sends exactly the four OFF commands; the extra wait proves no fifth follows
// when the viewers close. Both viewers store their left position, and the open log file of the
// internal viewer ends with its stop line.
TEST_F(MainWindowViewers, ClosingTheWindowClosesTheViewersAfterTheLinkAndSendsOnlyTheFourOffCommands)
{
    ASSERT_TRUE(goOnline());
    button("BusInt")->trigger();
    button("BusExt")->trigger();
    BusViewer* internal = window->busViewer(BusSide::Internal);
    internal->chkLog()->click();
    ASSERT_TRUE(internal->logOpen());
    EXPECT_TRUE(commandsAre({"INFO?", "ONCHANGES", "BUSINTALL", "BUSEXTALL"}));
    sim.clearRecord();

    EXPECT_TRUE(window->close());
    EXPECT_TRUE(commandsAre({"BUSINTOFF", "BUSEXTOFF", "OFCHANGES", "DEBUG=0"}));
    QTest::qWait(100);
    EXPECT_EQ(sim.commands().size(), 4) << sim.commands().join(' ').toStdString();
    const auto& f = window->flags();
    EXPECT_FALSE(f.VisorBusIntAbierto || f.VisorBusExtAbierto || f.BusIntActivo || f.BusExtActivo);
    for (const char* place : {"wBusInt", "wBusExt"})
        EXPECT_FALSE(env.services()
                         .settings.LeeIniApp(QStringLiteral("GUI"), QString::fromLatin1(place) + QStringLiteral(".left"), {})
                         .isEmpty())
            << place << " stores its position";
    const QByteArray log = orv::test::readAll(env.path(QStringLiteral("P1/MODBUS.log")));
    EXPECT_TRUE(log.endsWith("********************* STOP REGISTER *********************\r\n")) << log.toStdString();
}

} // namespace
