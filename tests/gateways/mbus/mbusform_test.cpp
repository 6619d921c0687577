/*
 * Drives the MBus configuration dialog through a fixture that opens it on a settings file written
 * for each test. The tests check what the controls show, what leaving a field corrects or refuses,
 * and how the count button changes the device list and point table. They also check what OK asks,
 * refuses, saves to MBus.ini and MBus.dat, and generates. Dialog answers and typed input are
 * queued on env.dialogs before each action, and the boxes shown are read back afterwards. Tests
 * that leave edits behind reset mHayCambiosConexion by hand, since a set flag makes leaving the
 * form ask about unsaved changes, as the version test shows.
 */
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/mbus/mbusform.h"
#include "gateways/mbus/mbustype.h"
#include "gateways/registry.h"
#include "testenv.h"
#include "../common/formfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::mbus::MBusForm;

namespace {

class MBusFormTest : public test::FormFixture<MBusForm> {
protected:
    // The fixture's settings file is MBus.ini in the project folder; open() writes the given text
    // there before opening the form.
    MBusFormTest() : FormFixture(QStringLiteral("MBus.ini")) { }

    // A new project's point table: the shipped data file, titles alone.
    void SetUp() override
    {
        FormFixture::SetUp();
        // Without this copy the points tab would have no data file to load; the template holds
        // only titles.
        QFile::copy(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/MBus.dat")),
                    projectFile(QStringLiteral("MBus.dat")));
    }

    gw::ModbusPanel& panel() { return *form->panel(); }
    // The count button reads its number from an input box, so the answer must be queued before the
    // handler runs.
    void devices(int count)
    {
        env.dialogs.answerInput(QString::number(count));
        form->cmdElementos_Click();
    }
    // The order is fixed: TCP port, keep-alive, then the first RTU port's slave, baud, RS485 and
    // parity. The defaults test compares against this order.
    std::vector<bool> enabled()
    {
        const auto& r = panel().rtu.at(0);
        return {panel().txtPortMB->isEnabled(), panel().txtTimeout->isEnabled(), r.txtSlave->isEnabled(),
                r.cboBaud->isEnabled(),         r.cboRS485->isEnabled(),         r.cboParidad->isEnabled()};
    }
    // Point rows with these device numbers in the "Dev." column.
    void pointRows(const std::vector<int>& devs)
    {
        core::GridModel& g = form->grid()->grid();
        g.setCols(10);
        g.setRows(static_cast<int>(devs.size()) + 1);
        for (std::size_t i = 0; i < devs.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            g.setText(row, 0, QString::number(row));
            g.setText(row, 1, QString::number(devs[i]));
            g.setText(row, 4, QStringLiteral("point ") + QString::number(row));
        }
    }
    // Reads the device column from row 1 down; a non-numeric cell reads as 0 through toInt.
    std::vector<int> pointDevices()
    {
        std::vector<int> out;
        const core::GridModel& g = form->grid()->grid();
        for (int r = 1; r < g.Rows(); ++r)
            out.push_back(g.text(r, 1).toInt());
        return out;
    }
};

TEST_F(MBusFormTest, AnEmptySettingsFileShowsTheDefaults)
{
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("MBus"));
    EXPECT_EQ(form->cboBaud()->currentText(), QStringLiteral("300"));
    EXPECT_EQ(form->cboRS485()->currentText(), QStringLiteral("RS232"));
    EXPECT_EQ(form->txtTimeout()->text(), QStringLiteral("1000"));
    EXPECT_EQ(form->txtTimeoutNKE()->text(), QStringLiteral("1000"));
    EXPECT_EQ(form->txtTimePollCycle()->text(), QStringLiteral("2"));
    EXPECT_FALSE(form->chkPollingContinuo()->isChecked());
    EXPECT_FALSE(form->chkReadOnStart()->isChecked());
    EXPECT_FALSE(form->chkResetAtStart()->isChecked());
    // With option 0 checked the primary field (5) is editable and the identification (0) is not;
    // option 1 swaps them, as OkSavesAskedAndOnlyWhenAnsweredYes shows.
    EXPECT_TRUE(form->optDirSec(0)->isChecked());
    ASSERT_EQ(form->lstMaquina()->count(), 1);
    EXPECT_EQ(form->lstMaquina()->item(0)->text(), tr("Dispositivo") + QStringLiteral(" 1"));
    EXPECT_EQ(form->lstMaquina()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->txtMaquina(5)->text(), QStringLiteral("1"));
    EXPECT_TRUE(form->txtMaquina(5)->isEnabled());
    EXPECT_FALSE(form->txtMaquina(0)->isEnabled());
    EXPECT_TRUE(panel().optRS_TCP[1]->isChecked());
    // With the second transport option checked, only the TCP port and keep-alive are editable and
    // every RTU field stays disabled.
    EXPECT_EQ(enabled(), std::vector<bool>({true, true, false, false, false, false}));
    EXPECT_EQ(panel().txtIp->text(), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(panel().txtTimeout->text(), QStringLiteral("30"));
    EXPECT_EQ(panel().lblGateway->text(), QStringLiteral("Router"));
    EXPECT_EQ(panel().rtu.at(0).cboBaud->count(), 7);
    EXPECT_EQ(form->cboVersion()->currentText(), QStringLiteral("V-Udadi"));
    EXPECT_EQ(form->TabStrip1()->tabText(1), tr("Senyales"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(1), tr("ConfSenyales"));
    EXPECT_FALSE(form->popmnuPegar()->isEnabled());
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(static_cast<bool>(form->mHayCambiosGrid));

    // Insert and Delete belong to the points tab.
    QPushButton* insert = form->typeButton(gw::TypeButton::Insert);
    QPushButton* remove = form->typeButton(gw::TypeButton::Delete);
    ASSERT_TRUE(insert && remove);
    EXPECT_FALSE(insert->isVisible() || remove->isVisible());
    form->TabStrip1()->setCurrentIndex(1);
    EXPECT_TRUE(insert->isVisible() && remove->isVisible());
    EXPECT_EQ(form->lblHelp()->text(), tr("ConfSenyales"));
    form->TabStrip1()->setCurrentIndex(0);
    EXPECT_FALSE(insert->isVisible() || remove->isVisible());

    // Opened and closed without edits: no question.
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
}

TEST_F(MBusFormTest, TheVersionSetsTheLimitsAndTheCaption)
{
    struct Case {
        const char* stored;
        int chosen;
        int devices;
        int points;
    };
    const Case cases[] = {
        {"V-Udadi", 0, 60, 600}, {"B-Extended", 1, 500, 2000}, {"100-Tiny", 2, 10, 132}, {"Another", -1, 10, 132}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        open("[MODBUS]\r\nGatewayVersion=" + QByteArray(c.stored) + "\r\n");
        EXPECT_EQ(form->cboVersion()->currentIndex(), c.chosen);
        EXPECT_EQ(form->mMaxMaquinas, c.devices);
        EXPECT_EQ(form->mMaxPuntos, c.points);
        EXPECT_EQ(form->mMaxRegistros, 10000);
        EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" MBus ") + tr("Dispositivos") + u':'
                                           + QString::number(c.devices) + u' ' + tr("Puntos") + QString::number(c.points) + u'.');
        EXPECT_FALSE(form->mHayCambiosConexion);
        // An unknown version goes back as it was stored.
        ok(1, 2);
        EXPECT_TRUE(ini().contains("\r\nGatewayVersion=" + QByteArray(c.stored) + "\r\n"));
    }

