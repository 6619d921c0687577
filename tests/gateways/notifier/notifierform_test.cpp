/*
 * Drives the NotifierID3000 configuration form through its widgets against files in a test
 * project. The fixture stores a title-only events table before every test. Its helpers write the
 * .ini and .evt side files, type into fields, click check boxes, find grid cells on screen and
 * copy the table shown. Each test opens the form, acts as a user would, and checks widget state,
 * the change flags, the dialogs shown and what OK saved to the .ini, .evt and .Orvn files. Answers
 * to the form's questions are queued on env.dialogs before the action that asks them.
 */
#include "../common/formfixture.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/notifier/notifierform.h"
#include "testenv.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::notifier::NotifierId3000Form;

namespace {

// These are five tab-separated column titles in Latin-1 on one CR LF line. Every stored events
// file begins with them, so data rows start on the second line.
const QByteArray kTitle = "ModBus value\tEvent\tDescripci\xf3n\tDescription\tWrite enabled for\r\n";

class NotifierFormTest : public test::FormFixture<NotifierId3000Form> {
protected:
    NotifierFormTest() : FormFixture(QStringLiteral("NotifierID3000.ini")) { }

    void SetUp() override
    {
        FormFixture::SetUp();
        // Each test starts with an events file holding only the title line, so the form finds its
        // side table unless a test removes it.
        storeEvents(kTitle);
    }
    void storeSettings(const QByteArray& ini) { test::writeAll(projectFile(QStringLiteral("NotifierID3000.ini")), ini); }
    void storeEvents(const QByteArray& evt) { test::writeAll(projectFile(QStringLiteral("NotifierID3000.evt")), evt); }
    // `n` event rows: value `first` + i, event i + 1.
    void storeRows(int n, int first = 0)
    {
        // With storeRows(8, 5) the values run from 5 to 12 against events 1 to 8; the three
        // trailing cells are the same in every row.
        QByteArray evt = kTitle;
        for (int i = 0; i < n; ++i)
            evt += QByteArray::number(first + i) + '\t' + QByteArray::number(i + 1) + "\tEvento\tEvent\t\r\n";
        storeEvents(evt);
    }
    QString savedSettings() const { return QString::fromLatin1(ini()); }
    // Types into a field and leaves it: what the field holds then.
    QString leave(QLineEdit* edit, const char* text)
    {
        typeAndLeave(edit, QString::fromLatin1(text));
        return edit->text();
    }
    // OK with Si to saving and No to generating.
    void saveOnly() { ok(1, 2); }
    // The click lands 6 pixels in from the left at mid-height, so the box changes state through
    // its own mouse handling; that handling is what moves a stored third state on to checked.
    static void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
    core::GridModel& events() { return form->grid()->grid(); }
    core::GridModel& map() { return form->gridD()->grid().grid(); }
    core::GridModel& bits() { return form->gridBit()->grid().grid(); }
    QPoint cell(int row, int col)
    {
        core::GridWidget& g = *form->grid();
        // The view's model has no title row, so grid row r is view row r - 1. Scrolling first puts
        // the cell's rectangle inside the viewport before its centre is taken.
        const QModelIndex index = g.model()->index(row - 1, col);
        g.scrollTo(index);
        return g.visualRect(index).center();
    }
    QString copied()
    {
        // Seeding the clipboard with "old" shows whether a copy happened: copying an empty table
        // must replace it with an empty text.
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        form->typeButton(gw::TypeButton::Copy)->click();
        return QGuiApplication::clipboard()->text();
    }
};

TEST_F(NotifierFormTest, ANewProjectOpensWithTheDefaultsAndSavesThem)
{
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("NotifierID3000"));
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" Notifier ID3000"));
    EXPECT_EQ(form->TabStrip1()->tabText(1), tr("Puntos2"));
    EXPECT_EQ(form->TabStrip1()->tabText(2), QStringLiteral("Events values"));
    EXPECT_EQ(form->TabStrip1()->tabToolTip(2), QStringLiteral("Events values relations to ModBus values"));
    EXPECT_EQ(form->panel()->lblIp->text(), QStringLiteral("IP Gateway"));
    EXPECT_EQ(form->txtNCentral->text(), QStringLiteral("1"));
    EXPECT_EQ(form->cboProtocolo->currentText(), QStringLiteral("Full Duplex"));
    EXPECT_FALSE(form->cboProtocolo->isEnabled());
    EXPECT_EQ(form->cboBaud->currentText(), QStringLiteral("600"));
    EXPECT_EQ(form->cmbBits->currentText(), QStringLiteral("8"));
    EXPECT_EQ(form->cmbParidad->currentText(), QStringLiteral("none-1stop"));
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("1000"));
    EXPECT_EQ(form->txtTimeoutInterframe->text(), QStringLiteral("500"));
    EXPECT_EQ(form->txtTimeoutPollCadence->text(), QStringLiteral("10"));
    // The cadence field is hidden yet still saved, as TimeoutPollCadence=10 in the saved text
    // below shows.
    EXPECT_TRUE(form->txtTimeoutPollCadence->isHidden());
    for (QCheckBox* c : {form->chkStsBitCoded, form->chkBitOrder, form->chkCMDtoSector, form->chkAuxAct})
        EXPECT_EQ(c->checkState(), Qt::Unchecked);
    // Change bit order stays disabled while bit coded is off.
    EXPECT_FALSE(form->chkBitOrder->isEnabled());
    EXPECT_FALSE(form->bitTableShown());
    EXPECT_EQ(events().Rows(), 1);
    // Spanish is the first language column.
    EXPECT_TRUE(form->lblDescEve->text().startsWith(QStringLiteral("Tabla de relaci\u00f3n entre eventos")));
    // Opening sets no change flag, and no dialog is shown while the events file exists.
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_FALSE(form->mHayCambiosGrid[0]);
    form->txtTimeoutInterframe->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("Time between communications. 100..10000 ms"));
    form->chkStsBitCoded->setFocus();
    EXPECT_EQ(form->lblHelp()->text(), QStringLiteral("If checked, Detectors & Modules ModBus registers are bit coded, "
                                                      "see Tab \"Bit coded values\". Available for FW versions >= 42.0.8."));
    EXPECT_TRUE(env.dialogs.shown.empty());

    saveOnly();
    // Saving writes every panel key in this fixed order, even at their defaults, with list values
    // as index and text. The [MODBUS] section with the 30 s inactivity key follows, and the events
    // file keeps just its title line.
    EXPECT_TRUE(savedSettings().startsWith(
        QStringLiteral("[NotifierID3000]\r\nPanel=1\r\nTimeoutPolling=1000\r\nTimeoutInterframe=500\r\nTimeoutPollCadence=10\r\n"
                       "StsBitCoded=0\r\nBaudios=0 (600)\r\nBits=0 (8)\r\nParidad=0 (none-1stop)\r\nProtocolo=0 (Full Duplex)\r\n"
                       "ChangeBitOrder=0\r\nCMDtoSector=0\r\nAuxActReq=0\r\n[MODBUS]\r\n")))
        << savedSettings().toStdString();
    EXPECT_TRUE(savedSettings().contains(QStringLiteral("tmoutInactivity_sec=30\r\n")));
    EXPECT_FALSE(savedSettings().contains(QStringLiteral("tmoutKeepAlive_sec")));
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("NotifierID3000.evt"))).count('\n'), 1);

    // Any other language column explains the table in English.
    form.reset();
    env.services().language.IdiomaActual = 1;
    open();
    EXPECT_TRUE(form->lblDescEve->text().startsWith(QStringLiteral("Relations Table between panel events")));
}

