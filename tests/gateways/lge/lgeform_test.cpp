/*
 * Tests drive the LgeForm dialog through AcFormFixture, which opens it over the settings file
 * LGE.ini and records every message box it shows in env.dialogs. A test calls open(), with or
 * without ini text to start from, then acts on controls with QTest key and mouse events or the
 * fixture's leave(), clickUnit() and ok() helpers. It then checks the controls, the change flag
 * mHayCambiosConexion, the dialogs shown and the bytes written, either as raw ini text or through
 * LgeSettings::load. The unit list has 64 rows; unitItem and unitChecked take 1-based numbers,
 * while the address a row shows is n - 1 in two hex digits.
 */
#include "../common/acformfixture.h"
#include "core/twips.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/lge/lge.h"
#include "gateways/lge/lgeform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <utility>
#include <functional>

using namespace orv;
using gw::lge::LgeForm;
using gw::lge::LgeSettings;

namespace {

// Binds the generic form harness to LgeForm and its settings file, and adds saved() so checks can
// read typed values instead of searching the ini text.
class LgeFormTest : public test::AcFormFixture<LgeForm> {
protected:
    LgeFormTest() : AcFormFixture(QStringLiteral("LGE.ini")) { }

    // Parses what the form last wrote with the same loader the gateway uses, so a check sees each
    // value as the program will read it.
    LgeSettings saved() { return LgeSettings::load(env.services().settings); }
};

TEST_F(LgeFormTest, ANewProjectOpensWithTheDefaults)
{
    // With no ini text the form opens as for a new project, so each control below must show its
    // default.
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("LGE"));
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" LG"));
    EXPECT_EQ(form->TabStrip1()->tabText(1), tr("Puntos2"));
    // The minimum size is given in twips and converted to pixels; the checks use GE because layout
    // may make the window larger than this floor.
    EXPECT_GE(form->minimumWidth(), core::twipsToPixels(15500));
    EXPECT_GE(form->minimumHeight(), core::twipsToPixels(9500));
    // The sampled rows cover the first, the hex roll-over from 0F to 10 (n 16 and 17) and the
    // last; for example n = 11 gives address 10, shown as "0A".
    ASSERT_EQ(form->lwMaq()->topLevelItemCount(), 64);
    for (const int n : {1, 11, 16, 17, 64}) {
        SCOPED_TRACE(n);
        const QTreeWidgetItem* item = form->unitItem(n);
        EXPECT_EQ(item->text(0), QStringLiteral("IU-%1").arg(n - 1));
        // QString::arg with base 16 yields lower-case digits, so the expectation is upper-cased to
        // match the form; the width of 2 with '0' turns 5 into "05".
        EXPECT_EQ(item->text(1), QStringLiteral("%1").arg(n - 1, 2, 16, QLatin1Char('0')).toUpper());
        EXPECT_EQ(item->text(2), QStringLiteral("AC"));
        EXPECT_EQ(item->text(3), QString());
        EXPECT_FALSE(form->unitChecked(n));
    }
    EXPECT_EQ(form->unitItem(64)->text(1), QStringLiteral("3F"));
    // The address edit belongs to the selected unit, which is unit 1 on opening, so it shows that
    // unit's "00".
    EXPECT_EQ(form->txtMaquina[LgeForm::kAddress]->text(), QStringLiteral("00"));
    EXPECT_EQ(form->cboTypeIU->currentText(), QStringLiteral("AC"));
    // Index 1 of the PI485 choice is the default; PiChoiceSavesAndReloads shows how the three
    // indexes map to the SlaveLG and PDI keys.
    EXPECT_EQ(form->cboDevicesInPI485->currentIndex(), 1);
    EXPECT_EQ(form->cboDevicesInPI485->currentText(), QStringLiteral("LG Slave device in PI485"));
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("500"));
    EXPECT_EQ(form->txtTimeoutInterFrame->text(), QStringLiteral("100"));
    EXPECT_TRUE(form->chkWriteOnChange->isChecked());
    EXPECT_EQ(form->cboVersion()->currentText(), QStringLiteral("4AC"));
    gw::ModbusPanel* p = form->panel();
    EXPECT_EQ(p->txtIp->text(), QStringLiteral("192.168.100.246"));
    EXPECT_EQ(p->rtu[0].cboBaud->count(), 7);
    EXPECT_EQ(p->rtu[0].cboBaud->currentText(), QStringLiteral("9600"));
    // ASSERT stops the test here rather than dereferencing a null byte-order box below.
    ASSERT_NE(p->cboMsbLsb, nullptr);
    EXPECT_EQ(p->cboMsbLsb->currentIndex(), 0);
    // Option 1 is the TCP choice that is saved as RS_TCP=1 in
    // SavingWritesEverySlotAndKeepsTheOtherKeys.
    EXPECT_TRUE(p->optRS_TCP[1]->isChecked());
    // Filling the controls while opening must not count as an edit, or closing the untouched form
    // would ask.
    EXPECT_FALSE(form->mHayCambiosConexion);
    // Every unit field is a control of the form: a loop over them reaches each.
    for (QLineEdit* edit : form->txtMaquina) {
        ASSERT_NE(edit, nullptr);
        // window() returns the top-level widget, so equality proves the edit lives inside the form
        // itself.
        EXPECT_EQ(edit->window(), form.get());
    }
    // Each pair ties a control to the help line it must show.
    expectHelpLines({
        {form->txtMaquina[LgeForm::kAddress], "IU Address (00..FF in hex)"},
        {form->txtMaquina[LgeForm::kName], "Descriptive name for Unit"},
        {form->cmdSelectAll(), "Select all"},
        {form->cmdSelectNone(), "Unselect all"},
    });
    form->close();
    EXPECT_FALSE(form->isVisible());
    // An unchanged form closes without any message box.
    EXPECT_TRUE(env.dialogs.shown.empty());
}

