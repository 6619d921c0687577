#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/dali/daliconfigtab.h"
#include "gateways/dali/dalidevicestab.h"
#include "gateways/dali/dalidialogue.h"
#include "gateways/dali/daliform.h"
#include "shell/gatewaytype.h"
#include "shell/model/shellstate.h"
#include "testenv.h"
#include "../common/formfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using namespace orv::gw::dali;

namespace {

// The link as the form sees it: its state only.
class StateLink final : public shell::GatewayLink {
public:
    int EstadoEnlace() const override { return state; }
    void TransmitOrvanta(const QString& trm, bool) override { sent << trm; }
    QString IPGateway() const override { return ip; }
    void setIPGateway(const QString& i) override { ip = i; }
    int state = 0;
    QStringList sent;
    QString ip;
};

class DaliFormTest : public ::testing::Test {
protected:
    test::TestEnv env;
    StateLink link;
    std::unique_ptr<DaliForm> form;
    QList<QMenu*> menus; // the popup menus opened, in order

    void SetUp() override
    {
        env.services().protocols.CargaProtocolos();
        QDir(env.dir()).mkdir(QStringLiteral("proj"));
        env.services().project.PathProyecto = env.path(QStringLiteral("proj"));
    }
    QString projectFile(const QString& name) const { return QDir(env.path(QStringLiteral("proj"))).filePath(name); }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    // Opens the form over the stored settings; a project without settings has none.
    void open(const QByteArray& stored = {}, bool withTable = true)
    {
        QFile::remove(projectFile(QStringLiteral("DALI.ini")));
        if (!stored.isEmpty())
            test::writeAll(projectFile(QStringLiteral("DALI.ini")), "[MODBUS]\r\n" + stored);
        if (withTable && !QFile::exists(projectFile(QStringLiteral("DALI.dat"))))
            writeFreshTable();
        reopen();
    }
    // Opens the form over the project's files as they stand, as the next Config command does.
    void reopen()
    {
        form.reset();
        form = std::make_unique<DaliForm>(shell::GatewayContext(env.services(), nullptr, &link));
        form->configTab()->showMenu = [this](QMenu* menu, const QPoint&) { menus << menu; };
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void writeFreshTable()
    {
        QByteArray dat = "PROTOCOLO=83-DALI\r\nVERSION=RUZ.1.0\r\nCAMPOS=42\r\nt\t\r\n";
        for (int a = 0; a < 64; ++a)
            dat += QByteArray::number(a) + "\t???\t\t\t\t\t\t\t15)   2.795\t0)   0.000\t" + QByteArray(32, '\t') + "\r\n";
        test::writeAll(projectFile(QStringLiteral("DALI.dat")), dat);
    }
    gw::ModbusPanel& panel() { return *form->panel(); }
    // A click on a check box's square, where a user clicks it.
    static void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    core::GridWidget& grid() { return *form->configTab()->grid(); }
    core::GridModel& cells() { return grid().grid(); }
    // The centre of a cell, scrolled into view first.
    QPoint cell(int row, int col)
    {
        const QModelIndex index = grid().model()->index(row - 1, col);
        grid().scrollTo(index);
        return grid().visualRect(index).center();
    }
    void showConfigTab()
    {
        form->TabStrip1()->setCurrentIndex(2);
        grid().setFocus();
    }
    // Port, keep-alive, slave, baud, line, parity; failsafe level and time-out: '1' enabled.
    QString enabling()
    {
        const auto& c = panel().rtu.front();
        QString s;
        for (const QWidget* w :
             {static_cast<const QWidget*>(panel().txtPortMB), static_cast<const QWidget*>(panel().txtTimeout),
              static_cast<const QWidget*>(c.txtSlave), static_cast<const QWidget*>(c.cboBaud),
              static_cast<const QWidget*>(c.cboRS485), static_cast<const QWidget*>(c.cboParidad),
              static_cast<const QWidget*>(form->txtFailsafeLvl), static_cast<const QWidget*>(form->txtTmoutFailsafe)})
            s += w->isEnabled() ? u'1' : u'0';
        return s;
    }
    // Send to GW, its question answered Si: the one line the form sent, or what went wrong.
    QString sendSettings()
    {
        link.sent.clear();
        env.dialogs.answer(1);
        form->cmdConSend->click();
        return link.sent.size() == 1 ? link.sent[0] : QStringLiteral("<%1 lines sent>").arg(link.sent.size());
    }
    QString iniKey(const char* key)
    {
        return env.services().settings.LeeIniFichero(QStringLiteral("MODBUS"), QString::fromLatin1(key), QStringLiteral("<none>"),
                                                     projectFile(QStringLiteral("DALI.ini")));
    }
};

TEST_F(DaliFormTest, AProjectWithoutSettingsOpensOnTheModbusTabWithTheDefaults)
{
    env.services().project.FicheroConfProyecto = QStringLiteral("other");
    QFile::remove(projectFile(QStringLiteral("DALI.dat")));
    open({}, false);
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("DALI"));
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" DALI - Max.Points:294"));
    ASSERT_EQ(form->TabStrip1()->count(), 3);
    const char* tabs[][2] = {{"ModBus", "ModBus configuration"},
                             {"DALI Devices", "DALI address devices configuration"},
                             {"DALI Config", "DALI internal devices configuration"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form->TabStrip1()->tabText(i), QString::fromLatin1(tabs[i][0]));
        EXPECT_EQ(form->TabStrip1()->tabToolTip(i), QString::fromLatin1(tabs[i][1]));
    }
    EXPECT_EQ(form->TabStrip1()->currentIndex(), 0);
    EXPECT_EQ(form->mTabActual(), 1);
    EXPECT_EQ(form->mGridActual(), 0) << "until the first change of tab";
    EXPECT_EQ(form->cmdCancelar()->text(), tr("&Salir"));
    EXPECT_TRUE(form->cmdAceptar()->isHidden());
    EXPECT_TRUE(form->cmdOrvanta()->isHidden());
    EXPECT_FALSE(form->cmdOrvanta()->isEnabled());
    EXPECT_TRUE(form->txtDeviceName->isHidden());
    // The help follows the focus: the first field's, or none.
    const QString help = form->lblHelp()->text();
    EXPECT_TRUE(help.isEmpty() || help == QStringLiteral("Quenderlin IP")) << help.toStdString();

    EXPECT_EQ(panel().txtIp->text(), QStringLiteral("192.168.100.246"));
    EXPECT_EQ(panel().txtNetMask->text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(panel().txtGateway->text(), QString());
    EXPECT_EQ(panel().txtPortMB->text(), QStringLiteral("502"));
    EXPECT_EQ(panel().txtTimeout->text(), QStringLiteral("30"));
    const auto& rtu = panel().rtu.front();
    EXPECT_EQ(rtu.cboRS485->currentText(), QStringLiteral("RS485"));
    EXPECT_EQ(rtu.cboBaud->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(rtu.cboBaud->count(), 6) << "no 57600";
    EXPECT_EQ(rtu.cboParidad->currentText(), QStringLiteral("2stop"));
    EXPECT_EQ(rtu.txtSlave->text(), QStringLiteral("1"));
    EXPECT_TRUE(panel().optRS_TCP[1]->isChecked());
    EXPECT_FALSE(form->chkUpdateOnFading->isChecked());
    EXPECT_FALSE(form->chkFailsafeEnable->isChecked());
    EXPECT_EQ(form->txtFailsafeLvl->text(), QStringLiteral("100"));
    EXPECT_EQ(form->txtTmoutFailsafe->text(), QStringLiteral("180"));
    EXPECT_FALSE(form->lblFailsafeLvl->isEnabled());
    EXPECT_EQ(enabling(), QStringLiteral("11000000"));
    // Offline: what needs the gateway is off.
    for (QWidget* w : {static_cast<QWidget*>(form->cmdConReceive), static_cast<QWidget*>(form->cmdConSend), form->frmDevices(),
                       static_cast<QWidget*>(form->configTab()->cmdDevReceive)})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(form->configTab()->mnuRefresh->isEnabled());
    EXPECT_TRUE(form->cmdConReload->isEnabled());
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid);
    EXPECT_TRUE(form->DaliOnline());
    // Each field's help line when it gets the focus.
    const QString firmware = QStringLiteral(" (needs firmware version V.45.0.7 or higher)");
    const std::pair<QWidget*, QString> helps[] = {
        {panel().txtIp, QStringLiteral("Quenderlin IP")},
        {panel().txtNetMask, QStringLiteral("NetMask")},
        {panel().txtGateway, tr("Gateway")},
        {panel().txtPortMB, QStringLiteral("Port TCP")},
        {rtu.txtSlave, tr("NEsclavoModBus")},
        {panel().optRS_TCP[2], QStringLiteral("TCP + RTU actives")},
        {form->chkUpdateOnFading, QStringLiteral("Update present value on fading")},
        {form->chkFailsafeEnable,
         QStringLiteral("Set ballasts to configured failsafe level if there is Modbus communication loss") + firmware},
        {form->txtFailsafeLvl,
         QStringLiteral("Level to set the ballasts to when Modbus communication loss is detected. Range 0..100%") + firmware},
        {form->txtTmoutFailsafe, QStringLiteral("After this timeout of inactivity at Modbus side, ballasts will be set at "
                                                "Failsafe level. Range 5...3600s")
                                     + firmware},
    };
    for (const auto& [widget, expected] : helps) {
        SCOPED_TRACE(expected.toStdString());
        const bool enabled = widget->isEnabled();
        widget->setEnabled(true);
        widget->setFocus();
        EXPECT_EQ(form->lblHelp()->text(), expected);
        form->cmdConReload->setFocus();
        widget->setEnabled(enabled);
    }
    // The form is not made smaller than 12465 x 6750 twips.
    EXPECT_GE(form->minimumWidth(), 12465 / 15);
    EXPECT_GE(form->minimumHeight(), 6750 / 15);
    form->resize(100, 100);
    EXPECT_EQ(form->size(), form->minimumSize());
    // The only message: the missing table file.
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(tr("NoSeEncuentraFicheroConf")));
    EXPECT_EQ(cells().text(64, 0), QStringLiteral("63"));
}

