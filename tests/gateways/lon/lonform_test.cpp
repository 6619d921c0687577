/*
 * Drives the LON gateway form through a fixture that gives each test a scratch project, a
 * templates folder holding the SNVT table, and queued dialog answers. Each test opens the form
 * with given settings. It then types into fields, clicks controls or edits the points grid.
 * Finally it checks the controls, the change flags mHayCambiosConexion and mHayCambiosGrid, the
 * dialogs shown, and the bytes of LON.ini, LON.dat and LON.Orvn. Dialog answers are queued before
 * the click that asks for them and are used in order.
 */
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/devicelistpanel.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/lon/lonform.h"
#include "gateways/lon/lontype.h"
#include "../common/formfixture.h"
#include "../common/rowmoves.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace orv;
using gw::lon::LonForm;

namespace {

// Fixture over FormFixture for LonForm with LON.ini as the settings file; it adds reading LON.dat,
// opening a fresh form and building the expected caption.
class LonFormTest : public test::FormFixture<LonForm> {
public: // the case tables reach the controls through the fixture
    using FormFixture::form;
    using FormFixture::typeAndLeave;

    LonFormTest() : FormFixture(QStringLiteral("LON.ini")) { }

    void SetUp() override
    {
        FormFixture::SetUp();
        // The templates folder holds the shipped SNVT table.
        QDir(env.dir()).mkdir(QStringLiteral("TemplatesMB"));
        // PathTemplates must point at the new folder before any form is made, so a form opened
        // later finds the LON.snvt copied there next.
        env.services().project.PathTemplates = env.path(QStringLiteral("TemplatesMB"));
        QFile::copy(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/LON.snvt")),
                    env.path(QStringLiteral("TemplatesMB/LON.snvt")));
    }
    QByteArray dat() const { return test::readAll(projectFile(QStringLiteral("LON.dat"))); }

    // Destroys any earlier form first, so each call works on a fresh one. Given settings replace
    // LON.ini before the form is made; an empty argument keeps what LON.ini holds.
    void open(const QByteArray& settings = {})
    {
        form.reset();
        if (!settings.isEmpty())
            test::writeAll(projectFile(QStringLiteral("LON.ini")), settings);
        shipped(QStringLiteral("LON.dat"));
        // The form is made through the LON gateway type, as the program makes it, and is cast to
        // LonForm so tests reach its members.
        openMade([this] { return static_cast<LonForm*>(gw::lon::lonType().createForm(shell::GatewayContext(env.services()))); });
    }
    gw::ModbusPanel& panel() { return *form->panel(); }
    gw::DeviceListPanel& devices() { return *form->devicePanel(); }

