/*
 * Drives the FC330A settings form through FormFixture. open loads FC330A.ini text into the form,
 * typeAndLeave types into a field and moves the focus away, and ok clicks OK and answers the
 * questions that follow. The tests cover the defaults and which Modbus fields each RS_TCP option
 * enables, the checks made when a field is left, and help texts that follow the focus and the map
 * grid. They also cover the key order when saving, declining, generating FC330A.Orvn, and failures
 * of generation or of the settings write. env.dialogs records each message and its icon and
 * supplies scripted answers, while mHayCambiosConexion decides whether closing asks first.
 */
#include "../common/formfixture.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/fc330a/fc330aform.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::fc330a::Fc330aForm;

namespace {

class Fc330aFormTest : public test::FormFixture<Fc330aForm> {
protected:
    Fc330aFormTest() : FormFixture(QStringLiteral("FC330A.ini")) { }

    gw::ModbusPanel& panel() { return *form->panel(); }

    // The enabling of port, keep-alive, slave and the three lists, in that order.
    std::vector<bool> enabled()
    {
        // The panel has a single RTU line, as the first test asserts.
        const auto& r = panel().rtu.at(0);
        return {panel().txtPortMB->isEnabled(), panel().txtTimeout->isEnabled(), r.txtSlave->isEnabled(),
                r.cboBaud->isEnabled(),         r.cboRS485->isEnabled(),         r.cboParidad->isEnabled()};
    }
};

TEST_F(Fc330aFormTest, AnEmptySettingsFileShowsTheDefaultsUnchanged)
{
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("FC330A"));
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" FC330A"));
    EXPECT_EQ(panel().txtIp->text(), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(panel().txtNetMask->text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(panel().txtGateway->text(), QString());
    EXPECT_EQ(panel().txtPortMB->text(), QStringLiteral("502"));
    EXPECT_EQ(panel().txtTimeout->text(), QStringLiteral("30"));
    ASSERT_EQ(panel().rtu.size(), 1u);
    EXPECT_EQ(panel().rtu[0].cboRS485->currentText(), QStringLiteral("RS232"));
    EXPECT_EQ(panel().rtu[0].cboBaud->currentText(), QStringLiteral("1200"));
    EXPECT_EQ(panel().rtu[0].cboParidad->currentText(), QStringLiteral("none-1stop"));
    EXPECT_EQ(panel().rtu[0].txtSlave->text(), QStringLiteral("1"));
    ASSERT_NE(panel().optRS_TCP[1], nullptr);
    EXPECT_TRUE(panel().optRS_TCP[1]->isChecked());
    // With the default TCP-alone option, port and keep-alive are enabled and the serial fields are
    // disabled.
    EXPECT_EQ(enabled(), std::vector<bool>({true, true, false, false, false, false}));
    // The form's own txtTimeout is the poll rate in milliseconds, and it is distinct from the
    // panel's keep-alive txtTimeout.
    EXPECT_EQ(form->txtTimeout()->text(), QStringLiteral("1000"));
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(static_cast<bool>(form->mHayCambiosGrid));
    EXPECT_FALSE(form->cmdOrvanta()->isVisible());
    EXPECT_EQ(form->cmdAceptar()->text(), tr("&Grabar"));
    EXPECT_EQ(form->TabStrip1()->tabText(0), tr("Conexion"));
    EXPECT_EQ(form->TabStrip1()->tabText(1), tr("Puntos2"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(1), tr("ConfPuntos"));
    // Messages are streamed on failure so that an unexpected dialog can be identified.
    EXPECT_EQ(form->minimumSize(), QSize(360, 301));
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
}

TEST_F(Fc330aFormTest, LeavingAFieldChecksIt)
{
    struct Case {
        const char* name;
        const char* field; // poll, keepalive, port, slave, ip, gateway
        const char* typed;
        const char* after;
        const char* message; // the start of the message shown, nullptr for none
    };
    // The poll rate is pulled into 100..30000, but text whose number lies inside the range stays
    // as typed (for example "150x"). Keep-alive outside 0..65535 returns to the last accepted 30,
    // "007" becomes 7 and text without a number becomes 0. Port 0 or 65536 returns to the loaded
    // 502, and slave 0 or 256 becomes 1. Only the bad IP raises a message: the typed address
    // followed by the translated "incorrecta".
    const Case cases[] = {
        {"poll rate 50 becomes 100", "poll", "50", "100", nullptr},
        {"poll rate 40000 becomes 30000", "poll", "40000", "30000", nullptr},
        {"a poll rate without a number becomes 100", "poll", "abc", "100", nullptr},
        {"a poll rate inside the range stays as typed", "poll", "150x", "150x", nullptr},
        {"keep-alive 70000 keeps the last accepted value", "keepalive", "70000", "30", nullptr},
        {"keep-alive -5 keeps the last accepted value", "keepalive", "-5", "30", nullptr},
        {"keep-alive 007 becomes 7", "keepalive", "007", "7", nullptr},
        {"a keep-alive without a number becomes 0", "keepalive", "abc", "0", nullptr},
        {"port 0 returns to the loaded port", "port", "0", "502", nullptr},
        {"port 65536 returns to the loaded port", "port", "65536", "502", nullptr},
        {"slave 0 becomes 1", "slave", "0", "1", nullptr},
        {"slave 256 becomes 1", "slave", "256", "1", nullptr},
        {"an IP field above 255 is reported and the loaded address comes back", "ip", "192.168.0.256", "192.168.0.1",
         "IP: 192.168.0.256"},
        {"a router of blanks is empty", "gateway", "   ", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        // The form is reopened for each case, so each edit starts from the loaded values such as
        // port 502 and keep-alive 30.
        open("[MODBUS]\r\nRS_TCP=2\r\n"); // every field enabled
        const std::string f = c.field;
        QLineEdit* edit = f == "poll"        ? form->txtTimeout()
                          : f == "keepalive" ? panel().txtTimeout
                          : f == "port"      ? panel().txtPortMB
                          : f == "slave"     ? panel().rtu.at(0).txtSlave
                          : f == "ip"        ? panel().txtIp
                                             : panel().txtGateway;
        typeAndLeave(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
        // Any typed edit marks the connection as changed, even when the field ends up back at its
        // loaded value.
        EXPECT_TRUE(form->mHayCambiosConexion);
        if (c.message) {
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(env.dialogs.shown[0].text, QString::fromLatin1(c.message) + tr("incorrecta"));
        } else {
            EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
        }
        form->mHayCambiosConexion = false; // closes unasked
    }
}

TEST_F(Fc330aFormTest, HelpLinesFollowTheFocusAndTheMapColumns)
{
    open();
    form->txtTimeout()->setFocus();
    // The poll-rate help is the translated A77 text, while keep-alive and port show fixed English
    // texts.
    EXPECT_EQ(form->lblHelp()->text(), tr("A77"));
    panel().txtTimeout->setFocus();
    EXPECT_EQ(form->lblHelp()->text(),
              QStringLiteral("Time without activity to send KeepALive packet, if 0 never send. (0..65535 s)"));
    panel().txtPortMB->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("Port ModBus"));

    // The map: 15 rows whatever the settings, each column's help when one of its cells is entered.
    form->TabStrip1()->setCurrentIndex(1);
    EXPECT_EQ(form->lblHelp()->text(), tr("ConfPuntos"));
    core::GridWidget& grid = form->mapTab()->grid();
    const core::GridModel& g = grid.grid();
    // The grid has 16 rows: header row 0 plus the 15 map rows.
    ASSERT_EQ(g.Rows(), 16);
    ASSERT_EQ(g.Cols(), 5);
    EXPECT_EQ(g.text(0, 1), tr("Address/Formula"));
    EXPECT_EQ(g.text(0, 4), tr("A98"));
    EXPECT_EQ(g.text(1, 3), tr("ErrorComunicacion"));
    EXPECT_EQ(g.text(1, 4), tr("A100"));
    EXPECT_EQ(g.text(3, 3), QStringLiteral("Zodudaz fault status"));
    EXPECT_EQ(g.text(10, 1), QStringLiteral("30"));
    EXPECT_EQ(g.text(10, 2), QStringLiteral("W"));
    // A range is shown as a formula in the address column rather than as a single number.
    EXPECT_EQ(g.text(13, 1), QStringLiteral("(51 + N.Zone)"));
    EXPECT_TRUE(g.text(13, 4).contains(QStringLiteral(",6-Fault Unack,")));
    EXPECT_EQ(g.text(15, 1), QStringLiteral("(1021 + N.Input)"));
    EXPECT_EQ(g.text(15, 4), tr("A100"));
    EXPECT_TRUE(g.text(5, 0).isEmpty());
    grid.setFocus();
    // A data cell shows a different help text from its header: column 4 shows A99 under the A98
    // header, and column 2 shows A96.
    grid.grid().setCurrent(4, 4);
    EXPECT_EQ(form->lblHelp()->text(), tr("A99"));
    grid.grid().setCurrent(4, 2);
    EXPECT_EQ(form->lblHelp()->text(), tr("A96"));
    // Typing 7 into an access cell leaves "R" in place and sets neither change flag.
    QTest::keyClicks(&grid, QStringLiteral("7"));
    EXPECT_EQ(g.text(4, 2), QStringLiteral("R"));
    EXPECT_FALSE(form->mHayCambiosConexion);

    EXPECT_FALSE(static_cast<bool>(form->mHayCambiosGrid));
}

TEST_F(Fc330aFormTest, OkSavesTheKeysInOrderAndKeepsTheHandEditedOnes)
{
    // The hand-edited RS_TCP=7 selects the same option as 2. Inactivity 70000 and Nagle 5 have no
    // field on the form.
    open("[FC330A]\r\nFrZoneAddress=5\r\n[MODBUS]\r\nRS_TCP=7\r\ntmoutInactivity_sec=70000\r\nNagle=5\r\n");
    ASSERT_NE(panel().optRS_TCP[2], nullptr);
    EXPECT_TRUE(panel().optRS_TCP[2]->isChecked());
    EXPECT_EQ(enabled(), std::vector<bool>({true, true, true, true, true, true}));
    typeAndLeave(form->txtTimeout(), QStringLiteral("150x"));
    typeAndLeave(panel().txtIp, QStringLiteral("10.0.0.7"));
    // The first number answers the save question and the second answers the generation question. 1
    // means yes and 2 means no, as the answer calls in OkAnsweredNoSavesNothing show, so this call
    // saves without generating.
    ok(1, 2);
    EXPECT_TRUE(env.services().project.ConfigModificada);
    // The typed IP is passed on to the project as IPNueva.
    EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("10.0.0.7"));
    EXPECT_FALSE(form->mHayCambiosConexion);
    // The expected text shows the FC330A section first, keeping FrZoneAddress and storing the
    // typed "150x" as 150. The MODBUS section rewrites RS_TCP as 2 with its label and keeps the
    // hand-edited keys in place, then adds the form's keys in a fixed order. List values are
    // written as index and label, for example "Baudios=0 (1200)".
    EXPECT_EQ(ini(), QByteArray("[FC330A]\r\nFrZoneAddress=5\r\nTimeoutPollRate_ms=150\r\n"
                                "[MODBUS]\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\ntmoutInactivity_sec=70000\r\nNagle=5\r\n"
                                "IP=10.0.0.7\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\ntmoutKeepAlive_sec=30\r\n"
                                "RS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n"));
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("FC330A.Orvn"))));
    const auto asked = env.dialogs.shown.size();
    form->close(); // saved: no question
    EXPECT_FALSE(form->isVisible());
    // No new dialog appeared on close.
    EXPECT_EQ(env.dialogs.shown.size(), asked);
}