TEST_F(NotifierFormTest, PanelFieldsAreCheckedOnLeavingAndSavedAsTheKeysSay)
{
    // Two keys that no control shows are stored first, so the save below can be checked for them.
    storeSettings("[NotifierID3000]\r\nResetBitAlarmWhenEventEndAlarm=1\r\nZone3Digits=2\r\n");
    open();
    struct Case {
        QLineEdit* edit;
        const char* typed;
        const char* after;
    };
    // Leaving a field clamps numbers to their ranges: panel 0 to 125, polling 100 to 30000 ms and
    // interframe 100 to 10000 ms. A text that is not a number is left as typed. Every leave sets
    // mHayCambiosConexion, which each case clears first.
    const Case cases[] = {
        {form->txtNCentral, "200", "125"},         {form->txtNCentral, "-5", "0"},
        {form->txtTimeout, "99", "100"},           {form->txtTimeout, "40000", "30000"},
        {form->txtTimeoutInterframe, "50", "100"}, {form->txtTimeoutInterframe, "10001", "10000"},
        {form->txtTimeout, "250x", "250x"},        {form->txtTimeoutInterframe, "250x", "250x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form->mHayCambiosConexion = false;
        EXPECT_EQ(leave(c.edit, c.typed), QString::fromLatin1(c.after));
        EXPECT_TRUE(form->mHayCambiosConexion);
    }
    leave(form->txtNCentral, "7");
    saveOnly();
    const QString saved = savedSettings();
    // Polling is saved as typed, 250x, while interframe is saved as its leading number, 250. On
    // reopening, both fields show 250.
    EXPECT_TRUE(saved.contains(QStringLiteral("Panel=7\r\nTimeoutPolling=250x\r\nTimeoutInterframe=250\r\n")));
    // The keys no control shows survive the save.
    EXPECT_TRUE(saved.contains(QStringLiteral("ResetBitAlarmWhenEventEndAlarm=1\r\n")));
    EXPECT_TRUE(saved.contains(QStringLiteral("Zone3Digits=2\r\n")));
    form.reset();
    open();
    EXPECT_EQ(form->txtTimeout->text(), QStringLiteral("250"));
    EXPECT_EQ(form->txtTimeoutInterframe->text(), QStringLiteral("250"));
}

TEST_F(NotifierFormTest, StoredOptionsShapeTheTablesWithoutAChange)
{
    struct Case {
        const char* name;
        QByteArray stored;
        bool bitTable;
        Qt::CheckState bitOrder;
        bool bitOrderEnabled;
        const char* caption;
    };
    const Case cases[] = {
        {"bit coded", "[NotifierID3000]\r\nStsBitCoded=1\r\n", true, Qt::Unchecked, true, "Bit coded values"},
        {"bit coded stored as 2", "[NotifierID3000]\r\nStsBitCoded=2\r\n", true, Qt::Unchecked, true, "Bit coded values"},
        {"bit order kept while not bit coded", "[NotifierID3000]\r\nChangeBitOrder=1\r\n", false, Qt::Checked, false,
         "Events values"},
        {"another value clears a box", "[NotifierID3000]\r\nStsBitCoded=3\r\nChangeBitOrder=-1\r\n", false, Qt::Unchecked, false,
         "Events values"},
        {"a list index outside its list is the first entry", "[NotifierID3000]\r\nBaudios=7\r\n", false, Qt::Unchecked, false,
         "Events values"},
    };
    // Each case opens a fresh form on its own stored lines. The bit table and its tab caption
    // follow StsBitCoded, where 1 or 2 shows the table and any other value hides it.
    // ChangeBitOrder=1 checks the box even while it stays disabled, and only then does the bits
    // grid's row 1 show PreAlarm.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeSettings(c.stored);
        open();
        EXPECT_EQ(form->bitTableShown(), c.bitTable);
        EXPECT_EQ(form->chkBitOrder->checkState(), c.bitOrder);
        EXPECT_EQ(form->chkBitOrder->isEnabled(), c.bitOrderEnabled);
        EXPECT_EQ(form->TabStrip1()->tabText(2), QString::fromLatin1(c.caption));
        EXPECT_EQ(bits().text(1, 2), c.bitOrder == Qt::Checked ? QStringLiteral("PreAlarm") : QStringLiteral("Alarm"));
        EXPECT_EQ(form->cboBaud->currentIndex(), 0);
        // Options read from the file shape the tables without marking a change.
        EXPECT_FALSE(form->mHayCambiosConexion);
        // Closing the form lets the next case open it again on its own .ini.
        form.reset();
    }
}

