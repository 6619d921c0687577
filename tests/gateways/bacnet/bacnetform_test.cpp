/*
 * Drives the BACnet/IP client configuration form the way a user would. Each test opens the form
 * through the registered BACnet type's factory, over a chosen ini text and the shipped Bacnet.dat
 * template. It then works the Modbus panel, the device list panel, the points grid and the OK and
 * Cancel buttons. Dialog answers and input texts are queued on env.dialogs before the click that
 * asks for them. Outcomes are read from the dialog texts shown, the saved ini and dat files, the
 * Bacnet.Orvn file, and the change flags mHayCambiosConexion and mHayCambiosGrid.
 */
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/bacnet/bacnetform.h"
#include "gateways/bacnet/bacnettype.h"
#include "gateways/common/devicelistpanel.h"
#include "gateways/common/modbuspanel.h"
#include "../common/formfixture.h"
#include "../common/rowmoves.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using namespace orv::gw::bacnet;

namespace {

// The fixture is bound to Bacnet.ini, which is the file its ini() helper reads.
class BacnetFormTest : public test::FormFixture<BacnetForm> {
public: // the case tables reach the controls through the fixture
    using FormFixture::form;
    using FormFixture::typeAndLeave;

    BacnetFormTest() : FormFixture(QStringLiteral("Bacnet.ini")) { }

    // The points file that OK writes next to the ini.
    QByteArray dat() const { return test::readAll(projectFile(QStringLiteral("Bacnet.dat"))); }

    // An empty settings text leaves the ini on disk as it is. That lets a reopen see what an
    // earlier OK or device count wrote.
    void open(const QByteArray& settings = {})
    {
        // The previous form is destroyed first, so loops can reopen it freely.
        form.reset();
        if (!settings.isEmpty())
            test::writeAll(projectFile(QStringLiteral("Bacnet.ini")), settings);
        // The template points file is copied in before each opening.
        shipped(QStringLiteral("Bacnet.dat"));
        // createForm hands back a plain dialog pointer; the cast gives the tests the BACnet form's
        // members.
        openMade([this] { return static_cast<BacnetForm*>(bacnetType().createForm(shell::GatewayContext(env.services()))); });
    }
    gw::ModbusPanel& panel() { return *form->panel(); }
    gw::DeviceListPanel& devices() { return *form->devicePanel(); }
    core::GridModel& grid() { return form->grid()->grid(); }