TEST_F(DaliFormTest, OpenedOnlineTheGatewayControlsAreOn)
{
    link.state = shell::EnlaceOnline;
    open("RS_TCP=0\r\nTmoutFailsafe=0\r\nUpdateOnFading=1\r\n");
    for (QWidget* w : {static_cast<QWidget*>(form->cmdConReceive), static_cast<QWidget*>(form->cmdConSend), form->frmDevices(),
                       static_cast<QWidget*>(form->configTab()->cmdDevSend)})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(form->configTab()->mnuCfgDaliWrite->isEnabled());
    // RTU: no port or keep-alive; failsafe on with 0 shown, the range applied only on leaving.
    EXPECT_EQ(enabling(), QStringLiteral("00111111"));
    EXPECT_EQ(form->txtTmoutFailsafe->text(), QStringLiteral("0"));
    EXPECT_TRUE(form->chkUpdateOnFading->isChecked());
    EXPECT_FALSE(form->mHayCambiosConexion);
    form->UpdateGUIOnline(false);
    EXPECT_FALSE(form->cmdConSend->isEnabled());
    EXPECT_FALSE(form->configTab()->mnuCfgDaliRead->isEnabled());
}

TEST_F(DaliFormTest, LeavingAFieldCorrectsOrRestoresIt)
{
    struct Case {
        const char* name;
        const char* stored;
        const char* field;
        const char* typed;
        const char* after;
        const char* message; // followed by "incorrecta"
    };
    const Case cases[] = {
        {"keep-alive 12.6 is 13", "", "keepalive", "12.6", "13", nullptr},
        {"keep-alive -5 shows the last one again", "tmoutKeepAlive_sec=45\r\n", "keepalive", "-5", "45", nullptr},
        {"keep-alive 70000 shows the last one again", "", "keepalive", "70000", "30", nullptr},
        {"a stored keep-alive out of range shows until edited", "tmoutKeepAlive_sec=70000\r\n", "keepalive", nullptr, "70000",
         nullptr},
        {"failsafe time-out 2 is 5", "", "timeout", "2", "5", nullptr},
        {"failsafe time-out 4000 is 3600", "", "timeout", "4000", "3600", nullptr},
        {"failsafe time-out without a number is 5", "", "timeout", "abc", "5", nullptr},
        {"failsafe time-out 4.6 stays as typed", "", "timeout", "4.6", "4.6", nullptr},
        {"failsafe time-out far above the range", "", "timeout", "9e99", "3600", nullptr},
        {"level 150 is 100", "", "level", "150", "100", nullptr},
        {"level -3 is 0", "", "level", "-3", "0", nullptr},
        {"a level without a number stays", "", "level", "abc", "abc", nullptr},
        {"slave 0 is 1", "", "slave", "0", "1", nullptr},
        {"slave 256 is 1", "", "slave", "256", "1", nullptr},
        {"slave without a number is 1", "", "slave", "x", "1", nullptr},
        {"slave 2.5 stays as typed", "", "slave", "2.5", "2.5", nullptr},
        {"a router of blanks is empty", "", "router", "   ", "", nullptr},
        {"a router loses its blanks", "", "router", " 10.0.0.1 ", "10.0.0.1", nullptr},
        {"an invalid router is refused", "Gateway=10.0.0.1\r\n", "router", "10.0.0", "10.0.0.1", "Gateway: 10.0.0"},
        {"an empty address is refused and stays empty", "IP=300.1.1.1\r\n", "ip", nullptr, "", "IP: "},
        {"a mask with a leading zero is refused", "", "mask", "255.255.255.00", "255.255.255.0", "NetMask: 255.255.255.00"},
        {"a port beyond 65535 shows the loaded one again", "Port=8000\r\n", "port", "99999", "8000", nullptr},
        {"a port of 0 shows the loaded one again", "", "port", "0", "502", nullptr},
        {"a port without digits shows the loaded one again", "", "port", "tcp", "502", nullptr},
        {"a port in range stays as typed", "", "port", "65535", "65535", nullptr},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored settings read anew, as "Read from file" reads them.
        test::writeAll(projectFile(QStringLiteral("DALI.ini")), "[MODBUS]\r\n" + QByteArray(c.stored));
        form->cmdConReload->click();
        env.dialogs.shown.clear();
        const std::string f = c.field;
        QLineEdit* edit = f == "keepalive" ? panel().txtTimeout
                          : f == "timeout" ? form->txtTmoutFailsafe
                          : f == "level"   ? form->txtFailsafeLvl
                          : f == "slave"   ? panel().rtu.front().txtSlave
                          : f == "router"  ? panel().txtGateway
                          : f == "ip"      ? panel().txtIp
                          : f == "mask"    ? panel().txtNetMask
                                           : panel().txtPortMB;
        edit->setEnabled(true);
        edit->setFocus();
        if (c.typed) {
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        }
        form->chkUpdateOnFading->setFocus();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
        if (c.message) {
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(env.dialogs.shown[0].text, QString::fromLatin1(c.message) + tr("incorrecta"));
            EXPECT_EQ(env.dialogs.shown[0].icon, 2);
        } else {
            EXPECT_TRUE(env.dialogs.shown.empty());
        }
    }
}

// The gateway's settings fill the fields, but a refused entry brings back what the project
// holds: the gateway's values are not the project's until they are saved.
TEST_F(DaliFormTest, AfterReadFromGwARefusedAddressRestoresTheProjectsValue)
{
    struct Case {
        const char* name;
        const char* field;
        const char* fromGateway;
        const char* typed;
        const char* restored;
        const char* message; // followed by "incorrecta"
    };
    const Case cases[] = {
        {"IP", "ip", "127.0.0.3", "1.2.3", "10.0.0.1", "IP: 1.2.3"},
        {"net mask", "mask", "255.0.0.0", "255.0", "255.255.255.0", "NetMask: 255.0"},
        {"router", "router", "", "10.0.0", "10.0.0.254", "Gateway: 10.0.0"},
    };
    link.state = shell::EnlaceOnline;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open("IP=10.0.0.1\r\nNetMask=255.255.255.0\r\nGateway=10.0.0.254\r\n");
        form->cmdConReceive->click();
        form->DALI_Rec(QStringLiteral("OK 1,127.0.0.3,255.0.0.0, ,00502,00030,2,1,9600,0,001,-1,100"));
        const std::string f = c.field;
        QLineEdit* edit = f == "ip" ? panel().txtIp : f == "mask" ? panel().txtNetMask : panel().txtGateway;
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.fromGateway));
        env.dialogs.shown.clear();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        form->chkUpdateOnFading->setFocus();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.restored));
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_EQ(env.dialogs.shown[0].text, QString::fromLatin1(c.message) + tr("incorrecta"));
        form->mHayCambiosConexion = false;
        form->mHayCambiosGrid[0] = false;
    }
}

TEST_F(DaliFormTest, ModesAndTheFailsafeBoxEnableTheirFieldsAndMarkAChange)
{
    open("TmoutFailsafe=-1\r\nFailsafeLvl=40\r\n");
    QTest::mouseClick(panel().optRS_TCP[0], Qt::LeftButton);
    EXPECT_EQ(enabling(), QStringLiteral("00111100"));
    EXPECT_TRUE(form->mHayCambiosConexion);
    QTest::mouseClick(panel().optRS_TCP[2], Qt::LeftButton);
    EXPECT_EQ(enabling(), QStringLiteral("11111100"));
    EXPECT_TRUE(panel().txtIp->isEnabled());

    form->cmdConReload->click();
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_TRUE(panel().optRS_TCP[1]->isChecked());
    clickBox(form->chkFailsafeEnable);
    EXPECT_EQ(enabling(), QStringLiteral("11000011"));
    EXPECT_TRUE(form->lblTmoutFailsafe->isEnabled());
    EXPECT_EQ(form->txtFailsafeLvl->text(), QStringLiteral("40"));
    EXPECT_TRUE(form->mHayCambiosConexion);
    clickBox(form->chkFailsafeEnable);
    EXPECT_EQ(enabling(), QStringLiteral("11000000"));
    EXPECT_EQ(form->txtTmoutFailsafe->text(), QStringLiteral("180")) << "the contents stay";

    // The port and update-on-fading mark a change too.
    for (const auto& edit :
         std::initializer_list<std::function<void()>>{[this] { QTest::keyClicks(panel().txtPortMB, QStringLiteral("1")); },
                                                      [this] { clickBox(form->chkUpdateOnFading); }}) {
        form->cmdConReload->click();
        ASSERT_FALSE(form->mHayCambiosConexion);
        edit();
        EXPECT_TRUE(form->mHayCambiosConexion);
    }

    // Each change of tab puts the tab's tooltip in the help line; the ballast tab's grid is 0.
    QTabBar* bar = form->TabStrip1()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("DALI address devices configuration"));
    EXPECT_EQ(form->mTabActual(), 2);
    EXPECT_EQ(form->mGridActual(), -1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(form->mTabActual(), 3);
    EXPECT_EQ(form->mGridActual(), 0);
}