    // Expected window title for the given limits: caption(64, 164) gives the translated
    // Configuracion text, " LON - Max.Lon ", the translated Dispositivos text and ":64
    // Max.Regs.ModBus:164".
    QString caption(int devices, int registers)
    {
        return tr("Configuracion") + QStringLiteral(" LON - Max.Lon ") + tr("Dispositivos")
               + QStringLiteral(":%1 Max.Regs.ModBus:%2").arg(devices).arg(registers);
    }
};

// With no settings, the form shows the second transport option and one unchecked device. Its grid
// has three rows: titles, the gateway's error row and device 1's. Opening alone raises no change
// flag and no dialog.
TEST_F(LonFormTest, AnEmptySettingsFileOpensWithTheDefaults)
{
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("LON"));
    EXPECT_TRUE(panel().optRS_TCP[1]->isChecked());
    EXPECT_FALSE(panel().rtu[0].cboBaud->isEnabled());
    EXPECT_TRUE(panel().txtPortMB->isEnabled());
    EXPECT_EQ(panel().txtIp->text(), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(panel().txtNetMask->text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(panel().txtGateway->text(), QString());
    EXPECT_EQ(panel().txtPortMB->text(), QStringLiteral("502"));
    EXPECT_EQ(panel().txtTimeout->text(), QStringLiteral("30"));
    EXPECT_EQ(panel().rtu[0].txtSlave->text(), QStringLiteral("1"));
    EXPECT_EQ(form->cboMsbLsb->currentText(), QStringLiteral("b3b2b1b0 (H..L)"));
    EXPECT_TRUE(form->chkDetecChangeWriteMB->isChecked());
    EXPECT_EQ(form->cboVersion->currentText(), QStringLiteral("100-Mini"));
    // The default version 100-Mini gives 64 devices and 164 Modbus registers.
    EXPECT_EQ(form->windowTitle(), caption(64, 164));
    EXPECT_EQ(form->txtLDomain->text(), QString());
    EXPECT_EQ(form->cboLLenDomain->currentText(), QStringLiteral("1"));
    EXPECT_EQ(form->txtLSubnet->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtLNode->text(), QStringLiteral("1"));
    EXPECT_TRUE(form->optLAddressing[0]->isChecked());
    EXPECT_EQ(form->txtLTimeoutPollLon->text(), QStringLiteral("100"));
    ASSERT_EQ(devices().lstMaquina->count(), 1);
    EXPECT_EQ(devices().lstMaquina->item(0)->text(), tr("Dispositivo") + QStringLiteral("1"));
    EXPECT_EQ(devices().lstMaquina->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(devices().txtMaquina[2]->text(), QStringLiteral("1"));
    EXPECT_TRUE(devices().txtMaquina[0]->isEnabled());
    EXPECT_FALSE(devices().txtMaquina[1]->isEnabled());
    EXPECT_EQ(form->grid()->grid().Rows(), 3);
    EXPECT_EQ(form->TabStrip1()->tabText(1), tr("Senyales"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(1), tr("ConfSenyales"));
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(static_cast<bool>(form->mHayCambiosGrid));
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
}

// Each case reopens the form, types into one field and leaves it. Values out of range are clamped
// or put back, and only the malformed IP shows a message.
TEST_F(LonFormTest, LeavingAFieldChecksIt)
{
    struct Case {
        const char* name;
        std::function<QLineEdit*(LonFormTest&)> field;
        const char* typed;
        const char* after;
        bool message;
    };
    const auto keepAlive = [](LonFormTest& t) { return t.panel().txtTimeout; };
    const auto port = [](LonFormTest& t) { return t.panel().txtPortMB; };
    const auto slave = [](LonFormTest& t) { return t.panel().rtu[0].txtSlave; };
    const auto subnet = [](LonFormTest& t) { return t.form->txtLSubnet; };
    const auto node = [](LonFormTest& t) { return t.form->txtLNode; };
    const auto ip = [](LonFormTest& t) { return t.panel().txtIp; };
    const auto router = [](LonFormTest& t) { return t.panel().txtGateway; };
    const auto poll = [](LonFormTest& t) { return t.form->txtLTimeoutPollLon; };
    const Case cases[] = {
        {"keep-alive 70000 shows the last accepted value", keepAlive, "70000", "30", false},
        {"keep-alive -1 shows the last accepted value", keepAlive, "-1", "30", false},
        {"keep-alive 12.6 becomes 13", keepAlive, "12.6", "13", false},
        {"port 0 returns to the loaded value", port, "0", "502", false},
        {"port 65536 returns to the loaded value", port, "65536", "502", false},
        {"slave 0 becomes 1", slave, "0", "1", false},
        {"slave 256 becomes 1", slave, "256", "1", false},
        {"subnet -5 becomes 0", subnet, "-5", "0", false},
        {"subnet 300 becomes 255", subnet, "300", "255", false},
        {"subnet abc stays as typed", subnet, "abc", "abc", false},
        {"node 200 becomes 127", node, "200", "127", false},
        {"a poll period of -5 becomes 0", poll, "-5", "0", false},
        {"a poll period of 250 stays", poll, "250", "250", false},
        {"IP 192.168.1 is refused", ip, "192.168.1", "192.168.0.1", true},
        {"an empty gateway is accepted", router, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        env.dialogs.shown.clear();
        QLineEdit* edit = c.field(*this);
        // The slave and port cases run with the third optRS_TCP option selected; processEvents
        // lets the click's effects reach the controls before typing.
        if (edit == panel().rtu[0].txtSlave || edit == panel().txtPortMB) {
            panel().optRS_TCP[2]->click();
            QCoreApplication::processEvents();
        }
        typeAndLeave(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
        // Leaving a field marks a connection change whenever something was typed, even if the
        // value is put back. Only the empty gateway case leaves the flag false.
        EXPECT_EQ(form->mHayCambiosConexion, *c.typed != 0);
        if (c.message)
            EXPECT_EQ(env.dialogs.texts(), QStringList({QStringLiteral("IP: 192.168.1") + tr("incorrecta")}));
        else
            EXPECT_TRUE(env.dialogs.shown.empty());
    }
}

// Answer 2 or 0 to A23 leaves both files and both flags as they were. Answer 1 saves, clears the
// flags, sets ConfigModificada and goes on to A24.
TEST_F(LonFormTest, OkAsksBeforeSavingAndThenAboutTheGatewayFile)
{
    struct Case {
        const char* name;
        int answer; // to "A23": 1 Si, 2 No, 0 closed without a button
    };
    const Case cases[] = {{"No", 2}, {"closed without a button", 0}, {"Si", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two devices give error rows 1 (gateway), 2 and 3, so row 3 is device 2's.
        open("[LON]\r\nNDevs=2\r\n");
        const QByteArray iniBefore = ini();
        const QByteArray datBefore = dat();
        typeAndLeave(form->txtLDomain, QStringLiteral("A5"));
        // Device 2's error row mapped onto register 9.
        bool stopped = false;
        // Column 16 is Activa and column 14 is AddMB, in the order the grid's titles list them.
        // The right click opens the yes/no menu for row 3, and the menu answer activates it.
        form->grid()->grid().setCurrent(3, 1);
        form->points().rightClick(3, 16, stopped);
        form->points().assignMenu(tr("1-Si"));
        form->grid()->grid().setText(3, 14, QStringLiteral("9"));
        env.dialogs.shown.clear();
        // Answers are taken in order. With Si to A23, a second answer, No, is queued for A24, so
        // the gateway file is not made.
        env.dialogs.answer(c.answer);
        if (c.answer == 1)
            env.dialogs.answer(2);
        form->cmdAceptar()->click();
        if (c.answer != 1) {
            EXPECT_EQ(env.dialogs.texts(), QStringList({tr("A23")}));
            EXPECT_EQ(ini(), iniBefore);
            EXPECT_EQ(dat(), datBefore);
            EXPECT_TRUE(form->mHayCambiosConexion);
            EXPECT_TRUE(form->mHayCambiosGrid[0]);
            continue;
        }
        EXPECT_EQ(env.dialogs.texts(), QStringList({tr("A23"), tr("A24")})) << env.dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(ini().contains("Domain=A5\r\n"));
        // The saved row ends with address 9, read-only access and Activa, each cell followed by a
        // TAB as in the data file.
        EXPECT_TRUE(dat().contains("\t9\t0-R\t1-S\xED\t\r\n"));
        EXPECT_FALSE(form->mHayCambiosConexion);
        EXPECT_FALSE(form->mHayCambiosGrid[0]);
        EXPECT_TRUE(env.services().project.ConfigModificada);
    }
}

// A file that cannot be written stops OK before the generate question, with the edits pending.
TEST_F(LonFormTest, AFailedWriteStopsOkAndKeepsTheEdits)
{
    // Each pass replaces one file with a folder of the same name, so writing it fails. Only Si to
    // A23 is queued; the second dialog is the failure report, whose text is not checked.
    for (const char* blocked : {"LON.ini", "LON.dat"}) {
        SCOPED_TRACE(blocked);
        open();
        const QString path = projectFile(QString::fromLatin1(blocked));
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkdir(path));
        typeAndLeave(form->txtLDomain, QStringLiteral("A5"));
        form->grid()->grid().setCurrent(2, 4);
        form->points().insertPoint();
        env.dialogs.shown.clear();
        env.dialogs.answer(1);
        form->cmdAceptar()->click();
        EXPECT_EQ(env.dialogs.texts().size(), 2) << env.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(env.dialogs.texts().first(), tr("A23"));
        EXPECT_FALSE(env.dialogs.texts().contains(tr("A24")));
        EXPECT_TRUE(form->mHayCambiosConexion);
        EXPECT_TRUE(form->mHayCambiosGrid[0]);
        // The form is destroyed before the folder is removed; open() on the next pass makes a new
        // one.
        form.reset();
        QDir().rmdir(path);
    }
}

// A form closed untouched asks nothing. Clicking the device list marks a connection change, so
// Cancel asks EstaSeguroDeSalirSinGrabar, and answer 2 keeps the form open.
TEST_F(LonFormTest, ClosingAsksOnlyWhenSomethingChanged)
{
    open();
    form->cmdCancelar()->click();
    EXPECT_TRUE(env.dialogs.shown.empty());
    open();
    devices().lstMaquina->setCurrentRow(0);
    QTest::mouseClick(devices().lstMaquina->viewport(), Qt::LeftButton, {},
                      devices().lstMaquina->visualItemRect(devices().lstMaquina->item(0)).center());
    EXPECT_TRUE(form->mHayCambiosConexion);
    env.dialogs.answer(2);
    form->cmdCancelar()->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("EstaSeguroDeSalirSinGrabar")}));
    EXPECT_TRUE(form->isVisible());
}

// V-Udadi in LON.ini gives 64 devices and 600 registers, which also set the AddMB help text.
// Loading the version is no change; choosing index 2 in cboVersion raises the limits to 128 and
// 3000 and marks one.
TEST_F(LonFormTest, TheVersionSetsTheLimitsAndTheCaption)
{
    open("[MODBUS]\r\nGatewayVersion=V-Udadi\r\n");
    EXPECT_EQ(form->windowTitle(), caption(64, 600));
    EXPECT_EQ(form->points().gridColumns()[gw::lon::kColAddMB].Ayuda, QStringLiteral("Address ModBus 1..600"));
    EXPECT_FALSE(form->mHayCambiosConexion);
    form->cboVersion->setCurrentIndex(2);
    EXPECT_EQ(form->windowTitle(), caption(128, 3000));
    EXPECT_EQ(form->mMaxRegistros(), 3000);
    EXPECT_TRUE(form->mHayCambiosConexion);
}

TEST_F(LonFormTest, TheDeviceEditorPadsAndChecksItsFields)
{
    // Two devices, device 2 loaded with subnet 7 for the revert check further down.
    open("[LON]\r\nNDevs=2\r\nD2-Sb=7\r\n");
    // Neuron-IDs are left-padded with zeros to 12 characters and stored at once in the device
    // values; field(1, 0) is device 1's first field.
    typeAndLeave(devices().txtMaquina[0], QStringLiteral("1A2B"));
    EXPECT_EQ(devices().txtMaquina[0]->text(), QStringLiteral("000000001A2B"));
    EXPECT_EQ(form->values().devices.field(1, 0), QStringLiteral("000000001A2B"));
    // A device in use cannot be addressed by a zero Neuron-ID; one not in use keeps what is typed.
    devices().lstMaquina->item(0)->setCheckState(Qt::Checked);
    env.dialogs.shown.clear();
    typeAndLeave(devices().txtMaquina[0], QStringLiteral("0"));
    // The message quotes the padded text, and the field falls back to the last accepted ID.
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("NeuronIdNoValido") + QStringLiteral(": 000000000000")}));
    EXPECT_EQ(devices().txtMaquina[0]->text(), QStringLiteral("000000001A2B"));
    // Nor by one that is no hexadecimal number: its characters would reach the gateway as zeros.
    env.dialogs.shown.clear();
    typeAndLeave(devices().txtMaquina[0], QStringLiteral("XYZ"));
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("NeuronIdNoValido") + QStringLiteral(": 000000000XYZ")}));
    EXPECT_EQ(devices().txtMaquina[0]->text(), QStringLiteral("000000001A2B"));
    devices().lstMaquina->item(0)->setCheckState(Qt::Unchecked);
    // With the device unchecked again, a zero ID is accepted and padded.
    typeAndLeave(devices().txtMaquina[0], QStringLiteral("0"));
    EXPECT_EQ(form->values().devices.field(1, 0), QStringLiteral("000000000000"));

    // The second addressing option moves editing from the Neuron-ID field to the subnet field.
    form->optLAddressing[1]->click();
    EXPECT_FALSE(devices().txtMaquina[0]->isEnabled());
    EXPECT_TRUE(devices().txtMaquina[1]->isEnabled());
    devices().select(2);
    env.dialogs.shown.clear();
    // Subnet 256 is refused with a message, and the field shows device 2's loaded 7 again.
    typeAndLeave(devices().txtMaquina[1], QStringLiteral("256"));
    EXPECT_EQ(env.dialogs.texts(), QStringList({QStringLiteral("Device Subnet not valid: 256")}));
    EXPECT_EQ(devices().txtMaquina[1]->text(), QStringLiteral("7"));
    env.dialogs.shown.clear();
    typeAndLeave(devices().txtMaquina[2], QStringLiteral("128"));
    EXPECT_EQ(env.dialogs.texts(), QStringList({QStringLiteral("Device Node not valid: 128")}));
    // A node that is no number brings no refusal here and is stored as typed in field(2, 2),
    // device 2's node.
    typeAndLeave(devices().txtMaquina[2], QStringLiteral("x"));
    EXPECT_EQ(form->values().devices.field(2, 2), QStringLiteral("x"));
    // Enter is discarded: the form does not run OK.
    env.dialogs.shown.clear();
    devices().txtMaquina[3]->setFocus();
    QTest::keyClick(devices().txtMaquina[3], Qt::Key_Return);
    EXPECT_TRUE(env.dialogs.shown.empty());
}