    // Choosing a version: new limits, and leaving asks.
    open("[MODBUS]\r\nGatewayVersion=V-Udadi\r\n");
    // Focusing a control puts its help key in lblHelp.
    form->cboVersion()->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), tr("A30"));
    // Down from the first entry selects the second, which raises the device limit to 500 at once
    // and marks the connection as changed.
    QTest::keyClick(form->cboVersion(), Qt::Key_Down);
    EXPECT_EQ(form->mMaxMaquinas, 500);
    EXPECT_TRUE(form->mHayCambiosConexion);
    // Answer 2 to the unsaved-changes question keeps the form open with the new choice in place.
    env.dialogs.answer(2);
    form->cmdCancelar()->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(env.dialogs.texts().last(), tr("EstaSeguroDeSalirSinGrabar"));
    EXPECT_EQ(form->cboVersion()->currentText(), QStringLiteral("B-Extended"));
}

TEST_F(MBusFormTest, LeavingAFieldChecksIt)
{
    struct Case {
        const char* name;
        const char* field;
        const char* typed;
        const char* after;
        const char* message; // nullptr for none
    };
    // The cases set out the leave rules. SND_UD1 and SND_NKE are clamped to 1000..30000, and a
    // non-number becomes 1000. The poll cycle is clamped to 1..65535. A port outside 1..65535
    // returns to the loaded one, yet a non-numeric port is kept. A slave outside range becomes 1.
    // A keep-alive over 65535 keeps its previous value, and a non-number is 0. A malformed IP
    // restores the loaded address with a box. A router made only of blanks is emptied.
    const Case cases[] = {
        {"SND_UD1 500 becomes 1000", "ud1", "500", "1000", nullptr},
        {"SND_UD1 45000 becomes 30000", "ud1", "45000", "30000", nullptr},
        {"SND_UD1 without a number becomes 1000", "ud1", "abc", "1000", nullptr},
        {"SND_NKE 45000 becomes 30000", "nke", "45000", "30000", nullptr},
        {"poll cycle 0 becomes 1", "poll", "0", "1", nullptr},
        {"poll cycle 99999 becomes 65535", "poll", "99999", "65535", nullptr},
        {"port 0 returns to the loaded port", "port", "0", "502", nullptr},
        {"port 70000 returns to the loaded port", "port", "70000", "502", nullptr},
        {"port 502x stays as typed", "port", "502x", "502x", nullptr},
        {"slave 0 becomes 1", "slave", "0", "1", nullptr},
        {"slave 300 becomes 1", "slave", "300", "1", nullptr},
        {"keep-alive 70000 keeps the previous value", "keepalive", "70000", "30", nullptr},
        {"keep-alive 65535 passes", "keepalive", "65535", "65535", nullptr},
        {"a keep-alive without a number is 0", "keepalive", "abc", "0", nullptr},
        {"IP 192.168.1.010 is refused", "ip", "192.168.1.010", "192.168.0.1", "IP: 192.168.1.010"},
        {"IP 192.168.1 is refused", "ip", "192.168.1", "192.168.0.1", "IP: 192.168.1"},
        {"IP 192.168.1.1.5 is refused", "ip", "192.168.1.1.5", "192.168.0.1", "IP: 192.168.1.1.5"},
        {"an empty IP is refused", "ip", "", "192.168.0.1", "IP: "},
        {"a router of blanks is empty", "router", "   ", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        // A fresh form each time, so every refusal restores the values loaded from this text,
        // never a value typed in an earlier case.
        open("[MODBUS]\r\nRS_TCP=2\r\n");
        const std::string f = c.field;
        QLineEdit* edit = f == "ud1"         ? form->txtTimeout()
                          : f == "nke"       ? form->txtTimeoutNKE()
                          : f == "poll"      ? form->txtTimePollCycle()
                          : f == "port"      ? panel().txtPortMB
                          : f == "slave"     ? panel().rtu.at(0).txtSlave
                          : f == "keepalive" ? panel().txtTimeout
                          : f == "ip"        ? panel().txtIp
                                             : panel().txtGateway;
        typeAndLeave(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after));
        // Leaving a field sets the change flag even when the check puts the old value back.
        EXPECT_TRUE(form->mHayCambiosConexion);
        if (c.message) {
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(env.dialogs.shown[0].text, QString::fromLatin1(c.message) + tr("incorrecta"));
        } else {
            EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
        }
        // Cleared so the next open() does not meet a pending-changes question.
        form->mHayCambiosConexion = false;
    }

    // A refused address brings back the loaded one, not the last valid entry.
    open();
    typeAndLeave(panel().txtIp, QStringLiteral("10.0.0.7"));
    typeAndLeave(panel().txtIp, QStringLiteral("10.0.0"));
    EXPECT_EQ(panel().txtIp->text(), QStringLiteral("192.168.0.1"));
    form->mHayCambiosConexion = false;
}

