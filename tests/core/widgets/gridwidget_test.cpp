/*
 * Checks GridWidget's in-cell editor, row operations, column widths, tooltips, character sets and
 * what it reports to screen readers, driving a shown widget with QTest events. GridWidgetTest
 * builds a typed grid of four data rows whose column table and modified flag the widget reads as
 * keys arrive; cases type on the grid to open the editor, then on txtEdit() to fill it, and read
 * results back through grid(). GridColumnWidths gives widths in twips and compares columnWidth
 * with twipsToPixels, the title's size hint and font metrics, calling settle after each change so
 * posted work runs before widths are read.
 */
#include "core/ansi.h"
#include "core/columns.h"
#include "core/gridops.h"
#include "core/widgets/gridwidget.h"
#include "testenv.h"
#include "typedgrid.h"

#include <QDir>
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QToolTip>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orv::core;

namespace {

// A shown grid of 4 data rows: column 1 integer, 2 decimal, 3 free text, 4 a list, 5 locked.
class GridWidgetTest : public ::testing::Test {
protected:
    // Four data rows, so row 4 is the last: Up on row 1 and Down on row 4 have nowhere to go.
    GridWidgetTest() { showTypedGrid(w, gridColumns, modified, 4); }

    // Model rows start at the first data row, so grid row 1 is view row 0.
    QPoint cellCenter(int row, int col) { return w.visualRect(w.model()->index(row - 1, col)).center(); }
    void typeText(QWidget* target, const char* text) { QTest::keyClicks(target, QString::fromLatin1(text)); }

