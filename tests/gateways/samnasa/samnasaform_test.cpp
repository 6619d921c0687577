/*
 * Drives the Samsung NASA settings form through its fixture against SamNASA.ini in the test
 * project, and checks what opening, leaving fields, selecting units, choosing a version and
 * pressing OK do. Each test opens the form with open() and acts through its widgets or QTest key
 * events. It then reads results from the widgets, from form->values(), from the file as reloaded
 * by saved() or as raw bytes by ini(), and from the dialogs the environment recorded. A test that
 * needs stored values writes the file with test::writeAll before open(), so the form reads them
 * when it opens.
 */
#include "../common/acformfixture.h"
#include "core/services.h"
#include "core/twips.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/samnasa/samnasa.h"
#include "gateways/samnasa/samnasaform.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <utility>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::samnasa::SamNasaForm;
using gw::samnasa::SamNasaSettings;

namespace {

// Binds the shared form fixture to SamNasaForm with SamNASA.ini as its file; iniPath and saved
// point at that same file, so a test can write keys before open() and compare what OK stored
// afterwards.
class SamNasaFormTest : public test::AcFormFixture<SamNasaForm> {
protected:
    SamNasaFormTest() : AcFormFixture(QStringLiteral("SamNASA.ini")) { }

    QString iniPath() const { return projectFile(QStringLiteral("SamNASA.ini")); }
    // Loads the settings anew from the services' settings on every call, so each call sees the
    // latest save rather than a copy taken earlier.
    SamNasaSettings saved() { return SamNasaSettings::load(env.services().settings); }
};

TEST_F(SamNasaFormTest, ANewProjectOpensWithTheDefaults)
{
    // No file is written before opening, so every value checked below is the form's default for a
    // new project.
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("SamNASA"));
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" Samsung(NASA)"));
    EXPECT_EQ(form->TabStrip1()->tabText(0), tr("Conexion"));
    EXPECT_EQ(form->TabStrip1()->tabText(1), tr("Puntos2"));
    EXPECT_GE(form->minimumWidth(), core::twipsToPixels(17300));
    EXPECT_GE(form->minimumHeight(), core::twipsToPixels(9600));
    // There are 64 slots, one row each. Row n shows OU (n-1)/16 and IU (n-1)%16, so slot 17 shows
    // OU 1 and IU 0, and slot 64 shows OU 3 and IU 15.
    ASSERT_EQ(form->lwMaq()->topLevelItemCount(), 64);
    // The chosen slots cover both ends and each side of a boundary of 16, where the division and
    // the remainder wrap.
    for (const int n : {1, 16, 17, 33, 64}) {
        SCOPED_TRACE(n);
        const QTreeWidgetItem* item = form->unitItem(n);
        EXPECT_EQ(item->text(0), QStringLiteral("IU-%1").arg(n));
        EXPECT_EQ(item->text(1), QString::number((n - 1) / 16));
        EXPECT_EQ(item->text(2), QString::number((n - 1) % 16));
        EXPECT_EQ(item->text(3), QStringLiteral("1-IU"));
        EXPECT_EQ(item->text(4), QString());
        EXPECT_FALSE(form->unitChecked(n));
    }
    EXPECT_EQ(form->mUnidadActual(), 1);
    EXPECT_EQ(form->cboType->currentText(), QStringLiteral("1-IU"));
    EXPECT_EQ(form->txtPeriodicInstallCheck->text(), QStringLiteral("300"));
    EXPECT_TRUE(form->values().writeOnChange);
    EXPECT_EQ(form->cboTmout[0]->currentText(), QStringLiteral("1"));
    EXPECT_EQ(form->cboTmout[1]->currentText(), QStringLiteral("1"));
    EXPECT_EQ(form->cboVersion()->currentText(), QStringLiteral("4AC"));
    // The unit limit follows the version: 4 for the default 4AC.
    EXPECT_EQ(form->mMaxUnidades(), 4);
    gw::ModbusPanel* p = form->panel();
    EXPECT_EQ(p->txtIp->text(), QStringLiteral("192.168.100.246"));
    EXPECT_EQ(p->txtNetMask->text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(p->txtGateway->text(), QString());
    EXPECT_EQ(p->txtPortMB->text(), QStringLiteral("502"));
    EXPECT_EQ(p->txtTimeout->text(), QStringLiteral("30"));
    EXPECT_EQ(p->rtu[0].cboRS485->currentText(), QStringLiteral("RS232"));
    EXPECT_EQ(p->rtu[0].cboBaud->count(), 7);
    EXPECT_EQ(p->rtu[0].cboBaud->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(p->rtu[0].cboParidad->currentText(), QStringLiteral("none-1stop"));
    EXPECT_EQ(p->rtu[0].txtSlave->text(), QStringLiteral("1"));
    // The second transport option is the one checked on a new project; the first save writes it as
    // RS_TCP=1 (ModBus TCP).
    EXPECT_TRUE(p->optRS_TCP[1]->isChecked());
    EXPECT_FALSE(form->mHayCambiosConexion);
    // Each control is paired with the exact help line it must show.
    expectHelpLines({
        {form->txtMaquina[1], "IU Address (0..63)"},
        {form->cboType, "Unit type: 1-IU, 2-Hydro HE, 3-Hydro HT, 4-AHU, 5-ERV, 6-ERV+IU, 7-EHS, 8-CHILLER"},
        {form->cmdSelectAll(), "Select all"},
        {form->cmdSelectNone(), "Unselect all"},
    });
    // The unit list stands under its title.
    const QList<QLabel*> labels = form->findChildren<QLabel*>();
    // The label's bottom edge, mapped into form coordinates, must lie at or above the list's top
    // edge, so a layout that puts the title over the list fails here.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* l) {
        return l->text() == QStringLiteral("Indoor Units") && l->isVisible()
               && l->mapTo(form.get(), QPoint(0, l->height())).y() <= form->lwMaq()->mapTo(form.get(), QPoint()).y();
    }));
    form->close();
    EXPECT_FALSE(form->isVisible());
    // Closing a fresh form with no edits raises no dialog.
    EXPECT_TRUE(env.dialogs.shown.empty());
}