TEST_F(Fc330aFormTest, OkAnsweredNoSavesNothing)
{
    open();
    // Option 0 (RTU alone) disables port and keep-alive and enables the slave and the serial
    // lists.
    panel().optRS_TCP[0]->click();
    EXPECT_EQ(enabled(), std::vector<bool>({false, false, true, true, true, true}));
    EXPECT_TRUE(form->mHayCambiosConexion);
    // Answering no to the first question means its text is the only message, and nothing is
    // written.
    ok(2, 0);
    EXPECT_EQ(env.dialogs.texts(), QStringList{tr("DespuesDeGrabarLosCambios")});
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("FC330A.ini"))));
    EXPECT_FALSE(env.services().project.ConfigModificada);
    EXPECT_TRUE(form->mHayCambiosConexion);

    // Closing with the change asks; No keeps the form open, Yes closes it.
    env.dialogs.answer(2);
    // Cancel raises the same leave-without-saving question as closing the window.
    form->cmdCancelar()->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(env.dialogs.texts().last(), tr("EstaSeguroDeSalirSinGrabar"));
    env.dialogs.answer(1);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("FC330A.ini"))));
}

TEST_F(Fc330aFormTest, OkWithBothYesWritesTheGatewayFile)
{
    open("[FC330A]\r\nFrZoneAddress=5\r\n");
    ok(1, 1);
    const QByteArray file = test::readAll(projectFile(QStringLiteral("FC330A.Orvn")));
    ASSERT_EQ(file.size(), 198);
    // FrZoneAddress 5 lands at content offset 173, which is file byte 177.
    EXPECT_EQ(file[4 + 173], 5);
    // Three messages appear in order: the save question, the generation question, and a report
    // giving the byte count and checksum and ending with the native path.
    ASSERT_EQ(env.dialogs.shown.size(), 3u);
    EXPECT_EQ(env.dialogs.shown[1].text, tr("EstaSeguroGenerarFicheroQuenderlin"));
    EXPECT_TRUE(env.dialogs.shown[2].text.startsWith(tr("BytesFichero2") + QStringLiteral("198. Checksum:")));
    EXPECT_TRUE(env.dialogs.shown[2].text.endsWith(QDir::toNativeSeparators(projectFile(QStringLiteral("FC330A.Orvn")))));
}

