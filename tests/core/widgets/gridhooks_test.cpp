/*
 * Drives a shown GridWidget with real mouse and key events to check the hooks a form may set, the
 * in-cell editor's limits and colour, read-only mode and merged cells. HookedGrid builds a 40-row
 * typed grid, and once hookAll runs, every hook appends a line to its log naming what it saw and
 * the current cell at that instant. Each table case starts from a fresh HookedGrid with the
 * current cell at 1,3, runs its act, then compares the log line by line and the final current
 * cell. menuOnRightPress wraps the logging press hook so right presses also pop a menu, and
 * rightClickThroughWindow sends clicks the way real input arrives so that menu sees them first.
 */
#include "core/columns.h"
#include "core/gridops.h"
#include "core/widgets/gridwidget.h"
#include "core/widgets/typedlength.h"
#include "typedgrid.h"

#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace orv::core;

namespace {

// A shown grid of 40 data rows: column 1 integer, 2 decimal, 3 free text, 4 a list, 5 locked;
// every hook the form may set writes what it saw into `log`.
struct HookedGrid {
    HookedGrid()
    {
        showTypedGrid(w, gridColumns, modified, 40, 900); // room beside the last column
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        // The grid takes the focus so that keys sent to &w reach it rather than another widget.
        w.setFocus();
    }

    // Sets every hook; each logs what it saw and the current cell at that moment.
    void hookAll(bool swallow)
    {
        // The current cell is read inside the hook, so a press logged "at 1,3" on another cell
        // shows that the hook ran before the view moved the current cell.
        w.onMouseDown = [this, swallow](Qt::MouseButton b, int row, int col, QPoint) {
            log << QStringLiteral("press %1 %2 %3 at %4").arg(b == Qt::RightButton ? "R" : "L").arg(row).arg(col).arg(current());
            return swallow;
        };
        w.onDoubleClick = [this, swallow](int row, int col) {
            log << QStringLiteral("double %1 %2").arg(row).arg(col);
            return swallow;
        };
        w.onKeyDown = [this, swallow](int key, Qt::KeyboardModifiers m) {
            if (key == Qt::Key_Up || key == Qt::Key_Down)
                log << QStringLiteral("key %1%2 at %3")
                           .arg(m == Qt::AltModifier ? "Alt+" : "")
                           .arg(key == Qt::Key_Up ? "Up" : "Down")
                           .arg(current());
            // A bare Alt press is never swallowed, even with swallow set; only Up and Down are
            // logged, so typed letters leave no line.
            return swallow && key != Qt::Key_Alt;
        };
        // GridOcupado is logged to show whether the grid reports itself busy when each hook fires:
        // cases expect busy 0 when an edit ends and busy 1 when the editor leaves its row.
        w.onEditEnded = [this](int row) { log << QStringLiteral("ended %1 busy %2").arg(row).arg(w.GridOcupado()); };
        w.onRowLeftByEditor = [this](int row) { log << QStringLiteral("left %1 busy %2").arg(row).arg(w.GridOcupado()); };
        // firstVisibleRow counts grid rows from 1, so a scroll bar value of 10 logs "scroll top
        // 11".
        w.onScroll = [this] { log << QStringLiteral("scroll top %1").arg(w.firstVisibleRow()); };
    }

    // Every right press the hooks see also opens `menu` there, as the forms' menus open.
    void menuOnRightPress()
    {
        menu.addAction(QStringLiteral("Entry"));
        // The logging hook is copied before it is replaced, so the wrapper can call it first and
        // return its verdict; hookAll must run before this.
        const auto logged = w.onMouseDown;
        w.onMouseDown = [this, logged](Qt::MouseButton b, int row, int col, QPoint pos) {
            const bool handled = logged(b, row, col, pos);
            // Only right presses pop the menu; the wrapped hook's own return value still decides
            // whether the grid handles the press.
            if (b == Qt::RightButton)
                w.popupMenu(&menu, pos, 500);
            return handled;
        };
    }
    // A right click as the window system delivers it: an open menu sees it first.
    void rightClickThroughWindow(QWidget* on, QPoint at)
    {
        // Clicking on the window handle instead of a widget goes the way real input goes, with the
        // point mapped from `on` into the window's coordinates; processEvents then lets the menu
        // and any posted events finish.
        QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, on->mapTo(&w, at));
        QCoreApplication::processEvents();
    }