    Columnas gridColumns;
    bool modified = false;
    GridWidget w;
};

// The digit opens the editor holding only it, caret after it, nothing selected, and marks the form
// modified before anything is written; the "x" of "5x" is refused, so Return writes "75".
TEST_F(GridWidgetTest, ADigitOnAnIntegerCellOpensTheEditorHoldingIt)
{
    w.grid().setCurrent(2, 1);
    typeText(&w, "7");
    ASSERT_TRUE(w.txtEdit().isShown());
    EXPECT_EQ(w.txtEdit().text(), QStringLiteral("7"));
    EXPECT_EQ(w.txtEdit().cursorPosition(), 1);
    EXPECT_FALSE(w.txtEdit().hasSelectedText());
    EXPECT_TRUE(modified);
    typeText(&w.txtEdit(), "5x");
    QTest::keyClick(&w.txtEdit(), Qt::Key_Return);
    EXPECT_FALSE(w.txtEdit().isShown());
    EXPECT_EQ(w.grid().text(2, 1), QStringLiteral("75"));
}

// An integer column refuses a letter outright: no editor and no modified mark.
TEST_F(GridWidgetTest, ALetterOnAnIntegerCellIsSwallowed)
{
    w.grid().setCurrent(2, 1);
    typeText(&w, "a");
    EXPECT_FALSE(w.txtEdit().isShown());
    EXPECT_FALSE(modified);
}

// The space opens the editor on the cell's existing text, all selected, so the next key would
// replace it.
TEST_F(GridWidgetTest, TheBlankOnATextCellOpensItsTextSelected)
{
    w.grid().setCurrent(3, 3);
    typeText(&w, " ");
    ASSERT_TRUE(w.txtEdit().isShown());
    EXPECT_EQ(w.txtEdit().text(), QStringLiteral("text 3"));
    EXPECT_EQ(w.txtEdit().selectedText(), QStringLiteral("text 3"));
}

TEST_F(GridWidgetTest, DoubleClickOpensTheWholeTextSelectedAndMarksAChange)
{
    // The double click on row 4, column 3 makes it current and opens the editor, and opening alone
    // counts as a change.
    QTest::mouseDClick(w.viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(4, 3));
    ASSERT_TRUE(w.txtEdit().isShown());
    EXPECT_EQ(w.grid().Row(), 4);
    EXPECT_EQ(w.txtEdit().selectedText(), QStringLiteral("text 4"));
    EXPECT_TRUE(modified);
}

TEST_F(GridWidgetTest, InADecimalCellThePointBecomesAComma)
{
    // Column 2 is decimal; the typed point is held in the editor as a comma.
    w.grid().setCurrent(1, 2);
    typeText(&w, "2");
    typeText(&w.txtEdit(), ".5");
    EXPECT_EQ(w.txtEdit().text(), QStringLiteral("2,5"));
}

TEST_F(GridWidgetTest, ListAndLockedColumnsOpenNoEditor)
{
    // Column 4 is a list and column 5 locked; neither opens the editor for a key, and column 5 not
    // for a double click either.
    w.grid().setCurrent(1, 4);
    typeText(&w, "1");
    EXPECT_FALSE(w.txtEdit().isShown());
    w.grid().setCurrent(1, 5);
    typeText(&w, "1");
    QTest::mouseDClick(w.viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(1, 5));
    EXPECT_FALSE(w.txtEdit().isShown());
    EXPECT_FALSE(modified); // the locked column ignores keys altogether
}

TEST_F(GridWidgetTest, EscapeDropsTheTypedTextAndEnterWritesItTrimmed)
{
    w.grid().setCurrent(1, 3);
    typeText(&w, "n");
    typeText(&w.txtEdit(), "ew");
    // Escape closes the editor without writing, so the cell keeps "text 1".
    QTest::keyClick(&w.txtEdit(), Qt::Key_Escape);
    EXPECT_FALSE(w.txtEdit().isShown());
    EXPECT_EQ(w.grid().text(1, 3), QStringLiteral("text 1"));

    typeText(&w, "n");
    ASSERT_TRUE(w.txtEdit().isShown());
    // Trailing spaces stay in the editor and are only trimmed when Enter writes the cell.
    typeText(&w.txtEdit(), "ew  ");
    EXPECT_EQ(w.txtEdit().text(), QStringLiteral("new  "));
    QTest::keyClick(&w.txtEdit(), Qt::Key_Enter);
    EXPECT_EQ(w.grid().text(1, 3), QStringLiteral("new"));
}

TEST_F(GridWidgetTest, UpOnTheFirstRowAndDownOnTheLastWriteAndStay)
{
    w.grid().setCurrent(1, 3);
    typeText(&w, "a");
    // On row 1 Up has no row to go to: it writes "a" and the current cell stays on row 1.
    QTest::keyClick(&w.txtEdit(), Qt::Key_Up);
    EXPECT_EQ(w.grid().text(1, 3), QStringLiteral("a"));
    EXPECT_EQ(w.grid().Row(), 1);

    w.grid().setCurrent(4, 3);
    typeText(&w, "b");
    QTest::keyClick(&w.txtEdit(), Qt::Key_Down);
    EXPECT_EQ(w.grid().text(4, 3), QStringLiteral("b"));
    EXPECT_EQ(w.grid().Row(), 4);

    w.grid().setCurrent(2, 3);
    typeText(&w, "c");
    // From row 2, Down writes row 2 and moves to row 3 without changing row 3's text.
    QTest::keyClick(&w.txtEdit(), Qt::Key_Down);
    EXPECT_EQ(w.grid().text(2, 3), QStringLiteral("c"));
    EXPECT_EQ(w.grid().Row(), 3);
    EXPECT_EQ(w.grid().text(3, 3), QStringLiteral("text 3"));
}

TEST_F(GridWidgetTest, TabInTheEditorWritesTheCellItLeaves)
{
    w.grid().setCurrent(2, 3);
    typeText(&w, "x");
    // Tab writes the cell, closes the editor, moves to column 4 and leaves the editor's text empty
    // for its next use.
    QTest::keyClick(&w.txtEdit(), Qt::Key_Tab);
    EXPECT_EQ(w.grid().text(2, 3), QStringLiteral("x"));
    EXPECT_EQ(w.grid().Col(), 4);
    EXPECT_FALSE(w.txtEdit().isShown());
    EXPECT_TRUE(w.txtEdit().text().isEmpty());
}

TEST_F(GridWidgetTest, TabAtTheLastCellStaysInTheEditorAndWrapsOnTheGrid)
{
    // Column 5 is made free entry so it can be edited; 4,5 is then the grid's last cell.
    gridColumns[5].ConLista = kFreeEntry;
    w.grid().setCurrent(4, 5);
    typeText(&w, "z");
    // Tab in the last cell has nowhere to go and keeps the editor open on 4,5; once Return closes
    // it, Tab on the grid wraps to 1,1.
    QTest::keyClick(&w.txtEdit(), Qt::Key_Tab);
    EXPECT_TRUE(w.txtEdit().isShown());
    EXPECT_EQ(w.grid().Row(), 4);
    EXPECT_EQ(w.grid().Col(), 5);

    QTest::keyClick(&w.txtEdit(), Qt::Key_Return);
    QTest::keyClick(&w, Qt::Key_Tab);
    EXPECT_EQ(w.grid().Row(), 1);
    EXPECT_EQ(w.grid().Col(), 1);
    EXPECT_EQ(w.grid().text(4, 5), QStringLiteral("z"));
}

TEST_F(GridWidgetTest, ClickingAnotherCellEndsTheEditInTheCellLeft)
{
    w.grid().setCurrent(1, 3);
    typeText(&w, "q");
    // The click moves the current cell to 3,1 only after "q" is written to 1,3.
    QTest::mouseClick(w.viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(3, 1));
    EXPECT_EQ(w.grid().text(1, 3), QStringLiteral("q"));
    EXPECT_EQ(w.grid().Row(), 3);
    EXPECT_EQ(w.grid().Col(), 1);
    EXPECT_FALSE(w.txtEdit().isShown());
}

TEST_F(GridWidgetTest, ViewFollowsRowOperationsAndKeepsHiddenRows)
{
    // A row height of 0 hides the row; data row 4 is view row 3.
    w.grid().setRowHeight(4, 0);
    EXPECT_TRUE(w.isRowHidden(3));
    w.grid().setSelection(1, 1, 2, 1);
    bool changed = false;
    // Deletes selected data rows 1 and 2, leaving the old rows 3 and 4 as view rows 0 and 1;
    // column 0 is renumbered, so the old row 3 now shows "1".
    BorraFilasGrid(w.grid(), w.txtEdit(), changed, true);
    ASSERT_EQ(w.model()->rowCount(), 2);
    EXPECT_EQ(w.model()->index(0, 1).data().toString(), QStringLiteral("30"));
    EXPECT_EQ(w.model()->index(0, 0).data().toString(), QStringLiteral("1"));
    EXPECT_TRUE(w.isRowHidden(1)); // the hidden row moved up with its row
    EXPECT_EQ(w.currentIndex().row(), 0);

    // Inserting after current view row 0 puts the new row at view row 1, makes it current at
    // column 1 and pushes the hidden row down to view row 2.
    InsertaFilaGrid(w.grid(), changed);
    EXPECT_EQ(w.model()->rowCount(), 3);
    EXPECT_EQ(w.currentIndex(), w.model()->index(1, 1));
    EXPECT_TRUE(w.isRowHidden(2));
}

TEST_F(GridWidgetTest, RemovingScatteredEmptyRowsKeepsTheHiddenOnesHidden)
{
    GridModel& g = w.grid();
    // Empties every column from 1 onward in data rows 1 and 3, leaving only column 0's row number.
    for (int r : {1, 3}) {
        for (int c = 1; c < g.Cols(); ++c)
            g.setText(r, c, QString());
    }
    // Data row 2 is hidden but not empty, so it stays: after rows 1 and 3 go it is view row 0,
    // still hidden, and the old row 4 is view row 1, renumbered "2".
    g.setRowHeight(2, 0);
    QuitaFilasVaciasGrid(g);
    ASSERT_EQ(w.model()->rowCount(), 2);
    EXPECT_EQ(w.model()->index(0, 1).data().toString(), QStringLiteral("20"));
    EXPECT_EQ(w.model()->index(1, 0).data().toString(), QStringLiteral("2"));
    EXPECT_TRUE(w.isRowHidden(0));
    EXPECT_FALSE(w.isRowHidden(1));
}

TEST_F(GridWidgetTest, SelectingInTheViewSetsRowAndRowSel)
{
    // A click on 3,1 then a Shift click on 1,3 spans rows 1 to 3 and columns 1 to 3; the column
    // ends are checked through min and max so either order of Col and ColSel passes.
    QTest::mouseClick(w.viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(3, 1));
    QTest::mouseClick(w.viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCenter(1, 3));
    EXPECT_EQ(w.grid().selTop(), 1);
    EXPECT_EQ(w.grid().selBottom(), 3);
    EXPECT_EQ(std::min(w.grid().Col(), w.grid().ColSel()), 1);
    EXPECT_EQ(std::max(w.grid().Col(), w.grid().ColSel()), 3);
}

TEST_F(GridWidgetTest, EnteringACellGivesItsColumnHelp)
{
    gridColumns[3].Ayuda = QStringLiteral("Free text");
    QString help;
    // The third argument of cellEntered is the help of the column entered.
    QObject::connect(&w, &GridWidget::cellEntered, [&](int, int, const QString& a) { help = a; });
    w.grid().setCurrent(2, 3);
    EXPECT_EQ(help, QStringLiteral("Free text"));
}

// Shows a grid with the common Modbus columns and the editor open; with ORVANTA_SHOT_DIR set the
// picture is saved there for a person to look at.
TEST(GridWidgetShot, ModbusColumnsWithTheEditorOpen)
{
    orv::test::TestEnv env;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* grid = new GridWidget(&form);
    auto* help = new QLabel(&form);
    layout->addWidget(grid);
    layout->addWidget(help);
    QObject::connect(grid, &GridWidget::cellEntered, help, [help](int, int, const QString& a) { help->setText(a); });
    Columnas gridColumns;
    bool modified = false;
    GridModel& g = grid->grid();
    g.setCols(8);
    g.setRows(6);
    g.setText(0, 1, QStringLiteral("Name"));
    g.setColWidth(1, 2400);
    g.setText(0, 2, QStringLiteral("Scale"));
    g.setColWidth(2, 900);
    g.setColData(2, kDataDecimal);
    // Columns 3 to 7 are set up by ColumnasMB_Crea in the test environment's language; the table
    // is then handed to the widget, and setModified points it at the flag to raise.
    ColumnasMB_Crea(g, gridColumns, env.services().language, 3, 4, 5, 6, 7);
    grid->setColumnTable(&gridColumns);
    grid->setModified(&modified);
    const char* names[] = {"Boiler pump", "Flow temperature", "Return temperature", "Alarm reset", "Setpoint"};
    for (int i = 0; i < 5; ++i) {
        const int r = i + 1;
        g.setText(r, 0, QString::number(r));
        g.setText(r, 1, QString::fromLatin1(names[i]));
        g.setText(r, 2, i % 2 ? QStringLiteral("0,1") : QStringLiteral("1"));
        // Gives each Modbus column's value for data row i, keyed by grid column; FilaMB_Muestra
        // fills row r from it.
        const auto dataRows = [i](int col, int) {
            switch (col) {
            case 3: return QStringLiteral("1");
            case 4: return QString::number(100 + i);
            case 5: return QString::number(i % 3);
            case 6: return QString::number(i % 2);
            default: return QStringLiteral("1");
            }
        };
        ASSERT_TRUE(FilaMB_Muestra(g, dataRows, gridColumns, r, 1, 3, 4, 5, 6, 7));
    }
    form.resize(760, 260);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    g.setCurrent(3, 4);
    // "2" on 3,4 opens the editor and "05" completes "205"; the label shows column 4's help
    // through cellEntered.
    QTest::keyClicks(grid, QStringLiteral("2"));
    QTest::keyClicks(&grid->txtEdit(), QStringLiteral("05"));
    ASSERT_TRUE(grid->txtEdit().isShown());
    EXPECT_EQ(grid->txtEdit().text(), QStringLiteral("205"));
    EXPECT_EQ(help->text(), QStringLiteral("Address ModBus"));
    // View row 2 is data row 3, so i is 2 and column 5 gets 2 % 3 = 2, shown as the list entry
    // "2-E/S".
    EXPECT_EQ(grid->model()->index(2, 5).data().toString(), QStringLiteral("2-E/S"));

    const QString dir = qEnvironmentVariable("ORVANTA_SHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        form.activateWindow();
        QTest::qWait(300);
        EXPECT_TRUE(form.grab().save(QDir(dir).filePath(QStringLiteral("grid-modbus-editor.png"))));
    }
}

} // namespace