// A stored 2 is kept until the user clicks the box; then it toggles between on and off.
TEST_F(NotifierFormTest, AThirdStateIsKeptUntilClicked)
{
    storeSettings("[NotifierID3000]\r\nAuxActReq=2\r\nCMDtoSector=2\r\n");
    open();
    EXPECT_EQ(form->chkAuxAct->checkState(), Qt::PartiallyChecked);
    // Saving before any click keeps both stored 2s.
    saveOnly();
    EXPECT_TRUE(savedSettings().contains(QStringLiteral("AuxActReq=2\r\n")));
    EXPECT_TRUE(savedSettings().contains(QStringLiteral("CMDtoSector=2\r\n")));
    // Once clicked, the box moves only between checked and unchecked and never returns to the
    // third state. CMDtoSector, never clicked, is still saved as 2.
    clickBox(form->chkAuxAct);
    EXPECT_EQ(form->chkAuxAct->checkState(), Qt::Checked);
    EXPECT_TRUE(form->mHayCambiosConexion);
    clickBox(form->chkAuxAct);
    EXPECT_EQ(form->chkAuxAct->checkState(), Qt::Unchecked);
    clickBox(form->chkAuxAct);
    EXPECT_EQ(form->chkAuxAct->checkState(), Qt::Checked);
    saveOnly();
    EXPECT_TRUE(savedSettings().contains(QStringLiteral("AuxActReq=1\r\n")));
    EXPECT_TRUE(savedSettings().contains(QStringLiteral("CMDtoSector=2\r\n")));
}

