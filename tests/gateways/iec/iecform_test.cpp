/*
 * Exercises the IEC 8705102 gateway's configuration dialog end to end by driving its widgets with
 * simulated keys and mouse clicks, then checking widget state, the two change flags, the message
 * boxes recorded in env.dialogs and what lands on disk. Each test calls open() before touching the
 * form, and queues its answers with env.dialogs.answer() before clicking OK, because the questions
 * are answered from that queue as they come up. Saved settings are read back through
 * core::IniFile. The generated gateway file is compared byte for byte with the hand-built parts in
 * iecgolden.h.
 */
#include "../common/formfixture.h"
#include "core/inifile.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/iec/iecform.h"
#include "gateways/iec/iecportpanel.h"
#include "gateways/iec/iectype.h"
#include "iecgolden.h"
#include "testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace orv;
using gw::iec::IecForm;
using gw::iec::PortPanel;

namespace {

// Points map with a title row and two data rows. The first data row carries a fifth field
// ("extra") that the form must drop. The second has only two fields, so the form must pad its
// missing cells as empty.
const QByteArray kMap = "Address\tCoding\tDescription\tValues\r\n"
                        "0\tUINT16\tState\tbits\textra\r\n"
                        "12\tUINT32\r\n";

// Fixture for every test below; open(), ok(), typeAndLeave(), projectFile(), env and form come
// from test::FormFixture.
class IecForms : public test::FormFixture<IecForm> {
protected:
    // Settings file name given to the fixture; saved() reads this same file back.
    IecForms() : FormFixture(QStringLiteral("IEC8705102.ini")) { }

    void SetUp() override
    {
        // The base set-up runs before the map is written, so every test starts with kMap in place.
        FormFixture::SetUp();
        // The map is found whatever the case of its name.
        test::writeAll(projectFile(QStringLiteral("iec8705102.DAT")), kMap);
    }
    // Returns "?" when the key is absent, so a test can tell "never written" apart from an empty
    // value.
    QString saved(const QString& section, const QString& key)
    {
        // A new IniFile is built on each call, so every read sees what is on disk at that moment.
        return core::IniFile(projectFile(QStringLiteral("IEC8705102.ini"))).read(section, key, QStringLiteral("?"));
    }
    // Port index 0 is PORT B and 1 is PORT C, as the case names further down use them.
    PortPanel* port(int p) { return form->port(p); }
    // Rows are top-level items of the port's meter list, counted from 0.
    QTreeWidgetItem* meter(int p, int row) { return port(p)->lwMaq->topLevelItem(row); }
    // The tick is read from column 0 of the meter's row.
    bool ticked(int p, int row) { return meter(p, row)->checkState(0) == Qt::Checked; }

    // Chooses a port mode with the arrow keys on the list, as a user can (each step is a choice).
    void chooseMode(int p, int mode)
    {
        // Steps one entry at a time so every intermediate index is a separate user choice. The
        // mode must be a valid index, or the Down loop would never end.
        QComboBox* list = port(p)->cboPortMode;
        // Focus first, so the key clicks reach the list.
        list->setFocus();
        while (list->currentIndex() < mode)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > mode)
            QTest::keyClick(list, Qt::Key_Up);
    }
    void rightClick(int p, int row)
    {
        QTreeWidget* list = port(p)->lwMaq;
        // Clicks the centre of the row's rectangle, given in viewport coordinates, which is where
        // the list takes mouse events.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(meter(p, row)).center());
    }
    // Opens the editor on field `col` of a meter through its menu.
    void editMeter(int p, int row, int col)
    {
        QTreeWidget* list = port(p)->lwMaq;
        // The left click selects the meter first, because the menu only opens for a selected meter
        // (see NoMenuWithoutASelectedMeter).
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(meter(p, row)).center());
        rightClick(p, row);
        ASSERT_TRUE(port(p)->popmnuEdit->isVisible());
        // The menu is closed and its action triggered by index, so the menu's actions must be
        // ordered like the column numbers passed as `col`.
        port(p)->popmnuEdit->close();
        port(p)->popmnuEdit->actions().at(col)->trigger();
        // The editor must be visible and focused, so later key clicks go straight into it.
        ASSERT_TRUE(port(p)->txtlw->isVisible());
        ASSERT_TRUE(port(p)->txtlw->hasFocus());
    }
};