// OK checks every device in use before writing. On the first fault it shows one message, selects
// that device in both the panel and the list, and leaves LON.ini unchanged.
TEST_F(LonFormTest, DevicesThatCannotAllBeWrittenStopOkOnTheDeviceAtFault)
{
    // One hundred devices, all in use, under V-Udadi, which allows 64; the case expects device 65,
    // the first beyond the limit, to be selected.
    QByteArray hundred = "[MODBUS]\r\nGatewayVersion=V-Udadi\r\n[LON]\r\nNDevs=100\r\nAddressing=1\r\n";
    for (int n = 1; n <= 100; ++n)
        hundred += QStringLiteral("D%1-On=1\r\n").arg(n).toLatin1();
    struct Case {
        const char* name;
        QByteArray settings;
        QString message;
        int selected;
        std::function<void(LonFormTest&)> edit = nullptr;
    };
    const Case cases[] = {
        {"one subnet and node twice",
         "[LON]\r\nNDevs=3\r\nAddressing=1\r\nD1-On=1\r\nD1-Sb=1\r\nD1-Nd=5\r\nD3-On=1\r\nD3-Sb=1\r\nD3-Nd=5\r\n",
         QStringLiteral("Two devices have same address Subnet/Node:1/5"), 3},
        {"01/5 typed is the address 1/5",
         "[LON]\r\nNDevs=2\r\nAddressing=1\r\nD1-On=1\r\nD1-Sb=1\r\nD1-Nd=5\r\nD2-On=1\r\nD2-Sb=1\r\nD2-Nd=6\r\n",
         QStringLiteral("Two devices have same address Subnet/Node:01/5"), 2,
         [](LonFormTest& t) {
             // Device 2's subnet typed as 01 with node 5 matches device 1's 1/5 by value; the
             // message quotes the text as typed.
             t.devices().select(2);
             t.typeAndLeave(t.devices().txtMaquina[1], QStringLiteral("01"));
             t.typeAndLeave(t.devices().txtMaquina[2], QStringLiteral("5"));
         }},
        {"a Neuron-ID in another case",
         "[LON]\r\nNDevs=2\r\nD1-On=1\r\nD1-NId=00000000ABCD\r\nD2-On=1\r\nD2-NId=00000000abcd\r\n",
         QStringLiteral("Two devices have same address Neuron-ID:00000000abcd"), 2},
        {"100 devices in use under a 64-device version", hundred, tr("NDispNoval") + QStringLiteral(": 100. Max:64"), 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.settings);
        const QByteArray before = ini();
        if (c.edit)
            c.edit(*this);
        env.dialogs.shown.clear();
        env.dialogs.answer(1);
        form->cmdAceptar()->click();
        EXPECT_EQ(env.dialogs.texts(), QStringList({c.message}));
        EXPECT_EQ(devices().mMaquinaActual(), c.selected);
        EXPECT_EQ(devices().lstMaquina->currentRow(), c.selected - 1);
        EXPECT_EQ(ini(), before);
        // Both flags are cleared before the next pass, so the form is left with no pending
        // changes.
        form->mHayCambiosConexion = false;
        form->mHayCambiosGrid[0] = false;
    }
}