TEST_F(SamNasaFormTest, FieldsAreCorrectedOnLeaving)
{
    open();
    struct Case {
        int field; // 0 OU, 1 IU, 2 the period
        const char* typed;
        const char* after;
    };
    // Each case types a text, leaves the field and expects the corrected text. OU is held to
    // 0..15, with non-numbers becoming 0. IU is held to 0..63, with .6 giving 1 and .5 giving 0.
    // The period is held to 60..30000, except that 0 is kept and text with no number stays as
    // typed.
    const Case cases[] = {
        {0, "20", "15"}, {0, "-3", "0"},  {0, "ab", "0"},        {0, "7", "7"},         {1, "99", "63"},
        {1, ".6", "1"},  {1, ".5", "0"},  {1, "9", "9"},         {2, "0", "0"},         {2, "abc", "abc"},
        {2, "-5", "60"}, {2, "59", "60"}, {2, "30001", "30000"}, {2, "99999", "30000"}, {2, "75", "75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.typed);
        QLineEdit* edit = c.field < 2 ? form->txtMaquina[static_cast<std::size_t>(c.field)] : form->txtPeriodicInstallCheck;
        // Reset before each case, so the check below proves that this leave set the flag, even
        // when the value stays as it was, such as 7.
        form->mHayCambiosConexion = false;
        EXPECT_EQ(leave(edit, QString::fromLatin1(c.typed)), QString::fromLatin1(c.after));
        EXPECT_TRUE(form->mHayCambiosConexion);
    }
    // Slot 1 is the current slot throughout, so its row shows the last accepted OU (7) and IU (9)
    // from the loop.
    EXPECT_EQ(form->unitItem(1)->text(1), QStringLiteral("7"));
    EXPECT_EQ(form->unitItem(1)->text(2), QStringLiteral("9"));
    // No case in the loop raises a dialog; only the emptied OU below does.
    EXPECT_TRUE(env.dialogs.shown.empty());

    // Enter in the period field runs its check where it is.
    form->txtPeriodicInstallCheck->setFocus();
    form->txtPeriodicInstallCheck->selectAll();
    QTest::keyClicks(form->txtPeriodicInstallCheck, QStringLiteral("12"));
    QTest::keyClick(form->txtPeriodicInstallCheck, Qt::Key_Return);
    // Return applies the same correction as leaving, because 12 is under the 60 minimum, and the
    // focus stays in the field.
    EXPECT_EQ(form->txtPeriodicInstallCheck->text(), QStringLiteral("60"));
    EXPECT_TRUE(form->txtPeriodicInstallCheck->hasFocus());

    // An emptied OU is refused and the stored one comes back (and stays stored).
    EXPECT_EQ(leave(form->txtMaquina[0], QString()), QStringLiteral("7"));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("NoPuedeDejarCampoVacio"));
    EXPECT_EQ(env.dialogs.shown[0].icon, 2);
    EXPECT_EQ(form->values().units[0].ou, QStringLiteral("7"));
    // An emptied name is taken; a name stops at 254 characters so it reads back whole.
    leave(form->txtMaquina[2], QStringLiteral("Hall"));
    EXPECT_EQ(form->unitItem(1)->text(4), QStringLiteral("Hall"));
    leave(form->txtMaquina[2], QString());
    EXPECT_EQ(form->unitItem(1)->text(4), QString());
    EXPECT_EQ(leave(form->txtMaquina[2], QString(300, u'n')).size(), 254);

    // Enter moves on: OU, IU, the type list, the name, the unit list.
    form->txtMaquina[0]->setFocus();
    form->txtMaquina[0]->selectAll();
    QTest::keyClicks(form->txtMaquina[0], QStringLiteral("44"));
    QTest::keyClick(form->txtMaquina[0], Qt::Key_Return);
    // Return on the OU both clamps 44 to 15 and moves the focus to the IU field.
    EXPECT_EQ(form->txtMaquina[0]->text(), QStringLiteral("15"));
    EXPECT_TRUE(form->txtMaquina[1]->hasFocus());
    // The keypad Enter key moves on just as Return does.
    QTest::keyClick(form->txtMaquina[1], Qt::Key_Enter);
    EXPECT_TRUE(form->cboType->hasFocus());
    QTest::keyClick(form->cboType, Qt::Key_Return);
    EXPECT_TRUE(form->txtMaquina[2]->hasFocus());
    QTest::keyClick(form->txtMaquina[2], Qt::Key_Return);
    EXPECT_TRUE(form->lwMaq()->hasFocus());
    // Return on the name moves the focus to the list without closing the form.
    EXPECT_TRUE(form->isVisible());
}