TEST_F(IecForms, OpensOnTheDefaultsAndClosesWithoutAQuestion)
{
    open();
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" IEC8705102"));
    ASSERT_EQ(form->TabStrip1()->count(), 2);
    EXPECT_EQ(form->TabStrip1()->tabText(0), tr("Conexion"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(0), QStringLiteral("Connection configuration"));
    EXPECT_EQ(form->TabStrip1()->tabText(1), QStringLiteral("Modbus map"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(1), tr("ConfPuntos"));
    // The console UDP field shows 23 and cannot be edited.
    EXPECT_EQ(form->txtConsoleUDP->text(), QStringLiteral("23"));
    EXPECT_TRUE(form->txtConsoleUDP->isReadOnly());
    EXPECT_FALSE(form->chkIecVI->isEnabled());
    EXPECT_EQ(form->panel()->lblPort->text(), QStringLiteral("ModBus TCP Port"));
    EXPECT_EQ(form->panel()->lblTimeout->text(), QStringLiteral("Inactivity Timeout"));
    EXPECT_EQ(form->panel()->chkMBTCP->text(), QStringLiteral("Enabled ModBus TCP"));
    // PORT C offers five modes and PORT B three; the extra two are the ones only PORT C can take
    // (Redirected and RtuSlave in the next test).
    EXPECT_EQ(port(1)->cboPortMode->count(), 5);
    EXPECT_EQ(port(0)->cboPortMode->count(), 3);
    // With the defaults, PORT C's third row is meter 6, slave 6, ticked; these match kMeterC3 in
    // the golden file.
    EXPECT_EQ(meter(1, 2)->text(0), QStringLiteral("Meter 6"));
    EXPECT_EQ(meter(1, 2)->text(1), QStringLiteral("6"));
    EXPECT_TRUE(ticked(1, 2));
    EXPECT_FALSE(form->typeButton(gw::TypeButton::Copy)->isVisible());
    EXPECT_GE(form->minimumWidth(), 808);
    EXPECT_GE(form->minimumHeight(), 569);
    // Loading the defaults must not count as a change; otherwise Cancel would ask a question.
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid);
    form->TabStrip1()->setCurrentIndex(1);
    EXPECT_TRUE(form->typeButton(gw::TypeButton::Copy)->isVisible());
    EXPECT_EQ(form->lblHelp()->text(), tr("ConfPuntos"));
    // With nothing changed, Cancel hides the form without any message box.
    form->cmdCancelar()->click();
    EXPECT_TRUE(env.dialogs.shown.empty());
    EXPECT_FALSE(form->isVisible());
}

// PORT B stands above PORT C with every control in the same column and of the same width,
// though PORT C's mode list holds longer entries.
TEST_F(IecForms, ThePortsControlsLineUp)
{
    open();
    // Both panels' controls are listed in the same order, so index i pairs the same control on
    // PORT B and PORT C.
    const auto controls = [](PortPanel* p) {
        return std::vector<QWidget*>{p->cboPortMode, p->cboRS485,     p->cboBaud,        p->cmbBits,          p->cmbParidad,
                                     p->chkVPOn,     p->txtVPTcpPort, p->txtVPTmoutInac, p->txtVPtmInterByte, p->lwMaq};
    };
    const std::vector<QWidget*> b = controls(port(0));
    const std::vector<QWidget*> c = controls(port(1));
    EXPECT_EQ(port(0)->geometry().left(), port(1)->geometry().left());
    EXPECT_EQ(port(0)->width(), port(1)->width());
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Names the failing control by class and index.
        SCOPED_TRACE(b[i]->metaObject()->className() + std::to_string(i));
        // mapTo measures each control from its own panel's origin, so nesting depth inside the
        // panel does not matter.
        EXPECT_EQ(b[i]->mapTo(port(0), QPoint()).x(), c[i]->mapTo(port(1), QPoint()).x());
        EXPECT_EQ(b[i]->width(), c[i]->width());
    }
}