// The program gives device n the node n: a full list of 128 devices in subnet/node addressing,
// each with its own node, passes OK and is saved; a node typed beyond 127 on another device is
// still refused.
TEST_F(LonFormTest, AFullListWithTheNodesTheProgramGaveIsSaved)
{
    QByteArray full = "[MODBUS]\r\nGatewayVersion=B-Extended\r\n[LON]\r\nNDevs=128\r\nAddressing=1\r\n";
    for (int n = 1; n <= 128; ++n)
        full += QStringLiteral("D%1-On=1\r\n").arg(n).toLatin1();
    open(full);
    env.dialogs.shown.clear();
    // Si to the OK question, then No to the next one. The first dialog must be the OK question
    // itself, so no device was refused.
    env.dialogs.answer(1);
    env.dialogs.answer(2);
    form->cmdAceptar()->click();
    ASSERT_FALSE(env.dialogs.texts().isEmpty());
    EXPECT_EQ(env.dialogs.texts().first(), env.services().Traduce(form->okQuestionKey));
    // Device 128 was given node 128, above the 127 that a typed node may reach.
    EXPECT_TRUE(ini().contains("D128-Nd=128\r\n"));

    devices().select(127);
    env.dialogs.shown.clear();
    typeAndLeave(devices().txtMaquina[2], QStringLiteral("128"));
    EXPECT_EQ(env.dialogs.texts(), QStringList({QStringLiteral("Device Node not valid: 128")}));
}