namespace {

// Cells hold a Hebrew panel's bytes; the grid shows them in the chosen set and keeps them.
TEST_F(GridWidgetTest, ACharacterSetShowsTheCellsBytesAndEditsOnlyTheEditedCell)
{
    const QByteArray hebrew = "\xf9\xec\xe5\xed"; // shalom in windows-1255
    const QByteArray other = "\xe0\x80\xff";
    w.grid().setText(1, 3, fromAnsi(hebrew));
    w.grid().setText(2, 3, fromAnsi(other));
    EXPECT_EQ(w.shownText(1, 3), fromAnsi(hebrew)) << "no set: the cell as it is";

    // Once a set is chosen, shownText and the delegate's displayText both read the cell's bytes in
    // that set.
    w.setCharSet(177);
    EXPECT_EQ(w.shownText(1, 3), QStringLiteral("\u05e9\u05dc\u05d5\u05dd"));
    EXPECT_EQ(static_cast<QStyledItemDelegate*>(w.itemDelegate())->displayText(w.model()->index(0, 3).data(), QLocale()),
              QStringLiteral("\u05e9\u05dc\u05d5\u05dd"));
    w.setCharSet(204); // another set reads the same bytes anew
    EXPECT_EQ(w.shownText(1, 3), QStringLiteral("\u0449\u043c\u0435\u043d"));
    // Only the display changes: the stored text stays the same bytes.
    EXPECT_EQ(w.grid().text(1, 3), fromAnsi(hebrew));
    w.setCharSet(177);

    // Edit row 3: a Hebrew letter is taken, a Japanese one refused.
    w.grid().setCurrent(3, 3);
    // Opens the editor from code on the current cell, without a key on the grid.
    w.Celda_Editar(kEnter);
    ASSERT_TRUE(w.txtEdit().isShown());
    for (const QChar c : QStringLiteral("\u05d0\u65e5\u05d1")) { // as a keyboard of that script types them
        // Each character goes as a key event with Key_unknown and the character as its text, so
        // the character alone decides; the one outside the set is refused.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&w.txtEdit(), &press);
    }
    EXPECT_EQ(w.txtEdit().text(), QStringLiteral("\u05d0\u05d1"));
    QTest::keyClick(&w.txtEdit(), Qt::Key_Return);
    EXPECT_FALSE(w.txtEdit().isShown());
    // On Return the two letters are stored as two bytes of the chosen set.
    EXPECT_EQ(toAnsi(w.grid().text(3, 3)), QByteArray("\xe0\xe1"));

    // Saved: the edited cell has its new bytes, every other cell its old ones.
    orv::test::TestEnv env(false);
    // GrabaGridFichero writes under PathProyecto; the file is then read raw so its bytes can be
    // checked.
    env.services().project.PathProyecto = env.dir();
    w.GrabaGridFichero(QStringLiteral("T.sts"), env.services());
    const QByteArray saved = orv::test::readAll(env.path(QStringLiteral("T.sts")));
    // Each byte string is looked for between tabs; the unedited cells, including the bytes of
    // `other`, must be saved as they were.
    EXPECT_TRUE(saved.contains("\t" + hebrew + "\t")) << saved.toHex().toStdString();
    EXPECT_TRUE(saved.contains("\t" + other + "\t"));
    EXPECT_TRUE(saved.contains("\t\xe0\xe1\t"));
}

} // namespace