    // The model's current cell as "row,col", the form every log line and currentAfter use.
    QString current() const { return QStringLiteral("%1,%2").arg(w.grid().Row()).arg(w.grid().Col()); }
    // The grid's data rows start at 1 with row 0 as the title, while the view's model rows start
    // at the first data row, hence row - 1.
    QPoint cell(int row, int col) { return w.visualRect(w.model()->index(row - 1, col)).center(); }
    QPoint title(int col)
    {
        QHeaderView* h = w.horizontalHeader();
        // Centre of the column's header section in the header viewport's coordinates, for presses
        // on the title row, which the hooks report as row 0.
        return {h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2};
    }
    void type(QWidget* target, const char* text) { QTest::keyClicks(target, QString::fromLatin1(text)); }

    QStringList log; // outlives the widget, whose hooks write it
    QMenu menu;
    Columnas gridColumns;
    bool modified = false;
    GridWidget w;
};

// One table row: act runs on a fresh grid, log is the exact ordered list of lines the hooks must
// write, and currentAfter is the "row,col" expected at the end.
struct HookCase {
    const char* name;
    std::function<void(HookedGrid&)> act;
    std::vector<const char*> log;
    const char* currentAfter;
};

// Turns the expected lines into a QStringList so EXPECT_EQ can compare them with the log; an empty
// vector gives an empty list for cases where no hook may fire.
QStringList asList(const std::vector<const char*>& v)
{
    QStringList out;
    for (const char* s : v)
        out << QString::fromLatin1(s);
    return out;
}