TEST_F(SamNasaFormTest, SelectingAUnitShowsItAndSettlesItsType)
{
    // Slot 5 gets an OU of 40, outside 0..15, and the bare type number 3. Slots 6 to 8 get a type
    // number past the list, a negative one, and no number, for the cases below.
    test::writeAll(iniPath(), "[SamNASA]\r\nD5-OU=40\r\nD5-IU=7\r\nD5-Name=Office\r\nD5-Type=3\r\nD6-Type=12\r\n"
                              "D7-Type=-4\r\nD8-Type=abc\r\n");
    open();
    EXPECT_EQ(form->unitItem(5)->text(1), QStringLiteral("40"));
    // Before the unit is selected, its row shows the stored type text unchanged, here the bare 3.
    EXPECT_EQ(form->unitItem(5)->text(3), QStringLiteral("3"));
    clickUnit(5);
    EXPECT_EQ(form->mUnidadActual(), 5);
    EXPECT_EQ(form->txtMaquina[0]->text(), QStringLiteral("40"));
    EXPECT_EQ(form->txtMaquina[1]->text(), QStringLiteral("7"));
    EXPECT_EQ(form->txtMaquina[2]->text(), QStringLiteral("Office"));
    // Selecting a unit marks the connection as changed.
    EXPECT_TRUE(form->mHayCambiosConexion);
    struct Case {
        int slot;
        const char* shown; // the type list's choice, and the slot's type afterwards
        const char* type;
    };
    const Case cases[] = {
        {5, "3-HT", "3-HT"},
        {6, "1-IU", "1-IU"}, // a number past the list
        {7, "1-IU", "1-IU"}, // a negative number is treated the same
        {8, "", "abc"},      // no number: no choice, the text as it is
    };
    // Clicking the slot is what settles its type: the list's choice goes back into the row and
    // into values(), so the bare 3 becomes 3-HT.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        clickUnit(c.slot);
        EXPECT_EQ(form->cboType->currentText(), QString::fromLatin1(c.shown));
        EXPECT_EQ(form->unitItem(c.slot)->text(3), QString::fromLatin1(c.type));
        EXPECT_EQ(form->values().units[static_cast<std::size_t>(c.slot - 1)].type, QString::fromLatin1(c.type));
    }
    // A type chosen in the list goes to the current slot.
    clickUnit(6);
    // Index 7 is the eighth entry, 8-CHILLER, and it is written at once to slot 6 because slot 6
    // is the current one.
    form->cboType->setCurrentIndex(7);
    EXPECT_EQ(form->unitItem(6)->text(3), QStringLiteral("8-CHILLER"));
    // A hand-edited OU of 40, which its field takes to 15 when left, stays as stored at OK
    // while its unit is ticked and the field is not visited: no message, and 40 is saved.
    form->setUnitChecked(5, true);
    env.dialogs.shown.clear();
    ok(1, 2); // saved, not generated
    EXPECT_TRUE(env.dialogs.texts().filter(QStringLiteral("D5-OU")).isEmpty());
    EXPECT_EQ(form->unitItem(5)->text(1), QStringLiteral("40"));
    // saved() rereads the file after OK, so these show that the file holds the 40 and the settled
    // types of slots 5 and 6, which are indices 4 and 5.
    EXPECT_EQ(saved().units[4].ou, QStringLiteral("40"));
    EXPECT_EQ(saved().units[4].type, QStringLiteral("3-HT"));
    EXPECT_EQ(saved().units[5].type, QStringLiteral("8-CHILLER"));
}