TEST_F(IecForms, AModeThatPollsNothingClearsItsMetersForGood)
{
    // One mode per case; redirectBoxEnabled is expected true only for Free.
    struct Case {
        const char* name;
        int port;
        int mode;
        bool redirectBoxEnabled;
    };
    const Case cases[] = {
        {"PORT B disabled", 0, gw::iec::Disabled, false},
        {"PORT B free", 0, gw::iec::Free, true},
        {"PORT C disabled", 1, gw::iec::Disabled, false},
        {"PORT C free", 1, gw::iec::Free, true},
        {"PORT C redirected to PORT B", 1, gw::iec::Redirected, false},
        {"PORT C a Modbus slave", 1, gw::iec::RtuSlave, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form for each case, so one case's cleared ticks cannot leak into the next.
        open();
        chooseMode(c.port, c.mode);
        // Picking a mode marks the connection settings as changed.
        EXPECT_TRUE(form->mHayCambiosConexion);
        for (int row = 0; row < 3; ++row)
            EXPECT_FALSE(ticked(c.port, row));
        EXPECT_FALSE(port(c.port)->lwMaq->isEnabled());
        EXPECT_EQ(port(c.port)->chkVPOn->isEnabled(), c.redirectBoxEnabled);
        EXPECT_EQ(port(c.port)->chkVPOn->isChecked(), c.redirectBoxEnabled);
        // The baud list stays usable in every mode except Disabled.
        EXPECT_EQ(port(c.port)->cboBaud->isEnabled(), c.mode != gw::iec::Disabled);
        // Ticks are cleared per port: the other port's first meter stays ticked.
        EXPECT_TRUE(ticked(1 - c.port, 0));
        // Going back to Meters enables the list again but restores none of the ticks, as the loop
        // after it checks.
        chooseMode(c.port, gw::iec::Meters);
        EXPECT_TRUE(port(c.port)->lwMaq->isEnabled());
        for (int row = 0; row < 3; ++row)
            EXPECT_FALSE(ticked(c.port, row));
    }
}

TEST_F(IecForms, RedirectFieldsFollowTheirBoxAndModbusTcpItsFields)
{
    open();
    PortPanel* b = port(0);
    // Clicks near the left edge at mid-height so the click falls inside the check box. It starts
    // ticked in the defaults, so one click unticks it.
    QTest::mouseClick(b->chkVPOn, Qt::LeftButton, {}, QPoint(6, b->chkVPOn->height() / 2));
    ASSERT_FALSE(b->chkVPOn->isChecked());
    EXPECT_FALSE(b->txtVPTcpPort->isEnabled());
    EXPECT_FALSE(b->txtVPTmoutInac->isEnabled());
    EXPECT_FALSE(b->txtVPtmInterByte->isEnabled());
    EXPECT_TRUE(form->mHayCambiosConexion);
    // A second click ticks it again and re-enables all three redirect fields together.
    QTest::mouseClick(b->chkVPOn, Qt::LeftButton, {}, QPoint(6, b->chkVPOn->height() / 2));
    EXPECT_TRUE(b->txtVPTcpPort->isEnabled() && b->txtVPTmoutInac->isEnabled() && b->txtVPtmInterByte->isEnabled());

    // PORT C redirected to PORT B keeps only its inactivity time-out.
    chooseMode(1, gw::iec::Redirected);
    // Choosing Redirected also unticks PORT C's redirect box.
    EXPECT_FALSE(port(1)->chkVPOn->isChecked());
    EXPECT_FALSE(port(1)->txtVPTcpPort->isEnabled());
    EXPECT_TRUE(port(1)->txtVPTmoutInac->isEnabled());
    EXPECT_FALSE(port(1)->txtVPtmInterByte->isEnabled());

    QCheckBox* tcp = form->panel()->chkMBTCP;
    // The Modbus TCP box also starts ticked; unticking it disables both its port and time-out
    // fields.
    QTest::mouseClick(tcp, Qt::LeftButton, {}, QPoint(6, tcp->height() / 2));
    ASSERT_FALSE(tcp->isChecked());
    EXPECT_FALSE(form->panel()->txtPortMB->isEnabled());
    EXPECT_FALSE(form->panel()->txtTimeout->isEnabled());
    QTest::mouseClick(tcp, Qt::LeftButton, {}, QPoint(6, tcp->height() / 2));
    EXPECT_TRUE(form->panel()->txtPortMB->isEnabled() && form->panel()->txtTimeout->isEnabled());
}

TEST_F(IecForms, LeavingAFieldCorrectsOrRestoresIt)
{
    open();
    struct Case {
        const char* name;
        QLineEdit* edit;
        const char* typed;
        const char* shown;
        // An empty message means no message box is expected for that case.
        QString message; // empty: none
    };
    gw::ModbusPanel* mb = form->panel();
    // The cases run in order on one form, so later ones depend on earlier ones. Port 0 returns to
    // the loaded 502, not to the 503 accepted just before. Time-out 70000 returns to 40, the value
    // accepted two cases earlier.
    const Case cases[] = {
        {"0.5 polling delay gives 0", form->txtDelayMeters, "0.5", "0", {}},
        {"2.5 polling delay stays", form->txtDelayMeters, "2.5", "2.5", {}},
        {"1500 polling delay gives 999", form->txtDelayMeters, "1500", "999", {}},
        {"empty replies give 1", form->txtMRep, "", "1", {}},
        {"11 replies give 10", form->txtMRep, "11", "10", {}},
        {"empty response time-out gives 1", form->txtMTimeout, "", "1", {}},
        {"0.5 inter-byte gives 0", port(0)->txtVPtmInterByte, "0.5", "0", {}},
        {"2500 inter-byte gives 2000", port(1)->txtVPtmInterByte, "2500", "2000", {}},
        {"port 70000 goes back to the loaded port", mb->txtPortMB, "70000", "502", {}},
        {"port 503 is taken", mb->txtPortMB, "503", "503", {}},
        {"port 0 goes back to the loaded port, not the last one", mb->txtPortMB, "0", "502", {}},
        {"time-out 40 is taken", mb->txtTimeout, "40", "40", {}},
        {"time-out 70000 goes back to the last accepted", mb->txtTimeout, "70000", "40", {}},
        {"time-out 30.5 gives 30", mb->txtTimeout, "30.5", "30", {}},
        {"an empty router is accepted", mb->txtGateway, "", "", {}},
        {"a three-field IP is told and restored", mb->txtIp, "192.168.1", "192.168.0.1",
         QStringLiteral("IP: 192.168.1") + tr("incorrecta")},
        {"a bad net mask likewise", mb->txtNetMask, "255.255.255.256", "255.255.255.0",
         QStringLiteral("NetMask: 255.255.255.256") + tr("incorrecta")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case, so only the dialogs raised by this case are counted.
        env.dialogs.shown.clear();
        // typeAndLeave types the text and then moves focus away; the correction or restore happens
        // on leaving the field.
        typeAndLeave(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.shown));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(env.dialogs.shown.empty());
        } else {
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(env.dialogs.shown[0].text, c.message);
            // A rejected address is reported with icon 2, the same icon the warnings use.
            EXPECT_EQ(env.dialogs.shown[0].icon, 2);
        }
    }
}