// Each hook runs before the widget's own handling, sees the current cell as it was, and
// swallows the event when it says so.
TEST(GridHooks, RunBeforeTheWidgetAndSwallowWhenTheyHandle)
{
    const HookCase cases[] = {
        {"a left press is seen before the current cell moves",
         [](HookedGrid& t) {
             t.hookAll(false);
             // The hook sees row 3, column 1 while the current cell is still 1,3; only afterwards
             // does the view move it to 3,1.
             QTest::mouseClick(t.w.viewport(), Qt::LeftButton, {}, t.cell(3, 1));
         },
         {"press L 3 1 at 1,3"},
         "3,1"},
        {"a swallowed left press leaves the current cell",
         [](HookedGrid& t) {
             t.hookAll(true);
             QTest::mouseClick(t.w.viewport(), Qt::LeftButton, {}, t.cell(3, 1));
         },
         {"press L 3 1 at 1,3"},
         "1,3"},
        {"a right press never moves the current cell",
         [](HookedGrid& t) {
             t.hookAll(false);
             QTest::mouseClick(t.w.viewport(), Qt::RightButton, {}, t.cell(4, 2));
         },
         {"press R 4 2 at 1,3"},
         "1,3"},
        {"a right press without a hook does not move it either",
         [](HookedGrid& t) { QTest::mouseClick(t.w.viewport(), Qt::RightButton, {}, t.cell(4, 2)); },
         {},
         "1,3"},
        {"a right press on the title row is row 0",
         [](HookedGrid& t) {
             t.hookAll(false);
             // Presses on the header go to the header's own viewport; the hook gets row 0 and the
             // section's column.
             QTest::mouseClick(t.w.horizontalHeader()->viewport(), Qt::RightButton, {}, t.title(2));
         },
         {"press R 0 2 at 1,3"},
         "1,3"},
        {"a swallowed left press on the title row selects nothing",
         [](HookedGrid& t) {
             t.hookAll(true);
             QTest::mouseClick(t.w.horizontalHeader()->viewport(), Qt::LeftButton, {}, t.title(1));
         },
         {"press L 0 1 at 1,3"},
         "1,3"},
        {"a right press on column 0",
         [](HookedGrid& t) {
             t.hookAll(false);
             QTest::mouseClick(t.w.viewport(), Qt::RightButton, {}, t.cell(2, 0));
         },
         {"press R 2 0 at 1,3"},
         "1,3"},
        {"a press beside the last column is off the cells",
         [](HookedGrid& t) {
             t.hookAll(false);
             const QRect last = t.w.visualRect(t.w.model()->index(0, 5));
             // Five pixels right of column 5 in the first row hits no cell, which the hook
             // receives as row -1, column -1.
             QTest::mouseClick(t.w.viewport(), Qt::RightButton, {}, QPoint(last.right() + 5, last.center().y()));
         },
         {"press R -1 -1 at 1,3"},
         "1,3"},
        {"Alt+Up swallowed leaves the current cell",
         [](HookedGrid& t) {
             t.w.grid().setCurrent(3, 1);
             t.hookAll(true);
             QTest::keyClick(&t.w, Qt::Key_Up, Qt::AltModifier);
         },
         {"key Alt+Up at 3,1"},
         "3,1"},
        {"Alt+Down not swallowed goes on to the view",
         [](HookedGrid& t) {
             t.w.grid().setCurrent(3, 1);
             t.hookAll(false);
             // Not swallowed, Alt+Down reaches the view as a move down, from 3,1 to 4,1.
             QTest::keyClick(&t.w, Qt::Key_Down, Qt::AltModifier);
         },
         {"key Alt+Down at 3,1"},
         "4,1"},
        {"a handled double click opens no editor",
         [](HookedGrid& t) {
             t.hookAll(false);
             // Replaces the double-click hook from hookAll with one that reports the click
             // handled, while the press hook still returns false.
             t.w.onDoubleClick = [&t](int row, int col) {
                 t.log << QStringLiteral("double %1 %2").arg(row).arg(col);
                 return true;
             };
             QTest::mouseDClick(t.w.viewport(), Qt::LeftButton, {}, t.cell(4, 3));
             EXPECT_FALSE(t.w.txtEdit().isShown());
             EXPECT_FALSE(t.modified);
         },
         {"double 4 3"},
         "1,3"},
        {"a double click not handled opens the editor as before",
         [](HookedGrid& t) {
             t.hookAll(false);
             // Unhandled, the double click is logged first, then a left press at 4,3 while the
             // current cell is still 1,3, and the editor opens on 4,3.
             QTest::mouseDClick(t.w.viewport(), Qt::LeftButton, {}, t.cell(4, 3));
             EXPECT_TRUE(t.w.txtEdit().isShown());
         },
         {"double 4 3", "press L 4 3 at 1,3"},
         "4,3"},
        {"edit ended on Enter",
         [](HookedGrid& t) {
             t.hookAll(false);
             // A letter on free-text column 3 opens the editor holding it; Return writes it and
             // calls onEditEnded with the edited row while the grid is not busy.
             t.type(&t.w, "n");
             QTest::keyClick(&t.w.txtEdit(), Qt::Key_Return);
             EXPECT_EQ(t.w.grid().text(1, 3), QStringLiteral("n"));
         },
         {"ended 1 busy 0"},
         "1,3"},
        {"edit ended on leaving the cell",
         [](HookedGrid& t) {
             t.hookAll(false);
             t.type(&t.w, "n");
             // Moving the current cell from code also ends the edit, logged for row 1, the row
             // being left.
             t.w.grid().setCurrent(2, 1);
         },
         {"ended 1 busy 0"},
         "2,1"},
        {"edit ended when the grid gets the focus back",
         [](HookedGrid& t) {
             t.hookAll(false);
             t.type(&t.w, "n");
             ASSERT_TRUE(t.w.txtEdit().hasFocus());
             // The focus coming back from the editor to the grid ends the edit as well.
             t.w.setFocus();
         },
         {"ended 1 busy 0"},
         "1,3"},
        {"edit ended when the view scrolls",
         [](HookedGrid& t) {
             t.hookAll(false);
             t.type(&t.w, "n");
             // The edit ends before the scroll is reported: "ended" comes first in the log.
             t.w.verticalScrollBar()->setValue(10);
         },
         {"ended 1 busy 0", "scroll top 11"},
         "1,3"},
        {"no edit, no edit ended",
         [](HookedGrid& t) {
             t.hookAll(false);
             t.w.grid().setCurrent(2, 3);
             t.w.setFocus();
             // Down with no editor open logs the key but no edit end; the view moves from 2,3 to
             // 3,3.
             QTest::keyClick(&t.w, Qt::Key_Down);
         },
         {"key Down at 2,3"},
         "3,3"},
        {"the editor's Up ends the edit, then leaves the row while busy",
         [](HookedGrid& t) {
             t.w.grid().setCurrent(2, 3);
             t.hookAll(false);
             t.type(&t.w, "n");
             // Up in the editor first writes the cell, then leaves the row; onRowLeftByEditor sees
             // GridOcupado true while that move is under way, and the current cell ends at 1,3.
             QTest::keyClick(&t.w.txtEdit(), Qt::Key_Up);
         },
         {"ended 2 busy 0", "left 2 busy 1"},
         "1,3"},
        {"the editor's Down on the last row leaves no row",
         [](HookedGrid& t) {
             t.w.grid().setCurrent(40, 3);
             t.hookAll(false);
             t.type(&t.w, "n");
             // Row 40 has no row below, so the edit ends but onRowLeftByEditor is not called and
             // the current cell stays.
             QTest::keyClick(&t.w.txtEdit(), Qt::Key_Down);
         },
         {"ended 40 busy 0"},
         "40,3"},
        {"a right click after an edit reaches the hook, and so does the next one beside its menu",
         [](HookedGrid& t) {
             t.hookAll(false);
             t.menuOnRightPress();
             t.type(&t.w, "n");
             QTest::keyClick(&t.w.txtEdit(), Qt::Key_Return);
             // The first right click after the edit must reach the hook, which pops the menu.
             t.rightClickThroughWindow(t.w.viewport(), t.cell(2, 3));
             ASSERT_TRUE(t.menu.isVisible());
             // This click arrives while the menu is open and must still reach the hook for 4,1 and
             // pop the menu again; the current cell stays 1,3 since right presses never move it.
             t.rightClickThroughWindow(t.w.viewport(), t.cell(4, 1));
             EXPECT_TRUE(t.menu.isVisible()) << "the menu of the second click";
             t.menu.close();
         },
         {"ended 1 busy 0", "press R 2 3 at 1,3", "press R 4 1 at 1,3"},
         "1,3"},
        {"a right click on the title row beside an open menu reaches the hook",
         [](HookedGrid& t) {
             t.hookAll(false);
             t.menuOnRightPress();
             t.rightClickThroughWindow(t.w.viewport(), t.cell(3, 2));
             // As above, but the second right click lands on the title row, reported as row 0,
             // column 4.
             t.rightClickThroughWindow(t.w.horizontalHeader()->viewport(), t.title(4));
             EXPECT_TRUE(t.menu.isVisible());
             t.menu.close();
         },
         {"press R 3 2 at 1,3", "press R 0 4 at 1,3"},
         "1,3"},
        {"a left click beside an open menu only closes it",
         [](HookedGrid& t) {
             t.hookAll(false);
             t.menuOnRightPress();
             t.rightClickThroughWindow(t.w.viewport(), t.cell(3, 2));
             // A left click while the menu is open only closes it: the press hook is not called
             // and the current cell stays.
             QTest::mouseClick(t.w.windowHandle(), Qt::LeftButton, {}, t.w.viewport()->mapTo(&t.w, t.cell(4, 1)));
             EXPECT_FALSE(t.menu.isVisible());
         },
         {"press R 3 2 at 1,3"},
         "1,3"},
        {"a hook that swallows keys keeps the editor closed",
         [](HookedGrid& t) {
             t.hookAll(true);
             // With keys swallowed the letter never reaches the grid, so no editor opens, and
             // since only Up and Down are logged the log stays empty.
             t.type(&t.w, "n");
             EXPECT_FALSE(t.w.txtEdit().isShown());
         },
         {},
         "1,3"},
    };
    // Every case starts on a fresh grid with the current cell at 1,3, which the expected "at 1,3"
    // lines rely on.
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.name);
        HookedGrid t;
        t.w.grid().setCurrent(1, 3);
        c.act(t);
        EXPECT_EQ(t.log, asList(c.log));
        EXPECT_EQ(t.current(), QString::fromLatin1(c.currentAfter));
    }
}