// Each option changes its cells of the tables, and switching it back restores them exactly.
TEST_F(NotifierFormTest, OptionsChangeTheirCellsAndRestoreThem)
{
    open();
    struct Case {
        const char* name;
        QCheckBox* box;
        core::GridModel* grid;
        std::vector<std::tuple<int, int, const char*>> on; // row, column, text while on
    };
    const char* sector = "0-All, 1..64-Sector to execute CMD";
    const Case cases[] = {
        {"commands to sector",
         form->chkCMDtoSector,
         &map(),
         {{17, 5, sector}, {19, 5, sector}, {20, 5, sector}, {21, 5, sector}, {23, 5, sector}}},
        {"bit order",
         form->chkBitOrder,
         &bits(),
         {{1, 2, "PreAlarm"},
          {2, 2, "Alarm"},
          {7, 2, "PreAlarm"},
          {8, 2, "Activate"},
          {13, 2, "PreAlarm"},
          {14, 2, "Alarm"},
          {16, 2, "Totally Disabled"},
          {18, 2, "Walk Test"}}},
        {"AUX modules change nothing", form->chkAuxAct, &map(), {}},
    };
    clickBox(form->chkStsBitCoded); // "Change bit order" is enabled while bit coded
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are copied before the click, so the whole grid can be compared cell by cell,
        // not only the cells a case lists.
        const core::GridModel before = *c.grid;
        const core::GridModel bitsBefore = bits();
        clickBox(c.box);
        ASSERT_EQ(c.box->checkState(), Qt::Checked);
        core::GridModel expected = before;
        for (const auto& [row, col, text] : c.on)
            expected.setText(row, col, QString::fromLatin1(text));
        for (int r = 0; r < c.grid->Rows(); ++r) {
            for (int col = 0; col < c.grid->Cols(); ++col)
                EXPECT_EQ(c.grid->text(r, col), expected.text(r, col)) << r << "," << col;
        }
        // For the other tables, column 2 of the bit table must stay as it was, so an option cannot
        // change the bit table.
        if (c.grid != &bits()) {
            for (int r = 0; r < bits().Rows(); ++r)
                EXPECT_EQ(bits().text(r, 2), bitsBefore.text(r, 2));
        }
        // A second click unchecks the box and must restore every cell of the copy.
        clickBox(c.box);
        for (int r = 0; r < c.grid->Rows(); ++r) {
            for (int col = 0; col < c.grid->Cols(); ++col)
                EXPECT_EQ(c.grid->text(r, col), before.text(r, col)) << r << "," << col;
        }
    }
    // Bit coded off: the table goes, "Change bit order" is disabled and keeps its mark.
    clickBox(form->chkBitOrder);
    clickBox(form->chkStsBitCoded);
    EXPECT_FALSE(form->bitTableShown());
    EXPECT_EQ(form->TabStrip1()->tabText(2), QStringLiteral("Events values"));
    EXPECT_FALSE(form->chkBitOrder->isEnabled());
    EXPECT_EQ(form->chkBitOrder->checkState(), Qt::Checked);
    saveOnly();
    EXPECT_TRUE(savedSettings().contains(QStringLiteral("ChangeBitOrder=1\r\n")));
}