TEST_F(MBusFormTest, DeviceFieldsAreCheckedOnLeaving)
{
    struct Case {
        const char* name;
        bool secondary;
        int field;
        const char* typed;
        const char* after;
        const char* error; // nullptr passes
    };
    // Refusals restore the stored value: the identification 12345678, version 15 and primary 7
    // from the settings text. A lowercase ff is accepted as the wildcard FF. Primary addresses
    // must lie in 1..250.
    const Case cases[] = {
        {"an empty identification in secondary mode", true, 0, "", "12345678", "NoPuedeDejarCampoVacio"},
        {"seven digits", true, 0, "1234567", "12345678", "Identificador8DigitosNumericos"},
        {"eight digits with leading zeros", true, 0, "00012345", "00012345", nullptr},
        {"ff becomes the wildcard", true, 2, "ff", "FF", nullptr},
        {"version 256", true, 2, "256", "15", "VersionSoftDebeSerNumero"},
        {"primary 0", false, 5, "0", "7", "HaIntroDirecNoV\u00e1lida"},
        {"primary 251", false, 5, "251", "7", "HaIntroDirecNoV\u00e1lida"},
        {"an empty primary address", false, 5, "", "7", "HaIntroDirecNoV\u00e1lida"},
        {"primary 250", false, 5, "250", "250", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        // Device 1's address parts come from one key split at the dashes: identification,
        // manufacturer, version, medium.
        open(QByteArray("[MBus]\r\nMaquinas=2\r\nM1-Pri=7\r\nM1-Add=12345678-LSE-15-13\r\nUseSecondAdd=")
             + (c.secondary ? "1" : "0") + "\r\n");
        QLineEdit* edit = form->txtMaquina(c.field);
        typeAndLeave(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.after));
        if (c.error) {
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(env.dialogs.shown[0].text, tr(c.error));
            // Every refusal of a device field is shown with icon 2.
            EXPECT_EQ(env.dialogs.shown[0].icon, 2);
        } else {
            EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
        }
        // What the box holds is what device 1 keeps: showing device 2 and 1 again brings it back.
        form->lstMaquina()->setCurrentRow(1);
        form->lstMaquina()->setCurrentRow(0);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.after));
        form->mHayCambiosConexion = false;
    }

    // The primary mode leaves an empty identification alone.
    env.dialogs.shown.clear();
    open();
    // The identification box is enabled by hand in primary mode so that leaving it runs the check,
    // which must then let the empty value pass.
    form->txtMaquina(0)->setEnabled(true);
    typeAndLeave(form->txtMaquina(0), QString());
    EXPECT_TRUE(env.dialogs.shown.empty());
    form->mHayCambiosConexion = false;
}