    // The expected title for a register limit; the device maximum is always 16 here.
    QString caption(int registers)
    {
        return tr("Configuracion") + QStringLiteral(" Bacnet/IP client - Max.") + tr("Dispositivos") + QStringLiteral(":16 ")
               + tr("Puntos") + QString::number(registers);
    }
    // The six firmware options must be shown or hidden together. A partial count fails the test as
    // well as returning false.
    bool optionsShown() const
    {
        const QWidget* all[] = {form->txtDevice,   form->txtDeviceName,    form->cboGlobalPriorityWrite,
                                form->cboLifeTime, form->chkBacSecuencial, form->chkSendWhoIs2DirectIp};
        int shown = 0;
        for (const QWidget* w : all)
            shown += w->isVisible() ? 1 : 0;
        EXPECT_TRUE(shown == 0 || shown == 6) << shown;
        return shown == 6;
    }
};

TEST_F(BacnetFormTest, AnEmptySettingsFileOpensWithTheDefaults)
{
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Bacnet"));
    // Option 1 is TCP only, which disables the serial fields.
    EXPECT_TRUE(panel().optRS_TCP[1]->isChecked());
    EXPECT_FALSE(panel().rtu[0].cboBaud->isEnabled());
    EXPECT_EQ(panel().txtIp->text(), QStringLiteral("192.168.0.2"));
    EXPECT_EQ(panel().txtNetMask->text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(panel().txtGateway->text(), QString());
    EXPECT_EQ(panel().txtPortMB->text(), QStringLiteral("502"));
    EXPECT_EQ(panel().txtTimeout->text(), QStringLiteral("30"));
    EXPECT_EQ(panel().rtu[0].cboRS485->currentText(), QStringLiteral("RS232"));
    EXPECT_EQ(panel().rtu[0].cboBaud->currentText(), QStringLiteral("1200"));
    EXPECT_EQ(panel().rtu[0].cboParidad->currentText(), QStringLiteral("none-1stop"));
    EXPECT_EQ(panel().rtu[0].txtSlave->text(), QStringLiteral("1"));
    EXPECT_EQ(form->cboMsbLsb->currentText(), QStringLiteral("b3b2b1b0 (H..L)"));
    EXPECT_EQ(form->cboVersion->currentText(), QStringLiteral("V-Udadi"));
    EXPECT_EQ(form->windowTitle(), caption(500));
    EXPECT_EQ(form->cboFirmVersion->currentText(), QStringLiteral("V.4.0.x"));
    // The first firmware entry, V.4.0.x, is index 0, which hides the options.
    EXPECT_EQ(form->mVersionFirmware(), 0);
    EXPECT_FALSE(optionsShown());
    EXPECT_EQ(form->txtDevice->text(), QStringLiteral("2460"));
    EXPECT_EQ(form->txtDeviceName->text(), QStringLiteral("Modbus Gateway"));
    EXPECT_EQ(form->cboLifeTime->currentText(), QStringLiteral("0"));
    EXPECT_EQ(form->cboGlobalPriorityWrite->currentText(), QStringLiteral("(none)"));
    EXPECT_FALSE(form->chkBacSecuencial->isChecked());
    EXPECT_FALSE(form->chkSendWhoIs2DirectIp->isChecked());
    ASSERT_EQ(devices().lstMaquina->count(), 1);
    EXPECT_EQ(devices().lstMaquina->item(0)->text(), tr("Dispositivo") + QStringLiteral("1"));
    EXPECT_EQ(devices().lstMaquina->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(devices().txtMaquina[kIp]->text(), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(devices().txtMaquina[kInstance]->text(), QStringLiteral("100"));
    EXPECT_EQ(devices().txtMaquina[kPort]->text(), QStringLiteral("47808"));
    EXPECT_EQ(devices().cboChoice->currentText(), QStringLiteral("1-COV"));
    // With one device the grid has 2 rows; two devices give 3, one more row for each device.
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_EQ(form->TabStrip1()->tabText(0), tr("Conexion"));
    EXPECT_EQ(form->TabStrip1()->tabText(1), tr("Senyales"));
    // Insert and delete only on the points tab; Export OPC on both.
    EXPECT_FALSE(form->typeButton(gw::TypeButton::Insert)->isVisible());
    EXPECT_FALSE(form->typeButton(gw::TypeButton::Delete)->isVisible());
    EXPECT_TRUE(form->typeButton(gw::TypeButton::ExportOpc)->isVisible());
    form->TabStrip1()->setCurrentIndex(1);
    EXPECT_TRUE(form->typeButton(gw::TypeButton::Insert)->isVisible());
    EXPECT_TRUE(form->typeButton(gw::TypeButton::ExportOpc)->isVisible());
    EXPECT_EQ(form->typeButton(gw::TypeButton::ExportOpc)->text(), QStringLiteral("Export OPC..."));
    // A freshly loaded form has no pending changes, so Cancel asks nothing.
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(static_cast<bool>(form->mHayCambiosGrid));
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
}

TEST_F(BacnetFormTest, TheFirmwareShowsTheOptionsAndEveryKeyIsSaved)
{
    // FirmwareVersion V.4.1.x selects index 1, which shows the options. Loading does not count as
    // a change.
    open("[Bacnet]\r\nFirmwareVersion=V.4.1.x\r\nGlobalPriorityWrite=16\r\nTmLifetimeSuscriveCOVmin=120\r\n"
         "SecuencialComms=1\r\n");
    EXPECT_EQ(form->mVersionFirmware(), 1);
    EXPECT_TRUE(optionsShown());
    EXPECT_FALSE(form->mHayCambiosConexion);
    // Choosing a firmware in the combo marks a connection change.
    form->cboFirmVersion->setCurrentIndex(0);
    EXPECT_FALSE(optionsShown());
    EXPECT_EQ(form->mVersionFirmware(), 0);
    EXPECT_TRUE(form->mHayCambiosConexion);
    form->cboFirmVersion->setCurrentIndex(1);
    EXPECT_TRUE(optionsShown());
    // The options are hidden again before OK, yet their values are still saved below, next to the
    // first firmware's name.
    form->cboFirmVersion->setCurrentIndex(0);
    form->chkSendWhoIs2DirectIp->setChecked(true);
    typeAndLeave(form->txtDeviceName, QStringLiteral("Roof"));
    // Answers are consumed in order: 1 (Si) to the save question, then 2 (No) to the generate
    // question.
    env.dialogs.answer(1);
    env.dialogs.answer(2);
    form->cmdAceptar()->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("DespuesDeGrabarLosCambios2"), tr("EstaSeguroGenerarFicheroQuenderlin")}));
    const QByteArray saved = ini();
    for (const char* line :
         {"Device=2460\r\n", "DevName=Roof\r\n", "TmLifetimeSuscriveCOVmin=120\r\n", "GlobalPriorityWrite=16\r\n",
          "SecuencialComms=1\r\n", "SendWhoIs2DirectIp=1\r\n", "FirmwareVersion=V.4.0.x\r\n"})
        EXPECT_TRUE(saved.contains(line)) << line;
}

TEST_F(BacnetFormTest, TheVersionSetsTheLimitsAndTheCaption)
{
    // A stored version of 100-Tiny gives a limit of 100 registers. Choosing an entry afterwards
    // sets 3000 or 500 and marks a change.
    open("[MODBUS]\r\nGatewayVersion=100-Tiny\r\n");
    EXPECT_EQ(form->windowTitle(), caption(100));
    EXPECT_EQ(form->mMaxRegistros(), 100);
    EXPECT_FALSE(form->mHayCambiosConexion);
    form->cboVersion->setCurrentIndex(1);
    EXPECT_EQ(form->windowTitle(), caption(3000));
    EXPECT_TRUE(form->mHayCambiosConexion);
    form->cboVersion->setCurrentIndex(0);
    EXPECT_EQ(form->windowTitle(), caption(500));
    EXPECT_EQ(form->mMaxRegistros(), 500);
    EXPECT_EQ(form->mMaxMaquinas(), 16);
    EXPECT_EQ(form->values().gatewayVersion, QStringLiteral("V-Udadi"));
}

TEST_F(BacnetFormTest, TheModbusModeEnablesItsFields)
{
    struct Case {
        const char* stored;
        int option;
        bool tcp, rtu;
    };
    // Stored 0 is serial only, 1 is TCP only, 2 is both. An unknown 7 shows the third option with
    // every field enabled.
    const Case cases[] = {{"0", 0, false, true}, {"1", 1, true, false}, {"2", 2, true, true}, {"7", 2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        open(QByteArray("[MODBUS]\r\nRS_TCP=") + c.stored + "\r\n");
        EXPECT_TRUE(panel().optRS_TCP[static_cast<std::size_t>(c.option)]->isChecked());
        EXPECT_EQ(panel().txtPortMB->isEnabled(), c.tcp);
        EXPECT_EQ(panel().txtTimeout->isEnabled(), c.tcp);
        EXPECT_EQ(panel().rtu[0].txtSlave->isEnabled(), c.rtu);
        EXPECT_EQ(panel().rtu[0].cboBaud->isEnabled(), c.rtu);
        EXPECT_EQ(panel().rtu[0].cboParidad->isEnabled(), c.rtu);
        EXPECT_EQ(panel().rtu[0].cboRS485->isEnabled(), c.rtu);
    }
}

TEST_F(BacnetFormTest, LeavingAFieldChecksIt)
{
    struct Case {
        const char* name;
        std::function<QLineEdit*(BacnetFormTest&)> field;
        const char* typed;
        const char* after;
        const char* message;
    };
    const auto timeout = [](BacnetFormTest& t) { return t.panel().txtTimeout; };
    const auto port = [](BacnetFormTest& t) { return t.panel().txtPortMB; };
    const auto slave = [](BacnetFormTest& t) { return t.panel().rtu[0].txtSlave; };
    const auto ip = [](BacnetFormTest& t) { return t.panel().txtIp; };
    const auto router = [](BacnetFormTest& t) { return t.panel().txtGateway; };
    // typeAndLeave moves focus away, so each field's leave check runs. A refused number shows the
    // last accepted or loaded value without a message. A refused IP shows "IP: " plus the text
    // plus the translated "incorrecta".
    const Case cases[] = {
        {"time-out 70000 shows the last accepted value", timeout, "70000", "30", nullptr},
        {"time-out -1 shows the last accepted value", timeout, "-1", "30", nullptr},
        {"time-out 12.6 becomes 13", timeout, "12.6", "13", nullptr},
        {"time-out 0 is accepted", timeout, "0", "0", nullptr},
        {"port 0 returns to the loaded value", port, "0", "502", nullptr},
        {"port 65536 returns to the loaded value", port, "65536", "502", nullptr},
        {"slave 0 becomes 1", slave, "0", "1", nullptr},
        {"slave 256 becomes 1", slave, "256", "1", nullptr},
        {"IP 192.168.1 is refused", ip, "192.168.1", "192.168.0.2", "IP: 192.168.1"},
        {"IP 192.168.001.1 is refused", ip, "192.168.001.1", "192.168.0.2", "IP: 192.168.001.1"},
        {"an empty gateway is accepted", router, "", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        env.dialogs.shown.clear();
        QLineEdit* edit = c.field(*this);
        // The slave field is enabled only in a mode with the serial side, so option 2 is clicked
        // and its events processed first.
        if (edit == panel().rtu[0].txtSlave) {
            panel().optRS_TCP[2]->click();
            QCoreApplication::processEvents();
        }
        typeAndLeave(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
        if (c.message)
            EXPECT_EQ(env.dialogs.texts(), QStringList({QString::fromLatin1(c.message) + tr("incorrecta")}));
        else
            EXPECT_TRUE(env.dialogs.shown.empty());
    }
    // The accepted time-out is what is saved.
    open();
    // The form's values hold the last accepted time-out, not the refused text.
    typeAndLeave(panel().txtTimeout, QStringLiteral("70000"));
    EXPECT_EQ(form->values().side.timeout, QStringLiteral("30"));
}

TEST_F(BacnetFormTest, OkAsksBeforeSavingAndThenAboutTheGatewayFile)
{
    struct Case {
        const char* name;
        int answer; // to the save question: 1 Si, 2 No, 0 closed without a button
    };
    // The save question comes first. Only Si saves, and then the generate question follows,
    // answered No.
    const Case cases[] = {{"No", 2}, {"closed without a button", 0}, {"Si", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open("[Bacnet]\r\nMaquinas=2\r\n");
        const QByteArray iniBefore = ini();
        const QByteArray datBefore = dat();
        typeAndLeave(form->txtDevice, QStringLiteral("77"));
        // Device 2's error row mapped onto register 9.
        grid().setText(2, kColActive, tr("1-Si"));
        grid().setText(2, kColAddMB, QStringLiteral("9"));
        // The grid flag is raised by hand, so a saving OK writes the points file too.
        form->mHayCambiosGrid[0] = true;
        env.dialogs.shown.clear();
        env.dialogs.answer(c.answer);
        if (c.answer == 1)
            env.dialogs.answer(2);
        form->cmdAceptar()->click();
        // Without Si, both files and both change flags stay as they were.
        if (c.answer != 1) {
            EXPECT_EQ(env.dialogs.texts(), QStringList({tr("DespuesDeGrabarLosCambios2")}));
            EXPECT_EQ(ini(), iniBefore);
            EXPECT_EQ(dat(), datBefore);
            EXPECT_TRUE(form->mHayCambiosConexion);
            EXPECT_TRUE(form->mHayCambiosGrid[0]);
            continue;
        }
        EXPECT_EQ(env.dialogs.texts(), QStringList({tr("DespuesDeGrabarLosCambios2"), tr("EstaSeguroGenerarFicheroQuenderlin")}));
        EXPECT_TRUE(ini().contains("Device=77\r\n"));
        EXPECT_TRUE(dat().contains("\t9\t0-R\t1-S\xED\t\r\n"));
        EXPECT_FALSE(form->mHayCambiosConexion);
        EXPECT_FALSE(form->mHayCambiosGrid[0]);
        EXPECT_TRUE(env.services().project.ConfigModificada);
        // After saving, the project is marked modified and takes the panel's IP.
        EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("192.168.0.2"));
    }
}

// A file that cannot be written stops OK before the generate question, with the edits pending.
TEST_F(BacnetFormTest, AFailedWriteStopsOkAndKeepsTheEdits)
{
    // A directory put in place of each file makes writing it fail, in turn.
    for (const char* blocked : {"Bacnet.ini", "Bacnet.dat"}) {
        SCOPED_TRACE(blocked);
        open();
        const QString path = projectFile(QString::fromLatin1(blocked));
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkdir(path));
        typeAndLeave(form->txtDevice, QStringLiteral("5"));
        form->mHayCambiosGrid[0] = true;
        env.dialogs.shown.clear();
        env.dialogs.answer(1);
        form->cmdAceptar()->click();
        // Two texts: the save question and the failure report. The generate question never comes.
        EXPECT_EQ(env.dialogs.texts().size(), 2) << env.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(env.dialogs.texts().first(), tr("DespuesDeGrabarLosCambios2"));
        EXPECT_FALSE(env.dialogs.texts().contains(tr("EstaSeguroGenerarFicheroQuenderlin")));
        EXPECT_TRUE(form->mHayCambiosConexion);
        EXPECT_TRUE(form->mHayCambiosGrid[0]);
        // The form is closed before the directory is removed; the next round opens a fresh one.
        form.reset();
        QDir().rmdir(path);
    }
}

TEST_F(BacnetFormTest, ClosingAsksOnlyWhenSomethingChanged)
{
    open();
    form->cmdCancelar()->click();
    EXPECT_TRUE(env.dialogs.shown.empty());
    open();
    // Clicking the first device's item marks a connection change, so Cancel asks before closing.
    QTest::mouseClick(devices().lstMaquina->viewport(), Qt::LeftButton, {},
                      devices().lstMaquina->visualItemRect(devices().lstMaquina->item(0)).center());
    EXPECT_TRUE(form->mHayCambiosConexion);
    env.dialogs.answer(2);
    form->cmdCancelar()->click();
    // Answering No to leaving without saving keeps the form open.
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("EstaSeguroDeSalirSinGrabar")}));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(BacnetFormTest, DuplicateDevicesAreCheckedOnlyAfterConnectionEdits)
{
    struct Case {
        const char* name;
        const char* instance3;
        const char* port3;
        bool connectionEdit;
        bool refused;
    };
    // Devices 1 and 3 share an IP. Instances are compared as numbers and the port is ignored, and
    // the check runs only when connection fields changed.
    const Case cases[] = {
        {"same IP and instance, other port, after a connection edit", "100", "47809", true, true},
        {"100 and 0100 are one device", "0100", "47808", true, true},
        {"another instance", "101", "47808", true, false},
        {"after points edits alone", "100", "47808", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(projectFile(QStringLiteral("Bacnet.ini")));
        open(QByteArray("[Bacnet]\r\nMaquinas=3\r\nM1-Activada=1\r\nM1-IP=192.168.0.5\r\nM1-Device=100\r\n"
                        "M3-Activada=1\r\nM3-IP=192.168.0.5\r\nM3-Device=")
             + c.instance3 + "\r\nM3-Port=" + c.port3 + "\r\n");
        if (c.connectionEdit)
            typeAndLeave(form->txtDeviceName, QStringLiteral("X"));
        else
            form->mHayCambiosGrid[0] = true;
        env.dialogs.shown.clear();
        // Answering No to the save question stops the accepted cases without writing.
        env.dialogs.answer(2);
        form->cmdAceptar()->click();
        if (c.refused) {
            EXPECT_EQ(env.dialogs.texts(), QStringList({tr("NoPuedeHaber2IP-DeviceRepetidos")}));
            // On refusal the duplicate is selected: device number 3, list row 2.
            EXPECT_EQ(devices().mMaquinaActual(), 3);
            EXPECT_EQ(devices().lstMaquina->currentRow(), 2);
        } else {
            EXPECT_EQ(env.dialogs.texts(), QStringList({tr("DespuesDeGrabarLosCambios2")}));
        }
    }
    // Unchecking one of them lets OK go on.
    open("[Bacnet]\r\nMaquinas=3\r\nM1-Activada=0\r\nM1-IP=192.168.0.5\r\nM1-Device=100\r\nM3-Activada=1\r\n"
         "M3-IP=192.168.0.5\r\nM3-Device=100\r\n");
    // With device 1 unchecked, only checked devices are compared.
    typeAndLeave(form->txtDeviceName, QStringLiteral("X"));
    env.dialogs.shown.clear();
    env.dialogs.answer(2);
    form->cmdAceptar()->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("DespuesDeGrabarLosCambios2")}));
}