TEST_F(NotifierFormTest, TheClipboardTakesTheTableShown)
{
    open();
    // Tab 1 shows the points table: 29 CR LF-ended lines, each cell followed by a tab.
    form->TabStrip1()->setCurrentIndex(1);
    QStringList lines = copied().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 30); // 29 lines and what follows the last line end
    EXPECT_EQ(lines[0], QStringLiteral("#\t") + tr("Address/Formula") + QStringLiteral("\tR/W\t") + tr("Senyal")
                            + QStringLiteral("\t") + tr("A98") + QStringLiteral(" to read\t") + tr("A98")
                            + QStringLiteral(" to write\t"));
    EXPECT_EQ(lines[17], QStringLiteral("\t17\tRW\tCMD System Reset\t0-Always\t1-To execute\t"));
    // The title-only events table copies nothing.
    form->TabStrip1()->setCurrentIndex(2);
    EXPECT_EQ(copied(), QString());
    clickBox(form->chkStsBitCoded);
    ASSERT_TRUE(form->bitTableShown());
    // With bit coded on, tab 2 copies the bit table instead: 19 lines, with a row of empty cells
    // between detectors and modules.
    lines = copied().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[0], QStringLiteral("Element\tBit\tBit coded Status in Modbus register\t\tValue\t"
                                       "Value to write in Modbus register to execute Command\t"));
    EXPECT_EQ(lines[1], QStringLiteral("Detectors\t0\tAlarm\t \t0\tEnable detector\t"));
    EXPECT_EQ(lines[6], QStringLiteral("\t\t\t\t\t\t"));
    EXPECT_EQ(lines[7], QStringLiteral("Modules\t0\tActivate\t  \t0\tEnable module\t"));
    EXPECT_EQ(lines[18], QStringLiteral("Zones\t5\tTotally Disabled\t \t\t\t"));
}

