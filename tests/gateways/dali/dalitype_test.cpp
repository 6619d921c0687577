#include "../../shell/link/linkrig.h"
#include "core/services.h"
#include "gateways/dali/daliform.h"
#include "gateways/dali/dalitype.h"
#include "gateways/registry.h"
#include "shell/link/link.h"
#include "shell/link/receiveparser.h"
#include "shell/mainwindow.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include "core/gridmodel.h"
#include "core/widgets/gridwidget.h"
#include "gateways/dali/daliconfigtab.h"
#include "gateways/dali/dalidevicestab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/dali/dalitable.h"
#include "tools/gwsim/simulatedgateway.h"
#include "../common/mainwindowrig.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QTreeWidget>
#include <QTest>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace orv;
using gw::dali::DaliForm;

namespace {

// The DALI form beside the main window: replies while it is loaded, the link's changes, the
// project kept while it is shown, and the stamp its unload writes.
class DaliBesideMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& s = env.services();
        s.protocols.CargaProtocolos();
        QDir(env.dir()).mkdir(QStringLiteral("P"));
        auto& p = s.project;
        p.ProtocoloActual = 83;
        p.PathProyecto = env.path(QStringLiteral("P"));
        p.NombreProyecto = QStringLiteral("P");
        test::writeAll(QDir(p.PathProyecto).filePath(QStringLiteral("Project.ini")), "[Project]\r\nProt=DALI\r\n");
        w = std::make_unique<shell::MainWindow>(s);
        w->linkState().setAutoTick(false);
        w->link().ConexionUDP = true; // no address: nothing is sent anywhere
        w->setGatewayTypes(gw::gatewayTypes());
    }
    void TearDown() override { w.reset(); }

    DaliForm* openForm()
    {
        w->tlbMain_ButtonClick(QStringLiteral("Config"));
        auto* form = qobject_cast<DaliForm*>(w->openedForm());
        if (form)
            replies = std::make_unique<QSignalSpy>(form, &DaliForm::replyReceived);
        return form;
    }
    void feed(const QByteArray& bytes)
    {
        w->linkState().parser().AnalizaRecepcion(bytes);
        QCoreApplication::processEvents();
    }
    QAction* button(const char* key) const { return w->button(QString::fromLatin1(key)); }
    QString stamp(const char* key)
    {
        return env.services().settings.LeeIniFichero(QStringLiteral("Project"), QString::fromLatin1(key), {},
                                                     env.path(QStringLiteral("P/Project.ini")));
    }

    test::TestEnv env;
    std::unique_ptr<shell::MainWindow> w;
    std::unique_ptr<QSignalSpy> replies;
};

TEST_F(DaliBesideMainWindow, RepliesAndLinkChangesReachTheFormOnlyWhileItIsLoaded)
{
    w->setLinkState(shell::EnlaceConectado);
    DaliForm* form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isModal());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->cmdConSend->isEnabled());

    feed("RSP_OK 12\rRSP_NO bad\r");
    ASSERT_EQ(replies->count(), 2);
    EXPECT_EQ(replies->at(0).at(0).toString(), QStringLiteral("OK 12"));
    EXPECT_EQ(replies->at(1).at(0).toString(), QStringLiteral("NO bad"));

    // The gateway confirms the type: the online controls come on; a disconnect turns them off.
    feed("Protocol:DALI.01.2\r");
    EXPECT_TRUE(form->cmdConSend->isEnabled());
    EXPECT_TRUE(form->frmDevices()->isEnabled());
    EXPECT_EQ(w->signalTable().NumSenyales(), 294);
    w->Desconecta();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->cmdConSend->isEnabled());
    EXPECT_FALSE(form->frmDevices()->isEnabled());
    EXPECT_FALSE(button("Projects")->isEnabled()) << "the project cannot change under the form";

    // A line posted before the unload does not reach the unloaded form.
    w->setLinkState(shell::EnlaceOnline);
    w->linkState().parser().AnalizaRecepcion("RSP_late\r");
    form->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(replies->count(), 2);
    EXPECT_EQ(w->openedForm(), nullptr);
    EXPECT_TRUE(button("Projects")->isEnabled());
}