TEST(GridHooks, ScrollTellsTheVisibleRows)
{
    HookedGrid t;
    int scrolls = 0;
    t.w.onScroll = [&] { ++scrolls; };
    // firstVisibleRow starts at 1, the first data row.
    EXPECT_EQ(t.w.firstVisibleRow(), 1);
    const int shown = t.w.visibleRowCount();
    EXPECT_GT(shown, 3);
    EXPECT_LT(shown, 40);
    // Scrolling to the bottom calls onScroll once and leaves row 40 as the last row shown: first
    // visible plus the count minus one.
    t.w.verticalScrollBar()->setValue(t.w.verticalScrollBar()->maximum());
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(t.w.firstVisibleRow() + t.w.visibleRowCount() - 1, 40);
}

TEST(GridEditor, TypingStopsAtTheColumnLimitWhileALongerTextOpensWhole)
{
    struct Case {
        const char* name;
        int row;
        const char* opening; // the key that opens the editor
        std::function<void(QWidget*)> keys;
        const char* text;
    };
    // Builds a keys step that types `s` into the editor.
    const auto typed = [](const char* s) { return [s](QWidget* e) { QTest::keyClicks(e, QString::fromLatin1(s)); }; };
    // The space opens row 2 with its whole text "text 2" selected, so typing replaces it; in the
    // last case "abcdef" replaces it and stops at "abcd".
    const Case cases[] = {
        {"typing stops at four", 1, "a", typed("bcdefg"), "abcd"},
        {"a longer text opens whole", 2, " ", typed(""), "text 2"},
        {"and grows no longer", 2, " ",
         [](QWidget* e) {
             // A text already past the limit keeps its six characters, but after End the typed
             // "xy" adds nothing.
             QTest::keyClick(e, Qt::Key_End);
             QTest::keyClicks(e, QStringLiteral("xy"));
         },
         "text 2"},
        {"but may be shortened and then grow to the limit", 2, " ",
         [](QWidget* e) {
             // From "text 2" with the cursor at the end, three Backspaces leave "tex", so of "yz"
             // only "y" fits the limit of 4, giving "texy".
             QTest::keyClick(e, Qt::Key_End);
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(e, Qt::Key_Backspace);
             QTest::keyClicks(e, QStringLiteral("yz"));
         },
         "texy"},
        {"a replaced selection counts what is left", 2, " ", typed("abcdef"), "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HookedGrid t;
        // The limit is set on column 3, the free-text column, before the editor opens.
        t.gridColumns[3].MaxLength = 4;
        t.w.grid().setCurrent(c.row, 3);
        t.type(&t.w, c.opening);
        ASSERT_TRUE(t.w.txtEdit().isShown());
        c.keys(&t.w.txtEdit());
        EXPECT_EQ(t.w.txtEdit().text(), QString::fromLatin1(c.text));
    }
    HookedGrid t; // without a limit nothing stops
    t.w.grid().setCurrent(1, 3);
    t.type(&t.w, "a");
    t.type(&t.w.txtEdit(), "bcdefgh");
    EXPECT_EQ(t.w.txtEdit().text(), QStringLiteral("abcdefgh"));

    // A further rule on the whole text (a character set) works beside the limit.
    t.w.txtEdit().validatorOfText().alsoAccepts = [](const QString& text) { return !text.contains(u'9'); };
    // Return writes "abcdefgh" and closes the editor before the limit drops to 3 for the next
    // edit.
    QTest::keyClick(&t.w.txtEdit(), Qt::Key_Return);
    t.gridColumns[3].MaxLength = 3;
    t.w.grid().setCurrent(2, 3);
    t.type(&t.w, "x");
    // Each '9' is refused by the extra rule and takes no room, so "x", "y" and "z" exactly reach
    // the limit of 3.
    t.type(&t.w.txtEdit(), "9y9z");
    EXPECT_EQ(t.w.txtEdit().text(), QStringLiteral("xyz"));
}

TEST(GridEditor, TakesTheBackgroundOfTheCellItCovers)
{
    HookedGrid t;
    // The colour value is read with red in its low byte: 0x0000FF comes back as QColor(255, 0, 0)
    // in the editor's Base role.
    t.w.grid().setBackground(2, 3, 2, 3, 0x0000FF);
    t.w.grid().setCurrent(2, 3);
    t.type(&t.w, " ");
    EXPECT_EQ(t.w.txtEdit().palette().color(QPalette::Base), QColor(255, 0, 0));
    // Escape closes the editor without writing; row 3 has no colour set, so its editor takes the
    // grid's Light colour instead.
    QTest::keyClick(&t.w.txtEdit(), Qt::Key_Escape);
    t.w.grid().setCurrent(3, 3);
    t.type(&t.w, " ");
    EXPECT_EQ(t.w.txtEdit().palette().color(QPalette::Base), t.w.palette().color(QPalette::Light));
}

TEST(GridReadOnly, KeysAndDoubleClicksChangeNothingWhileTheCurrentCellAndHelpFollow)
{
    HookedGrid t;
    t.w.setReadOnly(true);
    t.gridColumns[3].Ayuda = QStringLiteral("Free text");
    QString help;
    // cellEntered passes the column's help as its third argument; read-only does not stop it.
    QObject::connect(&t.w, &GridWidget::cellEntered, [&](int, int, const QString& a) { help = a; });
    t.w.grid().setCurrent(2, 3);
    EXPECT_EQ(help, QStringLiteral("Free text"));
    // Letters, a digit, the space, Return and Backspace, then a double click, must all leave the
    // cells, the editor and the modified flag as they were.
    t.type(&t.w, "ab1 ");
    QTest::keyClick(&t.w, Qt::Key_Return);
    QTest::keyClick(&t.w, Qt::Key_Backspace);
    QTest::mouseDClick(t.w.viewport(), Qt::LeftButton, {}, t.cell(3, 1));
    EXPECT_FALSE(t.w.txtEdit().isShown());
    EXPECT_FALSE(t.modified);
    EXPECT_EQ(t.w.grid().text(2, 3), QStringLiteral("text 2"));
    EXPECT_EQ(t.w.grid().text(3, 1), QStringLiteral("30"));
    // Under read-only, conLista reports column 3, a free-text column, as kLocked.
    EXPECT_EQ(t.w.conLista(3), kLocked);
    // Moving still works: Down from 3,1, which the double click made current, gives 4,1.
    QTest::keyClick(&t.w, Qt::Key_Down);
    EXPECT_EQ(t.current(), QStringLiteral("4,1"));
}

TEST(GridLayout, FixedColumnsAndMergedCells)
{
    HookedGrid t;
    QTest::mouseClick(t.w.viewport(), Qt::LeftButton, {}, t.cell(2, 0));
    EXPECT_EQ(t.current(), QStringLiteral("2,1")) << "the fixed column passes the click to column 1";
    // With no fixed column, column 0 takes the click itself.
    t.w.grid().setFixedCols(0);
    QTest::mouseClick(t.w.viewport(), Qt::LeftButton, {}, t.cell(3, 0));
    EXPECT_EQ(t.current(), QStringLiteral("3,0"));

    GridModel& g = t.w.grid();
    for (int r = 1; r <= 3; ++r)
        g.setText(r, 4, QStringLiteral("group"));
    // rowSpan takes a view row, so row 0 here is data row 1; data rows 1 to 3 match in column 4,
    // but without setMergeCol the span stays 1.
    EXPECT_EQ(t.w.rowSpan(0, 4), 1) << "no merge column, no span";
    g.setMergeCol(4, true);
    g.setMergeCol(5, true); // 39 empty cells and one run
    EXPECT_EQ(t.w.rowSpan(0, 4), 3);
    // Column 5 is empty in all 40 rows, so they merge into one span of 40.
    EXPECT_EQ(t.w.rowSpan(0, 5), 40);
    g.setText(2, 4, QStringLiteral("other"));
    // A different text in data row 2 breaks the run, leaving data row 1 on its own.
    EXPECT_EQ(t.w.rowSpan(0, 4), 1);
    bool changed = false;
    g.setCurrent(1, 1);
    InsertaFilaGrid(g, changed); // a new empty row 2 between "group" and "other"
    // The inserted empty row joins column 5's run, which now has 41 rows.
    EXPECT_EQ(t.w.rowSpan(0, 5), 41);
    EXPECT_EQ(t.w.rowSpan(0, 3), 1) << "text columns do not merge";
    g.setMergeCol(4, false);
    g.setMergeCol(5, false);
    // Clearing the merge flag puts the spans back to 1.
    EXPECT_EQ(t.w.rowSpan(0, 5), 1);
}

} // namespace