// Column widths: a column is never narrower than its given width nor than its widest text, and
// the columns share the width the view has beyond that.
class GridColumnWidths : public ::testing::Test {
protected:
    // Four columns of three rows: column 0 given 500 twips, the rest 600, in a 200-pixel view.
    GridColumnWidths()
    {
        GridModel& g = w.grid();
        g.setCols(4);
        g.setRows(3);
        g.setColWidth(0, 500);
        for (int c = 1; c < 4; ++c)
            g.setColWidth(c, 600);
        w.resize(200, 200);
        w.show();
        settle();
    }
    // Delivers posted events, since the tests change text or size and then expect the new widths
    // at once.
    void settle() { QCoreApplication::sendPostedEvents(); }
    // What a column needs to show `text` whole in a cell, and its title whole.
    int cellNeed(const QString& text) const { return w.fontMetrics().horizontalAdvance(text); }
    // The header's size hint for the column, the least that shows its title whole.
    int titleNeed(int col) const { return w.horizontalHeader()->sectionSizeHint(col); }
    // Sum of the shown columns' widths, compared with the viewport width to check that no room is
    // left over.
    int visibleTotal() const
    {
        int total = 0;
        for (int c = 0; c < w.grid().Cols(); ++c)
            total += w.isColumnHidden(c) ? 0 : w.columnWidth(c);
        return total;
    }