// The tab shown stays as it is: the message says on which tab and row the fault stands.
TEST_F(NotifierFormTest, OkChecksTheEventsTableAndSelectsTheFault)
{
    // Builds the location that follows each fault message: the events tab's current caption and
    // the grid row of the fault.
    const auto eventsRow = [this](int row) {
        return u'\r' + tr("PestanyaCampo") + QStringLiteral(" \"") + form->TabStrip1()->tabText(2) + QStringLiteral("\", ")
               + tr("FilaCampo") + u' ' + QString::number(row);
    };
    struct Case {
        const char* name;
        QByteArray rows;     // after the title line, five cells each
        const char* message; // A82 stands for its text; empty: saved
        int row;
        int col;
        bool eventsShown = false; // OK pressed on the events tab: the table takes the focus
    };
    const Case cases[] = {
        {"255, 254 and an empty value pass", "255\t1\t\t\t\r\n254\t2\t\t\t\r\n\t3\t\t\t\r\n", "", 0, 0},
        {"256", "1\t1\t\t\t\r\n256\t2\t\t\t\r\n", "ModBus value:256 A82", 2, 0},
        {"256 on the events tab", "1\t1\t\t\t\r\n256\t2\t\t\t\r\n", "ModBus value:256 A82", 2, 0, true},
        {"-1", "-1\t1\t\t\t\r\n", "ModBus value:-1 A82", 1, 0},
        {"event 128", "1\t128\t\t\t\r\n", "Event:128 A82", 1, 1},
        {"255.5 reads 256", "255.5\t1\t\t\t\r\n", "ModBus value:256 A82", 1, 0},
        {"254.5 reads 254", "254.5\t1\t\t\t\r\n", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeEvents(kTitle + c.rows);
        // The .ini is removed so that its absence after a refused OK shows nothing was saved.
        QFile::remove(projectFile(QStringLiteral("NotifierID3000.ini")));
        env.dialogs.shown.clear();
        open();
        if (*c.message == '\0') {
            saveOnly();
            // A passing table gives two dialogs, the save and generate questions that saveOnly
            // answers.
            EXPECT_EQ(env.dialogs.shown.size(), 2u);
        } else {
            if (c.eventsShown)
                form->TabStrip1()->setCurrentIndex(2);
            // Focus is put on Cancel before the click, so the test can see whether the fault moves
            // focus to the grid.
            form->cmdCancelar()->setFocus();
            form->cmdAceptar()->click();
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(env.dialogs.shown[0].text,
                      QString::fromLatin1(c.message).replace(QStringLiteral("A82"), tr("A82")) + eventsRow(c.row));
            EXPECT_EQ(env.dialogs.shown[0].icon, 3);
            EXPECT_EQ(events().Row(), c.row);
            EXPECT_EQ(events().Col(), c.col);
            // Behind another tab the table is not focused: the next key goes where it went.
            EXPECT_EQ(form->grid()->hasFocus(), c.eventsShown);
            EXPECT_EQ(form->cmdCancelar()->hasFocus(), !c.eventsShown);
            EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("NotifierID3000.ini"))));
        }
        // The rows as they were: saved unchanged, or not saved at all.
        const QByteArray evt = test::readAll(projectFile(QStringLiteral("NotifierID3000.evt")));
        // The rows after the title line must match what was stored: a refused OK leaves the file
        // alone, and a passing one saves the same text.
        EXPECT_EQ(evt.mid(evt.indexOf('\n') + 1), c.rows);
        form.reset();
    }
    // 43 rows fail on their count, and the fault is reported on row 43 in the event column.
    storeRows(43);
    env.dialogs.shown.clear();
    open();
    form->cmdAceptar()->click();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, QStringLiteral("Too much events defined:43. Max:42") + eventsRow(43));
    EXPECT_EQ(events().Row(), 43);
    EXPECT_EQ(events().Col(), 1);
}