TEST_F(DaliBesideMainWindow, ASaveStampsTheProjectWhenTheFormUnloadsAfterASecondConfig)
{
    env.clock.set(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    DaliForm* form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(button("Projects")->isEnabled());
    form->cmdConSave->click();
    EXPECT_TRUE(env.services().project.ConfigModificada);
    EXPECT_EQ(stamp("Modified"), QString()) << "the stamp waits for the unload";

    // Config again only brings the form forward and keeps the save's mark.
    form->showMinimized();
    w->tlbMain_ButtonClick(QStringLiteral("Config"));
    EXPECT_EQ(w->openedForm(), form);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(env.services().project.ConfigModificada);
    env.dialogs.shown.clear();
    form->cmdCancelar()->click();
    EXPECT_TRUE(env.dialogs.shown.empty());
    EXPECT_EQ(stamp("Modified"), QStringLiteral("2026/01/02 03:04:05"));
    EXPECT_EQ(stamp("ModifiedVersion"), env.services().app.versionText());
    QCoreApplication::processEvents();
    EXPECT_EQ(w->openedForm(), nullptr);
    EXPECT_TRUE(button("Projects")->isEnabled());

    // A new Config loads a new form that asks and stamps nothing without a save.
    QFile::remove(env.path(QStringLiteral("P/Project.ini")));
    form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(env.services().project.ConfigModificada);
    form->cmdCancelar()->click();
    EXPECT_EQ(stamp("Modified"), QString());
}

TEST_F(DaliBesideMainWindow, LeavingTheProgramClosesTheFormUnaskedAndStampsASave)
{
    env.clock.set(QDateTime(QDate(2026, 7, 8), QTime(9, 10, 11)));
    DaliForm* form = openForm();
    ASSERT_NE(form, nullptr);
    form->cmdConSave->click();
    form->mHayCambiosConexion = true; // changes pending: the owner closes it all the same
    env.dialogs.shown.clear();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(env.dialogs.shown.empty());
    EXPECT_EQ(w->openedForm(), nullptr);
    EXPECT_EQ(stamp("Modified"), QStringLiteral("2026/07/08 09:10:11"));
}

// The main window with a DALI project, its link on the simulated gateway in DALI mode over UDP
// on loopback or over a pseudo-terminal, the DALI form open; the test drives every tick.
class DaliDialogueRig : public test::MainWindowRig {
public:
    explicit DaliDialogueRig(bool udp) : MainWindowRig(udp, 83)
    {
        // The gateway's address in the project stays on this machine.
        test::writeAll(path(QStringLiteral("DALI.ini")), "[MODBUS]\r\nIP=127.0.0.1\r\n");
    }

    bool connectAndOpen()
    {
        w->button(QStringLiteral("Connect"))->setEnabled(true);
        w->button(QStringLiteral("Connect"))->trigger();
        w->linkState().tick();
        if (!QTest::qWaitFor([&] { return w->EstadoEnlace() == shell::EnlaceOnline; }, 5000))
            return false;
        w->tlbMain_ButtonClick(QStringLiteral("Config"));
        form = qobject_cast<DaliForm*>(w->openedForm());
        if (!form)
            return false;
        form->dialogue().setAutoTick(false);
        env.dialogs.shown.clear(); // the project has no ballast table yet: that was said
        return true;
    }
    core::GridModel& grid() { return form->configTab()->grid()->grid(); }
    // Waits until the dialogue is idle, ending each pause of a walk as its timer would.
    bool runToIdle()
    {
        auto& d = form->dialogue();
        return QTest::qWaitFor(
            [&] {
                if (d.timer2On())
                    d.pauseEnded();
                return d.mPendingCmd == 0;
            },
            10000);
    }
    QStringList row(int a)
    {
        QStringList cells;
        for (int c = gw::dali::kColName; c < gw::dali::kColumnCount; ++c)
            cells << grid().text(a + 1, c);
        return cells;
    }

    DaliForm* form = nullptr;
};

TEST(DaliDialogueEndToEnd, ReadsAndWritesTheOnlineBallastsThroughTheSimulatedGateway)
{
    using namespace gw::dali;
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        DaliDialogueRig rig(udp);
        ASSERT_TRUE(rig.ready);
        rig.sim.dali.addBallast(0, "r0", "Office");
        rig.sim.dali.addBallast(7, "r7", "Hall, left");
        rig.sim.dali.addBallast(63, "r63", "Stairs");
        ASSERT_TRUE(rig.connectAndOpen());
        DaliForm& form = *rig.form;
        EXPECT_TRUE(form.cmdConSend->isEnabled());
        EXPECT_TRUE(form.frmDevices()->isEnabled());
        EXPECT_TRUE(form.configTab()->cmdDevReceive->isEnabled());

        // A value the gateway reports for register 6 reaches entry 6 of the DALI list.
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.w->signalTable().NumSenyales() == 294; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.sim.changesOn(); }, 5000));
        rig.sim.reportValue(6, "55");
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.w->signalTable().Senyales(6).Valor == QStringLiteral("55"); }, 5000));

        // Read from DALI over the three rows set Online fills them from the gateway's database.
        for (int a : {0, 7, 63})
            DaliTable::DALI_SetBallastStatus(rig.grid(), a, 2);
        rig.sim.clearRecord();
        form.configTab()->cmdDevReceive->click();
        EXPECT_FALSE(form.TabStrip1()->tabBar()->isEnabled()) << "the tabs lock while a command is pending";
        ASSERT_TRUE(rig.runToIdle());
        EXPECT_EQ(rig.sim.commands(), (QList<QByteArray>{"GETBUSCFG 00", "GETBUSCFG 07", "GETBUSCFG 63"}));
        EXPECT_TRUE(form.TabStrip1()->tabBar()->isEnabled());
        for (const auto& [a, name] : {std::pair{0, "Office"}, {7, "Hall, left"}, {63, "Stairs"}}) {
            SCOPED_TRACE(a);
            EXPECT_EQ(rig.grid().text(a + 1, kColName), QString::fromLatin1(name));
            EXPECT_EQ(rig.grid().text(a + 1, kColMinLv), QStringLiteral("1.0"));
            EXPECT_EQ(rig.grid().text(a + 1, kColFadeRate), QStringLiteral("7)  44.725"));
            EXPECT_EQ(rig.grid().text(a + 1, kColGroup0), QStringLiteral("0"));
        }
        EXPECT_EQ(rig.grid().text(2, kColName), QString()) << "a ballast that is not online is not asked";

        // Save to DALI, then Read from DALI, gives the same rows back.
        rig.grid().setText(8, kColMaxLv, QStringLiteral("50.5"));
        rig.grid().setText(8, kColFadeTime, QStringLiteral("5)   2.828"));
        rig.grid().setText(8, kColGroup0 + 3, QStringLiteral("3"));
        rig.grid().setText(64, kColScene0 + 5, QStringLiteral("100.0"));
        rig.grid().setText(1, kColName, QStringLiteral("Office 2"));
        const QStringList saved[] = {rig.row(0), rig.row(7), rig.row(63)};
        form.configTab()->cmdDevSend->click();
        ASSERT_TRUE(rig.runToIdle());
        for (int a : {0, 7, 63}) {
            for (int c = kColName; c < kColumnCount; ++c)
                rig.grid().setText(a + 1, c, QString());
        }
        form.configTab()->cmdDevReceive->click();
        ASSERT_TRUE(rig.runToIdle());
        EXPECT_EQ(rig.row(0), saved[0]);
        EXPECT_EQ(rig.row(7), saved[1]);
        EXPECT_EQ(rig.row(63), saved[2]);
        EXPECT_TRUE(rig.env.dialogs.shown.empty());

        // A withheld reply: the single Write to DALI of ballast 7 ends with X216 after 20 ticks,
        // and the reply that comes late finds nothing pending.
        rig.sim.dali.hold.insert("SETCFG");
        rig.grid().setCurrent(8, kColName);
        form.configTab()->mnuCfgDaliWrite->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.sim.heldReplies() == 1; }, 5000));
        for (int i = 0; i < 19; ++i)
            form.dialogue().tick();
        EXPECT_EQ(form.dialogue().mPendingCmd, kSetCfg);
        form.dialogue().tick();
        EXPECT_EQ(form.dialogue().mPendingCmd, 0);
        EXPECT_EQ(rig.env.dialogs.texts(), QStringList{rig.env.services().Traduce(QStringLiteral("X216"))});
        rig.sim.releaseHeld();
        QTest::qWait(50);
        QCoreApplication::processEvents();
        EXPECT_EQ(rig.env.dialogs.shown.size(), 1u);

        // A disconnect turns the online controls off; the pending command still ends by its
        // time-out, and the devices page stays off.
        form.configTab()->mnuCfgDaliWrite->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.sim.heldReplies() == 1; }, 5000));
        rig.w->Desconecta();
        QCoreApplication::processEvents();
        EXPECT_FALSE(form.cmdConSend->isEnabled());
        EXPECT_FALSE(form.frmDevices()->isEnabled());
        EXPECT_EQ(form.dialogue().mPendingCmd, kSetCfg);
        for (int i = 0; i < 20; ++i)
            form.dialogue().tick();
        EXPECT_EQ(form.dialogue().mPendingCmd, 0);
        EXPECT_TRUE(form.TabStrip1()->tabBar()->isEnabled());
        EXPECT_FALSE(form.frmDevices()->isEnabled()) << "offline the devices page stays off";
        EXPECT_FALSE(form.configTab()->cmdDevReceive->isEnabled());
    }
}