TEST_F(LgeFormTest, FieldsAreCorrectedOnLeaving)
{
    open();
    struct Case {
        const char* name;
        // Each case clears the change flag first, so the check after leave() proves that leaving
        // the field set it again.
        int field; // 0 the address, 1 polling, 2 interframe
        const char* typed;
        const char* after;
    };
    // The address keeps hex digits only, upper-cased, then the last two of them, padded to two:
    // "1FF" gives "FF" and "5" gives "05". Polling is held to 300..30000 with non-numbers taken as
    // 300; interframe is held to 100..2000.
    const Case cases[] = {
        {"a becomes A", 0, "a", "0A"},
        {"G and - are dropped", 0, "1G-f", "1F"},
        {"1FF gives FF", 0, "1FF", "FF"},
        {"5 gives 05", 0, "5", "05"},
        {"polling 100 is raised", 1, "100", "300"},
        {"polling 45000 is lowered", 1, "45000", "30000"},
        {"polling text is 300", 1, "abc", "300"},
        {"polling inside stays as typed", 1, "750", "750"},
        {"interframe 50 is raised", 2, "50", "100"},
        {"interframe 2500 is lowered", 2, "2500", "2000"},
        {"interframe 750 stays", 2, "750", "750"},
    };
    // The array is indexed by Case::field, so its order must match the field numbers in the
    // comment above.
    QLineEdit* edits[] = {form->txtMaquina[LgeForm::kAddress], form->txtTimeout, form->txtTimeoutInterFrame};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->mHayCambiosConexion = false;
        // leave() enters the text and moves focus away; its result is the field after the form's
        // correction on focus-out.
        EXPECT_EQ(leave(edits[c.field], QString::fromLatin1(c.typed)), QString::fromLatin1(c.after));
        EXPECT_TRUE(form->mHayCambiosConexion);
    }
    // The last address case left "05", and the row of the selected unit 1 follows the edit.
    EXPECT_EQ(form->unitItem(1)->text(1), QStringLiteral("05"));
    EXPECT_TRUE(env.dialogs.shown.empty());

    // A pasted text is read on leaving like a typed one: its leading hexadecimal digits.
    form->txtMaquina[LgeForm::kAddress]->setFocus();
    // setText bypasses the filtering of typed keys, so only the focus-out reading applies: it
    // stops at the first non-hex character, and "2bx9" gives "2B".
    form->txtMaquina[LgeForm::kAddress]->setText(QStringLiteral("2bx9"));
    form->cmdCancelar()->setFocus();
    EXPECT_EQ(form->txtMaquina[LgeForm::kAddress]->text(), QStringLiteral("2B"));

    // An emptied address is refused and the stored one comes back.
    EXPECT_EQ(leave(form->txtMaquina[LgeForm::kAddress], QString()), QStringLiteral("2B"));
    // Exactly one message box: the refusal of the emptied address; earlier cases showed none.
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, QStringLiteral("Empty field not permitted."));
    EXPECT_EQ(env.dialogs.shown[0].icon, 2);
    // A name stops at 254 characters, so it reads back whole.
    EXPECT_EQ(leave(form->txtMaquina[LgeForm::kName], QString(300, u'n')).size(), 254);

    // Enter moves on: address, type, name, address.
    form->txtMaquina[LgeForm::kAddress]->setFocus();
    // Return and Enter both move focus, and from the name field focus wraps back to the address.
    QTest::keyClick(form->txtMaquina[LgeForm::kAddress], Qt::Key_Return);
    EXPECT_TRUE(form->cboTypeIU->hasFocus());
    QTest::keyClick(form->cboTypeIU, Qt::Key_Return);
    EXPECT_TRUE(form->txtMaquina[LgeForm::kName]->hasFocus());
    QTest::keyClick(form->txtMaquina[LgeForm::kName], Qt::Key_Enter);
    EXPECT_TRUE(form->txtMaquina[LgeForm::kAddress]->hasFocus());
    // Enter only moves focus; it does not accept or close the form.
    EXPECT_TRUE(form->isVisible());
}

