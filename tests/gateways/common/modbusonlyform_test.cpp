/*
 * Checks the two Modbus-only configuration forms, the single-port Modbus form and the four-slave
 * form, which share one ModbusPanel. The tests cover defaults and stored values on load, the
 * checks made when a field is left, help lines, and the OK, generate and close paths. Answers
 * queued with env.dialogs.answer are taken in order by the questions the form asks; here 1 answers
 * yes and 2 answers no. The fixture opens either form through its factory and reads back the
 * project's ini file, and a last test checks the registry rows that open these forms.
 */
#include "core/services.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/fourslave/fourslaveform.h"
#include "gateways/modbus/modbusform.h"
#include "gateways/registry.h"
#include "formfixture.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::ModbusForm;

namespace {

class FormTest : public test::FormFixture<ModbusForm> {
protected:
    // Chooses the four-slave factory or the plain Modbus one; each sets FicheroConfProyecto to its
    // own settings name ("4Slave" or "Modbus").
    void open(bool fourSlave)
    {
        openMade([&] {
            return fourSlave ? gw::fourslave::createFourslaveForm(env.services()) : gw::modbus::createModbusForm(env.services());
        });
    }
    gw::ModbusPanel& panel() { return *form->panel(); }

    QStringList shownTexts() const { return env.dialogs.texts(); }
    // Reads the project's <type>.ini as Latin-1, so the exact CRLF text written by a save can be
    // compared.
    QString ini(const QString& type) { return QString::fromLatin1(test::readAll(projectFile(type + QStringLiteral(".ini")))); }
};

TEST_F(FormTest, ModbusFormLoadsTheDefaultsUnchanged)
{
    open(false);
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Modbus"));
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" ModBus TCP -> RTU"));
    EXPECT_EQ(panel().txtIp->text(), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(panel().txtNetMask->text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(panel().txtGateway->text(), QString());
    EXPECT_EQ(panel().txtPortMB->text(), QStringLiteral("502"));
    EXPECT_EQ(panel().txtTimeout->text(), QStringLiteral("30"));
    EXPECT_EQ(panel().txtTimeoutPoll->text(), QStringLiteral("1000"));
    ASSERT_EQ(panel().rtu.size(), 1u);
    EXPECT_EQ(panel().rtu[0].cboRS485->currentText(), QStringLiteral("RS232"));
    EXPECT_EQ(panel().rtu[0].cboBaud->currentText(), QStringLiteral("300"));
    EXPECT_EQ(panel().rtu[0].cboBits->currentText(), QStringLiteral("8"));
    EXPECT_EQ(panel().rtu[0].cboParidad->currentText(), QStringLiteral("none-1stop"));
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid);
    EXPECT_FALSE(form->cmdOrvanta()->isVisible());
    EXPECT_FALSE(form->cmdOrvanta()->isEnabled());
    EXPECT_EQ(form->cmdAceptar()->text(), tr("&Grabar"));
    EXPECT_TRUE(env.dialogs.shown.empty());
}

TEST_F(FormTest, FourSlaveFormLoadsStoredPortsApart)
{
    test::writeAll(projectFile(QStringLiteral("4Slave.ini")),
                   "[MODBUS]\r\nB-Baudios=6 (57600)\r\nIP=192.168.001.010\r\nNetMask=10.0.0.256\r\n");
    open(true);
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("4Slave"));
    ASSERT_EQ(panel().rtu.size(), 2u);
    EXPECT_EQ(panel().rtu[0].cboBaud->currentText(), QStringLiteral("57600"));
    EXPECT_EQ(panel().rtu[1].cboBaud->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(panel().rtu[1].txtSlave->text(), QStringLiteral("1"));
    EXPECT_EQ(panel().txtIp->text(), QStringLiteral("192.168.1.10"));
    EXPECT_EQ(panel().txtNetMask->text(), QString()); // unreadable: empty
    EXPECT_FALSE(form->mHayCambiosConexion);
}

struct LeaveCase {
    const char* name;
    bool fourSlave;
    const char* field; // ip, mask, gateway, port, timeout, poll, slaveB, slaveC
    const char* typed;
    const char* after;
    const char* message; // prefix of the message, or nullptr for none
};