TEST(DaliCommissioningEndToEnd, ScansTakesReaddressesRenamesDeletesAndSendsTheSettings)
{
    using namespace gw::dali;
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        DaliDialogueRig rig(udp);
        ASSERT_TRUE(rig.ready);
        rig.sim.dali.addBallast(3, "r3", "Office");
        rig.sim.dali.bus = {{255, "b1"}, {4, "b4"}, {3, "r3"}};
        ASSERT_TRUE(rig.connectAndOpen());
        DaliForm& form = *rig.form;
        DaliDevicesTab& tab = *form.devicesTab();
        const auto click = [](QTreeWidget* list, int row) {
            list->setCurrentItem(list->topLevelItem(row));
            emit list->itemClicked(list->topLevelItem(row), 0);
        };
        const auto texts = [](QTreeWidget* list) {
            QStringList out;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QStringList cells;
                for (int c = 0; c < list->columnCount(); ++c)
                    cells << list->topLevelItem(i)->text(c);
                out << cells.join(QLatin1Char('|'));
            }
            return out;
        };
        const auto status = [&](int a) { return rig.grid().text(a + 1, kColStatus); };

        // Refresh rebuilds the database list and marks the table.
        tab.cmdDevRefresh->click();
        ASSERT_TRUE(rig.runToIdle());
        EXPECT_EQ(texts(tab.lwDev), QStringList{"03|r3|Online|Office"});
        EXPECT_EQ(tab.lblCount[0]->text(), QStringLiteral("Count: 1"));
        EXPECT_EQ(status(3), QStringLiteral("Online"));
        EXPECT_EQ(status(4), QStringLiteral("Not in DB"));

        // Scan fills the scanned list with what is not in the database.
        tab.cmdScan->click();
        ASSERT_TRUE(rig.runToIdle());
        EXPECT_EQ(texts(tab.lwScan), (QStringList{"|b1", "04|b4"}));
        EXPECT_EQ(tab.txtScanShort->text(), QStringLiteral("00")) << "the first free address";

        // Add to DB and All to DB fill the database list and mark the rows Online with their names.
        tab.txtScanName->setText(QStringLiteral("Desk"));
        tab.cmdAdd2DB->click();
        ASSERT_TRUE(rig.runToIdle());
        click(tab.lwScan, 0);
        tab.txtScanName->setText(QStringLiteral("Lamp"));
        tab.cmdAddAll->click();
        ASSERT_TRUE(rig.runToIdle());
        EXPECT_EQ(texts(tab.lwDev), (QStringList{"03|r3|Online|Office", "00|b1|Online|Desk", "04|b4|Online|Lamp"}));
        EXPECT_TRUE(texts(tab.lwScan).isEmpty());
        EXPECT_EQ(status(0), QStringLiteral("Online"));
        EXPECT_EQ(rig.grid().text(1, kColName), QStringLiteral("Desk"));
        EXPECT_EQ(rig.grid().text(5, kColName), QStringLiteral("Lamp"));

        // Readdressing moves the row and sorts the list; renaming follows.
        click(tab.lwDev, 1);
        tab.txtDevShort->setText(QStringLiteral("10"));
        tab.cmdDevChangeShort->click();
        ASSERT_TRUE(rig.runToIdle());
        EXPECT_EQ(texts(tab.lwDev), (QStringList{"03|r3|Online|Office", "04|b4|Online|Lamp", "10|b1|Online|Desk"}));
        EXPECT_EQ(status(10), QStringLiteral("Online"));
        EXPECT_EQ(status(0), QStringLiteral("Not in DB"));
        tab.txtDevName->setText(QStringLiteral("Desk, left"));
        tab.cmdDevChangeName->click();
        ASSERT_TRUE(rig.runToIdle());
        EXPECT_EQ(rig.grid().text(11, kColName), QStringLiteral("Desk, left"));
        EXPECT_EQ(rig.sim.dali.database.value(10).name, QByteArray("Desk, left"));

        // Delete and Delete All read the scan again: the devices are there to be taken.
        click(tab.lwDev, 2);
        rig.env.dialogs.answer(1);
        tab.cmdDevDelete->click();
        ASSERT_TRUE(rig.runToIdle());
        EXPECT_EQ(texts(tab.lwDev), (QStringList{"03|r3|Online|Office", "04|b4|Online|Lamp"}));
        EXPECT_EQ(texts(tab.lwScan), QStringList{"|b1"});
        rig.env.dialogs.answer(1);
        tab.cmdDevDeleteAll->click();
        ASSERT_TRUE(rig.runToIdle());
        EXPECT_TRUE(texts(tab.lwDev).isEmpty());
        EXPECT_EQ(texts(tab.lwScan).size(), 3);
        EXPECT_EQ(status(3), QStringLiteral("Not in DB"));

        // Read from GW fills the ModBus tab.
        rig.sim.dali.settings = "1,127.0.0.1,255.0.0.0, ,00503,00040,3,0,19200,1,002,00060,050";
        form.cmdConReceive->click();
        ASSERT_TRUE(rig.runToIdle());
        EXPECT_EQ(form.panel()->txtPortMB->text(), QStringLiteral("503"));
        EXPECT_TRUE(form.chkUpdateOnFading->isChecked());
        EXPECT_TRUE(form.chkFailsafeEnable->isChecked());
        EXPECT_EQ(form.txtTmoutFailsafe->text(), QStringLiteral("60"));
        EXPECT_EQ(form.txtFailsafeLvl->text(), QStringLiteral("50"));

        // Send to GW on 127.0.0.2: stamped, sent, reset; the next connection opens to it, after a
        // reply and after three silent ticks.
        rig.env.dialogs.shown.clear();
        for (const bool silent : {false, true}) {
            SCOPED_TRACE(silent ? "RESET~ silent" : "RESET~ answered");
            rig.w->link().IPGateway = QStringLiteral("127.0.0.1");
            if (silent)
                rig.sim.dali.silent.insert("RESET~");
            form.panel()->txtIp->setText(QStringLiteral("127.0.0.2"));
            rig.env.dialogs.answer(1);
            form.cmdConSend->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return form.dialogue().mPendingCmd == kReset; }, 5000));
            if (silent) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return rig.sim.restarts() == 2; }, 5000));
                for (int i = 0; i < 3; ++i)
                    form.dialogue().tick();
            }
            ASSERT_TRUE(rig.runToIdle());
            EXPECT_EQ(rig.w->link().IPGateway, QStringLiteral("127.0.0.2"));
        }
        EXPECT_TRUE(rig.sim.dali.settings.startsWith("1,127.0.0.2,255.0.0.0, ,00503,00040,3,0,19200,1,002,00060,050"));
        EXPECT_FALSE(rig.env.services()
                         .settings
                         .LeeIniFichero(QStringLiteral("Project"), QStringLiteral("Sent"), {},
                                        rig.env.path(QStringLiteral("P1/Project.ini")))
                         .isEmpty());
        EXPECT_EQ(rig.env.dialogs.texts(), QStringList(2, rig.env.services().Traduce(QStringLiteral("X207"))));
        // The open link still hears the gateway where it was.
        EXPECT_EQ(rig.w->EstadoEnlace(), shell::EnlaceOnline);
        if (!udp)
            continue;

        // Over UDP the link keeps talking to the old address until it is closed; the next
        // connection reaches the gateway on its new one.
        sim::SimulatedGateway moved;
        moved.useProfile(*sim::findProfile("DALI"));
        ASSERT_TRUE(moved.listenUdp(rig.sim.udpPort(), QHostAddress(QStringLiteral("127.0.0.2"))));
        rig.sim.clearRecord();
        form.cmdConReceive->click();
        ASSERT_TRUE(rig.runToIdle());
        EXPECT_EQ(rig.sim.commands(), QList<QByteArray>{"GETQNDRCFG 13"});
        EXPECT_TRUE(moved.commands().isEmpty());
        rig.w->Desconecta();
        rig.w->button(QStringLiteral("Connect"))->setEnabled(true);
        rig.w->button(QStringLiteral("Connect"))->trigger();
        rig.w->linkState().tick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.w->EstadoEnlace() == shell::EnlaceOnline; }, 5000));
        EXPECT_TRUE(moved.commands().contains("INFO?"));
        EXPECT_FALSE(rig.sim.commands().contains("INFO?"));
    }
}

} // namespace