// Entering the address field by any way selects its address, so what is typed replaces it.
TEST_F(LgeFormTest, ATypedAddressReplacesTheOneShown)
{
    // Each round below first stores 05, then re-enters the field one way and types "1a", so ending
    // with "1A" shows the shown address was replaced rather than kept.
    open();
    QLineEdit* add = form->txtMaquina[LgeForm::kAddress];
    const struct {
        const char* name;
        // The lambdas capture add and form by reference, so each runs against the form opened
        // above.
        std::function<void()> enter;
    } entries[] = {
        {"a click into the middle of the field", [&] { QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center()); }},
        {"a click at its end", [&] { QTest::mouseClick(add, Qt::LeftButton, {}, QPoint(add->width() - 3, add->height() / 2)); }},
        {"the Tab key", [&] { add->setFocus(Qt::TabFocusReason); }},
        {"Enter in the name field",
         [&] {
             // Enter in the name field moves focus to the address, which is the last step of the
             // Enter cycle.
             form->txtMaquina[LgeForm::kName]->setFocus();
             QTest::keyClick(form->txtMaquina[LgeForm::kName], Qt::Key_Return);
         }},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(leave(add, QStringLiteral("05")), QStringLiteral("05"));
        e.enter();
        ASSERT_TRUE(add->hasFocus());
        // Lets any work the form queued on focus-in run before the typed keys arrive.
        QCoreApplication::processEvents();
        QTest::keyClicks(add, QStringLiteral("1a"));
        form->cmdCancelar()->setFocus();
        EXPECT_EQ(add->text(), QStringLiteral("1A"));
        // The list row of the selected unit shows the committed address as well.
        EXPECT_EQ(form->unitItem(1)->text(1), QStringLiteral("1A"));
    }
}