TEST_F(MBusFormTest, LoweringTheCountDropsDevicesAndTheirPointsRaisingWaits)
{
    QByteArray five = "[MBus]\r\nMaquinas=5\r\nM2-Activada=1\r\nM5-Nombre=meter 5\r\n";
    open(five);
    // Device 0 marks the general rows; the two rows of device 5 and the one of device 4 are the
    // ones lowering to 3 must drop.
    pointRows({0, 1, 4, 2, 5, 5, 3});
    // Answer 1 confirms the drop question, which names the removed range 4..5.
    env.dialogs.answer(1);
    devices(3);
    EXPECT_EQ(env.dialogs.texts().last(), tr("ElimDispMbus") + QStringLiteral("4..5 ") + tr("¿ Está seguro/a de continuar ?"));
    EXPECT_EQ(form->mNumMaquinas, 3);
    EXPECT_EQ(form->lstMaquina()->count(), 3);
    // The remaining rows keep their order and are renumbered, so the row that was fifth now reads
    // 4 in column 0.
    EXPECT_EQ(pointDevices(), std::vector<int>({0, 1, 2, 3}));
    EXPECT_EQ(form->grid()->grid().text(4, 0), QStringLiteral("4"));
    EXPECT_TRUE(form->mHayCambiosConexion);
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    ok(1, 2);
    EXPECT_TRUE(ini().contains("Maquinas=3\r\n"));
    // Dropped devices' keys stay in the file, so raising the count later brings their settings
    // back.
    EXPECT_TRUE(ini().contains("M5-Nombre=meter 5\r\n")); // kept for a later raise
    EXPECT_TRUE(ini().contains("M2-Activada=1\r\n"));

    // Raising waits for the next opening; the current count changes nothing, a lower one wins.
    env.dialogs.shown.clear();
    devices(5);
    // Raising only records the new count in mNumMaquinasNuevo and says so; the list keeps its
    // current length until the form is opened again.
    EXPECT_EQ(env.dialogs.texts(), QStringList({tr("Inndisp"), tr("MbusEstecambioaf")}));
    EXPECT_EQ(form->lstMaquina()->count(), 3);
    EXPECT_EQ(form->mNumMaquinasNuevo, 5);
    devices(3);
    EXPECT_EQ(form->mNumMaquinasNuevo, 5);
    env.dialogs.answer(1);
    // Lowering applies at once and replaces the pending raise, so both counts become 2.
    devices(2);
    EXPECT_EQ(form->mNumMaquinas, 2);
    EXPECT_EQ(form->mNumMaquinasNuevo, 2);

    // The raise saved and the form opened again brings the stored devices back.
    open(ini());
    devices(5);
    ok(1, 2);
    open(ini());
    ASSERT_EQ(form->lstMaquina()->count(), 5);
    form->lstMaquina()->setCurrentRow(4);
    EXPECT_EQ(form->txtMaquina(4)->text(), QStringLiteral("meter 5"));
    form->mHayCambiosConexion = false;
}

TEST_F(MBusFormTest, CountsThatChangeNothing)
{
    struct Case {
        const char* typed;
        const char* message; // nullptr: none besides the question itself
        int count;
        int pending;
    };
    // The cases run in order on one form. Zero, negative, non-numeric, empty and too large inputs
    // are ignored without a box. 61 exceeds the 60-device limit and is told. 60 is taken as the
    // pending count only.
    const Case cases[] = {
        {"0", nullptr, 1, 1},
        {"-1", nullptr, 1, 1},
        {"abc", nullptr, 1, 1},
        {"", nullptr, 1, 1},
        {"40000", nullptr, 1, 1},
        {"61", "NDispNoval", 1, 1},
        {"60", "MbusEstecambioaf", 1, 60},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        env.dialogs.shown.clear();
        env.dialogs.answerInput(QString::fromLatin1(c.typed));
        form->cmdElementos_Click();
        ASSERT_GE(env.dialogs.shown.size(), 1u);
        // The first box is always the count prompt itself, whatever is typed.
        EXPECT_EQ(env.dialogs.shown[0].caption, QStringLiteral("Nb") + tr("Dispositivos"));
        if (c.message) {
            ASSERT_EQ(env.dialogs.shown.size(), 2u);
            const QString expected =
                std::string(c.message) == "NDispNoval" ? tr("NDispNoval") + QStringLiteral(". Max:60") : tr(c.message);
            EXPECT_EQ(env.dialogs.shown[1].text, expected);
        } else {
            EXPECT_EQ(env.dialogs.shown.size(), 1u);
        }
        EXPECT_EQ(form->mNumMaquinas, c.count);
        EXPECT_EQ(form->mNumMaquinasNuevo, c.pending);
    }
    form->mHayCambiosConexion = false;
}