// OK's unit checks: the duplicate OU-IU pair, the limit of the chosen version.
TEST_F(SamNasaFormTest, OkChecksTheTickedUnits)
{
    struct Case {
        const char* name;
        QByteArray stored;
        const char* version; // chosen in the form; nullptr keeps the loaded one
        const char* message; // the refusal, nullptr when OK goes on to its question
        int selected;        // the row selected afterwards
    };
    // Slots 3 and 9 both sit at OU 1, IU 5; whether that is a duplicate depends on which of them a
    // case ticks.
    const QByteArray pair = "D3-OU=1\r\nD3-IU=5\r\nD9-OU=1\r\nD9-IU=5\r\n";
    // Ticks slots 1 to 9, one more than 8AC allows and within 32AC.
    QByteArray nine;
    for (int n = 1; n <= 9; ++n)
        nine += "D" + QByteArray::number(n) + "-Active=1\r\n";
    // In the third case, slot 1's IU is its default (1-1)%16 = 0 and slot 2's is set to 0, so both
    // are 15-0 and row 2 ends selected. In the first case the stored 8AC leaves room for both
    // units, so only the pair is refused and row 9 is selected.
    const Case cases[] = {
        {"rows 3 and 9 at OU 1, IU 5", "[MODBUS]\r\nGatewayVersion=8AC\r\n[SamNASA]\r\nD3-Active=1\r\nD9-Active=1\r\n" + pair,
         nullptr, "Unit address duplicated\rOU-IU: 1-5", 9},
        {"the same pair with row 9 unticked", "[SamNASA]\r\nD3-Active=1\r\n" + pair, nullptr, nullptr, 1},
        {"a hand-edited 15 is compared as 15", "[SamNASA]\r\nD1-Active=1\r\nD1-OU=15\r\nD2-Active=1\r\nD2-OU=15\r\nD2-IU=0\r\n",
         nullptr, "Unit address duplicated\rOU-IU: 15-0", 2},
        {"8AC with 9 ticked", "[SamNASA]\r\n" + nine, "8AC",
         "Too many Indoor Units selected for this Gateway version, unselect Indoor Units or select another version", 1},
        {"32AC takes them", "[SamNASA]\r\n" + nine, "32AC", nullptr, 1},
        {"none ticked", {}, nullptr, "Any Indoor Unit selected, almost one is need", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case writes an empty file, so no unit is ticked.
        test::writeAll(iniPath(), c.stored);
        // A snapshot of the file, so the end of the loop can show that neither a refusal nor a No
        // writes anything.
        const QByteArray before = ini();
        env.dialogs.shown.clear();
        open();
        if (c.version)
            form->cboVersion()->setCurrentText(QString::fromLatin1(c.version));
        const int ticked = form->checkedUnits();
        // Queued before the click, because the dialog comes up while click() runs.
        env.dialogs.answer(c.message ? 1 : 2); // the refusal, or No to the question
        form->cmdAceptar()->click();
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        if (c.message) {
            EXPECT_EQ(env.dialogs.shown[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(env.dialogs.shown[0].icon, QByteArray(c.message).startsWith("Unit") ? 2 : 3);
        } else {
            EXPECT_EQ(env.dialogs.shown[0].text, tr("DespuesDeGrabarLosCambios"));
        }
        EXPECT_EQ(form->selectedUnit(), c.selected);
        EXPECT_EQ(form->checkedUnits(), ticked); // the ticks stay
        EXPECT_EQ(ini(), before);
        // Dropping the form lets the next case's open() build a new one from that case's file.
        form.reset();
    }
}

TEST_F(SamNasaFormTest, AVersionChoiceShowsItsLimitInTheCaption)
{
    open();
    form->cboVersion()->setFocus();
    // One step down from the default 4AC selects 8AC, which raises the limit and puts it in the
    // caption.
    QTest::keyClick(form->cboVersion(), Qt::Key_Down); // 8AC
    EXPECT_EQ(form->mMaxUnidades(), 8);
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" SamNASA - Max.Indoor Units 8"));
    // The version list has the focus, so the help line shows its text.
    EXPECT_EQ(form->lblHelp()->text(),
              QStringLiteral("Select the Gateway Model. Modifies the maximum number of Units available."));
}

// Every slot written and read back, the keys no control shows kept, the version in [MODBUS].
TEST_F(SamNasaFormTest, SavingWritesEverySlotAndKeepsTheOtherKeys)
{
    // Non-default general keys, some with no control on the form, such as NoDeviceBusy and
    // MaxMissingResponsesPerUnit, which must come through the save unchanged.
    QByteArray keys = "[MODBUS]\r\nGatewayVersion=64AC\r\nRS_TCP=2\r\nNoDeviceBusy=1\r\n[SamNASA]\r\n"
                      "MaxMissingResponsesPerUnit=7\r\nPeriodicInstallCheck_s=900\r\nWriteOnChange=0\r\n"
                      "TimeoutTracking_s=2\r\nTimeoutMonitoring_s=3\r\n";
    const char* types[] = {"1-IU", "2-HE", "3-HT", "4-AHU", "5-ERV", "6-ERV+", "7-EHS", "8-CHILLER"};
    for (int n = 1; n <= 64; ++n) {
        const QByteArray d = "D" + QByteArray::number(n);
        // Each slot gets its own values: every third slot ticked, OU n%16, IU n, a name, and a
        // type cycling through the eight. Slot 64, for example, gets Active 0, OU 0 and type 1-IU,
        // the lines checked below.
        keys += d + "-Active=" + (n % 3 == 0 ? "1" : "0") + "\r\n" + d + "-OU=" + QByteArray::number(n % 16) + "\r\n" + d
                + "-IU=" + QByteArray::number(n) + "\r\n" + d + "-Name=Unit " + QByteArray::number(n) + "\r\n" + d
                + "-Type=" + types[n % 8] + "\r\n";
    }
    test::writeAll(iniPath(), keys);
    // Loaded before the form opens, as the reference the saved slots are compared against.
    const SamNasaSettings stored = saved();
    open();
    // Set by hand to show that a save clears the flag.
    form->mHayCambiosConexion = true;
    ok(1, 2); // saved, not generated
    EXPECT_FALSE(form->mHayCambiosConexion);
    // The file has no IP key, so the new IP is the panel's default address.
    EXPECT_TRUE(env.services().project.ConfigModificada);
    EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("192.168.100.246"));

    const SamNasaSettings back = saved();
    for (int n = 1; n <= 64; ++n) {
        SCOPED_TRACE(n);
        const auto& a = stored.units[static_cast<std::size_t>(n - 1)];
        const auto& b = back.units[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(b.active, a.active);
        EXPECT_EQ(b.ou, a.ou);
        EXPECT_EQ(b.iu, a.iu);
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.type, a.type);
    }
    EXPECT_EQ(back.periodicInstallCheck, QStringLiteral("900"));
    EXPECT_FALSE(back.writeOnChange);
    EXPECT_EQ(back.timeoutTracking, QStringLiteral("2"));
    EXPECT_EQ(back.timeoutMonitoring, QStringLiteral("3"));
    EXPECT_EQ(back.noDeviceBusy, 1);
    EXPECT_EQ(back.maxMissingResponsesPerUnit, 7);
    const QString text = QString::fromLatin1(ini());
    // Each line is matched with CRLF on both sides, so a key cannot match inside a longer line
    // such as D64-IU=640.
    for (const char* line : {"D64-Active=0", "D64-OU=0", "D64-IU=64", "D64-Type=1-IU", "D64-Name=Unit 64", "NoDeviceBusy=1",
                             "MaxMissingResponsesPerUnit=7"})
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n") + QString::fromLatin1(line) + QStringLiteral("\r\n"))) << line;
    EXPECT_TRUE(text.indexOf(QStringLiteral("GatewayVersion=64AC")) > text.indexOf(QStringLiteral("[MODBUS]")));
    // The option is written with its label, although the stored line had only the number.
    EXPECT_TRUE(text.contains(QStringLiteral("RS_TCP=2 (ModBus TCP + ModBus RTU)\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("RS485=0 (RS232)\r\nSlave=1\r\nBaudios=3 (9600)\r\nParidad=0 (none-1stop)\r\n")));
    // The version appears once, under [MODBUS], and is not repeated in [SamNASA].
    EXPECT_EQ(text.count(QStringLiteral("GatewayVersion")), 1);
}

// A new project's first save writes the keys in the form's order.
TEST_F(SamNasaFormTest, ANewProjectSavesItsKeysInOrder)
{
    open();
    // One unit is ticked because OK refuses when none is.
    form->setUnitChecked(1, true);
    ok(1, 2); // saved, not generated
    const QByteArray text = ini();
    // [SamNASA] comes first with its general keys, then each slot's keys in the order Active, OU,
    // IU, Type, Name; slot 1's defaults are OU 0 and IU 0.
    EXPECT_TRUE(text.startsWith("[SamNASA]\r\nPeriodicInstallCheck_s=300\r\nWriteOnChange=1\r\nTimeoutTracking_s=1\r\n"
                                "TimeoutMonitoring_s=1\r\nD1-Active=1\r\nD1-OU=0\r\nD1-IU=0\r\nD1-Type=1-IU\r\nD1-Name=\r\n"
                                "D2-Active=0\r\n"))
        << text.left(300).toStdString();
    // [MODBUS] follows with the panel's defaults and ends with GatewayVersion=4AC.
    EXPECT_TRUE(text.contains("\r\n[MODBUS]\r\nRS_TCP=1 (ModBus TCP)\r\nIP=192.168.100.246\r\nNetMask=255.255.255.0\r\n"
                              "Gateway=\r\nPort=502\r\nNagle=0\r\ntmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\nSlave=1\r\n"
                              "Baudios=3 (9600)\r\nParidad=0 (none-1stop)\r\nGatewayVersion=4AC\r\n"))
        << text.toStdString();
}

} // namespace