TEST_F(LonFormTest, RaisingTheDeviceCountLeavesNoRowNumberTwice)
{
    // Saved with two devices: the gateway's and two devices' error rows, then one point.
    open("[LON]\r\nNDevs=2\r\n[MODBUS]\r\nGatewayVersion=V-Udadi\r\n");
    // GrabaDat writes the table as it stands, so the test can extend the file it produced.
    ASSERT_TRUE(form->points().GrabaDat());
    QList<QByteArray> lines = dat().split('\n');
    ASSERT_EQ(lines.size(), 8); // three header lines, titles, three error rows, the empty tail
    // lines[6] is device 2's error row. Renumbered 4 and given SNVT 5, it becomes a point,
    // inserted before the empty tail.
    QList<QByteArray> point = lines[6].split('\t');
    point[0] = "4";
    point[gw::lon::kColSnvt] = "5";
    lines.insert(7, point.join('\t'));
    test::writeAll(projectFile(QStringLiteral("LON.dat")), lines.join('\n'));

    // The count 4 is typed in the input box; the command writes it and closes the form, and the
    // reopened form makes error rows for four devices.
    env.dialogs.answerInput(QStringLiteral("4"));
    devices().cmdDevices->click();
    ASSERT_FALSE(form->isVisible());
    open();
    const core::GridModel& grid = form->points().grid();
    ASSERT_EQ(grid.Rows(), 7); // the gateway, four devices, the point
    // Rows are numbered 1 to 6 with none twice, though the file numbered the point 4, a number
    // device 3's error row now holds.
    for (int r = 1; r < grid.Rows(); ++r)
        EXPECT_EQ(grid.text(r, gw::lon::kColNo), QString::number(r)) << r;
    // The point, now last, keeps its SNVT.
    EXPECT_EQ(grid.text(6, gw::lon::kColSnvt), QStringLiteral("5"));
}