// Every edit marks the form changed, so closing asks before dropping it.
TEST_F(LgeFormTest, ATypedPollingValueOrAChosenTypeMakesClosingAsk)
{
    for (const bool polling : {true, false}) {
        SCOPED_TRACE(polling ? "polling typed" : "type chosen");
        // A fresh form per round, so the edit of the first round cannot set the flag seen in the
        // second.
        open();
        if (polling) {
            form->txtTimeout->setFocus();
            // One typed digit is enough to mark the form changed.
            QTest::keyClicks(form->txtTimeout, QStringLiteral("0"));
        } else {
            form->cboTypeIU->setFocus();
            QTest::keyClick(form->cboTypeIU, Qt::Key_Down); // VENT
            EXPECT_EQ(form->unitItem(1)->text(2), QStringLiteral("VENT"));
        }
        EXPECT_TRUE(form->mHayCambiosConexion);
        env.dialogs.shown.clear();
        env.dialogs.answer(2); // do not leave
        form->close();
        // Closing asks once, and with that answer the form stays open.
        EXPECT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(LgeFormTest, PiChoiceSavesAndReloads)
{
    struct Case {
        int item;
        const char* slaveLg;
        const char* pdi;
    };
    // Index 0 gives SlaveLG=0 and PDI=0, index 1 gives SlaveLG=1 and PDI=0, index 2 gives both 1.
    const Case cases[] = {{0, "SlaveLG=0", "PDI=0"}, {1, "SlaveLG=1", "PDI=0"}, {2, "SlaveLG=1", "PDI=1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // One active unit lets OK pass its unit checks; TimeoutInterFrame=750 shows that a
        // non-default value survives the round trip.
        open("[LGE]\r\nD1-Active=1\r\nTimeoutInterFrame=750\r\n");
        form->cboDevicesInPI485->setCurrentIndex(c.item);
        ok(1, 2);
        const QByteArray text = ini();
        // Wrapping the key in CRLF on both sides matches whole lines only, so "SlaveLG=1" cannot
        // match within a longer line.
        EXPECT_TRUE(text.contains(QByteArray("\r\n") + c.slaveLg + "\r\n"));
        EXPECT_TRUE(text.contains(QByteArray("\r\n") + c.pdi + "\r\n"));
        // Opened without text, the form reads the file just saved, so the choice must come back.
        open();
        EXPECT_EQ(form->cboDevicesInPI485->currentIndex(), c.item);
        EXPECT_EQ(form->txtTimeoutInterFrame->text(), QStringLiteral("750"));
    }
}

// OK's unit checks: duplicates by number, the version's limit, none ticked.
TEST_F(LgeFormTest, OkChecksTheTickedUnits)
{
    // Thirty-three active slots: one more than the 32AC version allows and within 64AC.
    QByteArray many;
    for (int n = 1; n <= 33; ++n)
        many += "D" + QByteArray::number(n) + "-Active=1\r\n";
    struct Case {
        const char* name;
        QByteArray stored;
        const char* version;
        const char* message;
        int selected;
    };
    // For a duplicate the selection moves to the later unit of the pair (7, then 3); when checks
    // pass, or no unit is ticked, unit 1 stays selected.
    const Case cases[] = {
        {"5 and 05 are one address", "[LGE]\r\nD2-Active=1\r\nD2-IU=5\r\nD7-Active=1\r\nD7-IU=05\r\n", nullptr,
         "Unit address duplicated\rUnit Address: 05", 7},
        {"0a and 0A are one address", "[LGE]\r\nD2-Active=1\r\nD2-IU=0a\r\nD3-Active=1\r\nD3-IU=0A\r\n", nullptr,
         "Unit address duplicated\rUnit Address: 0A", 3},
        {"an unticked duplicate passes", "[LGE]\r\nD2-Active=1\r\nD2-IU=05\r\nD7-IU=05\r\n", nullptr, nullptr, 1},
        {"64AC takes 33", "[LGE]\r\n" + many, "64AC", nullptr, 1},
        {"32AC refuses 33", "[LGE]\r\n" + many, "32AC",
         "Too many Units are enabled for this Gateway version, disable some Units or select another Gateway version", 1},
        {"none ticked", "[LGE]\r\n", nullptr, "No Unit is enabled, almost one is need", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        open(c.stored);
        const QByteArray before = ini();
        if (c.version)
            form->cboVersion()->setCurrentText(QString::fromLatin1(c.version));
        // Refusals take answer 1. A passing OK shows the after-saving prompt, and answering it
        // with 2 writes nothing, which is why the ini comparison below holds in every case.
        env.dialogs.answer(c.message ? 1 : 2);
        form->cmdAceptar()->click();
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_EQ(env.dialogs.shown[0].text, c.message ? QString::fromLatin1(c.message) : tr("DespuesDeGrabarLosCambios"));
        EXPECT_EQ(form->selectedUnit(), c.selected);
        // No case writes the file: refused ones stop before saving, and passing ones are declined
        // at the prompt.
        EXPECT_EQ(ini(), before);
    }
}

TEST_F(LgeFormTest, AVersionChoiceShowsItsLimitInTheCaption)
{
    open();
    form->cboVersion()->setFocus();
    // Down from the default 4AC gives 8AC, which sets the unit limit to 8 and adds it to the
    // caption.
    QTest::keyClick(form->cboVersion(), Qt::Key_Down); // 8AC
    EXPECT_EQ(form->mMaxUnidades(), 8);
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" LGE - Max.Indoor Units 8"));
}

// Every slot written and read back, the key no control shows kept, [MODBUS] in its order.
TEST_F(LgeFormTest, SavingWritesEverySlotAndKeepsTheOtherKeys)
{
    // PollReqParaPdi has no control, and D2-TP=ac is a type text the type box does not list; both
    // must be saved unchanged.
    open("[LGE]\r\nPollReqParaPdi=33\r\nD1-Active=1\r\nD2-TP=ac\r\n");
    // clickUnit selects unit 3, so the type and name edits below go to it.
    clickUnit(3);
    form->cboTypeIU->setFocus();
    // End picks the last type in the box.
    QTest::keyClick(form->cboTypeIU, Qt::Key_End); // AWHP
    leave(form->txtMaquina[LgeForm::kName], QStringLiteral("Hall"));
    form->setUnitChecked(3, true);
    ok(1, 2);
    const LgeSettings back = saved();
    EXPECT_EQ(back.pollReqParaPdi, 33);
    // units is 0-based, so units[1] is slot D2 and units[2] is the clicked unit 3.
    EXPECT_EQ(back.units[1].type, QStringLiteral("ac")); // a hand-edited type is saved unchanged
    EXPECT_EQ(back.units[2].type, QStringLiteral("AWHP"));
    EXPECT_EQ(back.units[2].name, QStringLiteral("Hall"));
    EXPECT_TRUE(back.units[2].active);
    // Slot 64 keeps its default address, 63 as "3F", and is written even though nothing touched
    // it.
    EXPECT_EQ(back.units[63].address, QStringLiteral("3F"));
    const QByteArray text = ini();
    // Each slot is written with all four keys in this order, even an inactive one with an empty
    // name.
    EXPECT_TRUE(text.contains("\r\nD64-Active=0\r\nD64-IU=3F\r\nD64-TP=AC\r\nD64-Name=\r\n"));
    EXPECT_TRUE(text.contains("\r\n[MODBUS]\r\nRS_TCP=1 (ModBus TCP)\r\nIP=192.168.100.246\r\nNetMask=255.255.255.0\r\n"
                              "Gateway=\r\nPort=502\r\nNagle=0\r\ntmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\nSlave=1\r\n"
                              "Baudios=3 (9600)\r\nParidad=0 (none-1stop)\r\nGatewayVersion=4AC\r\n"
                              "ByteOrder32=0 (b3b2b1b0 (H..L))\r\nWriteOnChange=1\r\n"))
        << text.toStdString();
    // The keys read from the file keep their place at the head of [LGE], and the form's own keys
    // follow them.
    EXPECT_TRUE(text.contains("[LGE]\r\nPollReqParaPdi=33\r\nD1-Active=1\r\nD2-TP=ac\r\nTimeoutPolling=500\r\n"
                              "TimeoutInterFrame=100\r\nSlaveLG=1\r\nPDI=0\r\n"))
        << text.toStdString();
}

} // namespace