TEST_F(DaliFormTest, SavingAsksWritesBothFilesAndLeavesTheLinkAddressAlone)
{
    open("IP=192.168.1.20\r\n");
    env.services().project.IPNueva = QStringLiteral("10.1.1.1");
    env.services().project.ConfigModificada = false;
    QFile::remove(projectFile(QStringLiteral("DALI.dat")));
    panel().txtPortMB->setText(QStringLiteral("503"));
    form->mHayCambiosConexion = true;
    cells().setText(1, 2, QStringLiteral("Hall"));
    form->mHayCambiosGrid[0] = true;

    // Answered No: nothing is written, the changes stay pending.
    env.dialogs.shown.clear();
    env.dialogs.answer(2);
    form->configTab()->cmdDevSave->click();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("X205"));
    EXPECT_EQ(env.dialogs.shown[0].buttons, 2);
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("DALI.dat"))));
    EXPECT_EQ(iniKey("Port"), QStringLiteral("<none>"));
    EXPECT_FALSE(env.services().project.ConfigModificada);
    EXPECT_TRUE(form->mHayCambiosConexion);
    EXPECT_TRUE(form->mHayCambiosGrid[0]);

    // Si: settings and table written, flags cleared, nothing generated, IPNueva untouched.
    env.dialogs.answer(1);
    form->configTab()->cmdDevSave->click();
    EXPECT_EQ(iniKey("Port"), QStringLiteral("503"));
    EXPECT_EQ(iniKey("IP"), QStringLiteral("192.168.1.20"));
    EXPECT_TRUE(QFile::exists(projectFile(QStringLiteral("DALI.dat"))));
    EXPECT_TRUE(test::readAll(projectFile(QStringLiteral("DALI.dat"))).contains("\r\n0\t???\tHall\t"));
    EXPECT_TRUE(env.services().project.ConfigModificada);
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid);
    EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("10.1.1.1"));
    EXPECT_EQ(env.dialogs.shown.size(), 2u) << "no generate question";
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("DALI.Orvn"))));

    // A failed write leaves the changes pending, so closing still asks.
    form->mHayCambiosConexion = true;
    QFile::remove(projectFile(QStringLiteral("DALI.dat")));
    QDir(env.path(QStringLiteral("proj"))).mkdir(QStringLiteral("DALI.dat"));
    env.dialogs.answer(1);
    form->configTab()->cmdDevSave->click();
    EXPECT_TRUE(form->mHayCambiosConexion);
    EXPECT_EQ(iniKey("Port"), QStringLiteral("503"));
}

// Save to file on the ModBus tab saves the tab's settings: leaving then asks about nothing
// unless the write failed, which keeps the changes pending.
TEST_F(DaliFormTest, SaveToFileThenExitAsksOnlyAboutWhatIsStillUnsaved)
{
    struct Case {
        const char* name;
        bool iniWritable;
        bool asked;
    };
    const Case cases[] = {
        {"the settings saved: Exit asks nothing", true, false},
        {"the settings file cannot be written: Exit still asks", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        env.services().project.ConfigModificada = false;
        if (!c.iniWritable)
            QDir(env.path(QStringLiteral("proj"))).mkdir(QStringLiteral("DALI.ini"));
        QTest::keyClicks(panel().txtPortMB, QStringLiteral("7"));
        ASSERT_TRUE(form->mHayCambiosConexion);
        ASSERT_FALSE(form->mHayCambiosGrid[0]);
        env.dialogs.shown.clear();
        form->cmdConSave->click();
        // A failed write has told its own message.
        EXPECT_EQ(env.dialogs.shown.size(), c.iniWritable ? 0u : 1u);
        EXPECT_EQ(form->mHayCambiosConexion, c.asked);
        env.dialogs.shown.clear();
        env.dialogs.answer(1);
        form->cmdCancelar()->click();
        EXPECT_EQ(env.dialogs.texts(), c.asked ? QStringList{tr("EstaSeguroDeSalirSinGrabar")} : QStringList{});
        EXPECT_FALSE(form->isVisible());
        form.reset();
        QDir(env.path(QStringLiteral("proj"))).rmdir(QStringLiteral("DALI.ini"));
    }
}

// A loaded value that OK refuses in the other forms (a router the load could not read, which the
// field shows empty) stops each command that saves or sends the settings: one box naming the
// stored text on its first line, where the value is stored and quoting the file, the focus in its
// field, nothing written and nothing sent.
TEST_F(DaliFormTest, SavingOrSendingRefusesWhatTheFieldRefuses)
{
    struct Case {
        const char* name;
        std::function<QPushButton*(DaliForm&)> button;
    };
    const Case cases[] = {
        {"Save of the ballast tab", [](DaliForm& f) { return f.configTab()->cmdDevSave; }},
        {"Save to file", [](DaliForm& f) { return f.cmdConSave; }},
        {"Send to GW", [](DaliForm& f) { return f.cmdConSend; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.state = shell::EnlaceOnline;
        open("Gateway=10.0.0\r\n");
        const QByteArray stored = test::readAll(projectFile(QStringLiteral("DALI.ini")));
        const QByteArray table = test::readAll(projectFile(QStringLiteral("DALI.dat")));
        link.sent.clear();
        env.dialogs.shown.clear();
        env.dialogs.answer(1);
        c.button(*form)->click();
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(env.dialogs.shown[0].text.section(u'\r', 0, 0), QStringLiteral("Gateway: 10.0.0") + tr("incorrecta"));
        EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("[MODBUS] Gateway, \"Gateway\"")))
            << env.dialogs.shown[0].text.toStdString();
        EXPECT_TRUE(env.dialogs.shown[0].text.endsWith(QStringLiteral("\rGateway=10.0.0")))
            << env.dialogs.shown[0].text.toStdString();
        EXPECT_TRUE(panel().txtGateway->hasFocus());
        EXPECT_EQ(test::readAll(projectFile(QStringLiteral("DALI.ini"))), stored);
        EXPECT_EQ(test::readAll(projectFile(QStringLiteral("DALI.dat"))), table);
        EXPECT_TRUE(link.sent.isEmpty()) << link.sent.join(u'|').toStdString();
        form.reset();
    }
}

// A stored address the reading would make another address of stops Save to file and Send to GW
// as the same text typed does: one box whose first line holds the stored text, nothing written and
// nothing sent. An address the user then types there, even the one the reading made of the text,
// is saved and sent.
TEST_F(DaliFormTest, AStoredAddressTheReadingWouldChangeStopsSavingAndSending)
{
    struct Case {
        const char* name;
        std::function<QPushButton*(DaliForm&)> button;
        const char* stored;
        const char* key;
        QLineEdit* gw::ModbusPanel::*field;
        const char* first;
        const char* typed;
    };
    const Case cases[] = {
        {"Save to file, a last field of letters", [](DaliForm& f) { return f.cmdConSave; }, "10.0.0.abc", "IP",
         &gw::ModbusPanel::txtIp, "IP: 10.0.0.abc", "10.0.0.0"},
        {"Send to GW, a router with a fifth field", [](DaliForm& f) { return f.cmdConSend; }, "10.0.0.254.1", "Gateway",
         &gw::ModbusPanel::txtGateway, "Gateway: 10.0.0.254.1", "10.0.0.254"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.state = shell::EnlaceOnline;
        open(QByteArray(c.key) + '=' + c.stored + "\r\n");
        const QByteArray stored = test::readAll(projectFile(QStringLiteral("DALI.ini")));
        link.sent.clear();
        env.dialogs.shown.clear();
        env.dialogs.answer(1);
        c.button(*form)->click();
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(env.dialogs.shown[0].text.section(u'\r', 0, 0), QLatin1String(c.first) + tr("incorrecta"));
        EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("[MODBUS] ") + QLatin1String(c.key)))
            << env.dialogs.shown[0].text.toStdString();
        EXPECT_EQ(test::readAll(projectFile(QStringLiteral("DALI.ini"))), stored);
        EXPECT_TRUE(link.sent.isEmpty()) << link.sent.join(u'|').toStdString();

        QLineEdit* edit = panel().*c.field;
        ASSERT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(c.typed));
        env.dialogs.shown.clear();
        env.dialogs.answer(1);
        c.button(*form)->click();
        if (c.button(*form) == form->cmdConSave) {
            EXPECT_EQ(iniKey(c.key), QLatin1String(c.typed)) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        } else {
            ASSERT_FALSE(link.sent.isEmpty()) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(link.sent[0].contains(QLatin1Char(',') + QLatin1String(c.typed) + QLatin1Char(',')))
                << link.sent[0].toStdString();
        }
        form.reset();
    }
}