TEST_F(IecForms, MeterFieldsAreEditedThroughTheMenuAndKeptNumeric)
{
    open();
    // Reset by hand, so the next check proves that opening the meter editor by itself marks a
    // change.
    form->mHayCambiosConexion = false;
    editMeter(0, 1, PortPanel::ColSlave);
    EXPECT_TRUE(form->mHayCambiosConexion);
    // The editor opens on the cell's value: 2 for PORT B's second meter.
    EXPECT_EQ(port(0)->txtlw->text(), QStringLiteral("2"));
    // The result 7 shows that the typed text replaces the starting 2 and that the non-digit x is
    // dropped.
    QTest::keyClicks(port(0)->txtlw, QStringLiteral("7x"));
    QTest::keyClick(port(0)->txtlw, Qt::Key_Return);
    EXPECT_FALSE(port(0)->txtlw->isVisible());
    // Return hides the editor and hands focus back to the meter list.
    EXPECT_TRUE(port(0)->lwMaq->hasFocus());
    EXPECT_EQ(meter(0, 1)->text(PortPanel::ColSlave), QStringLiteral("7"));

    // Escape brings the cell's value back.
    editMeter(0, 1, PortPanel::ColSlave);
    QTest::keyClicks(port(0)->txtlw, QStringLiteral("9"));
    // Escape drops the typed 9 and leaves the stored 7.
    QTest::keyClick(port(0)->txtlw, Qt::Key_Escape);
    EXPECT_FALSE(port(0)->txtlw->isVisible());
    EXPECT_EQ(meter(0, 1)->text(PortPanel::ColSlave), QStringLiteral("7"));
    EXPECT_TRUE(form->isVisible()); // Escape in the editor does not close the form

    // A click elsewhere stores the value too; "12abc" is 12.
    editMeter(1, 0, PortPanel::ColLinkAddress);
    QTest::keyClicks(port(1)->txtlw, QStringLiteral("12abc"));
    // Moving focus away also commits, and the trailing letters of "12abc" are dropped, leaving 12.
    form->txtMRep->setFocus();
    EXPECT_EQ(meter(1, 0)->text(PortPanel::ColLinkAddress), QStringLiteral("12"));
    // A link address goes to the meter in two bytes: a larger one is refused and the meter keeps
    // what it held.
    env.dialogs.shown.clear();
    editMeter(1, 0, PortPanel::ColLinkAddress);
    QTest::keyClicks(port(1)->txtlw, QStringLiteral("99999"));
    QTest::keyClick(port(1)->txtlw, Qt::Key_Return);
    // The refusal names the field and the typed value, and the meter keeps its earlier 12.
    EXPECT_EQ(env.dialogs.texts(), QStringList({QStringLiteral("LinkAdress: 99999") + tr("incorrecta")}));
    EXPECT_EQ(meter(1, 0)->text(PortPanel::ColLinkAddress), QStringLiteral("12"));

    // The password is never shown, neither in the list nor in its editor.
    editMeter(1, 2, PortPanel::ColPassword);
    // The password editor masks its input.
    EXPECT_EQ(port(1)->txtlw->echoMode(), QLineEdit::Password);
    QTest::keyClicks(port(1)->txtlw, QStringLiteral("4321"));
    QTest::keyClick(port(1)->txtlw, Qt::Key_Return);
    EXPECT_FALSE(meter(1, 2)->text(PortPanel::ColPassword).contains(QStringLiteral("4321")));
    // Checking for "1" also covers the masked default passwords, which are 1 in every default
    // meter record of the golden file.
    EXPECT_FALSE(meter(1, 2)->text(PortPanel::ColPassword).contains(QStringLiteral("1")));
    // The editor is left empty after the commit, so the password cannot be read back from it.
    EXPECT_TRUE(port(1)->txtlw->text().isEmpty());
    // meterText returns the real stored value behind the masked cell.
    EXPECT_EQ(port(1)->meterText(2, PortPanel::ColPassword), QStringLiteral("4321"));
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(meter(0, row)->text(PortPanel::ColPassword).contains(QStringLiteral("1")));

    // The name is edited in place, taken as typed.
    QTreeWidget* list = port(0)->lwMaq;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(meter(0, 0)).center());
    rightClick(0, 0);
    port(0)->popmnuEdit->close();
    // Action 0 is the name column; it opens the list's own in-place editor rather than txtlw.
    port(0)->popmnuEdit->actions().at(0)->trigger();
    QLineEdit* nameEditor = nullptr;
    // The in-place editor is found as the visible line edit inside the viewport that is not txtlw.
    for (QLineEdit* e : list->viewport()->findChildren<QLineEdit*>()) {
        if (e != port(0)->txtlw && e->isVisible())
            nameEditor = e;
    }
    ASSERT_NE(nameEditor, nullptr);
    EXPECT_EQ(nameEditor->text(), QStringLiteral("Meter 1"));
    // Ctrl+A selects the whole old name, so the typed text replaces it.
    QTest::keyClick(nameEditor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(nameEditor, QStringLiteral("Feeder 7x"));
    QTest::keyClick(nameEditor, Qt::Key_Return);
    QApplication::processEvents(); // the list takes the edit once the key has been handled
    EXPECT_EQ(meter(0, 0)->text(PortPanel::ColName), QStringLiteral("Feeder 7x"));

    // What was edited is what OK saves, the password in clear as the settings file needs it.
    ok(1, 2);
    // Keys are P<port index>-D<row + 1>-<field>, so PORT B's second row (port 0, row 1) is P0-D2.
    EXPECT_EQ(saved(QStringLiteral("IEC8705102"), QStringLiteral("P0-D2-Slv")), QStringLiteral("7"));
    EXPECT_EQ(saved(QStringLiteral("IEC8705102"), QStringLiteral("P1-D1-LAdd")), QStringLiteral("12"));
    EXPECT_EQ(saved(QStringLiteral("IEC8705102"), QStringLiteral("P1-D3-Pwd")), QStringLiteral("4321"));
    EXPECT_EQ(saved(QStringLiteral("IEC8705102"), QStringLiteral("P0-D1-Name")), QStringLiteral("Feeder 7x"));
}