// A stored count that loaded no meter is mended with the count button: OK judges the count the
// save writes, so a count the version allows is saved, nothing else of the file changes but the
// count, and the meters come when the form opens again. A count the button refuses leaves the
// stored one, which OK refuses again with the file as it was.
TEST_F(MBusFormTest, TheCountButtonMendsACountThatLoadedNoMeter)
{
    struct Case {
        const char* name;
        const char* stored;
        const char* version;
        int given;
        bool taken;
    };
    // The first three stored counts are out of range, so no device is loaded. The last case gives
    // 600, which the 60-device limit refuses, leaving the stored 99999 for OK to refuse again.
    const Case cases[] = {
        {"99999, the button given 5", "99999", "V-Udadi", 5, true},
        {"0, the button given the version's limit", "0", "V-Udadi", 60, true},
        {"-3 under B-Extended, the button given 500", "-3", "B-Extended", 500, true},
        {"99999, the button given 600 on version A", "99999", "V-Udadi", 600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed so that open() writes exactly this case's text and `before` holds only it.
        QFile::remove(iniPath());
        open(QByteArray("[MBus]\r\nMaquinas=") + c.stored + "\r\nM1-Nombre=kept\r\n[MODBUS]\r\nGatewayVersion=" + c.version
             + "\r\n");
        ASSERT_EQ(form->lstMaquina()->count(), 0);
        const QByteArray before = ini();
        const QString refused = tr("NDispNoval") + QStringLiteral(": ") + QString::fromLatin1(c.stored);
        form->cmdAceptar()->setFocus();
        env.dialogs.shown.clear();
        form->cmdAceptar()->click();
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(refused)) << env.dialogs.shown[0].text.toStdString();
        // After refusing the count, OK moves focus to the count button so it can be corrected.
        EXPECT_EQ(form->focusWidget(), form->cmdElementos());

        env.dialogs.shown.clear();
        env.dialogs.answerInput(QString::number(c.given));
        form->cmdElementos()->click();
        const QString told =
            c.taken ? tr("MbusEstecambioaf") : tr("NDispNoval") + QStringLiteral(". Max:") + QString::number(form->mMaxMaquinas);
        EXPECT_EQ(env.dialogs.texts(), QStringList({tr("Inndisp"), told}));
        env.dialogs.shown.clear();
        ok(1, 2);
        ASSERT_FALSE(env.dialogs.shown.empty());
        if (!c.taken) {
            EXPECT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(u'|').toStdString();
            EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(refused)) << env.dialogs.shown[0].text.toStdString();
            EXPECT_EQ(ini(), before);
            form->mHayCambiosConexion = false;
            continue;
        }
        // A count taken by the button makes OK pass to its save question, and the save writes only
        // the new count.
        EXPECT_EQ(env.dialogs.shown[0].text, env.services().Traduce(form->okQuestionKey))
            << env.dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(ini().contains("Maquinas=" + QByteArray::number(c.given) + "\r\n")) << ini().toStdString();
        EXPECT_TRUE(ini().contains("M1-Nombre=kept\r\n")) << ini().toStdString();

        open();
        EXPECT_EQ(form->mNumMaquinas, c.given);
        EXPECT_EQ(form->lstMaquina()->count(), c.given);
        // The table has a title row, 4 general rows and 3 fixed rows per meter: 5 meters give 20
        // rows, and the 2 meters of the points test give 11 before their measurement.
        EXPECT_EQ(form->grid()->grid().Rows(), 5 + 3 * c.given) << "the fixed rows of every meter";
        // Field 4 is the name field; the first device shown is device 1, whose stored name
        // survived the broken count.
        EXPECT_EQ(form->txtMaquina(4)->text(), QStringLiteral("kept"));
    }
}