// A loaded value refused in the field the focus is in (the form opens in its IP field) gives the
// refusal's box alone when the user clicks a button that saves or sends, as OK does elsewhere.
TEST_F(DaliFormTest, ARefusedValueInTheFocusedFieldGivesOneBox)
{
    for (const auto& button : {std::function<QPushButton*(DaliForm&)>([](DaliForm& f) { return f.cmdConSave; }),
                               std::function<QPushButton*(DaliForm&)>([](DaliForm& f) { return f.cmdConSend; })}) {
        link.state = shell::EnlaceOnline;
        open("IP=300.1.1.1\r\n");
        QTest::mouseClick(panel().txtIp, Qt::LeftButton);
        ASSERT_TRUE(panel().txtIp->hasFocus());
        env.dialogs.shown.clear();
        QTest::mouseClick(button(*form), Qt::LeftButton);
        SCOPED_TRACE(button(*form)->text().toStdString());
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("[MODBUS] IP, \"IP\"")))
            << env.dialogs.shown[0].text.toStdString();
        EXPECT_TRUE(panel().txtIp->hasFocus());
        EXPECT_EQ(iniKey("IP"), QStringLiteral("300.1.1.1"));
        EXPECT_TRUE(link.sent.isEmpty()) << link.sent.join(u'|').toStdString();
        form.reset();
    }
}