namespace {

// A state table laid out as the fire-panel maps are: element names merged over their rows, a
// narrow divider column, separator rows in the button face and coloured status rows. With
// ORVANTA_SHOT_DIR set the picture is saved there for a person to look at.
TEST(GridWidgetShot, MergedNamesSeparatorsAndColouredRows)
{
    QWidget form;
    auto* grid = new GridWidget(&form);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(grid);
    GridModel& g = grid->grid();
    g.setCols(4);
    g.setRows(10);
    // Row 0 is the title row; the divider column holds one space in the first group and two in the
    // second, so the two runs differ and each merges over its own three rows.
    const char* rows[][4] = {{"Element", "State", " ", "Value"},
                             {"Zone", "Alarm", " ", "1"},
                             {"Zone", "Fault", " ", "2"},
                             {"Zone", "Disabled", " ", "4"},
                             {"", "", "", ""},
                             {"Detector", "Alarm", "  ", "1"},
                             {"Detector", "Fault", "  ", "2"},
                             {"Detector", "Test", "  ", "8"},
                             {"", "", "", ""},
                             {"Output", "On", " ", "1"}};
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 4; ++c)
            g.setText(r, c, QString::fromLatin1(rows[r][c]));
    }
    g.setFixedCols(0);
    // Widths are given in twips, so the 150 of the divider keeps it narrow beside the 1400 of the
    // name columns.
    g.setColWidth(0, 1400);
    g.setColWidth(1, 1400);
    g.setColWidth(2, 150);
    g.setColWidth(3, 900);
    for (int r : {4, 8}) {
        // setBackground takes first row, first column, last row, last column; each separator row
        // gets a low height and the button face over columns 1 to 3.
        g.setRowHeight(r, 80);
        g.setBackground(r, 1, r, 3, GridModel::kButtonFace);
    }
    g.setBackground(1, 2, 9, 2, GridModel::kButtonFace);
    g.setBackground(1, 1, 1, 1, 0x0000FF); // red alarm
    g.setBackground(6, 1, 6, 1, 0x00FFFF); // yellow fault
    g.setMergeCol(0, true);
    g.setMergeCol(2, true);
    grid->setReadOnly(true);
    form.resize(420, 300);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // View row 0 is data row 1 and view row 4 is data row 5: "Zone" and "Detector" each merge over
    // three rows in column 0.
    EXPECT_EQ(grid->rowSpan(0, 0), 3);
    EXPECT_EQ(grid->rowSpan(4, 0), 3);
    EXPECT_EQ(grid->rowSpan(0, 2), 3);
    // The 0x0000FF set on data row 1, column 1 reads back through BackgroundRole as red.
    EXPECT_EQ(grid->model()->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));

    const QString dir = qEnvironmentVariable("ORVANTA_SHOT_DIR");
    // Without the variable only spans and colour are checked; with it the current cell is set and
    // the picture saved after a short wait for painting.
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        g.setCurrent(6, 3);
        QTest::qWait(200);
        EXPECT_TRUE(form.grab().save(QDir(dir).filePath(QStringLiteral("grid-merged-coloured.png"))));
    }
}

} // namespace