TEST_F(MBusFormTest, RepeatedAddressesStopTheSave)
{
    struct Case {
        const char* name;
        const char* ini;
        const char* message; // nullptr: saved
        int shown;           // the device shown afterwards
    };
    // Primary addresses are compared as numbers, so 1 and 01 clash, but only among marked devices.
    // Secondary manufacturers are compared without regard to case. A refusal selects the later of
    // the two devices.
    const Case cases[] = {
        {"primary 1 and 01", "UseSecondAdd=0\r\nM1-Pri=1\r\nM3-Pri=01\r\nM3-Activada=1\r\n", "MBusDirPriRep", 3},
        {"an unmarked repetition passes", "UseSecondAdd=0\r\nM1-Pri=1\r\nM3-Pri=01\r\nM3-Activada=0\r\n", nullptr, 1},
        {"manufacturer lse and LSE", "UseSecondAdd=1\r\nM1-Add=12345678-lse-1-2\r\nM2-Add=12345678-LSE-1-2\r\n",
         "NoPuedeHaber2<Identif...", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        env.services().project.ConfigModificada = false; // as each Config command starts
        // Removed so that `before` is exactly what open() wrote, which a refused save must leave
        // unchanged.
        QFile::remove(projectFile(QStringLiteral("MBus.ini")));
        open("[MBus]\r\nMaquinas=3\r\nM1-Activada=1\r\nM2-Activada=1\r\nM2-Pri=2\r\n" + QByteArray(c.ini));
        const QByteArray before = ini();
        // Set so OK has changes to save and reaches the address check.
        form->mHayCambiosConexion = true;
        if (c.message) {
            env.dialogs.answer(1);
            form->cmdAceptar()->click();
        } else {
            ok(1, 2);
        }
        if (c.message) {
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(env.dialogs.shown[0].text, tr(c.message));
            EXPECT_EQ(ini(), before);
            EXPECT_FALSE(env.services().project.ConfigModificada);
            EXPECT_EQ(form->lstMaquina()->currentRow() + 1, c.shown);
            EXPECT_EQ(form->mMaquinaActual, c.shown);
        } else {
            EXPECT_TRUE(env.services().project.ConfigModificada) << env.dialogs.texts().join(u'|').toStdString();
        }
        form->mHayCambiosConexion = false;
    }
}

// A new meter in secondary addressing whose identification alone was typed is the program's own:
// its empty manufacturer, version and medium pass OK, and a manufacturer stored in small letters
// passes as the gateway file takes it (LSE).
TEST_F(MBusFormTest, OkTakesTheEmptyPartsOfANewSecondaryAddress)
{
    // One address with empty manufacturer, version and medium, and one with a lowercase
    // manufacturer; both must be saved exactly as stored.
    for (const char* address : {"12345678---", "12345678-lse-15-13"}) {
        SCOPED_TRACE(address);
        open(QByteArray("[MBus]\r\nUseSecondAdd=1\r\nMaquinas=1\r\nM1-Activada=1\r\nM1-Add=") + address + "\r\n");
        env.dialogs.shown.clear();
        // Two answers are queued, one for the save question and one for a question that may follow
        // it.
        env.dialogs.answer(1);
        env.dialogs.answer(2);
        form->cmdAceptar()->click();
        ASSERT_FALSE(env.dialogs.texts().isEmpty());
        EXPECT_EQ(env.dialogs.texts().first(), env.services().Traduce(form->okQuestionKey));
        EXPECT_TRUE(ini().contains(QByteArray("M1-Add=") + address + "\r\n")) << ini().toStdString();
    }
}

TEST_F(MBusFormTest, OkSavesAskedAndOnlyWhenAnsweredYes)
{
    // Nagle=5 is a value the form does not edit, so the save must carry it over unchanged.
    open("[MODBUS]\r\nNagle=5\r\n");
    form->txtMaquina(4)->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), tr("NombreDescriptivo"));
    QTest::keyClicks(form->txtMaquina(4), QStringLiteral("Heat"));
    typeAndLeave(panel().txtIp, QStringLiteral("10.0.0.7"));
    form->lstMaquina()->item(0)->setCheckState(Qt::Checked);
    // Switching to option 1 makes device 1 need a secondary address it does not yet have.
    form->optDirSec(1)->click();
    EXPECT_TRUE(form->txtMaquina(0)->isEnabled());
    EXPECT_FALSE(form->txtMaquina(5)->isEnabled());
    // The device in use has no secondary address yet: OK refuses it as its field would.
    env.dialogs.shown.clear();
    form->cmdAceptar()->click();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    // The refusal names the missing field, the settings file, the key, the field's caption and the
    // device number, each part separated as shown.
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(tr("NoPuedeDejarCampoVacio") + QLatin1Char('\r') + tr("FicheroDeAjustes")
                                                     + QStringLiteral("[MBus] M1-Add, \"") + tr("Identif")
                                                     + QStringLiteral("\", ") + tr("Dispositivo") + QStringLiteral(" 1, ")))
        << env.dialogs.shown[0].text.toStdString();
    EXPECT_FALSE(env.services().project.ConfigModificada);
    // Each part is typed and left so its own check runs before OK is tried again.
    for (const auto& [field, text] : {std::pair{0, "12345678"}, std::pair{1, "LSE"}, std::pair{2, "1"}, std::pair{3, "2"}})
        typeAndLeave(form->txtMaquina(field), QString::fromLatin1(text));
    env.dialogs.shown.clear();

    // No, or the box closed: nothing is written and leaving still asks.
    ok(2, 0);
    // After a refused save, either no settings file exists yet or it lacks the typed name.
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("MBus.ini"))) && ini().contains("Heat"));
    EXPECT_FALSE(env.services().project.ConfigModificada);
    // The flag stays set, so closing would still ask.
    EXPECT_TRUE(form->mHayCambiosConexion);

    ok(1, 2);
    EXPECT_TRUE(env.services().project.ConfigModificada);
    // A saved new IP is passed to the project as IPNueva.
    EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("10.0.0.7"));
    EXPECT_FALSE(form->mHayCambiosConexion);
    const QByteArray saved = ini();
    EXPECT_TRUE(saved.contains("UseSecondAdd=1\r\n"));
    // Device keys are written in a fixed order, with Activada directly before Nombre.
    EXPECT_TRUE(saved.contains("M1-Activada=1\r\nM1-Nombre=Heat\r\n"));
    EXPECT_TRUE(saved.contains("Nagle=5\r\n"));
    EXPECT_EQ(env.dialogs.texts().mid(1),
              QStringList({tr("DespuesDeGrabarLosCambios"), tr("EstaSeguroGenerarFicheroQuenderlin")}));
    EXPECT_TRUE(form->isVisible()); // the form stays open after a save
    const auto asked = env.dialogs.shown.size();
    form->close();
    EXPECT_FALSE(form->isVisible());
    // A successful save clears the change flags, so closing afterwards adds no box.
    EXPECT_EQ(env.dialogs.shown.size(), asked);
}

