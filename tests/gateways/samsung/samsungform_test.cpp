/*
 * Checks the Samsung gateway configuration form end to end through a fixture that opens it against
 * Samsung.ini in a test environment. Each test writes the stored keys first, then opens the form,
 * types, clicks or presses keys, and checks widget texts, the change flag mHayCambiosConexion, the
 * dialogs recorded by env.dialogs, and the settings read back from the file. Dialog answers must
 * be queued before the button that raises them is clicked. A test that reopens the form resets it
 * first.
 */
#include "core/services.h"
#include "core/twips.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/samsung/samsung.h"
#include "gateways/samsung/samsungform.h"
#include "../common/acformfixture.h"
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
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::samsung::SamsungForm;
using gw::samsung::SamsungSettings;

namespace {

// Fixture bound to Samsung.ini. Its helpers hide how a field is left and how OK is answered, so
// each test only states values.
class SamsungFormTest : public test::AcFormFixture<SamsungForm> {
protected:
    SamsungFormTest() : AcFormFixture(QStringLiteral("Samsung.ini")) { }

    // Types into a field and leaves it for the IP field.
    QString typeAndLeave(QLineEdit* edit, const QString& text)
    {
        // Returns the text the field holds after its focus-out correction, which the tests compare
        // with the expected clamped value.
        return AcFormFixture::typeAndLeave(edit, text, form->panel()->txtIp);
    }
    // OK answered Si to saving and No to generating.
    void save() { ok(1, 2); }
    // Reads the file afresh, so a check sees what OK wrote rather than what the form still holds.
    SamsungSettings saved() { return SamsungSettings::load(env.services().settings); }
};

TEST_F(SamsungFormTest, ANewProjectOpensWithTheDefaults)
{
    open();
    // Opening the form names the project's configuration file after the gateway.
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Samsung"));
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" Samsung"));
    EXPECT_EQ(form->cmdAceptar()->text(), tr("&Grabar"));
    EXPECT_EQ(form->TabStrip1()->tabText(0), tr("Conexion"));
    EXPECT_EQ(form->TabStrip1()->tabText(1), tr("Puntos2"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(1), tr("ConfPuntos"));
    // The minimum size is given in twips and converted, so the checks compare pixels with pixels.
    EXPECT_GE(form->minimumWidth(), core::twipsToPixels(8870));
    EXPECT_GE(form->minimumHeight(), core::twipsToPixels(8070));
    // The minimum covers the unit list beside the Modbus tab, so neither is drawn cut.
    EXPECT_GT(form->minimumWidth(), form->panel()->minimumSizeHint().width() + form->lwMaq()->minimumWidth());
    ASSERT_EQ(form->lwMaq()->topLevelItemCount(), 128);
    for (const int n : {1, 16, 17, 113, 128}) {
        SCOPED_TRACE(n);
        const QTreeWidgetItem* item = form->unitItem(n);
        EXPECT_EQ(item->text(0), QStringLiteral("IU-%1").arg(n));
        // The default MIM and AC come from the unit number. For unit 17, (17-1)/16 = 1 and
        // (17-1)%16 = 0. For unit 128 they are 7 and 15.
        EXPECT_EQ(item->text(1), QString::number((n - 1) / 16));
        EXPECT_EQ(item->text(2), QString::number((n - 1) % 16));
        EXPECT_EQ(item->text(3), QString());
        EXPECT_FALSE(form->unitChecked(n));
    }
    // The fields start on unit 1, so the MIM and AC fields show its defaults of 0 and 0.
    EXPECT_EQ(form->mUnidadActual(), 1);
    EXPECT_EQ(form->txtMaquina[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(form->txtMaquina[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(form->txtInitialTimeTracking->text(), QStringLiteral("30"));
    EXPECT_EQ(form->txtTimeWaitingValidReadAfterWrite->text(), QStringLiteral("20"));
    EXPECT_EQ(form->txtDelayBetweenPolls->text(), QStringLiteral("100"));
    EXPECT_EQ(form->txtMaxCmdsContinousAtOnce->text(), QStringLiteral("10"));
    EXPECT_EQ(form->txtPollingCyclesPerTracking->text(), QStringLiteral("10"));
    EXPECT_FALSE(form->values().writeOnChange);
    EXPECT_EQ(form->cboVersion()->currentText(), QStringLiteral("4AC"));
    // The limit follows the selected version, so 4AC allows 4 ticked units.
    EXPECT_EQ(form->mMaxUnidades(), 4);
    gw::ModbusPanel* p = form->panel();
    EXPECT_EQ(p->txtIp->text(), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(p->txtNetMask->text(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(p->txtGateway->text(), QString());
    EXPECT_EQ(p->txtPortMB->text(), QStringLiteral("502"));
    EXPECT_EQ(p->txtTimeout->text(), QStringLiteral("30"));
    EXPECT_EQ(p->rtu[0].cboRS485->currentText(), QStringLiteral("RS232"));
    EXPECT_EQ(p->rtu[0].cboBaud->currentText(), QStringLiteral("1200"));
    EXPECT_EQ(p->rtu[0].cboParidad->currentText(), QStringLiteral("none-1stop"));
    EXPECT_EQ(p->rtu[0].txtSlave->text(), QStringLiteral("1"));
    EXPECT_TRUE(p->optRS_TCP[1]->isChecked());
    // Filling the fields from the file at open does not count as a change.
    EXPECT_FALSE(form->mHayCambiosConexion);
    form->txtMaquina[0]->setFocus();
    // Each field shows its help line when it takes focus.
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("MIM or OutDoor Unit Address (0..15)"));
    form->txtDelayBetweenPolls->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("Delay between Tx (milisec) (100..5000)"));
    form->txtTimeWaitingValidReadAfterWrite->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("Time waiting valid read after a write (sec) (0..300)"));
    form->close();
    EXPECT_FALSE(form->isVisible());
    // With nothing changed, closing asks nothing.
    EXPECT_TRUE(env.dialogs.shown.empty());
}

TEST_F(SamsungFormTest, FieldsAreCorrectedOnLeaving)
{
    open();
    struct Case {
        const char* field;
        const char* typed;
        const char* after;
    };
    // Each row gives a field, the text typed and the text left. MIM clamps to 0..15 and AC to
    // 0..63, with non-numbers becoming 0 and AC rounding ".6" to 1 but ".5" to 0. Initial keeps
    // decimals within 1..300. Waiting drops "0.5" to 0. Delay stays in 100..5000. Writes and
    // Cycles stay in 1..254.
    const Case cases[] = {
        {"MIM", "20", "15"},      {"MIM", "-3", "0"},        {"MIM", "ab", "0"},        {"MIM", "7", "7"},
        {"AC", "99", "63"},       {"AC", ".6", "1"},         {"AC", ".5", "0"},         {"AC", "9", "9"},
        {"Initial", "0", "1"},    {"Initial", "301", "300"}, {"Initial", "2.5", "2.5"}, {"Waiting", "0.5", "0"},
        {"Waiting", "-1", "0"},   {"Waiting", "0", "0"},     {"Waiting", "301", "300"}, {"Delay", "50", "100"},
        {"Delay", "abc", "100"},  {"Delay", "6000", "5000"}, {"Writes", "255", "254"},  {"Writes", "0", "1"},
        {"Cycles", "255", "254"}, {"Cycles", "12", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        const std::string f = c.field;
        QLineEdit* edit = f == "MIM"       ? form->txtMaquina[0]
                          : f == "AC"      ? form->txtMaquina[1]
                          : f == "Initial" ? form->txtInitialTimeTracking
                          : f == "Waiting" ? form->txtTimeWaitingValidReadAfterWrite
                          : f == "Delay"   ? form->txtDelayBetweenPolls
                          : f == "Writes"  ? form->txtMaxCmdsContinousAtOnce
                                           : form->txtPollingCyclesPerTracking;
        // The flag is cleared for each case, so a leave that keeps the text, such as "7" to "7",
        // is still shown to mark a change.
        form->mHayCambiosConexion = false;
        EXPECT_EQ(typeAndLeave(edit, QString::fromLatin1(c.typed)), QString::fromLatin1(c.after));
        EXPECT_TRUE(form->mHayCambiosConexion);
    }
    // The unit's row shows what its fields accepted.
    EXPECT_EQ(form->unitItem(1)->text(1), QStringLiteral("7"));
    EXPECT_EQ(form->unitItem(1)->text(2), QStringLiteral("9"));
    EXPECT_TRUE(env.dialogs.shown.empty());

    // An emptied MIM is refused and the stored one comes back; an emptied name is taken.
    EXPECT_EQ(typeAndLeave(form->txtMaquina[0], QString()), QStringLiteral("7"));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("NoPuedeDejarCampoVacio"));
    // Icon 2 marks this refusal. The unit checks at OK use it too, for the duplicate address.
    EXPECT_EQ(env.dialogs.shown[0].icon, 2);
    // Column 3 of the unit's row mirrors the name field, including when it is empty.
    typeAndLeave(form->txtMaquina[2], QStringLiteral("Hall"));
    EXPECT_EQ(form->unitItem(1)->text(3), QStringLiteral("Hall"));
    typeAndLeave(form->txtMaquina[2], QString());
    EXPECT_EQ(form->unitItem(1)->text(3), QString());
    // A name stops at 254 characters, so it reads back whole from the settings file.
    EXPECT_EQ(typeAndLeave(form->txtMaquina[2], QString(300, u'n')).size(), 254);

    // Enter moves on MIM, AC, Name, MIM, each field checked on the way.
    form->txtMaquina[0]->setFocus();
    form->txtMaquina[0]->selectAll();
    QTest::keyClicks(form->txtMaquina[0], QStringLiteral("44"));
    QTest::keyClick(form->txtMaquina[0], Qt::Key_Return);
    // The typed 44 is clamped to 15 before focus moves, so Enter applies the same check as
    // leaving.
    EXPECT_EQ(form->txtMaquina[0]->text(), QStringLiteral("15"));
    EXPECT_TRUE(form->txtMaquina[1]->hasFocus());
    QTest::keyClick(form->txtMaquina[1], Qt::Key_Enter);
    EXPECT_TRUE(form->txtMaquina[2]->hasFocus());
    QTest::keyClick(form->txtMaquina[2], Qt::Key_Return);
    EXPECT_TRUE(form->txtMaquina[0]->hasFocus());
    // Return in the name field wraps to MIM rather than accepting the form.
    EXPECT_TRUE(form->isVisible());
}

TEST_F(SamsungFormTest, SelectingAUnitShowsItAndCountsAsAChange)
{
    test::writeAll(iniPath(), "[Samsung]\r\nD5-MIM=40\r\nD5-AC=7\r\nD5-Name=Office\r\n");
    open();
    // At load the row shows the stored MIM as it is, unclamped.
    EXPECT_EQ(form->unitItem(5)->text(1), QStringLiteral("40"));
    clickUnit(5);
    EXPECT_EQ(form->mUnidadActual(), 5);
    EXPECT_EQ(form->txtMaquina[0]->text(), QStringLiteral("40"));
    EXPECT_EQ(form->txtMaquina[1]->text(), QStringLiteral("7"));
    EXPECT_EQ(form->txtMaquina[2]->text(), QStringLiteral("Office"));
    // Selecting a unit counts as a change even though no field was edited.
    EXPECT_TRUE(form->mHayCambiosConexion);
    // A tick set with the keyboard marks the form changed as a click does.
    form->mHayCambiosConexion = false;
    form->lwMaq()->setFocus();
    // Space on the focused row toggles the tick of unit 5.
    QTest::keyClick(form->lwMaq(), Qt::Key_Space);
    EXPECT_TRUE(form->unitChecked(5));
    EXPECT_TRUE(form->mHayCambiosConexion);
    // A hand-edited MIM of 40, which its field takes to 15 when left, stays as stored at OK
    // while its unit is ticked and the field is not visited: no message, and 40 is saved.
    form->lwMaq()->clearSelection();
    env.dialogs.shown.clear();
    save();
    EXPECT_TRUE(env.dialogs.texts().filter(QStringLiteral("D5-MIM")).isEmpty());
    EXPECT_EQ(form->unitItem(5)->text(1), QStringLiteral("40"));
    // Slot 4 holds unit 5, because units are kept from index 0.
    EXPECT_EQ(saved().units[4].mim, QStringLiteral("40"));
    EXPECT_TRUE(saved().units[4].active);
}

// OK's unit checks: the limit of the chosen version, the duplicate MIM-AC pair, none ticked.
TEST_F(SamsungFormTest, OkChecksTheTickedUnits)
{
    struct Case {
        const char* name;
        QByteArray stored;
        const char* version; // chosen in the form; nullptr keeps the loaded one
        bool all;            // "+" pressed
        const char* message; // the refusal, nullptr when OK goes on to its question
        int selected;        // the row selected afterwards
    };
    // Four ticked units, exactly the 4AC limit, which the cases below extend by one unit or
    // replace.
    const QByteArray four = "[Samsung]\r\nD1-Active=1\r\nD2-Active=1\r\nD3-Active=1\r\nD4-Active=1\r\n";
    // The "units 1 and 17" case collides because unit 1, with no keys, is at its default MIM 0, AC
    // 0. The refusal selects the later unit, 17. In the hand-edited case, units 1 and 2 both sit
    // at 15-0, so unit 2 is selected.
    const Case cases[] = {
        {"four of 4AC pass", four, nullptr, false, nullptr, 1},
        {"five of 4AC are too many", four + "D5-Active=1\r\n", nullptr, false,
         "Too many Indoor Units selected for this Gateway version, unselect Indoor Units or select another version", 1},
        {"\"+\" ticks all 128",
         {},
         nullptr,
         true,
         "Too many Indoor Units selected for this Gateway version, unselect Indoor Units or select another version",
         1},
        {"none ticked", {}, nullptr, false, "Any Indoor Unit selected, almost one is need", 1},
        {"128AC takes all 128", {}, "128AC", true, nullptr, 1},
        {"units 1 and 17 on MIM 0, AC 0", "[Samsung]\r\nD1-Active=1\r\nD17-Active=1\r\nD17-MIM=0\r\nD17-AC=0\r\n", nullptr, false,
         "Not is possible 2 Indoor Units with the same address\rMIM-AC: 0-0", 17},
        {"the same pair unticked passes", "[Samsung]\r\nD1-Active=1\r\nD17-MIM=0\r\nD17-AC=0\r\n", nullptr, false, nullptr, 1},
        {"a hand-edited 15 is compared as 15", "[Samsung]\r\nD1-Active=1\r\nD1-MIM=15\r\nD2-Active=1\r\nD2-MIM=15\r\nD2-AC=0\r\n",
         nullptr, false, "Not is possible 2 Indoor Units with the same address\rMIM-AC: 15-0", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeAll(iniPath(), c.stored);
        const QByteArray before = ini();
        env.dialogs.shown.clear();
        open();
        if (c.version)
            form->cboVersion()->setCurrentText(QString::fromLatin1(c.version));
        if (c.all)
            form->cmdSelectAll()->click();
        // Answer 1 dismisses a refusal. Answer 2 says No to the save question, so no case writes
        // the file.
        env.dialogs.answer(c.message ? 1 : 2); // the refusal, or No to the question
        form->cmdAceptar()->click();
        // Exactly one dialog: either the refusal stops OK, or the question is asked and declined.
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        if (c.message) {
            EXPECT_EQ(env.dialogs.shown[0].text, QString::fromLatin1(c.message));
            const bool address = QByteArray(c.message).startsWith("Not is");
            // A duplicate address uses icon 2. Both count refusals use icon 3.
            EXPECT_EQ(env.dialogs.shown[0].icon, address ? 2 : 3);
        } else {
            EXPECT_EQ(env.dialogs.shown[0].text, tr("DespuesDeGrabarLosCambios"));
        }
        // The refused unit is selected and shown, so an edit goes to the unit pointed at.
        EXPECT_EQ(form->selectedUnit(), c.selected);
        EXPECT_EQ(form->mUnidadActual(), c.selected);
        // The file is byte for byte as written, whether OK was refused or the save was declined.
        EXPECT_EQ(ini(), before);
        // The form is dropped so the next case opens it against its own file.
        form.reset();
    }
}

TEST_F(SamsungFormTest, AVersionChoiceSetsTheLimitAndLeavesTheTicks)
{
    test::writeAll(
        iniPath(), "[MODBUS]\r\nGatewayVersion=32AC\r\n[Samsung]\r\n" + [] {
            QByteArray keys;
            for (int n = 1; n <= 9; ++n)
                keys += "D" + QByteArray::number(n) + "-Active=1\r\n";
            return keys;
        }());
    open();
    EXPECT_EQ(form->mMaxUnidades(), 32);
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" Samsung"));
    form->cboVersion()->setFocus();
    // Up moves from 32AC to the item before it, 8AC.
    QTest::keyClick(form->cboVersion(), Qt::Key_Up); // 8AC
    EXPECT_EQ(form->mMaxUnidades(), 8);
    // Lowering the limit keeps all 9 ticks. The excess is only refused at OK.
    EXPECT_EQ(form->checkedUnits(), 9);
    // The title gains the limit only after a version is chosen. At load it stayed plain.
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" Samsung - Max.Indoor Units 8"));
    EXPECT_TRUE(form->mHayCambiosConexion);
    EXPECT_EQ(form->lblHelp()->text(), tr("A30"));
    form.reset();
    // A stored version that is no item takes the first.
    test::writeAll(iniPath(), "[MODBUS]\r\nGatewayVersion=16AC\r\n");
    open();
    EXPECT_EQ(form->cboVersion()->currentText(), QStringLiteral("4AC"));
    EXPECT_EQ(form->mMaxUnidades(), 4);
}

// Every slot written and read back, the version in [MODBUS], the option with its caption.
TEST_F(SamsungFormTest, SavingWritesEverySlotAndReadsBackTheSame)
{
    QByteArray keys =
        "[MODBUS]\r\nGatewayVersion=128AC\r\nRS_TCP=2\r\n[Samsung]\r\nInitialTimeTracking_s=45\r\nWriteOnChange=1\r\n";
    for (int n = 1; n <= 128; ++n) {
        const QByteArray d = "D" + QByteArray::number(n);
        // The values vary per slot so every key is checked. For n = 128: Active is "0" since 128%3
        // = 2, MIM is 128%16 = 0, and AC is 128/16 + 2*8 = 24, as the text check below expects.
        keys += d + "-Active=" + (n % 3 == 0 ? "1" : "0") + "\r\n" + d + "-MIM=" + QByteArray::number(n % 16) + "\r\n" + d
                + "-AC=" + QByteArray::number(n / 16 + (n % 3) * 8) + "\r\n" + d + "-Name=Unit " + QByteArray::number(n) + "\r\n";
    }
    test::writeAll(iniPath(), keys);
    // The stored values are read before the form opens, as the reference for the round trip.
    const SamsungSettings stored = saved();
    open();
    // A name pasted with a line break in it.
    form->txtMaquina[2]->setFocus();
    form->txtMaquina[2]->setText(QStringLiteral("Hall\r\nEast"));
    // Moving focus away commits the pasted name through the field's leave handling.
    form->panel()->txtIp->setFocus();
    // The change flag is forced so OK goes on to save.
    form->mHayCambiosConexion = true;
    save();
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_TRUE(env.services().project.ConfigModificada);
    // IPNueva takes the form's IP, here the default.
    EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("192.168.0.1"));

    const SamsungSettings back = saved();
    for (int n = 1; n <= 128; ++n) {
        SCOPED_TRACE(n);
        const auto& a = stored.units[static_cast<std::size_t>(n - 1)];
        const auto& b = back.units[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(b.active, a.active);
        EXPECT_EQ(b.mim, a.mim);
        EXPECT_EQ(b.ac, a.ac);
        // Each of the two line-break characters becomes a space, giving two blanks.
        EXPECT_EQ(b.name, n == 1 ? QStringLiteral("Hall  East") : a.name);
    }
    EXPECT_EQ(back.initialTimeTracking, QStringLiteral("45"));
    EXPECT_TRUE(back.writeOnChange);
    const QString text = QString::fromLatin1(ini());
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nD128-Active=0\r\nD128-MIM=0\r\nD128-AC=24\r\nD128-Name=Unit 128\r\n")));
    const qsizetype modbus = text.indexOf(QStringLiteral("[MODBUS]"));
    // The version is written under [MODBUS], after its header.
    EXPECT_TRUE(text.indexOf(QStringLiteral("GatewayVersion=128AC")) > modbus);
    // Option values are written with their captions in parentheses.
    EXPECT_TRUE(text.contains(QStringLiteral("RS_TCP=2 (ModBus TCP + ModBus RTU)\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("RS485=0 (RS232)\r\nSlave=1\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\n")));
    // The version key appears once, so it is not also written under [Samsung].
    EXPECT_EQ(text.count(QStringLiteral("GatewayVersion")), 1);
}

} // namespace