TEST_F(NotifierFormTest, OnlyTheValueIsEditedAndEnumerateNumbersTheSelection)
{
    storeRows(8, 5);
    open();
    form->TabStrip1()->setCurrentIndex(2);
    form->grid()->setFocus();
    events().setCurrent(1, 0);
    // The x is refused and only 7 reaches the value.
    QTest::keyClicks(form->grid(), QStringLiteral("x7"));
    // Return goes to the cell editor when it is open and to the grid otherwise, so the edit is
    // committed either way.
    QTest::keyClick(form->grid()->txtEdit().isVisible() ? static_cast<QWidget*>(&form->grid()->txtEdit())
                                                        : static_cast<QWidget*>(form->grid()),
                    Qt::Key_Return);
    EXPECT_EQ(events().text(1, 0), QStringLiteral("7"));
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    // The other columns take no key and mark nothing.
    form->mHayCambiosGrid[0] = false;
    for (int col = 1; col < 5; ++col) {
        events().setCurrent(2, col);
        QTest::keyClicks(form->grid(), QStringLiteral("9"));
        EXPECT_FALSE(form->grid()->txtEdit().isVisible());
        EXPECT_FALSE(form->mHayCambiosGrid[0]);
    }
    // Row 2's event still holds its stored 2.
    EXPECT_EQ(events().text(2, 1), QStringLiteral("2"));

    // A right click on column 0 while another column is current opens no menu.
    QTest::mouseClick(form->grid()->viewport(), Qt::RightButton, {}, cell(3, 0));
    EXPECT_FALSE(form->popmnuEnum->isVisible());
    // Eight rows selected: the selection stays and Enumerate numbers them from 250.
    events().setCurrent(1, 0);
    events().setSelection(1, 0, 8, 0);
    QTest::mouseClick(form->grid()->viewport(), Qt::RightButton, {}, cell(4, 0));
    EXPECT_TRUE(form->popmnuEnum->isVisible());
    // At the pointer, 500 twips right and 100 down, as every grid's menus open.
    core::GridWidget& g = *form->grid();
    const QPoint pointer = g.viewport()->mapTo(&g, cell(4, 0));
    EXPECT_EQ(form->popmnuEnum->pos(), g.mapToGlobal(pointer + QPoint(g.twipsToPixels(500), g.twipsToPixels(100))));
    form->popmnuEnum->close();
    // Closing the menu keeps the selection of rows 1 to 8 that Enumerate acts on.
    EXPECT_EQ(events().selTop(), 1);
    EXPECT_EQ(events().selBottom(), 8);
    // Two answers are queued in order for the prompts Enumerate shows. Numbers past 255 wrap to 0,
    // so eight rows from 250 read 250 to 255, then 0 and 1.
    env.dialogs.answerInput(QStringLiteral("250"));
    env.dialogs.answerInput(QStringLiteral("1"));
    form->mnuEnum->trigger();
    const char* numbers[] = {"250", "251", "252", "253", "254", "255", "0", "1"};
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(events().text(r, 0), QString::fromLatin1(numbers[r - 1])) << r;
    EXPECT_TRUE(form->mHayCambiosGrid[0]);
    saveOnly();
    // Only the value column changed; the events and texts are saved as they were loaded.
    EXPECT_TRUE(test::readAll(projectFile(QStringLiteral("NotifierID3000.evt")))
                    .startsWith(kTitle + "250\t1\tEvento\tEvent\t\r\n251\t2\t"));
}

// A double click opens the editor on the value column, the only one edited, and on no other.
TEST_F(NotifierFormTest, ADoubleClickEditsOnlyTheValue)
{
    storeRows(3, 5);
    open();
    form->TabStrip1()->setCurrentIndex(2);
    const struct {
        int col;
        bool opens;
    } cases[] = {{0, true}, {1, false}, {2, false}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        form->grid()->setFocus();
        form->mHayCambiosGrid[0] = false;
        QTest::mouseDClick(form->grid()->viewport(), Qt::LeftButton, {}, cell(2, c.col));
        EXPECT_EQ(form->grid()->txtEdit().isVisible(), c.opens);
        // Opening the editor marks a change even when Escape then cancels it. Row 2 keeps its
        // stored value 5 + 1 = 6.
        EXPECT_EQ(form->mHayCambiosGrid[0], c.opens);
        if (c.opens) {
            EXPECT_EQ(events().Row(), 2);
            EXPECT_EQ(events().Col(), 0);
            QTest::keyClick(&form->grid()->txtEdit(), Qt::Key_Escape);
        }
    }
    EXPECT_EQ(events().text(2, 0), QStringLiteral("6"));
}

// Without its side table the form says so, works on, and OK writes the title line alone.
TEST_F(NotifierFormTest, AMissingEventsTableIsReportedAndRewritten)
{
    QFile::remove(projectFile(QStringLiteral("NotifierID3000.evt")));
    open();
    // With the side file removed, opening shows one dialog naming the missing file, and the events
    // grid has only its title row.
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(tr("NoSeEncuentraFicheroConf")));
    EXPECT_EQ(events().Rows(), 1);
    // Three yes answers are queued for OK. The 200-byte .Orvn written below shows that generation
    // ran with the default content.
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    form->cmdAceptar()->click();
    // The rewritten file holds the title line alone, with the description title in its translated
    // Latin-1 form.
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("NotifierID3000.evt"))),
              QByteArray("ModBus value\tEvent\t") + tr("Descripcion").toLatin1() + "\tDescription\tWrite enabled for\r\n");
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("NotifierID3000.Orvn"))).size(), 200);
}

} // namespace