TEST_F(MBusFormTest, AnUnwritableSettingsFileStopsBeforeGenerating)
{
    open();
    form->mHayCambiosConexion = true;
    // The project folder is gone: the one write of every key fails.
    env.services().project.PathProyecto = env.path(QStringLiteral("gone"));
    ok(1, 1);
    // Both the settings file and the data file are tried, and each failure is told.
    const QStringList texts = env.dialogs.texts();
    // Three boxes: the note after saving, the settings-file write error, and the data-file
    // refusal. No generation question follows.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], tr("DespuesDeGrabarLosCambios"));
    EXPECT_TRUE(texts[1].startsWith(tr("ErrorAlEscribirEn")));
    EXPECT_TRUE(texts[2].startsWith(tr("NoSePuedeGrabar"))) << texts[2].toStdString();
    // A failed save keeps the change flag, so the edits are not treated as saved.
    EXPECT_TRUE(form->mHayCambiosConexion);
    form->mHayCambiosConexion = false;
}

TEST_F(MBusFormTest, CutAndPasteChangeTheTableCopyDoesNot)
{
    open();
    pointRows({0, 1, 1});
    core::GridModel& g = form->grid()->grid();
    g.setCurrent(2, 1);
    // Paste stays disabled until something has been copied or cut.
    EXPECT_FALSE(form->popmnuPegar()->isEnabled());
    form->popmnuCopiar_Click();
    EXPECT_TRUE(form->popmnuPegar()->isEnabled());
    // Copying changes nothing in the table and does not mark the grid as changed.
    EXPECT_FALSE(form->mHayCambiosGrid[0]);
    g.setCurrent(3, 1);
    // Cutting clears the row's cells and replaces the earlier copy, so the later paste brings back
    // row 3's own name, not row 2's.
    form->popmnuCortar_Click();
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    EXPECT_TRUE(g.text(3, 4).isEmpty());
    form->mHayCambiosGrid[0] = false;
    form->popmnuPegar_Click();
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    EXPECT_EQ(g.text(3, 4), QStringLiteral("point 3"));
    // Grid edits set only the grid flag, never the connection flag.
    EXPECT_FALSE(form->mHayCambiosConexion);
    form->mHayCambiosGrid[0] = false;
}

