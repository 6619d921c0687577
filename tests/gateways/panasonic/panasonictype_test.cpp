/*
 * Checks the Panasonic gateway type row, then runs the "Auto discover" dialogue of its
 * configuration form end to end against a simulated gateway. PanasonicDiscoveryRig starts the main
 * window, creates a Panasonic project with a saved ini, and points the link at the simulator over
 * UDP on loopback or over a pseudo-terminal. goOnline connects, withForm opens the modal form
 * through the Config button and runs a callback while it is visible, and discover confirms the
 * dialogue and waits for the closing message. The end-to-end test covers a refusal, a scan in
 * progress, a normal answer split across reads, silence and an offline link. It then checks that
 * an answer arriving after the form has closed changes nothing.
 */
#include "../../shell/link/linkrig.h"
#include "shell/consolewindow.h"
#include "shell/mainwindow.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/panasonic/panasonic.h"
#include "gateways/panasonic/panasonicform.h"
#include "gateways/panasonic/panasonicunitspanel.h"
#include "gateways/panasonic/panasonictype.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using gw::panasonic::PanasonicForm;

namespace {

// The type table's row 92 builds the list of the saved units and keeps its reply prefix.
TEST(PanasonicTypeRow, BuildsTheSignalListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(gw::panasonic::kPanasonic);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->buildSignals);
    EXPECT_EQ(row->replyPrefix, QStringLiteral("--"));
    EXPECT_TRUE(row->offeredForNew);
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Panasonic.ini")), "[Panasonic]\r\nD3-Active=1\r\n");
    shell::SignalTable table;
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    // 30 entries are the 15 general registers plus the 15 of slot 3.
    EXPECT_EQ(table.NumSenyales(), 30);
}

// The main window with a Panasonic project, its link pointed at the simulated gateway over UDP
// on loopback or over a pseudo-terminal; the form runs modally as the Config button opens it.
class PanasonicDiscoveryRig {
public:
    explicit PanasonicDiscoveryRig(bool udp)
    {
        auto& s = env.services();
        // Loaded as the program starts it, so its console shows what the link sends.
        QDir(env.dir()).mkdir(QStringLiteral("TemplatesMB"));
        w = std::make_unique<shell::MainWindow>(s);
        // ready requires this load to have succeeded as well as the transport to have opened.
        loaded = w->MDIForm_Load();
        QDir(env.dir()).mkdir(QStringLiteral("P"));
        auto& p = s.project;
        p.ProtocoloActual = gw::panasonic::kPanasonic;
        // The project lives in its own "P" directory, apart from the TemplatesMB directory the
        // load used.
        p.PathProyecto = env.path(QStringLiteral("P"));
        p.NombreProyecto = QStringLiteral("P");
        test::writeAll(QDir(p.PathProyecto).filePath(QStringLiteral("Project.ini")), "[Project]\r\nProt=Panasonic\r\n");
        // Slot 2 carries its own name and wattmeter, which a discovery keeps.
        test::writeAll(ini(), "[Panasonic]\r\nD2-Name=Hall\r\nD2-Watt=3\r\nD7-Active=1\r\n[MODBUS]\r\nIP=127.0.0.1\r\n");
        // The profile is dereferenced directly, so it must exist in the simulator.
        sim.useProfile(*sim::findProfile("Panasonic"));
        // With auto tick off, the link state advances only on explicit tick() calls, as in
        // goOnline.
        w->linkState().setAutoTick(false);
        w->setGatewayTypes(gw::gatewayTypes());
        w->link().ConexionUDP = udp;
        if (udp) {
            ready = loaded && sim.listenUdp();
            w->link().IPGateway = QStringLiteral("127.0.0.1");
            w->link().PuertoUDP = sim.udpPort();
        } else {
            ready = loaded && sim.openPty();
            // The pseudo-terminal's path is stored as COM1 in the application settings, and
            // comPort 1 selects that entry.
            s.settings.EscribeIniApp(QStringLiteral("Ports"), QStringLiteral("COM1"), sim.ptyPath());
            w->link().comPort = 1;
        }
    }
    ~PanasonicDiscoveryRig() { w.reset(); }