TEST_F(IecForms, NoMenuWithoutASelectedMeter)
{
    open();
    // Both the selection and the current item are cleared, so no meter counts as selected.
    port(0)->lwMaq->clearSelection();
    port(0)->lwMaq->setCurrentItem(nullptr);
    rightClick(0, 0);
    EXPECT_FALSE(port(0)->popmnuEdit->isVisible());
    // Nor does a choice do anything without one.
    port(0)->lwMaq->clearSelection();
    // An edit action triggered directly, with nothing selected, must open no editor.
    port(0)->popmnuEdit->actions().at(PortPanel::ColSlave)->trigger();
    EXPECT_FALSE(port(0)->txtlw->isVisible());
}

TEST_F(IecForms, OkSavesOnlyOnYesAndGeneratesOnlyOnYes)
{
    struct Case {
        const char* name;
        // Answer code for the save question: 1 Yes, 2 No, 0 closed without a button.
        int save;
        int generate; // -1: not asked
    };
    const Case refused[] = {
        {"save answered No", 2, -1},
        {"save closed without a button", 0, -1},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        open();
        // An edit makes OK ask the save question.
        typeAndLeave(form->txtMRep, QStringLiteral("5"));
        env.dialogs.answer(c.save);
        form->cmdAceptar()->click();
        // A refusal creates no settings file, keeps the pending change and leaves the project
        // unmodified.
        EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("IEC8705102.ini"))));
        EXPECT_TRUE(form->mHayCambiosConexion);
        EXPECT_FALSE(env.services().project.ConfigModificada);
        // The form is destroyed, so the next case's open() starts from scratch.
        form.reset();
    }

    // The generate question closed without a button writes no gateway file.
    open();
    // Yes to saving, then a closed generate question; the defaults are still saved (Reps 3).
    env.dialogs.answer(1);
    env.dialogs.answer(0);
    form->cmdAceptar()->click();
    EXPECT_EQ(saved(QStringLiteral("IEC8705102"), QStringLiteral("Reps")), QStringLiteral("3"));
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("IEC8705102.Orvn"))));

    // Yes to both: the settings, then the file the defaults give, and the form stays open.
    env.dialogs.shown.clear();
    // Yes to both questions on the same, still-open form.
    ok(1, 1);
    EXPECT_TRUE(env.services().project.ConfigModificada);
    // The project takes up the form's IP address.
    EXPECT_EQ(env.services().project.IPNueva, QStringLiteral("192.168.0.1"));
    EXPECT_EQ(saved(QStringLiteral("MODBUS"), QStringLiteral("tmoutKeepAlive_sec")), QStringLiteral("30"));
    // PORT C's meter count of 3 is also the meter-count byte in kPortC3.
    EXPECT_EQ(saved(QStringLiteral("IEC8705102"), QStringLiteral("P1-NDevs")), QStringLiteral("3"));
    using namespace test::iecgolden;
    // The expected file is assembled from the golden parts in file order: header and filler,
    // addresses and Modbus block, then the own part.
    const QByteArray content = headerAndFiller() + hex({kAddresses, kBlock}) + defaultOwnPart();
    // Comparing spaced hex makes a mismatch show the byte where it occurs.
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("IEC8705102.Orvn"))).toHex(' '), test::finishedFile(content).toHex(' '));
    // After a full OK the form stays open with its change flag cleared.
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->mHayCambiosConexion);
    // The third dialog is the summary shown after generating.
    ASSERT_EQ(env.dialogs.shown.size(), 3u); // the two questions and the summary
    EXPECT_EQ(env.dialogs.shown[0].text, tr("DespuesDeGrabarLosCambios"));
    EXPECT_EQ(env.dialogs.shown[1].text, tr("EstaSeguroGenerarFicheroQuenderlin"));
}