TEST_F(LonFormTest, TheDeviceCountIsWrittenAtOnceAndClosesTheForm)
{
    open("[LON]\r\nNDevs=2\r\n[MODBUS]\r\nGatewayVersion=V-Udadi\r\n");
    // 65 is over the 64 devices of V-Udadi: Inndisp is the input prompt, then the refusal follows,
    // and nothing is written.
    env.dialogs.answerInput(QStringLiteral("65"));
    devices().cmdDevices->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("Inndisp"), tr("NDispNoval") + QStringLiteral(". Max:64")}));
    EXPECT_FALSE(ini().contains("NDevs=65"));

    env.dialogs.shown.clear();
    env.dialogs.answerInput(QStringLiteral("5"));
    devices().cmdDevices->click();
    // LON's own message: the count is saved already and the form closes (M-Bus's message asks
    // for a save that LON has made itself).
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("Inndisp"), tr("NDispGrabado")}));
    EXPECT_TRUE(ini().contains("NDevs=5\r\n"));
    EXPECT_FALSE(form->isVisible());

    // A selection is a change: the command is refused until it is saved.
    open();
    // Clicking device 5 marks a change, so the command is refused and device 5 stays current.
    QTest::mouseClick(devices().lstMaquina->viewport(), Qt::LeftButton, {},
                      devices().lstMaquina->visualItemRect(devices().lstMaquina->item(4)).center());
    env.dialogs.shown.clear();
    devices().cmdDevices->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("PrimeroDebeGrabarLosCambios")}));
    EXPECT_EQ(devices().mMaquinaActual(), 5);
}