    // Follows the current project path, so after construction it is P/Panasonic.ini.
    QString ini() { return QDir(env.services().project.PathProyecto).filePath(QStringLiteral("Panasonic.ini")); }
    bool goOnline()
    {
        // Connect is enabled first in case it starts disabled, and one tick is needed because auto
        // tick is off. The wait gives up after 5 seconds.
        w->button(QStringLiteral("Connect"))->setEnabled(true);
        w->button(QStringLiteral("Connect"))->trigger();
        w->linkState().tick();
        return QTest::qWaitFor([&] { return w->EstadoEnlace() == shell::EnlaceOnline; }, 5000);
    }
    // Opens the form as Config does and runs `inside` while it is shown; then it is closed.
    void withForm(const std::function<void(PanasonicForm&)>& inside)
    {
        bool ran = false;
        // Config runs the form modally and tlbMain_ButtonClick does not return while it is open.
        // This timer fires inside the modal event loop and waits until the form is visible.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* form = qobject_cast<PanasonicForm*>(w->openedForm());
            if (!form || !form->isVisible())
                return;
            poll.stop();
            ran = true;
            inside(*form);
            // Rejecting the form ends the modal loop so the button click returns.
            form->done(QDialog::Rejected);
        });
        poll.start();
        w->button(QStringLiteral("Config"))->setEnabled(true); // as opening a project does
        w->tlbMain_ButtonClick(QStringLiteral("Config"));
        // The timer is stopped in case the form never appeared, and ran then reports the failure.
        poll.stop();
        EXPECT_TRUE(ran);
    }
    // Confirms "Auto discover" and waits for the message that ends the dialogue.
    QString discover(PanasonicForm& form, bool tick = false)
    {
        // A run of the dialogue adds two boxes, the confirmation and the closing message, so
        // completion is measured from this count.
        const std::size_t before = env.dialogs.shown.size();
        // The queued answer 1 accepts the confirmation; the test uses 2 to decline it.
        env.dialogs.answer(1);
        form.unitsPanel()->cmdGetConfig->click();
        // For a silent gateway, the timer handler is called by hand once the simulator has seen
        // DISC, ending the wait instead of letting it run out.
        if (tick) {
            if (!QTest::qWaitFor([&] { return sim.commands().contains("DISC"); }, 5000))
                return QStringLiteral("no DISC");
            form.unitsPanel()->tmrGetConfig_Timer();
        }
        if (!QTest::qWaitFor([&] { return env.dialogs.shown.size() == before + 2; }, 5000))
            return QStringLiteral("no message");
        return env.dialogs.shown.back().text;
    }

    // "DISC" lines the console shows as sent: the link sends what it shows.
    qsizetype sentDisc() const { return w->console()->lines().count(QStringLiteral("<DISC")); }

    test::TestEnv env;
    sim::SimulatedGateway sim;
    std::unique_ptr<shell::MainWindow> w;
    bool loaded = false;
    bool ready = false;
};