// A settings file that cannot be written stops OK before the generate question: no gateway file
// that would disagree with the saved settings, and the edits stay pending.
TEST_F(IecForms, AFailedSaveGeneratesNothingAndKeepsTheEdits)
{
    open();
    // A directory at the settings file's path makes writing that file fail.
    ASSERT_TRUE(QDir().mkdir(projectFile(QStringLiteral("IEC8705102.ini"))));
    typeAndLeave(form->txtMRep, QStringLiteral("5"));
    env.dialogs.answer(1);
    form->cmdAceptar()->click();
    // On failure, the joined dialog texts are printed to show what appeared instead.
    ASSERT_EQ(env.dialogs.shown.size(), 2u) << env.dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(env.dialogs.shown[0].text, tr("DespuesDeGrabarLosCambios"));
    // The second dialog reports the failed save instead of asking about generating.
    EXPECT_NE(env.dialogs.shown[1].text, tr("EstaSeguroGenerarFicheroQuenderlin"));
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("IEC8705102.Orvn"))));
    EXPECT_TRUE(form->mHayCambiosConexion);
}

TEST_F(IecForms, TheCheckShowsItsWarningsThenItsErrorAndSavesNothing)
{
    // Both ports disabled: one warning (icon 2), then one error (icon 3) that stops the save.
    open("[IEC8705102]\r\nP0-Mode=0\r\nP1-Mode=0\r\n");
    form->cmdAceptar()->click();
    ASSERT_EQ(env.dialogs.shown.size(), 2u);
    EXPECT_EQ(env.dialogs.shown[0].text, QStringLiteral("Both ports are disabled"));
    EXPECT_EQ(env.dialogs.shown[0].icon, 2);
    EXPECT_EQ(env.dialogs.shown[1].text, QStringLiteral("ModBus access selected, but no meters selected"));
    EXPECT_EQ(env.dialogs.shown[1].icon, 3);
    // "?" shows that no settings key was written.
    EXPECT_EQ(saved(QStringLiteral("IEC8705102"), QStringLiteral("Reps")), QStringLiteral("?"));
}