// A stored failsafe level the gateway cannot take: the first press refuses it and puts the focus
// in its field. However the user then leaves the field without typing, the field keeps the
// level and the next press refuses it again, one box each, with nothing saved or sent. Typed
// into, the field takes a valid level, which is saved and sent.
TEST_F(DaliFormTest, ARefusalSurvivesTheNextPress)
{
    using Press = std::function<void(DaliForm&)>;
    const Press saveToFile = [](DaliForm& f) { QTest::mouseClick(f.cmdConSave, Qt::LeftButton); };
    const Press send = [](DaliForm& f) { QTest::mouseClick(f.cmdConSend, Qt::LeftButton); };
    struct Case {
        const char* name;
        Press first;
        Press between; // how the user leaves the field before the second press
        Press second;
    };
    const Case cases[] = {
        {"Save to file, then Send to GW", saveToFile, {}, send},
        {"Send to GW, then Save to file", send, {}, saveToFile},
        {"Save to file, Tab, then Send to GW", saveToFile, [](DaliForm& f) { QTest::keyClick(f.txtFailsafeLvl, Qt::Key_Tab); },
         send},
        {"Save to file, a click in another field, then Save to file", saveToFile,
         [](DaliForm& f) { QTest::mouseClick(f.txtTmoutFailsafe, Qt::LeftButton); }, saveToFile},
        {"Send to GW, then the ballast tab's Save", send, [](DaliForm& f) { f.TabStrip1()->setCurrentIndex(2); },
         [](DaliForm& f) { QTest::mouseClick(f.configTab()->cmdDevSave, Qt::LeftButton); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.state = shell::EnlaceOnline;
        open("TmoutFailsafe=180\r\nFailsafeLvl=500\r\n");
        const QByteArray stored = test::readAll(projectFile(QStringLiteral("DALI.ini")));
        const QByteArray table = test::readAll(projectFile(QStringLiteral("DALI.dat")));
        link.sent.clear();
        env.dialogs.shown.clear();
        c.first(*form);
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(form->txtFailsafeLvl->hasFocus());
        if (c.between)
            c.between(*form);
        EXPECT_EQ(form->txtFailsafeLvl->text(), QStringLiteral("500"));
        c.second(*form);
        ASSERT_EQ(env.dialogs.shown.size(), 2u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        for (const auto& box : env.dialogs.shown) {
            EXPECT_TRUE(box.text.startsWith(tr("ValorFueraDeRango") + QStringLiteral("500 (0..100)\r")))
                << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(QStringLiteral("[MODBUS] FailsafeLvl"))) << box.text.toStdString();
        }
        EXPECT_EQ(form->txtFailsafeLvl->text(), QStringLiteral("500"));
        EXPECT_TRUE(form->txtFailsafeLvl->hasFocus());
        EXPECT_EQ(test::readAll(projectFile(QStringLiteral("DALI.ini"))), stored);
        EXPECT_EQ(test::readAll(projectFile(QStringLiteral("DALI.dat"))), table);
        EXPECT_TRUE(link.sent.isEmpty()) << link.sent.join(u'|').toStdString();

        // Typed, the level is the user's: saved, then sent.
        form->txtFailsafeLvl->selectAll();
        QTest::keyClicks(form->txtFailsafeLvl, QStringLiteral("50"));
        env.dialogs.shown.clear();
        saveToFile(*form);
        EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(iniKey("FailsafeLvl"), QStringLiteral("50"));
        env.dialogs.answer(1);
        send(*form);
        ASSERT_EQ(link.sent.size(), 1);
        EXPECT_TRUE(link.sent[0].startsWith(QStringLiteral("SETQNDRCFG "))) << link.sent[0].toStdString();
        EXPECT_TRUE(link.sent[0].endsWith(QStringLiteral(",00180,050\r"))) << link.sent[0].toStdString();
        form.reset();
    }
}

// With failsafe on, a level the user clears or types without a number is kept by the field, and
// each command saves it as typed: the settings file holds the text, the gateway gets 0. Read back,
// by the next opening or by Read from file, the text is the 0 the gateway got, and a later send
// sends 0 again, not the 100 of a project that never stored a level. A number outside 0..100
// typed and left is brought to its bound, as before.
TEST_F(DaliFormTest, ALevelWithoutANumberIsSavedAsTypedAndSentAs0)
{
    struct Case {
        const char* typed;
        const char* saved;
        const char* sent;
        const char* readBack;
    };
    const Case cases[] = {
        {"", "", ",00180,000\r", "0"},
        {"abc", "abc", ",00180,000\r", "0"},
        {"150", "100", ",00180,100\r", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        link.state = shell::EnlaceOnline;
        open("TmoutFailsafe=180\r\nFailsafeLvl=50\r\n");
        QTest::mouseClick(form->txtFailsafeLvl, Qt::LeftButton);
        form->txtFailsafeLvl->selectAll();
        QTest::keyClick(form->txtFailsafeLvl, Qt::Key_Delete);
        QTest::keyClicks(form->txtFailsafeLvl, QString::fromLatin1(c.typed));
        QTest::keyClick(form->txtFailsafeLvl, Qt::Key_Tab);
        EXPECT_EQ(form->txtFailsafeLvl->text(), QString::fromLatin1(c.saved));
        env.dialogs.shown.clear();
        form->cmdConSave->click();
        EXPECT_EQ(iniKey("FailsafeLvl"), QString::fromLatin1(c.saved));
        // The ballast tab's Save asks first, then writes the settings as well.
        QFile::remove(projectFile(QStringLiteral("DALI.ini")));
        env.dialogs.answer(1);
        form->configTab()->cmdDevSave->click();
        EXPECT_EQ(iniKey("FailsafeLvl"), QString::fromLatin1(c.saved));
        env.dialogs.answer(1);
        form->cmdConSend->click();
        ASSERT_EQ(link.sent.size(), 1);
        EXPECT_TRUE(link.sent[0].endsWith(QString::fromLatin1(c.sent))) << link.sent[0].toStdString();
        EXPECT_EQ(env.dialogs.texts(), QStringList({tr("X205"), tr("X207")}));
        // The gateway takes the settings and restarts, which frees the tab again.
        form->DALI_Rec(QStringLiteral("OK"));
        form->DALI_Rec(QStringLiteral("OK"));
        ASSERT_TRUE(form->cmdConReload->isEnabled());
        link.sent.clear();

        const QString readBack = QString::fromLatin1(c.readBack);
        form->txtFailsafeLvl->setText(QStringLiteral("7"));
        form->cmdConReload->click();
        EXPECT_EQ(form->txtFailsafeLvl->text(), readBack) << "Read from file";
        reopen();
        EXPECT_EQ(form->txtFailsafeLvl->text(), readBack) << "the form reopened";
        EXPECT_TRUE(form->chkFailsafeEnable->isChecked());
        const QString sent = sendSettings();
        EXPECT_TRUE(sent.endsWith(QString::fromLatin1(c.sent))) << "sent after reading back: " << sent.toStdString();
        link.sent.clear();
        form.reset();
    }
}

// The level as a stored file gives it to the form, the next send and Read from file alike: a key
// present without a number is 0, a key missing altogether is the 100 of a new project.
TEST_F(DaliFormTest, AStoredLevelReadsAsTheGatewayGetsIt)
{
    struct Case {
        const char* name;
        const char* stored;
        const char* shown;
        const char* sent;
    };
    const Case cases[] = {
        {"an empty level reads 0", "TmoutFailsafe=180\r\nFailsafeLvl=\r\n", "0", ",00180,000\r"},
        {"a level of blanks reads 0", "TmoutFailsafe=180\r\nFailsafeLvl=   \r\n", "0", ",00180,000\r"},
        {"a level without a number reads 0", "TmoutFailsafe=180\r\nFailsafeLvl=abc\r\n", "0", ",00180,000\r"},
        {"a missing level reads 100", "TmoutFailsafe=180\r\n", "100", ",00180,100\r"},
        {"a stored level reads as stored", "TmoutFailsafe=180\r\nFailsafeLvl=40\r\n", "40", ",00180,040\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.state = shell::EnlaceOnline;
        open(c.stored);
        const QString shown = QString::fromLatin1(c.shown);
        EXPECT_EQ(form->txtFailsafeLvl->text(), shown) << "opening";
        form->txtFailsafeLvl->setText(QStringLiteral("7"));
        form->cmdConReload->click();
        EXPECT_EQ(form->txtFailsafeLvl->text(), shown) << "Read from file";
        const QString sent = sendSettings();
        EXPECT_TRUE(sent.startsWith(QStringLiteral("SETQNDRCFG "))) << sent.toStdString();
        EXPECT_TRUE(sent.endsWith(QString::fromLatin1(c.sent))) << sent.toStdString();
        form.reset();
    }
}

// A port outside 1..65535 (0 and a text without digits included), loaded from the settings file,
// stops each command that saves or sends, as a port of every other type stops OK, also while
// the mode greys it out. The box names the text without digits as stored, not as the 0 shown.
TEST_F(DaliFormTest, APortOutsideItsRangeIsRefused)
{
    struct Case {
        const char* stored;
        const char* shown;
        const char* how;             // the greyed-out field's hint, when the mode greys it out
        const char* named = nullptr; // what the box names, where not what the field shows
    };
    const Case cases[] = {
        {"Port=70000\r\n", "70000", nullptr},
        {"Port=0\r\n", "0", nullptr},
        {"Port=tcp\r\n", "0", nullptr, "tcp"},
        {"RS_TCP=0\r\nPort=70000\r\n", "70000", "CampoAtenuadoElija"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        for (const auto& button :
             {std::function<QPushButton*(DaliForm&)>([](DaliForm& f) { return f.cmdConSave; }),
              std::function<QPushButton*(DaliForm&)>([](DaliForm& f) { return f.cmdConSend; }),
              std::function<QPushButton*(DaliForm&)>([](DaliForm& f) { return f.configTab()->cmdDevSave; })}) {
            link.state = shell::EnlaceOnline;
            open(c.stored);
            const QByteArray stored = test::readAll(projectFile(QStringLiteral("DALI.ini")));
            EXPECT_EQ(panel().txtPortMB->text(), QString::fromLatin1(c.shown));
            env.dialogs.shown.clear();
            link.sent.clear();
            button(*form)->click();
            ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
            const QString& text = env.dialogs.shown[0].text;
            EXPECT_TRUE(text.startsWith(tr("ValorFueraDeRango") + QString::fromLatin1(c.named ? c.named : c.shown)
                                        + QStringLiteral(" (1..65535)\r")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("[MODBUS] Port"))) << text.toStdString();
            if (c.how) {
                EXPECT_TRUE(text.contains(tr(c.how))) << text.toStdString();
            }
            EXPECT_EQ(test::readAll(projectFile(QStringLiteral("DALI.ini"))), stored);
            EXPECT_TRUE(link.sent.isEmpty()) << link.sent.join(u'|').toStdString();
            form.reset();
        }
    }
}

TEST_F(DaliFormTest, TheModbusTabsFileButtonsAndClosing)
{
    open();
    env.services().project.ConfigModificada = false;
    env.dialogs.shown.clear();
    // Read from file drops unsaved edits of the tab; the table is not touched.
    panel().txtIp->setText(QStringLiteral("10.0.0.9"));
    form->mHayCambiosConexion = true;
    cells().setText(3, 2, QStringLiteral("kept"));
    form->mHayCambiosGrid[0] = true;
    form->cmdConReload->click();
    EXPECT_EQ(panel().txtIp->text(), QStringLiteral("192.168.100.246"));
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_EQ(cells().text(3, 2), QStringLiteral("kept"));
    EXPECT_TRUE(form->mHayCambiosGrid[0]);

    // Save to file asks nothing, clears the flag of the settings it saved, keeps the table's,
    // and counts as a save for the stamp.
    QTest::keyClicks(panel().txtPortMB, QStringLiteral("1"));
    ASSERT_TRUE(form->mHayCambiosConexion);
    form->cmdConSave->click();
    EXPECT_TRUE(env.dialogs.shown.empty());
    EXPECT_EQ(iniKey("Port"), QStringLiteral("5021"));
    EXPECT_EQ(iniKey("FailsafeLvl"), QStringLiteral("100"));
    EXPECT_TRUE(env.services().project.ConfigModificada);
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_TRUE(form->mHayCambiosGrid[0]);

    // Closing with the table's changes asks; No keeps the form, Si closes it and the unload stamps.
    const QDateTime when(QDate(2026, 5, 6), QTime(7, 8, 9));
    env.clock.set(when);
    env.dialogs.answer(2);
    form->cmdCancelar()->click();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("EstaSeguroDeSalirSinGrabar"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->DaliOnline());
    env.dialogs.answer(1);
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->DaliOnline());
    const QString ini = projectFile(QStringLiteral("Project.ini"));
    EXPECT_EQ(env.services().settings.LeeIniFichero(QStringLiteral("Project"), QStringLiteral("Modified"), {}, ini),
              core::stamp(when));
    EXPECT_EQ(env.services().settings.LeeIniFichero(QStringLiteral("Project"), QStringLiteral("ModifiedVersion"), {}, ini),
              env.services().app.versionText());

    // Without a change nothing is asked, and without a save nothing is stamped.
    QFile::remove(ini);
    open();
    env.services().project.ConfigModificada = false;
    env.dialogs.shown.clear();
    form->cmdCancelar()->click();
    EXPECT_TRUE(env.dialogs.shown.empty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(QFile::exists(ini));
}

TEST_F(DaliFormTest, TypingAndDoubleClicksByColumn)
{
    open();
    showConfigTab();
    bool& changed = form->mHayCambiosGrid[0];
    core::GridCellEditor& editor = grid().txtEdit();

    // A level cell opens the editor with the key; "." is ","; a fifth character is refused.
    cells().setCurrent(2, 4);
    QTest::keyClicks(&grid(), QStringLiteral("5"));
    ASSERT_TRUE(editor.isShown());
    EXPECT_EQ(editor.text(), QStringLiteral("5"));
    QTest::keyClicks(&editor, QStringLiteral(".25x9"));
    EXPECT_EQ(editor.text(), QStringLiteral("5,25"));
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(cells().text(2, 4), QStringLiteral("5,25"));
    EXPECT_TRUE(changed);

    // Status: nothing. Fade rate: no editor, but the table is marked.
    for (int col : {1, 8}) {
        SCOPED_TRACE(col);
        changed = false;
        cells().setCurrent(2, col);
        QTest::keyClicks(&grid(), QStringLiteral("3"));
        EXPECT_FALSE(editor.isShown());
        EXPECT_EQ(changed, col == 8);
        EXPECT_EQ(cells().text(2, col), col == 1 ? QStringLiteral("???") : QStringLiteral("15)   2.795"));
    }

    // Double clicks: a group cell toggles, a typed cell opens its text selected, the others
    // do nothing.
    changed = false;
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cell(3, 13));
    EXPECT_EQ(cells().text(3, 13), QStringLiteral("3"));
    EXPECT_TRUE(changed);
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cell(3, 13));
    EXPECT_EQ(cells().text(3, 13), QString());
    cells().setText(3, 4, QStringLiteral("12.5"));
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cell(3, 4));
    ASSERT_TRUE(editor.isShown());
    EXPECT_EQ(editor.selectedText(), QStringLiteral("12.5"));
    QTest::keyClick(&editor, Qt::Key_Escape);
    for (int col : {1, 2, 3, 8, 9}) {
        SCOPED_TRACE(col);
        changed = false;
        QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cell(5, col));
        EXPECT_FALSE(editor.isShown());
        EXPECT_FALSE(changed);
    }
    EXPECT_EQ(cells().text(5, 2), QString());
    EXPECT_EQ(cells().text(5, 8), QStringLiteral("15)   2.795"));

    // Entering a cell shows its column's help.
    cells().setCurrent(6, 31);
    EXPECT_EQ(form->lblHelp()->text(), tr("X229") + QStringLiteral(" 5"));
}

TEST_F(DaliFormTest, RightClicksOpenTheMenuOfTheCurrentColumn)
{
    open();
    showConfigTab();
    DaliConfigTab& tab = *form->configTab();
    const auto rightClick = [this](int row, int col) {
        menus.clear();
        QTest::mouseClick(grid().viewport(), Qt::RightButton, {}, cell(row, col));
        return menus.isEmpty() ? nullptr : menus.front();
    };
    struct Case {
        const char* name;
        int current, clicked;
        QMenu* DaliConfigTab::*menu; // nullptr: none
        bool erase;
    };
    const Case cases[] = {
        {"the status column's refresh", 1, 1, &DaliConfigTab::popmnuRefresh, false},
        {"a level's set value without Erase", 5, 5, &DaliConfigTab::popmnuEnum, false},
        {"a scene's set value with Erase", 31, 31, &DaliConfigTab::popmnuEnum, true},
        {"the fade rates", 8, 8, &DaliConfigTab::popmnuFRate, false},
        {"the fade times", 9, 9, &DaliConfigTab::popmnuFTime, false},
        {"a group's membership", 13, 13, &DaliConfigTab::popmnuGroup, false},
        {"another column than the current one: nothing", 7, 5, nullptr, false},
        {"the name column: nothing", 2, 2, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cells().setCurrent(4, c.current);
        QMenu* opened = rightClick(7, c.clicked);
        EXPECT_EQ(opened, c.menu ? tab.*(c.menu) : nullptr);
        EXPECT_EQ(tab.mColPopup, c.current);
        if (c.menu == &DaliConfigTab::popmnuEnum) {
            EXPECT_EQ(tab.mnuClear->isVisible(), c.erase);
        }
        // Within the current column the clicked row becomes current.
        EXPECT_EQ(cells().Row(), c.menu || c.current == 2 ? 7 : 4);
    }
    EXPECT_EQ(tab.mnuGroup[1]->text(), QStringLiteral("3"));
    EXPECT_EQ(tab.mnuGroup[0]->text(), QString());
    // The short address selects its whole row and opens the gateway menu.
    EXPECT_EQ(rightClick(10, 0), tab.popmnuDev);
    EXPECT_EQ(cells().Row(), 10);
    EXPECT_EQ(cells().selTop(), 10);
    EXPECT_EQ(cells().Col(), 1);
    EXPECT_EQ(cells().ColSel(), 41);
    ASSERT_EQ(tab.popmnuDev->actions().size(), 3);
    EXPECT_EQ(tab.mnuCfgDaliRead->text(), QStringLiteral("Read from DALI"));
    EXPECT_EQ(tab.mnuCfgDaliWrite->text(), QStringLiteral("Write to DALI"));
    // The fade menus carry every caption of their codes, blanks included.
    ASSERT_EQ(tab.mnuFRate.size(), 15);
    EXPECT_EQ(tab.mnuFRate[14]->text(), QStringLiteral("15)   2.795"));
    ASSERT_EQ(tab.mnuFTime.size(), 16);
    EXPECT_EQ(tab.mnuFTime[9]->text(), QStringLiteral("9)   11.314"));
    EXPECT_EQ(tab.mnuEnum->text(), tr("Setvalue") + QStringLiteral("..."));
}

TEST_F(DaliFormTest, MenuCommandsWriteIntoTheSelectedRowsOfTheClickedColumn)
{
    open();
    showConfigTab();
    DaliConfigTab& tab = *form->configTab();
    bool& changed = form->mHayCambiosGrid[0];
    const auto select = [this](int col) { cells().setSelection(3, col, 5, col); };
    const auto hidden = [this] { cells().setRowHeight(4, 0); };
    hidden();

    struct Case {
        const char* name;
        int col;
        const char* answer; // the set-value box's answer; nullptr for the other commands
        QAction* action;
        const char* written; // into rows 3 and 5; row 4 is hidden and keeps its text
    };
    const Case cases[] = {
        {"set value 150 is 100", 5, "150", tab.mnuEnum, "100"},
        {"set value -5 is 0", 5, "-5", tab.mnuEnum, "0"},
        {"set value 12,5 takes the comma", 26, "12,5", tab.mnuEnum, "12.5"},
        {"a cancelled set value writes nothing", 6, "", tab.mnuEnum, "old"},
        {"Erase empties scene cells", 27, nullptr, tab.mnuClear, ""},
        {"a fade rate caption", 8, nullptr, tab.mnuFRate[6], "7)  44.725"},
        {"a fade time caption", 9, nullptr, tab.mnuFTime[15], "15) 90.510"},
        {"leaving a group", 12, nullptr, tab.mnuGroup[0], ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int r = 3; r <= 5; ++r)
            cells().setText(r, c.col, QStringLiteral("old"));
        select(c.col);
        changed = false;
        QTest::mouseClick(grid().viewport(), Qt::RightButton, {}, cell(3, c.col));
        ASSERT_EQ(tab.mColPopup, c.col);
        if (c.answer)
            env.dialogs.answerInput(QString::fromLatin1(c.answer));
        c.action->trigger();
        EXPECT_EQ(cells().text(3, c.col), QString::fromLatin1(c.written));
        EXPECT_EQ(cells().text(5, c.col), QString::fromLatin1(c.written));
        EXPECT_EQ(cells().text(4, c.col), QStringLiteral("old"));
        EXPECT_EQ(changed, std::string(c.written) != "old");
    }
    // Joining a group writes its number.
    select(12);
    QTest::mouseClick(grid().viewport(), Qt::RightButton, {}, cell(3, 12));
    tab.mnuGroup[1]->trigger();
    EXPECT_EQ(cells().text(5, 12), QStringLiteral("2"));
}

TEST_F(DaliFormTest, AltUpAndDownMoveTheBallastsButNotTheirAddresses)
{
    open();
    showConfigTab();
    for (int r = 1; r <= 6; ++r) {
        cells().setText(r, 2, QStringLiteral("N%1").arg(r));
        DaliTable::DALI_SetBallastStatus(cells(), r - 1, r % 3);
    }
    form->mHayCambiosGrid[0] = false;
    cells().setSelection(1, 4, 2, 4);
    QTest::keyClick(&grid(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(cells().text(1, 2), QStringLiteral("N1"));
    cells().setSelection(3, 4, 5, 4);
    QTest::keyClick(&grid(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    const char* names[] = {"N6", "N3", "N4", "N5"};
    for (int r = 3; r <= 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cells().text(r, 2), QString::fromLatin1(names[r - 3]));
        EXPECT_EQ(cells().text(r, 0), QString::number(r - 1));
        EXPECT_EQ(cells().text(r, 1), QString::fromLatin1(kStatuses[static_cast<std::size_t>(r % 3)].text));
    }
    EXPECT_EQ(cells().selTop(), 4);
    EXPECT_EQ(cells().selBottom(), 6);
    QTest::keyClick(&grid(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(cells().text(3, 2), QStringLiteral("N3"));
}

// The commands of the devices tab act on the list's selected entry, and its fields follow it,
// whether the mouse or the keyboard moved the selection: a click on the first entry, then Down.
TEST_F(DaliFormTest, TheDevicesCommandsActOnTheEntrySelectedByKeyboard)
{
    const struct {
        const char* name;
        bool scanList;
        std::function<void(DaliDevicesTab&)> act;
        QString sent;
    } cases[] = {
        {"Delete", false, [](DaliDevicesTab& t) { t.cmdDevDelete->click(); }, QStringLiteral("DELDB 07\r")},
        {"Wink", false, [](DaliDevicesTab& t) { t.cmdDevWink->click(); }, QStringLiteral("WINK 07\r")},
        {"Set the short address", false,
         [](DaliDevicesTab& t) {
             t.txtDevShort->setText(QStringLiteral("12"));
             t.cmdDevChangeShort->click();
         },
         QStringLiteral("CHGSA 07,12\r")},
        {"Set the name", false,
         [](DaliDevicesTab& t) {
             t.txtDevName->setText(QStringLiteral("Lamp"));
             t.cmdDevChangeName->click();
         },
         QStringLiteral("CHGNAME 07,Lamp\r")},
        {"Wink a scanned device", true, [](DaliDevicesTab& t) { t.cmdWonk->click(); }, QStringLiteral("WONK 01,00\r")},
        {"Add to DB", true, [](DaliDevicesTab& t) { t.cmdAdd2DB->click(); }, QStringLiteral("MOVE2DB 01,04,Desk\r")},
        {"All to DB", true, [](DaliDevicesTab& t) { t.cmdAddAll->click(); }, QStringLiteral("MOVE2DB 01,04,Desk\r")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link.state = shell::EnlaceOnline;
        open();
        DaliLists& lists = form->dialogue().lists();
        lists.dev = {{3, QStringLiteral("r3"), true, QStringLiteral("Office")},
                     {7, QStringLiteral("r7"), true, QStringLiteral("Hall")}};
        lists.mDBShorts = {3, 7};
        lists.scan = {{255, QStringLiteral("b1")}, {4, QStringLiteral("b4")}};
        lists.mScanShorts = {255, 4};
        form->listsChanged();
        DaliDevicesTab& tab = *form->devicesTab();
        form->TabStrip1()->setCurrentIndex(1);
        QTreeWidget* list = c.scanList ? tab.lwScan : tab.lwDev;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
        ASSERT_EQ(list->currentItem(), list->topLevelItem(0));
        QTest::keyClick(list, Qt::Key_Down);
        if (c.scanList) {
            EXPECT_EQ(tab.txtScanShort->text(), QStringLiteral("04"));
            tab.txtScanName->setText(QStringLiteral("Desk"));
        } else {
            EXPECT_EQ(tab.txtDevShort->text(), QStringLiteral("07"));
            EXPECT_EQ(tab.txtDevName->text(), QStringLiteral("Hall"));
        }
        link.sent.clear();
        env.dialogs.answer(1);
        c.act(tab);
        EXPECT_EQ(link.sent, QStringList{c.sent});
    }
}

// A selection taken away leaves the commands nothing to act on.
TEST_F(DaliFormTest, WithTheSelectionClearedTheDatabaseCommandsDoNothing)
{
    link.state = shell::EnlaceOnline;
    open();
    DaliLists& lists = form->dialogue().lists();
    lists.dev = {{3, QStringLiteral("r3"), true, QStringLiteral("Office")}};
    lists.mDBShorts = {3};
    form->listsChanged();
    DaliDevicesTab& tab = *form->devicesTab();
    form->TabStrip1()->setCurrentIndex(1);
    QTreeWidget* list = tab.lwDev;
    const QPoint first = list->visualItemRect(list->topLevelItem(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(tab.txtDevShort->text(), QStringLiteral("03"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, first);
    ASSERT_TRUE(list->selectedItems().isEmpty());
    tab.txtDevName->setText(QStringLiteral("Other"));
    link.sent.clear();
    env.dialogs.shown.clear();
    for (QPushButton* b : {tab.cmdDevWink, tab.cmdDevDelete, tab.cmdDevChangeName})
        b->click();
    EXPECT_TRUE(link.sent.isEmpty()) << link.sent.join(u'|').toStdString();
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
}

// A data file with values the ballasts must not receive (a broken or hand-edited DALI.dat): one
// box on opening names every ballast, field and value, and the first such cell becomes current;
// "Save to DALI" and "Write to DALI" refuse them with nothing sent, naming every refused value.
TEST_F(DaliFormTest, ValuesTheBallastsMustNotReceiveShowOnLoadingAndAreNotSent)
{
    const struct {
        int ballast;
        int col;
        const char* text;
        const char* line;
    } faults[] = {
        {2, kColMaxLv, "0", "Ballast 2, MaxLv: 0 % is below MinLv 100 %"},
        {5, kColSfLv, "150", "Ballast 5, SfLv: \"150\" is outside 0..100 % (sent as 100)"},
        {7, kColFadeRate, "20)  1.000", "Ballast 7, FadeRate: \"20)  1.000\" is not a value of its menu"},
        {9, kColScene0 + 1, "abc", "Ballast 9, S01: \"abc\" is not a level in percent"},
        {20, kColMaxLv, "1", "Ballast 20, MaxLv: 1 % is below MinLv 100 %"},
        {21, kColMaxLv, "1", "Ballast 21, MaxLv: 1 % is below MinLv 100 %"},
        {22, kColMaxLv, "1", "Ballast 22, MaxLv: 1 % is below MinLv 100 %"},
        {23, kColMaxLv, "1", "Ballast 23, MaxLv: 1 % is below MinLv 100 %"},
        {24, kColMaxLv, "1", "Ballast 24, MaxLv: 1 % is below MinLv 100 %"},
        {25, kColMaxLv, "1", "Ballast 25, MaxLv: 1 % is below MinLv 100 %"},
        {25, kColScene0 + 4, "-3", "Ballast 25, S04: \"-3\" is outside 0..100 % (sent as 0)"},
        {25, kColScene0 + 9, "1x", "Ballast 25, S09: \"1x\" is not a level in percent"},
    };
    QList<QStringList> rows;
    for (int a = 0; a < 64; ++a) {
        QStringList row(42);
        row[0] = QString::number(a);
        row[kColStatus] = QStringLiteral("???");
        row[kColMinLv] = QStringLiteral("100");
        row[kColMaxLv] = QStringLiteral("100");
        row[kColFadeRate] = QStringLiteral("15)   2.795");
        row[kColFadeTime] = QStringLiteral("0)   0.000");
        rows << row;
    }
    for (const auto& f : faults)
        rows[f.ballast][f.col] = QString::fromLatin1(f.text);
    QByteArray dat = "PROTOCOLO=83-DALI\r\nVERSION=RUZ.1.0\r\nCAMPOS=42\r\nt\t\r\n";
    for (const QStringList& row : rows)
        dat += row.join(QLatin1Char('\t')).toLatin1() + "\t\r\n";
    test::writeAll(projectFile(QStringLiteral("DALI.dat")), dat);

    link.state = shell::EnlaceOnline;
    open();
    QStringList listed;
    for (const auto& f : faults)
        listed << QString::fromLatin1(f.line);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text,
              QStringLiteral("The data file holds values the ballasts must not receive; \"Save to DALI\" limits the "
                             "levels to 0..100 % and refuses the others until they are mended:\r\n")
                  + listed.join(QStringLiteral("\r\n")));
    EXPECT_EQ(env.dialogs.shown[0].icon, 2);
    EXPECT_EQ(cells().Row(), 3);
    EXPECT_EQ(cells().Col(), kColMaxLv);
    EXPECT_EQ(cells().text(3, kColMaxLv), QStringLiteral("0")) << "shown as loaded";
    EXPECT_FALSE(form->mHayCambiosGrid[0]);

    // Ballasts 0 and 2 online: the walk writes neither; a single write of ballast 2 neither.
    DaliTable::DALI_SetBallastStatus(cells(), 0, 2);
    DaliTable::DALI_SetBallastStatus(cells(), 2, 2);
    env.dialogs.shown.clear();
    showConfigTab();
    form->configTab()->cmdDevSend->click();
    cells().setCurrent(3, kColName);
    form->configTab()->mnuCfgDaliWrite->trigger();
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_EQ(env.dialogs.texts(),
              QStringList(2, tr("ValoresRechazadosDALI") + QStringLiteral("\r\nBallast 2, MaxLv: 0 % is below MinLv 100 %")));
    EXPECT_TRUE(form->TabStrip1()->tabBar()->isEnabled());

    // Mended by hand, the walk goes.
    cells().setText(3, kColMaxLv, QStringLiteral("100"));
    form->configTab()->cmdDevSend->click();
    ASSERT_EQ(link.sent.size(), 1);
    EXPECT_TRUE(link.sent[0].startsWith(QStringLiteral("SETCFG 00,")));
}

} // namespace

// What Save to file and Send to GW send is under the rules of a gateway file's content: a
// negative keep-alive goes as none (00000), as every gateway file writes it; a slave beyond its
// byte, a negative failsafe time-out and a baud rate no list entry holds are refused by each
// command, one box whose first line holds the value as the settings file holds it with the range
// the field keeps, naming the key, with the settings file as it was and nothing sent. Typed or
// picked anew, the value is saved and sent.
TEST_F(DaliFormTest, TheSettingsTextIsJudgedAsAGatewayFilesContent)
{
    struct Case {
        const char* name;
        const char* stored;
        const char* firstLine; // the box's first line after the translated lead; nullptr: no box
        const char* key;
        std::function<void()> mend; // what the user types or picks after the box
        const char* sent;           // the sent text's end once mended (or as stored)
    };
    const auto typeInto = [](QLineEdit* edit, const char* text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
        QTest::keyClick(edit, Qt::Key_Tab);
    };
    const Case cases[] = {
        {"a negative keep-alive goes as none",
         "tmoutKeepAlive_sec=-5\r\n",
         nullptr,
         nullptr,
         {},
         ",00502,00000,2,1,9600,3,001,-1,100\r"},
        {"a slave of 300", "RS_TCP=2\r\nSlave=300\r\n", "ValorFueraDeRango:300 (1..255)", "Slave",
         [&] { typeInto(panel().rtu[0].txtSlave, "12"); }, ",00502,00030,3,1,9600,3,012,-1,100\r"},
        {"a slave of -5", "RS_TCP=2\r\nSlave=-5\r\n", "ValorFueraDeRango:-5 (1..255)", "Slave",
         [&] { typeInto(panel().rtu[0].txtSlave, "7"); }, ",00502,00030,3,1,9600,3,007,-1,100\r"},
        {"a negative failsafe time-out", "TmoutFailsafe=-5\r\nFailsafeLvl=50\r\n", "ValorFueraDeRango:-5 (5..3600)",
         "TmoutFailsafe", [&] { typeInto(form->txtTmoutFailsafe, "180"); }, ",00502,00030,2,1,9600,3,001,00180,050\r"},
        {"a baud rate no entry holds", "Baudios=9\r\n", "ValorFueraDeLista:9", "Baudios",
         [&] {
             QComboBox* baud = panel().rtu[0].cboBaud;
             baud->setCurrentIndex(4);
             emit baud->activated(4);
         },
         ",00502,00030,2,1,19200,3,001,-1,100\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool send : {false, true}) {
            SCOPED_TRACE(send ? "Send to GW" : "Save to file");
            link.state = shell::EnlaceOnline;
            open(c.stored);
            const QByteArray stored = test::readAll(projectFile(QStringLiteral("DALI.ini")));
            if (c.firstLine) {
                link.sent.clear();
                env.dialogs.shown.clear();
                QTest::mouseClick(send ? form->cmdConSend : form->cmdConSave, Qt::LeftButton);
                ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
                const QString box = env.dialogs.shown[0].text;
                const QStringList lead = QString::fromLatin1(c.firstLine).split(QLatin1Char(':'));
                EXPECT_EQ(box.section(QLatin1Char('\r'), 0, 0), tr(lead[0].toLatin1().constData()) + lead[1])
                    << box.toStdString();
                EXPECT_TRUE(box.contains(QStringLiteral("[MODBUS] ") + QString::fromLatin1(c.key))) << box.toStdString();
                EXPECT_EQ(test::readAll(projectFile(QStringLiteral("DALI.ini"))), stored);
                EXPECT_TRUE(link.sent.isEmpty()) << link.sent.join(u'|').toStdString();
                c.mend();
                env.dialogs.shown.clear();
                QTest::mouseClick(form->cmdConSave, Qt::LeftButton);
                EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
                EXPECT_NE(test::readAll(projectFile(QStringLiteral("DALI.ini"))), stored) << "the mended value is saved";
            }
            const QString sent = sendSettings();
            EXPECT_TRUE(sent.startsWith(QStringLiteral("SETQNDRCFG "))) << sent.toStdString();
            EXPECT_TRUE(sent.endsWith(QString::fromLatin1(c.sent))) << sent.toStdString();
            form.reset();
        }
    }
}

namespace {

// The example settings of a DALI gateway as DALI.ini stores them.
const QByteArray kExampleSettings = "RS_TCP=1\r\nIP=192.168.100.246\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\n"
                                    "tmoutKeepAlive_sec=30\r\nRS485=1\r\nBaudios=3\r\nParidad=0\r\nSlave=1\r\n"
                                    "UpdateOnFading=0\r\n";

} // namespace

// Send to GW sends the settings text made from the values its judge read: a port typed with a
// comma, a blank or a letter after its number goes as that number in five digits, a failsafe
// level stored outside 0..100 while failsafe is off goes at its bound, and the text has its 13
// fields, DALI.ini untouched; a port the judge refuses gives one box, sends nothing and changes no file.
TEST_F(DaliFormTest, TheSettingsTextSentIsWhatTheJudgeRead)
{
    struct Case {
        const char* name;
        QByteArray stored;
        const char* port; // typed into Port before the press; nullptr: nothing typed
        const char* sent; // the line sent; nullptr: refused
    };
    const QByteArray example = kExampleSettings + "TmoutFailsafe=-1\r\nFailsafeLvl=100\r\n";
    const Case cases[] = {
        {"the example settings", example, nullptr,
         "SETQNDRCFG 0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,001,-1,100\r"},
        {"failsafe on", kExampleSettings + "TmoutFailsafe=180\r\nFailsafeLvl=40\r\n", nullptr,
         "SETQNDRCFG 0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,001,00180,040\r"},
        {"port 5,02 typed", example, "5,02", "SETQNDRCFG 0,192.168.100.246,255.255.255.0, ,00005,00030,2,1,9600,0,001,-1,100\r"},
        {"port 80a typed", example, "80a", "SETQNDRCFG 0,192.168.100.246,255.255.255.0, ,00080,00030,2,1,9600,0,001,-1,100\r"},
        {"port 5 02 typed", example, "5 02", "SETQNDRCFG 0,192.168.100.246,255.255.255.0, ,00005,00030,2,1,9600,0,001,-1,100\r"},
        {"a level of -5 stored with failsafe off", kExampleSettings + "TmoutFailsafe=-1\r\nFailsafeLvl=-5\r\n", nullptr,
         "SETQNDRCFG 0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,001,-1,000\r"},
        {"a level of 99999 stored with failsafe off", kExampleSettings + "TmoutFailsafe=-1\r\nFailsafeLvl=99999\r\n", nullptr,
         "SETQNDRCFG 0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,001,-1,100\r"},
        {"a stored port 0,502 is the port 0", QByteArray(example).replace("Port=502", "Port=0,502"), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.state = shell::EnlaceOnline;
        open(c.stored);
        const QString folder = env.path(QStringLiteral("proj"));
        const QMap<QString, QByteArray> before = test::folderFiles(folder);
        if (c.port) {
            QTest::mouseClick(panel().txtPortMB, Qt::LeftButton);
            panel().txtPortMB->selectAll();
            QTest::keyClicks(panel().txtPortMB, QString::fromLatin1(c.port));
            QTest::keyClick(panel().txtPortMB, Qt::Key_Tab);
            EXPECT_EQ(panel().txtPortMB->text(), QString::fromLatin1(c.port)) << "the field keeps the text as typed";
        }
        link.sent.clear();
        env.dialogs.shown.clear();
        if (c.sent) {
            env.dialogs.answer(1);
            QTest::mouseClick(form->cmdConSend, Qt::LeftButton);
            ASSERT_EQ(link.sent.size(), 1) << link.sent.join(u'|').toStdString();
            EXPECT_EQ(link.sent[0].toStdString(), c.sent);
            EXPECT_EQ(link.sent[0].count(QLatin1Char(',')), 12);
            EXPECT_EQ(env.dialogs.texts(), QStringList({tr("X207")}));
            // Only the project's stamp of what was sent changes.
            EXPECT_EQ(test::folderFiles(folder).value(QStringLiteral("DALI.ini")), before.value(QStringLiteral("DALI.ini")));
        } else {
            QTest::mouseClick(form->cmdConSend, Qt::LeftButton);
            ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(env.dialogs.shown[0].text.section(u'\r', 0, 0), tr("ValorFueraDeRango") + QStringLiteral("0 (1..65535)"));
            EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("[MODBUS] Port")))
                << env.dialogs.shown[0].text.toStdString();
            EXPECT_TRUE(link.sent.isEmpty()) << link.sent.join(u'|').toStdString();
            EXPECT_EQ(test::folderFiles(folder), before);
        }
        form.reset();
    }
}

// A value Read from GW put into a field is the gateway's, not the settings file's: refused, the
// box's first line holds it as received and names the field where it is shown (caption and
// tab), never the settings file or the line the file holds for the key. Nothing is saved or sent;
// a valid value typed in its place then saves.
TEST_F(DaliFormTest, AValueReadFromTheGatewayIsNamedAsReceived)
{
    struct Case {
        const char* name;
        QByteArray stored;
        const char* received;
        std::function<QLineEdit*(DaliForm&)> field;
        const char* key;
        QString caption;       // the field's label
        const char* firstLine; // after the translated "ValorFueraDeRango"
        const char* fileLine;  // what the settings file holds for the key, which the box must not quote
        const char* typed;
    };
    const Case cases[] = {
        {"a failsafe level of 150 over a file holding 100", kExampleSettings + "TmoutFailsafe=180\r\nFailsafeLvl=100\r\n",
         "OK 0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,001,00180,150",
         [](DaliForm& f) { return f.txtFailsafeLvl; }, "FailsafeLvl", QStringLiteral("Ballast failsafe level (0..100%)"),
         "150 (0..100)", "FailsafeLvl=100", "50"},
        {"a slave of 300 over a file holding 1", kExampleSettings + "TmoutFailsafe=-1\r\nFailsafeLvl=100\r\n",
         "OK 0,192.168.100.246,255.255.255.0, ,00502,00030,3,1,9600,0,300,-1,100",
         [](DaliForm& f) { return f.panel()->rtu[0].txtSlave; }, "Slave", tr("NEsclavo"), "300 (1..255)", "Slave=1", "12"},
    };
    const QString folder = env.path(QStringLiteral("proj"));
    link.state = shell::EnlaceOnline;
    for (QPushButton* DaliForm::*press : {&DaliForm::cmdConSave, &DaliForm::cmdConSend}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            open(c.stored);
            SCOPED_TRACE((form.get()->*press)->text().toStdString());
            QLineEdit* field = c.field(*form);
            const QString received = QString::fromLatin1(c.firstLine).section(u' ', 0, 0);
            form->cmdConReceive->click();
            form->DALI_Rec(QString::fromLatin1(c.received));
            ASSERT_EQ(field->text(), received);
            const QMap<QString, QByteArray> before = test::folderFiles(folder);
            link.sent.clear();
            env.dialogs.shown.clear();
            QTest::mouseClick(form.get()->*press, Qt::LeftButton);
            ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
            const QString box = env.dialogs.shown[0].text;
            EXPECT_EQ(box.section(u'\r', 0, 0), tr("ValorFueraDeRango") + QString::fromLatin1(c.firstLine)) << box.toStdString();
            EXPECT_TRUE(box.contains(QStringLiteral("[MODBUS] %1, \"%2\", %3 \"ModBus\"")
                                         .arg(QString::fromLatin1(c.key), c.caption, tr("PestanyaCampo"))))
                << box.toStdString();
            EXPECT_FALSE(box.contains(tr("FicheroDeAjustes"))) << box.toStdString();
            EXPECT_FALSE(box.contains(QString::fromLatin1(c.fileLine))) << box.toStdString();
            EXPECT_TRUE(field->hasFocus());
            EXPECT_EQ(test::folderFiles(folder), before);
            EXPECT_TRUE(link.sent.isEmpty()) << link.sent.join(u'|').toStdString();

            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            env.dialogs.shown.clear();
            QTest::mouseClick(form->cmdConSave, Qt::LeftButton);
            EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(iniKey(c.key), QString::fromLatin1(c.typed));
            form.reset();
        }
    }
}

// Read from file puts the settings file's values back: a value refused then is the file's again,
// named with the file's key even where the gateway's value had been shown in its place before.
TEST_F(DaliFormTest, AfterReadFromFileARefusedValueIsTheFilesAgain)
{
    const QString folder = env.path(QStringLiteral("proj"));
    link.state = shell::EnlaceOnline;
    open(kExampleSettings + "TmoutFailsafe=180\r\nFailsafeLvl=150\r\n");
    form->cmdConReceive->click();
    form->DALI_Rec(QStringLiteral("OK 0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,001,00180,050"));
    ASSERT_EQ(form->txtFailsafeLvl->text(), QStringLiteral("50"));
    form->cmdConReload->click();
    ASSERT_EQ(form->txtFailsafeLvl->text(), QStringLiteral("150"));
    const QMap<QString, QByteArray> before = test::folderFiles(folder);
    env.dialogs.shown.clear();
    QTest::mouseClick(form->cmdConSave, Qt::LeftButton);
    ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    const QString box = env.dialogs.shown[0].text;
    EXPECT_EQ(box.section(u'\r', 0, 0), tr("ValorFueraDeRango") + QStringLiteral("150 (0..100)")) << box.toStdString();
    EXPECT_TRUE(box.contains(tr("FicheroDeAjustes") + QStringLiteral("[MODBUS] FailsafeLvl"))) << box.toStdString();
    EXPECT_EQ(test::folderFiles(folder), before);
}