    GridWidget w;
};

TEST_F(GridColumnWidths, NoTextIsCutAndNoColumnNarrowerThanGiven)
{
    struct Case {
        const char* name;
        int row; // 0: the title
        const char* text;
    };
    const Case cases[] = {
        {"a long title widens its column", 0, "ModBus value of the point"},
        {"a long list text widens its column", 2, "0-Error communication"},
        {"a short text keeps the given width", 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.grid().setText(c.row, 2, QString::fromLatin1(c.text));
        settle();
        // The given 600 twips converted to pixels for comparison with columnWidth.
        const int given = w.twipsToPixels(600);
        EXPECT_GE(w.columnWidth(2), given);
        EXPECT_GE(w.columnWidth(2), titleNeed(2));
        if (c.row > 0) {
            EXPECT_GT(w.columnWidth(2), cellNeed(QString::fromLatin1(c.text)));
        }
        for (int col : {1, 3})
            EXPECT_GE(w.columnWidth(col), given) << col;
        // Clears the text so the next case starts from the given width again.
        w.grid().setText(c.row, 2, QString());
    }
}

TEST_F(GridColumnWidths, TheColumnsShareTheRoomWhenTheViewGrowsAndKeepTheirLeastWhenItShrinks)
{
    w.grid().setText(0, 1, QStringLiteral("Data type of the point"));
    // A 50-pixel view has no room to share, so each column sits at its least width, recorded in
    // least.
    w.resize(50, 200);
    settle();
    const int need = w.neededWidth();
    std::vector<int> least;
    for (int c = 0; c < 4; ++c)
        least.push_back(w.columnWidth(c));

    // With 400 pixels beyond the need, columns 1 to 3 share the extra and fill the viewport
    // exactly, while column 0 keeps its least.
    w.resize(need + 400, 200);
    settle();
    EXPECT_EQ(visibleTotal(), w.viewport()->width());
    EXPECT_EQ(w.columnWidth(0), least[0]) << "the row numbers take no share";
    for (int c = 1; c < 4; ++c)
        EXPECT_GT(w.columnWidth(c), least[static_cast<std::size_t>(c)]) << c;

    // At half the need every column goes back to its least, and the size hint still asks for the
    // full need.
    w.resize(need / 2, 200);
    settle();
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(w.columnWidth(c), least[static_cast<std::size_t>(c)]) << c;
    EXPECT_GE(w.sizeHint().width(), need);
}

TEST_F(GridColumnWidths, HiddenColumnsStayHiddenAndADraggedColumnKeepsItsWidth)
{
    // A given width of 0 hides the column.
    w.grid().setColWidth(3, 0);
    settle();
    EXPECT_TRUE(w.isColumnHidden(3));

    // resizeSection stands for a drag by the user; the dragged width must survive a later resize
    // that shares out room.
    w.horizontalHeader()->resizeSection(1, 333);
    w.resize(w.neededWidth() + 300, 200);
    settle();
    EXPECT_TRUE(w.isColumnHidden(3));
    EXPECT_EQ(w.columnWidth(1), 333);
    EXPECT_EQ(visibleTotal(), w.viewport()->width());

    // A width the program gives replaces the dragged one.
    w.grid().setColWidth(1, 700);
    settle();
    EXPECT_NE(w.columnWidth(1), 333);
    EXPECT_GE(w.columnWidth(1), w.twipsToPixels(700));
}

// A long cell widens its column only up to the ceiling: beyond it the text ends in an ellipsis and
// shows whole in the cell's tooltip, while a given width or a title wider than the ceiling holds.
TEST_F(GridColumnWidths, ALongCellStopsAtTheCeilingAndShowsWholeInItsTooltip)
{
    struct Case {
        const char* name;
        int givenTwips;
        QString title;
        QString cell;
        bool cut; // the cell shows an ellipsis and a tooltip
    };
    // Twelve repeats make a cell text far past the ceiling, thirty repeats of "Title " a title
    // past it.
    const QString longText = QStringLiteral("Alarm code of the device, ").repeated(12);
    const QString longTitle = QStringLiteral("Title ").repeated(30);
    const Case cases[] = {
        {"a text longer than the ceiling stops at it", 600, QStringLiteral("T"), longText, true},
        {"a given width beyond the ceiling holds", 13000, QStringLiteral("T"), longText, true},
        {"a title wider than the ceiling holds", 600, longTitle, QStringLiteral("short"), false},
        {"a text within the ceiling shows whole, without a tooltip", 600, QStringLiteral("T"),
         QStringLiteral("0-Error communication"), false},
    };
    // The ceiling is in twips like the given widths.
    const int ceiling = w.twipsToPixels(GridWidget::kTextWidthCeiling);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.grid().setColWidth(2, c.givenTwips);
        w.grid().setText(0, 2, c.title);
        w.grid().setText(2, 2, c.cell);
        w.resize(100, 200); // no room to share: each column at its least
        settle();
        const int given = w.twipsToPixels(c.givenTwips);
        EXPECT_GE(w.columnWidth(2), given);
        EXPECT_GE(w.columnWidth(2), titleNeed(2));
        // The width never exceeds the largest of the ceiling, the given width and the title's
        // need.
        EXPECT_LE(w.columnWidth(2), std::max({ceiling, given, titleNeed(2)}));
        // A cell counts as cut exactly when its text needs more than the column's width.
        EXPECT_EQ(cellNeed(c.cell) > w.columnWidth(2), c.cut);

        // The pointer resting on the cell.
        const QRect cell = w.visualRect(w.model()->index(1, 2));
        // Scrolls the column into the viewport so the help event lands on the cell.
        w.horizontalScrollBar()->setValue(cell.left());
        settle();
        const QPoint at = w.visualRect(w.model()->index(1, 2)).center();
        // A ToolTip help event at the cell's centre stands for the pointer resting there; the
        // tooltip must show the whole text only for a cut cell.
        QHelpEvent help(QEvent::ToolTip, at, w.viewport()->mapToGlobal(at));
        QApplication::sendEvent(w.viewport(), &help);
        EXPECT_EQ(QToolTip::isVisible() && QToolTip::text() == c.cell, c.cut);
        // Scrolls back so the next case starts from the left edge.
        w.horizontalScrollBar()->setValue(0);
    }
}