// The forms read numbers differently. The Modbus form clamps the inactivity time 70000 to 65535,
// while the four-slave keep-alive falls back to the last accepted 30. The four-slave form rounds
// 12.6 to 13, while the Modbus form leaves 12.5 as typed.
const LeaveCase kLeave[] = {
    {"bad IP is reported and the loaded one comes back", false, "ip", "192.168.1.300", "192.168.0.1", "IP: 192.168.1.300"},
    {"bad mask is reported", false, "mask", "255.255.0", "255.255.255.0", "NetMask: 255.255.0"},
    {"bad router is reported", true, "gateway", "10.0.0.01", "", "Gateway: 10.0.0.01"},
    {"router of blanks becomes empty", false, "gateway", "   ", "", nullptr},
    {"router is trimmed", false, "gateway", " 10.0.0.1 ", "10.0.0.1", nullptr},
    {"port 0 goes back silently", false, "port", "0", "502", nullptr},
    {"port 70000 goes back silently", true, "port", "70000", "502", nullptr},
    {"port 8080 stays", false, "port", "8080", "8080", nullptr},
    {"inactivity 70000 becomes 65535", false, "timeout", "70000", "65535", nullptr},
    {"inactivity -5 becomes 0", false, "timeout", "-5", "0", nullptr},
    {"inactivity 12.5 stays as typed", false, "timeout", "12.5", "12.5", nullptr},
    {"polling 0 becomes 1", false, "poll", "0", "1", nullptr},
    {"polling 40000 becomes 30000", false, "poll", "40000", "30000", nullptr},
    {"polling 2.5 stays as typed", false, "poll", "2.5", "2.5", nullptr},
    {"keep alive 70000 shows the last accepted value", true, "timeout", "70000", "30", nullptr},
    {"keep alive 12.6 is rounded to 13", true, "timeout", "12.6", "13", nullptr},
    {"keep alive of letters is 0", true, "timeout", "abc", "0", nullptr},
    {"slave 0 becomes 1", true, "slaveB", "0", "1", nullptr},
    {"slave 256 becomes 1", true, "slaveC", "256", "1", nullptr},
    {"slave 255 stays", true, "slaveB", "255", "255", nullptr},
    {"slave 2.5 stays as typed", true, "slaveC", "2.5", "2.5", nullptr},
};

class LeaveField : public FormTest, public ::testing::WithParamInterface<LeaveCase> {
protected:
    // Maps case names to line edits; any other name selects a slave field, "slaveB" the first port
    // and anything else the second.
    QLineEdit* field(const std::string& name)
    {
        if (name == "ip")
            return panel().txtIp;
        if (name == "mask")
            return panel().txtNetMask;
        if (name == "gateway")
            return panel().txtGateway;
        if (name == "port")
            return panel().txtPortMB;
        if (name == "timeout")
            return panel().txtTimeout;
        if (name == "poll")
            return panel().txtTimeoutPoll;
        return panel().rtu[name == "slaveB" ? 0 : 1].txtSlave;
    }
};