TEST_F(BacnetFormTest, TheDeviceEditorChecksItsFieldsAndShowsTheReadMode)
{
    // A stored invalid IP opens as an empty field. Read mode 2 shows as "2-COV unconf".
    open("[Bacnet]\r\nMaquinas=2\r\nM1-IP=192.168.0.300\r\nM2-Lectura=2\r\nM2-IP=10.0.0.2\r\n");
    EXPECT_EQ(devices().txtMaquina[kIp]->text(), QString());
    devices().select(2);
    EXPECT_EQ(devices().cboChoice->currentText(), QStringLiteral("2-COV unconf"));
    EXPECT_EQ(form->values().devices.field(2, kReadMode), QStringLiteral("2-COV unconf"));
    devices().cboChoice->setCurrentIndex(0);
    // Qt emits activated only on user choice, not on setCurrentIndex, so it is emitted here to
    // store the new read mode.
    emit devices().cboChoice->activated(0);
    EXPECT_EQ(form->values().devices.field(2, kReadMode), QStringLiteral("0-Polling"));

    struct Case {
        const char* name;
        int field;
        const char* typed;
        const char* after;
        QString message;
    };
    // The cases run in order on device 2, and a refusal restores the field's previous value. "12x"
    // is accepted because an instance is refused only when empty, negative or at least 4194304, so
    // later refusals return to "12x".
    const Case cases[] = {
        {"IP 192.168.0.300 is refused", kIp, "192.168.0.300", "10.0.0.2", QStringLiteral("IP: 192.168.0.300") + tr("incorrecta")},
        {"an empty IP is refused", kIp, "", "10.0.0.2", tr("NoPuedeDejarCampoVacio")},
        {"an empty instance is refused", kInstance, " ", "100", tr("NoPuedeDejarCampoVacio")},
        {"an empty port is refused", kPort, "", "47808", tr("NoPuedeDejarCampoVacio")},
        {"an instance is not checked otherwise", kInstance, "12x", "12x", {}},
        {"a negative instance is refused", kInstance, "-7", "12x", QStringLiteral("Device: -7") + tr("incorrecto")},
        {"an instance beyond 22 bits is refused", kInstance, "4194304", "12x",
         QStringLiteral("Device: 4194304") + tr("incorrecto")},
        {"the name may be empty", kName, "", "", {}},
        {"a valid IP is stored trimmed", kIp, " 10.0.0.9 ", "10.0.0.9", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        QLineEdit* edit = devices().txtMaquina[static_cast<std::size_t>(c.field)];
        typeAndLeave(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
        EXPECT_EQ(form->values().devices.field(2, c.field), QString::fromLatin1(c.after));
        if (c.message.isEmpty())
            EXPECT_TRUE(env.dialogs.shown.empty());
        else
            EXPECT_EQ(env.dialogs.texts(), QStringList({c.message}));
    }

    // Enter moves to the next field, from the name back to the IP.
    for (int f : {kIp, kInstance, kPort, kName}) {
        // Enter moves through IP, instance, port and name, and from the name back to the IP.
        QLineEdit* edit = devices().txtMaquina[static_cast<std::size_t>(f)];
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(devices().txtMaquina[static_cast<std::size_t>(f == kName ? kIp : f + 1)]->hasFocus()) << f;
    }
}

// Renaming a device changes its name, not its entry: the list names each device by its number,
// and selecting the device again shows the new name, which OK saves.
TEST_F(BacnetFormTest, ARenamedDeviceKeepsItsNumberedEntry)
{
    open("[Bacnet]\r\nMaquinas=2\r\n");
    // The name goes to the device's field, not to its list text, which stays "Dispositivo" plus
    // the number.
    typeAndLeave(devices().txtMaquina[kName], QStringLiteral("Roof AHU"));
    EXPECT_EQ(devices().lstMaquina->item(0)->text(), tr("Dispositivo") + QStringLiteral("1"));
    devices().select(2);
    EXPECT_EQ(devices().txtMaquina[kName]->text(), QString());
    devices().select(1);
    EXPECT_EQ(devices().txtMaquina[kName]->text(), QStringLiteral("Roof AHU"));
    EXPECT_EQ(devices().lstMaquina->item(0)->text(), tr("Dispositivo") + QStringLiteral("1"));
    env.dialogs.answer(1);
    env.dialogs.answer(2);
    form->cmdAceptar()->click();
    EXPECT_TRUE(ini().contains("M1-Nombre=Roof AHU\r\n")) << ini().toStdString();
}

TEST_F(BacnetFormTest, TheDeviceCountIsWrittenAtOnceAndClosesTheForm)
{
    open("[Bacnet]\r\nMaquinas=4\r\nM3-Nombre=Third\r\nM4-Activada=1\r\n");
    struct Case {
        const char* typed;
        QStringList texts;
    };
    // Non-numeric text, zero and the current count 4 are refused with only the prompt shown. A
    // count above 16 adds a message giving the maximum.
    const Case refused[] = {
        {"abc", {tr("Inndisp")}},
        {"0", {tr("Inndisp")}},
        {"4", {tr("Inndisp")}},
        {"17", {tr("Inndisp"), tr("NDispNoval") + QStringLiteral(". Max:16")}},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.typed);
        env.dialogs.shown.clear();
        env.dialogs.answerInput(QString::fromLatin1(c.typed));
        devices().cmdDevices->click();
        EXPECT_EQ(env.dialogs.texts(), c.texts);
        // A refused count leaves the ini untouched and the form open.
        EXPECT_TRUE(ini().contains("Maquinas=4\r\n"));
        EXPECT_TRUE(form->isVisible());
    }
    env.dialogs.shown.clear();
    env.dialogs.answerInput(QStringLiteral("2"));
    devices().cmdDevices->click();
    // An accepted count is written to the ini at once and the form closes without OK.
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("Inndisp"), tr("NDispGrabado")}));
    EXPECT_TRUE(ini().contains("Maquinas=2\r\n"));
    EXPECT_FALSE(form->isVisible());

    open();
    EXPECT_EQ(devices().lstMaquina->count(), 2);
    EXPECT_EQ(grid().Rows(), 3);
    env.dialogs.answerInput(QStringLiteral("4"));
    devices().cmdDevices->click();
    open();
    ASSERT_EQ(devices().lstMaquina->count(), 4);
    // Shrinking to 2 and growing back to 4 keeps device 3's name and device 4's check, since the
    // ini kept their keys.
    EXPECT_EQ(devices().lstMaquina->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(form->values().devices.field(3, kName), QStringLiteral("Third"));

    // A count the file holds beyond the list, which OK refuses, is mended with the count the
    // list shows.
    open("[Bacnet]\r\nMaquinas=40\r\n");
    ASSERT_EQ(devices().lstMaquina->count(), 16);
    env.dialogs.shown.clear();
    // The prompt is answered with the 16 the list shows, which differs from the 40 stored, and it
    // is written.
    env.dialogs.answerInput(QStringLiteral("16"));
    devices().cmdDevices->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("Inndisp"), tr("NDispGrabado")}));
    EXPECT_TRUE(ini().contains("Maquinas=16\r\n"));
}