// A view narrower than what the texts want: the columns a long text widened give the room back
// first, so that every column stays in sight while a short text stays whole.
TEST_F(GridColumnWidths, ALongCellGivesWayToTheOtherColumnsInANarrowView)
{
    // Column 1 gets a short list text and column 2 a long one; at a 50-pixel view each is at its
    // least, column 1 still wider than its text.
    w.grid().setText(1, 1, QStringLiteral("0-Error communication"));
    w.grid().setText(1, 2, QStringLiteral("Alarm code of the device, ").repeated(12));
    w.resize(50, 200);
    settle();
    std::vector<int> least;
    for (int c = 0; c < 4; ++c)
        least.push_back(w.columnWidth(c));
    EXPECT_GT(least[1], cellNeed(w.grid().text(1, 1)));

    // The frame width plus the least total plus 150; all 150 pixels go to column 2, the column the
    // long text widened, while columns 1 and 3 stay at their least.
    w.resize(w.width() - w.viewport()->width() + visibleTotal() + 150, 200); // 150 beyond the least widths
    settle();
    EXPECT_EQ(visibleTotal(), w.viewport()->width()) << "every column in sight";
    EXPECT_EQ(w.columnWidth(1), least[1]);
    EXPECT_EQ(w.columnWidth(3), least[3]);
    EXPECT_EQ(w.columnWidth(2), least[2] + 150);
    EXPECT_LT(w.columnWidth(2), w.twipsToPixels(GridWidget::kTextWidthCeiling));
}