TEST_P(LeaveField, ChecksAndRestores)
{
    const LeaveCase& c = GetParam();
    open(c.fourSlave);
    QLineEdit* edit = field(c.field);
    typeAndLeave(edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
    // Every case marks the connection as changed, including those whose text went back to the
    // loaded value.
    EXPECT_TRUE(form->mHayCambiosConexion);
    if (c.message) {
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        // The message is the field's prefix followed by the translated "incorrecta", shown with
        // icon 2.
        EXPECT_EQ(env.dialogs.shown[0].text, QString::fromLatin1(c.message) + tr("incorrecta"));
        EXPECT_EQ(env.dialogs.shown[0].icon, 2);
    } else {
        EXPECT_TRUE(env.dialogs.shown.empty()) << shownTexts().join(u'|').toStdString();
    }
}

// The case description becomes the generated test name.
INSTANTIATE_TEST_SUITE_P(Forms, LeaveField, ::testing::ValuesIn(kLeave),
                         [](const auto& p) { return test::caseName(p.param.name); });

TEST_F(FormTest, RejectedAddressBringsBackTheLoadedValueNotTheLastGoodOne)
{
    open(false);
    typeAndLeave(panel().txtIp, QStringLiteral("10.1.1.1"));
    typeAndLeave(panel().txtIp, QStringLiteral("10.1.1.300"));
    EXPECT_EQ(panel().txtIp->text(), QStringLiteral("192.168.0.1"));
}

TEST_F(FormTest, FocusedFieldShowsItsHelp)
{
    open(false);
    panel().txtTimeoutPoll->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("Timeout for RTU answer. 1..30000 ms"));
    panel().txtIp->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), tr("IPQuenderlin"));
    panel().rtu[0].cboParidad->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("ModBus ") + tr("Paridad") + QStringLiteral("-Stop bits"));
    // Focusing the data-bits list leaves the parity help line in place.
    panel().rtu[0].cboBits->setFocus(); // the data-bits list keeps the line
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("ModBus ") + tr("Paridad") + QStringLiteral("-Stop bits"));
}

TEST_F(FormTest, OkAnsweredNoWritesNothing)
{
    open(false);
    typeAndLeave(panel().txtPortMB, QStringLiteral("1502"));
    // Answering no to the save question writes no ini file and leaves ConfigModificada false, and
    // the form still counts its edits as unsaved.
    env.dialogs.answer(2);
    form->cmdAceptar()->click();
    EXPECT_EQ(shownTexts(), QStringList{tr("DespuesDeGrabarLosCambios")});
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("Modbus.ini"))));
    EXPECT_FALSE(env.services().project.ConfigModificada);
    EXPECT_TRUE(form->mHayCambiosConexion);
}

TEST_F(FormTest, OkWithChangesSavesGeneratesAndReports)
{
    // Nagle has no field on the form, yet the stored Nagle=1 survives the save. It stays first in
    // the rewritten ini and reaches the generated file at offset 4+116.
    test::writeAll(projectFile(QStringLiteral("Modbus.ini")), "[MODBUS]\r\nNagle=1\r\n");
    open(false);
    typeAndLeave(panel().txtIp, QStringLiteral("10.0.0.7"));
    // Baud list index 5 is stored as "Baudios=5 (9600)".
    panel().rtu[0].cboBaud->setCurrentIndex(5);
    env.dialogs.answer(1); // save
    env.dialogs.answer(1); // generate
    form->cmdAceptar()->click();

    EXPECT_TRUE(env.services().project.ConfigModificada);
    EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("10.0.0.7"));
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_EQ(ini(QStringLiteral("Modbus")),
              QStringLiteral("[MODBUS]\r\nNagle=1\r\nRS485=0 (RS232)\r\nBaudios=5 (9600)\r\nParidad=0 (none-1stop)\r\n"
                             "Bits=0 (8)\r\nTimeoutPolling=1000\r\nIP=10.0.0.7\r\nNetMask=255.255.255.0\r\nGateway=\r\n"
                             "Port=502\r\ntmoutInactivity_sec=30\r\n"));
    const QByteArray file = test::readAll(projectFile(QStringLiteral("Modbus.Orvn")));
    // The generated Modbus file is 157 bytes (the four-slave one is 189), and the IP sits at
    // offset 4+64 as NUL-terminated text.
    ASSERT_EQ(file.size(), 157);
    EXPECT_EQ(file.mid(4 + 64, 9), QByteArray("10.0.0.7\0", 9));
    EXPECT_EQ(file[4 + 116], 1); // the kept Nagle value
    ASSERT_EQ(env.dialogs.shown.size(), 3u);
    EXPECT_EQ(env.dialogs.shown[1].text, tr("EstaSeguroGenerarFicheroQuenderlin"));
    // The third box reports the byte count, 157, followed by a checksum.
    EXPECT_TRUE(env.dialogs.shown[2].text.startsWith(tr("BytesFichero2") + QStringLiteral("157. Checksum:")));

    // After a successful save the changes flag is clear, so closing asks nothing.
    form->close(); // saved: no question
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(env.dialogs.shown.size(), 3u);
}