TEST_F(BacnetFormTest, KeysTypedOnTheGrid)
{
    open();
    form->TabStrip1()->setCurrentIndex(1);
    grid().setCurrent(1, kColSignal);
    form->typeButton(gw::TypeButton::Insert)->click();
    core::GridWidget* g = form->grid();
    // Ends the cell edit left after the insert, so the keys below go to the grid.
    g->FinEdicionCelda();
    g->setFocus();
    // The flag is cleared so that only each key's own effect is measured.
    form->mHayCambiosGrid[0] = false;
    grid().setCurrent(2, kColRW);
    // On the R/W cell the key opens no editor. The cell reads 0-R afterwards and no change is
    // flagged.
    QTest::keyClick(g, Qt::Key_1);
    EXPECT_EQ(grid().text(2, kColRW), QStringLiteral("0-R"));
    EXPECT_FALSE(g->txtEdit().isShown());
    EXPECT_FALSE(form->mHayCambiosGrid[0]);
    grid().setCurrent(2, kColActive);
    // On the activation cell the key sets the translated "1-Si" directly and flags a change.
    QTest::keyClick(g, Qt::Key_1);
    EXPECT_EQ(grid().text(2, kColActive), tr("1-Si"));
    EXPECT_FALSE(g->txtEdit().isShown());
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    // The device cell of an error row takes no key; a point's opens the editor.
    grid().setCurrent(1, kColDisp);
    // Row 1 is device 1's communication-error row, whose device cell ignores keys.
    ASSERT_TRUE(form->points().isCommErrorRow(1)) << grid().text(1, kColType).toStdString();
    QTest::keyClick(g, Qt::Key_5);
    EXPECT_FALSE(g->txtEdit().isShown()) << grid().Row() << grid().Col();
    grid().setCurrent(2, kColAddMB);
    QTest::keyClick(g, Qt::Key_5);
    EXPECT_TRUE(g->txtEdit().isShown());
}