// The check's refusal of a meter's slave names it as the settings file holds it (the form reads
// -5 without its sign, as 0) and places it by its key; a slave typed into the meter's editor is
// named as typed.
TEST_F(IecForms, TheCheckNamesASlaveAsStoredUntilItIsTyped)
{
    open("[IEC8705102]\r\nP0-D1-Slv=-5\r\n");
    // The stored -5 is shown without its sign, as 0.
    EXPECT_EQ(meter(0, 0)->text(PortPanel::ColSlave), QStringLiteral("0"));
    // The file's bytes are kept to prove at the end that no failed OK rewrote it.
    const QByteArray stored = test::readAll(projectFile(QStringLiteral("IEC8705102.ini")));
    form->cmdAceptar()->click();
    ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(u'|').toStdString();
    // The refusal quotes the stored -5 rather than the 0 shown in the list.
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(QStringLiteral("Modbus Slave -5 out of range (1..255)\r")))
        << env.dialogs.shown[0].text.toStdString();
    EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("[IEC8705102] P0-D1-Slv")))
        << env.dialogs.shown[0].text.toStdString();
    EXPECT_EQ(env.dialogs.shown[0].icon, 3);

    // Once 300 is typed, the message names 300, the edited value.
    editMeter(0, 0, PortPanel::ColSlave);
    QTest::keyClicks(port(0)->txtlw, QStringLiteral("300"));
    QTest::keyClick(port(0)->txtlw, Qt::Key_Return);
    env.dialogs.shown.clear();
    form->cmdAceptar()->click();
    ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(QStringLiteral("Modbus Slave 300 out of range (1..255)\r")))
        << env.dialogs.shown[0].text.toStdString();
    // Both refusals leave the settings file exactly as loaded.
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("IEC8705102.ini"))), stored);
}