// Even with no edits, OK asks both questions and writes the ini, including C-Slave=1 for the
// second port.
TEST_F(FormTest, OkWithoutChangesStillAsksAndGenerates)
{
    open(true);
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    form->cmdAceptar()->click();
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("4Slave.Orvn"))).size(), 189);
    EXPECT_TRUE(ini(QStringLiteral("4Slave")).contains(QStringLiteral("C-Slave=1\r\n")));
}

// Answering no to generation keeps the saved ini and leaves the earlier "old" file untouched.
TEST_F(FormTest, NoToTheGenerateQuestionKeepsTheSaveAndTheOldFile)
{
    test::writeAll(projectFile(QStringLiteral("Modbus.Orvn")), "old");
    open(false);
    env.dialogs.answer(1);
    env.dialogs.answer(2);
    form->cmdAceptar()->click();
    EXPECT_TRUE(QFile::exists(projectFile(QStringLiteral("Modbus.ini"))));
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("Modbus.Orvn"))), QByteArray("old"));
}

TEST_F(FormTest, KeepAliveTypedBeforeOkIsSaved)
{
    open(true);
    panel().txtTimeout->setFocus();
    panel().txtTimeout->selectAll();
    QTest::keyClicks(panel().txtTimeout, QStringLiteral("45"));
    env.dialogs.answer(1);
    env.dialogs.answer(2);
    // Calling the handler directly leaves focus in the keep-alive field, so no leave check runs;
    // the typed 45 must still reach the ini through the save itself.
    form->cmdAceptar_Click(); // as a shortcut press does: the focus stays in the field
    EXPECT_TRUE(ini(QStringLiteral("4Slave")).contains(QStringLiteral("tmoutInactivity_sec=45\r\n")));
}

// A generation run on a stored value that no gateway can take fails naming the settings section,
// the key and the caption of the field to mend, and keeps the earlier file; OK, which the field's
// correction on leaving does not reach, refuses the value before anything is saved, naming the
// same field, in one box.
TEST_F(FormTest, FailedGenerationLeavesThePreviousFileAndNamesTheField)
{
    struct Case {
        bool fourSlave;
        const char* type;
        QByteArray keys;
        QString field;
    };
    // The suffix that names the tab: ", " + PestanyaCampo + " \"" + Conexion + "\"".
    const QString tab = QStringLiteral(", ") + tr("PestanyaCampo") + QStringLiteral(" \"") + tr("Conexion") + u'"';
    for (const Case& c :
         {Case{false, "Modbus", "TimeoutPolling=40000\r\n",
               QStringLiteral("[MODBUS] TimeoutPolling, \"ModBus RTU - Timeout polling\"") + tab},
          Case{true, "4Slave", "B-Slave=300\r\n",
               QStringLiteral("[MODBUS] B-Slave, \"( B ) ModBus RTU RS232/485 - ") + tr("NEsclavo") + QLatin1Char('"') + tab},
          Case{true, "4Slave", "C-Slave=256\r\n",
               QStringLiteral("[MODBUS] C-Slave, \"( C ) ModBus RTU RS232/485 - ") + tr("NEsclavo") + QLatin1Char('"') + tab}}) {
        SCOPED_TRACE(c.type);
        env.dialogs.shown.clear();
        const QString type = QString::fromLatin1(c.type);
        test::writeAll(projectFile(type + QStringLiteral(".ini")), "[MODBUS]\r\n" + c.keys);
        const QByteArray previous = QByteArray("previous file \x01\x02", 16);
        test::writeAll(projectFile(type + QStringLiteral(".Orvn")), previous);
        open(c.fourSlave);
        env.dialogs.answer(1);
        // Generation is run directly after one yes. The stored value is out of range, so the
        // second box (icon 3) reports the error and ends with ValorFueraDeRangoEn followed by the
        // section, key, caption and tab.
        form->cmdOrvanta_Click();
        EXPECT_EQ(test::readAll(projectFile(type + QStringLiteral(".Orvn"))), previous);
        // QDir name filters match regardless of case, so exactly one file named like <type>.orvn
        // shows that generation left no second file behind.
        EXPECT_EQ(QDir(env.path(QStringLiteral("proj"))).entryList({type + QStringLiteral(".orvn")}, QDir::Files).size(), 1);
        ASSERT_EQ(env.dialogs.shown.size(), 2u);
        EXPECT_EQ(env.dialogs.shown[1].icon, 3);
        EXPECT_TRUE(env.dialogs.shown[1].text.startsWith(tr("ErrorAlGenerarFichero")));
        EXPECT_TRUE(env.dialogs.shown[1].text.endsWith(tr("ValorFueraDeRangoEn") + c.field))
            << env.dialogs.shown[1].text.toStdString();
        env.dialogs.shown.clear();
        const QString stored = ini(type);
        // OK must refuse the stored value with a single warning (icon 2) naming the same field,
        // and leave the ini as it was.
        form->cmdAceptar()->click();
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(env.dialogs.shown[0].icon, 2);
        EXPECT_TRUE(env.dialogs.shown[0].text.contains(c.field)) << env.dialogs.shown[0].text.toStdString();
        EXPECT_EQ(ini(type), stored);
        form->close();
    }
}