TEST(PanasonicDiscoveryEndToEnd, TheFoundUnitsBecomeTheChosenOnesOverUdpAndAPseudoTerminal)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        PanasonicDiscoveryRig rig(udp);
        ASSERT_TRUE(rig.ready);
        ASSERT_TRUE(rig.goOnline());
        // A snapshot of the saved ini, used to prove that discovery never writes it.
        const QByteArray stored = test::readAll(rig.ini());
        rig.withForm([&](PanasonicForm& form) {
            EXPECT_TRUE(form.unitsPanel()->cmdGetConfig->isEnabled());
            EXPECT_FALSE(form.unitsPanel()->lblToolTip->isVisible());
            rig.sim.clearRecord();
            rig.env.dialogs.shown.clear();

            // "No" sends nothing.
            rig.env.dialogs.answer(2);
            form.unitsPanel()->cmdGetConfig->click();
            EXPECT_EQ(rig.sentDisc(), 0);
            ASSERT_EQ(rig.env.dialogs.shown.size(), 1u);
            EXPECT_EQ(rig.env.dialogs.shown[0].text,
                      QStringLiteral("Indoor Units configuration from Adaptor will overwrite current configuration. Are you "
                                     "sure you want to proceed?"));
            EXPECT_FALSE(form.unitsPanel()->tmrGetConfig->isActive());

            // Still scanning: the units stay as they were.
            rig.sim.script.disc = sim::DiscAnswer::Scan;
            // Slot 7 stays ticked from the ini and slot 1 stays unticked, so a scan answer changes
            // no units.
            EXPECT_EQ(rig.discover(form), QStringLiteral("Wait for CZ-FUNC2 to finish SCAN process."));
            EXPECT_TRUE(form.unitChecked(7));
            EXPECT_FALSE(form.unitChecked(1));

            // The answer, its lines split in two reads: slots 1, 2, 3 and 65, at the reported addresses.
            rig.sim.script.disc = sim::DiscAnswer::Normal;
            rig.sim.script.splitLines = true;
            rig.sim.clearRecord();
            EXPECT_EQ(rig.discover(form), QStringLiteral("Configuration has been updated!"));
            // One DISC command is sent. Over UDP it arrives as the datagram "ISDISC", over the
            // pseudo-terminal as "DISC" followed by CR.
            EXPECT_EQ(rig.sim.commands(), QList<QByteArray>{"DISC"});
            if (udp)
                EXPECT_EQ(rig.sim.datagrams(), QList<QByteArray>{"ISDISC"});
            else
                EXPECT_EQ(rig.sim.serialInput(), QByteArray("DISC\r"));
            EXPECT_EQ(rig.env.dialogs.shown.back().icon, 1);
            EXPECT_FALSE(form.unitsPanel()->tmrGetConfig->isActive());
            struct Slot {
                int n;
                const char* ou;
                const char* iu;
            };
            // The OU and IU codes come from the answer, and the unit list's column 3 shows the IU.
            for (const Slot& s : {Slot{1, "01", "01"}, Slot{2, "01", "02"}, Slot{3, "02", "15"}, Slot{65, "03", "07"}}) {
                SCOPED_TRACE(s.n);
                EXPECT_TRUE(form.unitChecked(s.n));
                EXPECT_EQ(form.slot(s.n).ou, QString::fromLatin1(s.ou));
                EXPECT_EQ(form.slot(s.n).iu, QString::fromLatin1(s.iu));
                EXPECT_EQ(form.unitItem(s.n)->text(3), QString::fromLatin1(s.iu));
            }
            // Exactly four units are ticked, so slot 7 from the ini is dropped and the found units
            // replace the earlier choice.
            EXPECT_EQ(form.checkedUnits(), 4);
            // Slot 2's name and wattmeter from the ini survive the discovery.
            EXPECT_EQ(form.slot(2).name, QStringLiteral("Hall"));
            EXPECT_EQ(form.slot(2).watt, QStringLiteral("3"));
            EXPECT_TRUE(form.unitsPanel()->chkShowSel->isChecked());
            EXPECT_TRUE(form.unitsPanel()->lwMaqSel->isVisible());
            EXPECT_EQ(form.unitsPanel()->lwMaqSel->model()->rowCount(), 4);
            EXPECT_TRUE(form.mHayCambiosConexion);
            EXPECT_EQ(test::readAll(rig.ini()), stored) << "nothing is saved until OK";

            // Silence: the timer ends it; the units stay.
            rig.sim.script.disc = sim::DiscAnswer::Silent;
            // The timer handler is passed in through discover's tick argument.
            EXPECT_EQ(rig.discover(form, true), QStringLiteral("No response/Response uncompleted from the gateway"));
            EXPECT_EQ(rig.env.dialogs.shown.back().icon, 3);
            // After silence the four units found earlier remain.
            EXPECT_EQ(form.checkedUnits(), 4);

            // Offline nothing is sent, and the tick ends it.
            rig.w->Desconecta();
            // The console's DISC count before the offline click, used to show that nothing more is
            // sent.
            const qsizetype sent = rig.sentDisc();
            rig.env.dialogs.answer(1);
            form.unitsPanel()->cmdGetConfig->click();
            EXPECT_EQ(rig.sentDisc(), sent);
            // Offline, the click still starts the wait timer, and calling its handler shows the
            // no-response message and stops it.
            EXPECT_TRUE(form.unitsPanel()->tmrGetConfig->isActive());
            form.unitsPanel()->tmrGetConfig_Timer();
            EXPECT_EQ(rig.env.dialogs.shown.back().text, QStringLiteral("No response/Response uncompleted from the gateway"));
            EXPECT_FALSE(form.unitsPanel()->tmrGetConfig->isActive());
        });
        // With the form closed, an answer changes nothing and opens nothing.
        ASSERT_TRUE(rig.goOnline());
        const std::size_t shown = rig.env.dialogs.shown.size();
        // A complete answer, from "--/" to "--\", is sent while no form is open.
        for (const QByteArray line : {"--/", "--Link1", "--LK1OU05IU05", "--\\"})
            rig.sim.sendLine(line);
        // Seeing the last line in the console proves the whole answer was received before the
        // checks below.
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.w->console()->lines().contains(QStringLiteral(">--\\")); }, 5000));
        EXPECT_EQ(rig.env.dialogs.shown.size(), shown);
        EXPECT_EQ(rig.w->openedForm(), nullptr);
        EXPECT_EQ(test::readAll(rig.ini()), stored);
    }
}

} // namespace