TEST_F(IecForms, TheMapShowsFourColumnsAndCopiesWhole)
{
    open();
    core::GridWidget& grid = form->map()->grid();
    core::GridModel& g = grid.grid();
    // Three rows (titles plus two data rows) and four columns; kMap's fifth field is dropped.
    ASSERT_EQ(g.Rows(), 3);
    ASSERT_EQ(g.Cols(), 4);
    // The title cell for the third column is replaced by the translated Descripcion, not the
    // file's "Description".
    EXPECT_EQ(g.text(0, 2), tr("Descripcion"));
    EXPECT_EQ(g.text(1, 3), QStringLiteral("bits"));
    EXPECT_EQ(g.text(2, 1), QStringLiteral("UINT32"));
    // The short second data row is padded with empty cells.
    EXPECT_EQ(g.text(2, 2), QString());
    EXPECT_EQ(g.text(2, 3), QString());
    form->TabStrip1()->setCurrentIndex(1);
    grid.setFocus();
    // The help label follows the current cell's column.
    g.setCurrent(1, 3);
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("Indications to use the values in the modbus registers"));
    g.setCurrent(1, 2);
    EXPECT_EQ(form->lblHelp()->text(), tr("Descripcion"));
    // Typing into the grid changes no cell and does not mark the connection as changed.
    QTest::keyClicks(&grid, QStringLiteral("9"));
    EXPECT_EQ(g.text(1, 2), QStringLiteral("State"));
    EXPECT_FALSE(form->mHayCambiosConexion);

    // The clipboard is seeded, so the test can tell whether Copy wrote to it.
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    form->typeButton(gw::TypeButton::Copy)->click();
    // Copy writes the long column titles. Every line gets a tab after its fourth cell and ends in
    // CRLF, and the dropped fifth field is not copied.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ModBus Address\tCoding of data\t") + tr("Descripcion")
                                                        + QStringLiteral("\tValues in modbus registers\t\r\n"
                                                                         "0\tUINT16\tState\tbits\t\r\n"
                                                                         "12\tUINT32\t\t\t\r\n"));

    // A map of titles only leaves the clipboard empty.
    test::writeAll(projectFile(QStringLiteral("iec8705102.DAT")), "Address\tCoding\tDescription\tValues\r\n");
    // The map now holds only its title row, so Copy must empty the clipboard.
    open();
    EXPECT_EQ(form->map()->grid().grid().Rows(), 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    form->TabStrip1()->setCurrentIndex(1);
    form->typeButton(gw::TypeButton::Copy)->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

// Config on an IEC project opens this form.
TEST_F(IecForms, TheTypeRowOpensThisForm)
{
    const shell::GatewayType row = gw::iec::iecType();
    ASSERT_TRUE(row.createForm);
    // The form is built through the type row's factory, as the shell would build it.
    std::unique_ptr<QDialog> dialog(row.createForm(shell::GatewayContext{env.services()}));
    EXPECT_NE(dynamic_cast<IecForm*>(dialog.get()), nullptr);
    // Creating the form sets the project's configuration file name to the IEC settings name.
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("IEC8705102"));
}

} // namespace