// A hand-edited value that no byte can hold: the earlier file is kept byte for byte, no other
// file appears, and the failure names the field. OK refuses it before anything is saved, whether
// a field shows it or not.
TEST_F(Fc330aFormTest, AFailedGenerationKeepsTheEarlierFile)
{
    struct Case {
        const char* ini;
        QString field; // its section, key and, for a field on the form, its caption and tab
    };
    // The explicit length of 23 keeps the trailing control bytes, so the whole content is
    // compared.
    const QByteArray earlier("earlier gateway file \x01\x02", 23);
    // The caption-and-tab suffix is expected only for a key that has a field on the form. Slave
    // sits on the Conexion tab under NEsclavo, while FrZoneAddress has no field and is named by
    // section and key only.
    const QString tab = QStringLiteral(", ") + tr("PestanyaCampo") + QStringLiteral(" \"") + tr("Conexion") + u'"';
    for (const Case& c : {Case{"[MODBUS]\r\nSlave=300\r\n", QStringLiteral("[MODBUS] Slave, \"") + tr("NEsclavo") + u'"' + tab},
                          Case{"[FC330A]\r\nFrZoneAddress=256\r\n", QStringLiteral("[FC330A] FrZoneAddress")}}) {
        SCOPED_TRACE(c.field.toStdString());
        env.dialogs.shown.clear();
        test::writeAll(projectFile(QStringLiteral("FC330A.Orvn")), earlier);
        open(c.ini);
        const QByteArray stored = test::readAll(projectFile(QStringLiteral("FC330A.ini")));
        // OK is clicked directly. The refusal (icon 2) is the only message, so the check happens
        // before the save question is asked.
        form->cmdAceptar()->click();
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(env.dialogs.shown[0].icon, 2);
        EXPECT_TRUE(env.dialogs.shown[0].text.contains(c.field)) << env.dialogs.shown[0].text.toStdString();
        // The settings file is expected to stay byte for byte as loaded.
        EXPECT_EQ(test::readAll(projectFile(QStringLiteral("FC330A.ini"))), stored);
        EXPECT_EQ(test::readAll(projectFile(QStringLiteral("FC330A.Orvn"))), earlier);
        EXPECT_EQ(QDir(env.path(QStringLiteral("proj"))).entryList(QDir::Files),
                  QStringList({QStringLiteral("FC330A.ini"), QStringLiteral("FC330A.Orvn")}));
    }
}