TEST_F(FormTest, FailedSettingsWriteStopsBeforeGenerating)
{
    // A directory occupying the ini's name makes the settings write fail. The form reports
    // ErrorAlEscribirEn, keeps its changes flag, sets ConfigModificada, and never generates the
    // .Orvn file.
    QDir(env.path(QStringLiteral("proj"))).mkdir(QStringLiteral("Modbus.ini")); // cannot be written as a file
    open(false);
    typeAndLeave(panel().txtPortMB, QStringLiteral("1502"));
    env.dialogs.answer(1);
    form->cmdAceptar()->click();
    ASSERT_EQ(env.dialogs.shown.size(), 2u);
    EXPECT_TRUE(env.dialogs.shown[1].text.startsWith(tr("ErrorAlEscribirEn")));
    EXPECT_TRUE(form->mHayCambiosConexion);
    EXPECT_TRUE(env.services().project.ConfigModificada);
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("Modbus.Orvn"))));
}

TEST_F(FormTest, CloseWithChangesAsksAndNoKeepsTheEdits)
{
    open(false);
    typeAndLeave(panel().txtPortMB, QStringLiteral("1502"));
    // No to the leave question keeps the form open with the edits. The later yes closes it without
    // writing the ini.
    env.dialogs.answer(2);
    form->cmdCancelar()->click();
    EXPECT_EQ(shownTexts(), QStringList{tr("EstaSeguroDeSalirSinGrabar")});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(panel().txtPortMB->text(), QStringLiteral("1502"));

    env.dialogs.answer(1);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("Modbus.ini"))));
}

TEST_F(FormTest, ChoiceInAListMarksTheFormChanged)
{
    open(true);
    QComboBox* baud = panel().rtu[1].cboBaud;
    baud->setFocus();
    // Down on a focused list changes its choice, which marks the form changed and shows the baud
    // help.
    QTest::keyClick(baud, Qt::Key_Down);
    EXPECT_TRUE(form->mHayCambiosConexion);
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("ModBus ") + tr("Baudios"));
}

TEST_F(FormTest, CloseWithoutChangesAsksNothing)
{
    open(true);
    form->cmdCancelar()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(env.dialogs.shown.empty());
}

TEST(Registry, ModbusTypesOpenTheirForms)
{
    test::TestEnv env;
    const auto table = gw::gatewayTypes();
    // Types 5 and 82 must each have a form factory and no signal builder. Creating the form sets
    // FicheroConfProyecto to the protocol's name.
    for (int number : {5, 82}) {
        const auto* row = table.find(number);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->createForm) << number;
        EXPECT_FALSE(row->buildSignals) << number;
        std::unique_ptr<QDialog> dialog(row->createForm({env.services(), nullptr}));
        EXPECT_EQ(env.services().project.FicheroConfProyecto, env.services().protocols.NombreProtocolo(number));
    }
}

} // namespace