TEST_F(LonFormTest, RightClicksOpenTheColumnsMenusAndShowHide)
{
    open();
    form->TabStrip1()->setCurrentIndex(1);
    core::GridWidget* g = form->grid();
    QHeaderView* h = g->horizontalHeader();
    // A right click on header section 3 opens the show/hide menu. Closing it and triggering its
    // first action shows the hidden offset column at width 600.
    QTest::mouseClick(h->viewport(), Qt::RightButton, {}, QPoint(h->sectionViewportPosition(3) + 5, h->height() / 2));
    ASSERT_EQ(form->lastPopup(), form->popmnuShowHide);
    form->popmnuShowHide->close();
    form->popmnuShowHide->actions().first()->trigger();
    EXPECT_EQ(g->grid().colWidth(gw::lon::kColOffset), 600);
    EXPECT_FALSE(g->isColumnHidden(gw::lon::kColOffset));

    // Model row 1 is grid row 2, since grid row 0 holds the titles, as the check on row 2 bears
    // out.
    const QPoint cell = g->visualRect(g->model()->index(1, gw::lon::kColFormat)).center();
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cell);
    ASSERT_EQ(form->lastPopup(), form->popmnuFmt);
    form->popmnuFmt->close();
    // The format menu holds six entries; entry 4 writes 6-32 bits signed and marks a grid change.
    EXPECT_EQ(form->popmnuFmt->actions().size(), 6);
    form->popmnuFmt->actions().at(4)->trigger();
    EXPECT_EQ(g->grid().text(2, gw::lon::kColFormat), QStringLiteral("6-32 bits signed"));
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
}

// Up and Down, buttons of the points tab or Alt+arrow in the grid, move the selected rows.
TEST_F(LonFormTest, TheMoveButtonsMoveTheSelectedRows)
{
    // The helper moves rows of the three-row table (gateway, device 1, device 2). It checks them
    // by their device column, whose starting values are empty, 1 and 2, and by the grid change
    // flag.
    open("[LON]\r\nNDevs=2\r\n");
    test::expectRowMovesOnThreeRows(*form, 1, *form->grid(), gw::lon::kColDisp, gw::lon::kColDescription,
                                    {QString(), QStringLiteral("1"), QStringLiteral("2")}, form->mHayCambiosGrid[0]);
}

} // namespace

namespace {

// OK with "Si" twice writes LON.Orvn from what was saved and shows its summary; a refusal
// leaves the earlier file.
TEST_F(LonFormTest, OkWritesTheGatewayFile)
{
    // A data file header with titles. In the readable case it is followed by one active read-only
    // point of device 1.
    const QByteArray header = "PROTOCOLO=60-LON\r\nVERSION=RUZ.1.0\r\nCAMPOS=17\r\ntitles\t\r\n";
    const QByteArray point =
        "3\t1\t105\tSNVT_temp_p\t4\t0\t2-16bit sig\t1\t0\t0\t0\tR\tTemp\t2-16 bits signed\t1\t0-R\t1-Si\t\r\n";
    const QString orvn = projectFile(QStringLiteral("LON.Orvn"));
    for (const bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "a readable point" : "none");
        QFile::remove(projectFile(QStringLiteral("LON.dat")));
        // LON.Orvn starts as a marker, so the test can tell whether OK replaced it.
        test::writeAll(orvn, "earlier");
        if (readable)
            test::writeAll(projectFile(QStringLiteral("LON.dat")), header + point);
        else
            test::writeAll(projectFile(QStringLiteral("LON.dat")), header);
        open("[LON]\r\nNDevs=1\r\nD1-On=1\r\nD1-NId=0001A2B3C4D5\r\n");
        env.dialogs.shown.clear();
        // Si to A23 and Si to A24; the third dialog is the summary or the refusal.
        env.dialogs.answer(1);
        env.dialogs.answer(1);
        form->cmdAceptar()->click();
        ASSERT_EQ(env.dialogs.texts().size(), 3) << env.dialogs.texts().join(u'|').toStdString();
        if (readable) {
            EXPECT_TRUE(env.dialogs.texts().at(2).startsWith(QStringLiteral("Devs:1  LON-> Tot:1 R:1 W:0 RW:0")));
            EXPECT_EQ(test::readAll(orvn).size(), 253 + 8 + 21);
        } else {
            // Without a point, device 1, which is in use, has no input signals. The message names
            // it, and LON.Orvn keeps the marker.
            EXPECT_EQ(env.dialogs.texts().at(2), tr("NoSenyalesEntradaDispositivo") + QStringLiteral("1")
                                                     + tr("RevisarConfiguracionODesactivarDispositivo"));
            EXPECT_EQ(test::readAll(orvn), QByteArray("earlier"));
        }
    }
}

} // namespace