// Up and Down, buttons of the points tab or Alt+arrow in the grid, move the selected rows.
TEST_F(BacnetFormTest, TheMoveButtonsMoveTheSelectedRows)
{
    open("[Bacnet]\r\nMaquinas=3\r\n");
    // Three devices give three rows whose device cells read 1, 2 and 3. The shared helper moves
    // them and checks the grid flag.
    test::expectRowMovesOnThreeRows(*form, 1, *form->grid(), kColDisp, kColSignal,
                                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, form->mHayCambiosGrid[0]);
}

} // namespace

namespace {

// OK ends with the gateway file: written on "Si"; "No" or a refusal leaves the previous one.
TEST_F(BacnetFormTest, OkGeneratesTheGatewayFileOnlyWhenAskedAndPossible)
{
    const QString orvn = projectFile(QStringLiteral("Bacnet.Orvn"));
    // A known file content shows whether OK overwrote the gateway file.
    test::writeAll(orvn, "previous");
    open("[Bacnet]\r\nMaquinas=1\r\nM1-Activada=1\r\n");
    form->TabStrip1()->setCurrentIndex(1);
    grid().setCurrent(1, kColSignal);
    // A point is inserted on device 1, mapped to register 3 and active.
    form->typeButton(gw::TypeButton::Insert)->click();
    form->grid()->FinEdicionCelda();
    grid().setText(2, kColAddMB, QStringLiteral("3"));
    grid().setText(2, kColActive, tr("1-Si"));

    struct Case {
        const char* name;
        int generate; // the answer to the generate question
        bool active;  // the point's activation
        bool written;
    };
    // Declining or closing the generate question, or having no active point, leaves the previous
    // file. Accepting writes the new one.
    const Case cases[] = {
        {"generation declined", 2, true, false},
        {"generation closed without a button", 0, true, false},
        {"the device has no active point", 1, false, false},
        {"generation accepted", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid().setText(2, kColActive, c.active ? tr("1-Si") : tr("0-No"));
        // The grid flag is raised each round, so OK saves again and reaches the generate question.
        form->mHayCambiosGrid[0] = true;
        env.dialogs.shown.clear();
        env.dialogs.answer(1);
        env.dialogs.answer(c.generate);
        form->cmdAceptar()->click();
        EXPECT_EQ(env.dialogs.texts().mid(0, 2),
                  QStringList({tr("DespuesDeGrabarLosCambios2"), tr("EstaSeguroGenerarFicheroQuenderlin")}));
        if (!c.written) {
            EXPECT_EQ(test::readAll(orvn), QByteArray("previous"));
            continue;
        }
        // The written file is 285 bytes, and a third text, the generation summary, follows the two
        // questions.
        EXPECT_EQ(test::readAll(orvn).size(), 285);
        EXPECT_EQ(env.dialogs.texts().size(), 3);
    }
}

} // namespace