// What a screen reader is told of a grid: each cell at the place it is drawn, with its text.
TEST(GridAccessibility, CellsAreReportedWhereTheyAreDrawn)
{
    // Runs with one fixed column and with none; either way the table reports three columns and the
    // three data rows, not the title row.
    for (int fixedCols : {1, 0}) {
        SCOPED_TRACE(fixedCols);
        GridWidget w;
        GridModel& g = w.grid();
        g.setCols(3);
        g.setRows(4);
        g.setFixedCols(fixedCols);
        for (int c = 0; c < 3; ++c) {
            g.setColWidth(c, 900);
            g.setText(0, c, QStringLiteral("Title %1").arg(c));
            for (int r = 1; r < 4; ++r)
                g.setText(r, c, QStringLiteral("%1/%2").arg(r).arg(c));
        }
        w.resize(400, 200);
        w.show();
        QCoreApplication::sendPostedEvents();
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&w);
        ASSERT_TRUE(view);
        QAccessibleTableInterface* table = view->tableInterface();
        ASSERT_TRUE(table);
        EXPECT_EQ(table->rowCount(), 3);
        EXPECT_EQ(table->columnCount(), 3);
        for (int r = 1; r < 4; ++r) {
            for (int c = 0; c < 3; ++c) {
                // cellAt takes view rows, so data row r is r - 1.
                QAccessibleInterface* cell = table->cellAt(r - 1, c);
                ASSERT_TRUE(cell) << r << "," << c;
                EXPECT_EQ(cell->text(QAccessible::Name), g.text(r, c));
                const QRect drawn = w.visualRect(w.model()->index(r - 1, c));
                // The reported rectangle is in screen coordinates: the drawn rectangle mapped from
                // the viewport.
                EXPECT_EQ(cell->rect(), QRect(w.viewport()->mapToGlobal(drawn.topLeft()), drawn.size())) << r << "," << c;
            }
        }
    }
}