// The points tab through its controls: the table built and loaded, the buttons, a right click,
// a typed key, and OK that checks, saves MBus.dat and writes MBus.Orvn.
TEST_F(MBusFormTest, PointsTabEditsChecksSavesAndGenerates)
{
    // The data file uses English labels; after the save it is written with the Spanish ones
    // (6-Medida, 0-Ent, 1-Si).
    test::writeAll(
        projectFile(QStringLiteral("MBus.dat")),
        "PROTOCOLO=22-MBUS\r\nVERSION=TREND.1.0\r\nCAMPOS=10\r\nNo.\tDev.\tCod\tReg\tSignal\tFormat\tAddMB\tI/O\tA/D\tActive\t\r\n"
        "1\t1\t6-Measurement\t3\tEnergy\t5-32 bits float MB\t10\t0-In\t0-Ana\t1-Yes\t\r\n");
    open("[MBus]\r\nMaquinas=2\r\nM1-Activada=1\r\nM1-Pri=3\r\nM2-Pri=4\r\n");
    form->TabStrip1()->setCurrentIndex(1);
    core::GridWidget* g = form->grid();
    core::GridModel& grid = g->grid();
    ASSERT_EQ(grid.Rows(), 12); // titles, 4 general rows, 6 rows of two meters, the measurement
    EXPECT_EQ(grid.text(11, 4), QStringLiteral("Energy"));
    EXPECT_FALSE(form->mHayCambiosGrid[0]);

    // Delete on a fixed row is refused; Insert adds a measurement row and edits its device.
    grid.setCurrent(2, 1);
    form->typeButton(gw::TypeButton::Delete)->click();
    EXPECT_EQ(env.dialogs.texts().last(), tr("NoPermitidoEliminarSenyal"));
    EXPECT_EQ(grid.Rows(), 12);
    grid.setCurrent(11, 4);
    // Insert adds a measurement row after the current row, makes it current and opens the cell
    // editor; Escape closes the editor and keeps the row.
    form->typeButton(gw::TypeButton::Insert)->click();
    ASSERT_EQ(grid.Rows(), 13);
    EXPECT_EQ(grid.Row(), 12);
    EXPECT_TRUE(g->txtEdit().isShown());
    QTest::keyClick(&g->txtEdit(), Qt::Key_Escape);
    EXPECT_TRUE(form->mHayCambiosGrid[0]);

    // A key in Activa changes nothing; the yes/no menu of a right click in that column does.
    grid.setCurrent(12, 9);
    // The active column is only changed through its yes/no menu; a typed key leaves 0-No.
    QTest::keyClick(g, Qt::Key_1);
    EXPECT_EQ(grid.text(12, 9), tr("0-No"));
    // The right click lands on row 11, yet the menu's second action sets row 12, which is still
    // the current row.
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, g->visualRect(g->model()->index(11, 9)).center());
    ASSERT_EQ(form->lastPopup(), form->popmnuSiNo());
    form->popmnuSiNo()->close();
    form->popmnuSiNo()->actions().at(1)->trigger();
    EXPECT_EQ(grid.text(12, 9), tr("1-Si"));

    // OK refuses the new row without a register and shows its cell.
    env.dialogs.shown.clear();
    // The new row has no AddMB, so OK refuses it with CeldaVacia and moves to that cell, row 12,
    // column 6.
    ok(1, 1);
    ASSERT_EQ(env.dialogs.texts(), QStringList({tr("CeldaVacia")}));
    EXPECT_EQ(grid.Row(), 12);
    EXPECT_EQ(grid.Col(), 6);
    grid.setText(12, 6, QStringLiteral("20"));
    // Record 4 keeps the key distinct from the loaded row's record 3.
    grid.setText(12, 3, QStringLiteral("4"));

    env.dialogs.shown.clear();
    ok(1, 1);
    const QStringList boxes = env.dialogs.texts();
    ASSERT_EQ(boxes.size(), 3) << boxes.join(u'|').toStdString();
    // Only device 1 is marked, so one device is counted. The two measurement rows are the signals,
    // and their registers 10 and 20 are the addresses.
    EXPECT_TRUE(boxes[2].startsWith(tr("Dispositivos") + QStringLiteral(":1 ") + tr("Senyales")
                                    + QStringLiteral(":2 ModBus Addresses:2")))
        << boxes[2].toStdString();
    const QByteArray dat = test::readAll(projectFile(QStringLiteral("MBus.dat")));
    EXPECT_TRUE(dat.contains("\t1\t6-Medida\t4\t\t5-32 bits float MB\t20\t0-Ent\t0-Ana\t1-S"));
    // The 212 fixed bytes, the seven bytes before the meters and the two count fields make 223.
    // One used meter adds 16, two points add 6 each, and two cells add 4 each, after the 4
    // checksum bytes.
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("MBus.Orvn"))).size(), 4 + 223 + 16 + 12 + 8);
}

TEST(MBusTypeRow, ConfigOnAnMBusProjectOpensTheForm)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    // Type 22 is the protocol number the data file's header carries for this gateway.
    const shell::GatewayType* row = types.find(22);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm);
    EXPECT_TRUE(row->modal);
    // The form is created from a context built from the services alone, and must be an MBusForm.
    std::unique_ptr<QDialog> form(row->createForm(shell::GatewayContext{env.services()}));
    EXPECT_NE(dynamic_cast<MBusForm*>(form.get()), nullptr);
}

} // namespace