// The settings file cannot be written: every key's failure is reported, nothing is generated
// and the change stays pending.
TEST_F(Fc330aFormTest, AFailedSettingsWriteStopsBeforeGenerating)
{
    // A directory named FC330A.ini makes the settings file unwritable.
    QDir(env.path(QStringLiteral("proj"))).mkdir(QStringLiteral("FC330A.ini"));
    open();
    typeAndLeave(panel().txtPortMB, QStringLiteral("1502"));
    // The second answer is never used, because the generation question is never reached.
    ok(1, 0);
    // The first message is the save question, and the write errors follow it.
    ASSERT_GE(env.dialogs.shown.size(), 2u);
    EXPECT_TRUE(env.dialogs.shown[1].text.startsWith(tr("ErrorAlEscribirEn")));
    EXPECT_FALSE(env.dialogs.texts().contains(tr("EstaSeguroGenerarFicheroQuenderlin")));
    EXPECT_TRUE(form->mHayCambiosConexion);
    // The project is still flagged as modified even though the write failed.
    EXPECT_TRUE(env.services().project.ConfigModificada);
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("FC330A.Orvn"))));
    // The flag is cleared so that closing the form later asks nothing, as in
    // LeavingAFieldChecksIt.
    form->mHayCambiosConexion = false;
}

} // namespace
