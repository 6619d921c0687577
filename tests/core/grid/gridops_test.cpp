/*
 * Table-driven tests of the row operations on GridModel: each RowCase builds a grid from '|' text,
 * selects rows in column 1, runs one operation through the common Op signature, and compares the
 * dumped grid, the modified flag and the current row with the expected ones. Standalone tests then
 * check what the table cannot: the editor after a delete, inserting into a fresh grid, the
 * selection and row attributes after a move, the row clipboard and column assignment. The prompted
 * operations get their answers from scripted dialogs, queued in order before the call, one answer
 * per prompt.
 */
#include "core/gridedit.h"
#include "core/gridops.h"
#include "gridtext.h"
#include "testenv.h"

#include <functional>
#include <gtest/gtest.h>

using namespace orv::core;
using orv::test::dump;
using orv::test::lines;
using orv::test::makeGrid;

namespace {

using Op = std::function<void(GridModel&, PlainEditBox&, bool&)>;

// One row of the operation table; the op runs on a grid built from before, and after, modified and
// rowAfter are what it must leave.
struct RowCase {
    const char* name;
    std::vector<const char*> before;
    int row, rowSel; // selection before (Col 1)
    Op op;
    std::vector<const char*> after;
    // Expected value of the flag the op may set; the test starts it false, so false means the op
    // did not touch it.
    bool modified;
    // Expected current row, as read by grid.Row().
    int rowAfter;
};

// Each adapter wraps one grid function in the Op signature and ignores the arguments it does not
// take, so a single table can drive them all.
const Op insert = [](GridModel& g, PlainEditBox&, bool& m) { InsertaFilaGrid(g, m); };
const Op deleteOne = [](GridModel& g, PlainEditBox& e, bool& m) { BorraFilaGrid(g, e, m); };
// The last argument chooses renumbering: with true the rows below take the numbers of the deleted
// ones, with false column 0 keeps its old numbers, so deleting rows 2–3 of kFive leaves 1, 4, 5.
const Op deleteSel = [](GridModel& g, PlainEditBox& e, bool& m) { BorraFilasGrid(g, e, m, true); };
const Op deleteSelKeepNumbers = [](GridModel& g, PlainEditBox& e, bool& m) { BorraFilasGrid(g, e, m, false); };
Op deleteWithValue(int val)
{
    // The value cases keep their numbers in column 1, the V column; cells are matched by their
    // leading number, so "5-x" and " 5" match 5 while "50" does not.
    return [val](GridModel& g, PlainEditBox&, bool&) { BorraFilasConValor(g, val, 1); };
}
Op deleteNumber(int gridRow)
{
    // gridRow is a grid row index, not the number shown in column 0: deleteNumber(1) on {"N|A",
    // "4|a"} empties the row numbered 4.
    return [gridRow](GridModel& g, PlainEditBox&, bool&) { BorraFilaNumero(g, gridRow); };
}
Op move(bool up, bool withCol0)
{
    // up picks the direction, withCol0 whether column 0 moves with the texts; without it the
    // numbers stay put, so moving rows 1–2 of kFive down gives 1|c, 2|a, 3|b.
    return [=](GridModel& g, PlainEditBox&, bool&) { MueveFilasGrid(g, up, withCol0); };
}
// A cell holding a blank counts as filled; when every data row is empty one row is kept and
// renumbered 1.
const Op dropEmpty = [](GridModel& g, PlainEditBox&, bool&) { QuitaFilasVaciasGrid(g); };

// Title row plus five data rows numbered 1 to 5; reused as the before and, for moves that do
// nothing, the after of many cases.
const std::vector<const char*> kFive = {"N|A|B", "1|a|x", "2|b|y", "3|c|z", "4|d|w", "5|e|v"};

// Entries follow the RowCase field order. Inserts and deletes through the selection set modified
// when they change the grid, while the cases expect deleting by number or value, moving and
// dropping empty rows to leave it false. Worked example: deleting rows 3–4 of kFive removes c and
// d, renumbers e to 3 and leaves the current row on 3.
const RowCase kRowCases[] = {
    {"insert into a table with only the title row adds row 1 and keeps the current cell",
     {"N|A"},
     0,
     0,
     insert,
     {"N|A", "1|"},
     true,
     0},
    {"insert after the last row numbers it one more", {"N|A", "1|a", "7|g"}, 2, 2, insert, {"N|A", "1|a", "7|g", "8|"}, true, 3},
    {"insert in the middle takes the next number and shifts the rest",
     kFive,
     3,
     3,
     insert,
     {"N|A|B", "1|a|x", "2|b|y", "3|c|z", "4||", "5|d|w", "6|e|v"},
     true,
     4},

    {"deleting the only data row empties it", {"N|A", "1|a"}, 1, 1, deleteOne, {"N|A", "1|"}, true, 1},
    {"deleting the last row removes it", {"N|A", "1|a", "2|b"}, 2, 2, deleteOne, {"N|A", "1|a"}, true, 1},
    {"deleting a middle row renumbers the rows below",
     kFive,
     2,
     2,
     deleteOne,
     {"N|A|B", "1|a|x", "2|c|z", "3|d|w", "4|e|v"},
     true,
     2},

    {"deleting rows 3 to 4 of 5 leaves 1 2 3", kFive, 3, 4, deleteSel, {"N|A|B", "1|a|x", "2|b|y", "3|e|v"}, true, 3},
    {"a selection made upwards deletes the same block", kFive, 4, 3, deleteSel, {"N|A|B", "1|a|x", "2|b|y", "3|e|v"}, true, 3},
    {"deleting the last rows renumbers nothing", kFive, 4, 5, deleteSel, {"N|A|B", "1|a|x", "2|b|y", "3|c|z"}, true, 3},
    {"deleting every row leaves one emptied row numbered 1", kFive, 1, 5, deleteSel, {"N|A|B", "1||"}, true, 1},
    {"deleting every row but the last leaves the last one renumbered", kFive, 1, 4, deleteSel, {"N|A|B", "1|e|v"}, true, 1},
    {"deleting without renumbering keeps the numbers",
     kFive,
     2,
     3,
     deleteSelKeepNumbers,
     {"N|A|B", "1|a|x", "4|d|w", "5|e|v"},
     true,
     2},
    {"deleting the only row without renumbering leaves the title row",
     {"N|A", "1|a"},
     1,
     1,
     deleteSelKeepNumbers,
     {"N|A"},
     true,
     0},
    {"deleting every row without renumbering leaves the title row", kFive, 1, 5, deleteSelKeepNumbers, {"N|A|B"}, true, 0},
    {"deleting from a table without data rows changes nothing", {"N|A"}, 0, 0, deleteSel, {"N|A"}, false, 0},

    {"deleting row 2 by number renumbers and leaves the flag",
     kFive,
     1,
     1,
     deleteNumber(2),
     {"N|A|B", "1|a|x", "2|c|z", "3|d|w", "4|e|v"},
     false,
     2},
    {"deleting the only row by number empties it and keeps its number",
     {"N|A", "4|a"},
     1,
     1,
     deleteNumber(1),
     {"N|A", "4|"},
     false,
     1},
    {"rows with the value go, adjacent ones included",
     {"N|V", "1|0", "2|5", "3|5", "4|0", "5|5", "6|0"},
     1,
     1,
     deleteWithValue(5),
     {"N|V", "1|0", "2|0", "3|0"},
     false,
     3},
    {"rows with the value are read by their leading number",
     {"N|V", "1|5-x", "2| 5", "3|50"},
     1,
     1,
     deleteWithValue(5),
     {"N|V", "1|50"},
     false,
     1},
    {"when every row has the value the last one is emptied",
     {"N|V", "1|5", "2|5", "3|5"},
     1,
     1,
     deleteWithValue(5),
     {"N|V", "1|"},
     false,
     1},
    {"no row with the value changes nothing", {"N|V", "1|1", "2|2"}, 2, 2, deleteWithValue(5), {"N|V", "1|1", "2|2"}, false, 2},

    {"moving the block at the top up does nothing", kFive, 1, 2, move(true, false), kFive, false, 1},
    {"moving rows 1 to 2 down exchanges them with row 3 and keeps the numbers",
     kFive,
     1,
     2,
     move(false, false),
     {"N|A|B", "1|c|z", "2|a|x", "3|b|y", "4|d|w", "5|e|v"},
     false,
     2},
    {"moving the block at the bottom down does nothing", kFive, 4, 5, move(false, false), kFive, false, 4},
    {"moving the last row up with column 0 takes its number along",
     kFive,
     5,
     5,
     move(true, true),
     {"N|A|B", "1|a|x", "2|b|y", "3|c|z", "5|e|v", "4|d|w"},
     false,
     4},

    {"removing empty rows from a single-row table changes nothing", {"N|A", "7|"}, 1, 1, dropEmpty, {"N|A", "7|"}, false, 1},
    {"removing empty rows keeps the filled one, numbered 1",
     {"N|A|B", "1||", "2|a|", "3||"},
     1,
     1,
     dropEmpty,
     {"N|A|B", "1|a|"},
     false,
     1},
    {"a cell holding a blank is not empty",
     {"N|A|B", "1||", "2|| ", "3|a|"},
     1,
     1,
     dropEmpty,
     {"N|A|B", "1|| ", "2|a|"},
     false,
     1},
    {"a table of empty rows keeps one, renumbered", {"N|A", "4|", "5|", "6|"}, 1, 1, dropEmpty, {"N|A", "1|"}, false, 1},
};

// Parameterised fixture over kRowCases; it adds nothing of its own.
class RowOperation : public ::testing::TestWithParam<RowCase> { };

TEST_P(RowOperation, GivesTheGridAfter)
{
    const RowCase& c = GetParam();
    GridModel grid = makeGrid(c.before);
    // Arguments are row, column, end row, end column; both ends are in column 1, and row may lie
    // below rowSel for a selection made upwards.
    grid.setSelection(c.row, 1, c.rowSel, 1);
    PlainEditBox editor;
    // The editor is shown and holds text so that a delete has something to hide and clear; this
    // table checks only grid, flag and row, and the next test checks the editor.
    editor.shown = true;
    editor.text = QStringLiteral("typed");
    bool modified = false;
    c.op(grid, editor, modified);
    EXPECT_EQ(dump(grid), lines(c.after));
    EXPECT_EQ(modified, c.modified);
    EXPECT_EQ(grid.Row(), c.rowAfter);
}

// Each instance is named from its case text through caseName, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(Table, RowOperation, ::testing::ValuesIn(kRowCases),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

// Deleting the only data row with renumbering must hide the editor and empty its text as well as
// the row.
TEST(RowOperation, DeleteHidesTheEditorAndEmptiesItForTheOnlyRow)
{
    GridModel grid = makeGrid({"N|A", "1|a"});
    grid.setCurrent(1, 1);
    PlainEditBox editor;
    editor.shown = true;
    editor.text = QStringLiteral("typed");
    bool modified = false;
    BorraFilasGrid(grid, editor, modified, true);
    EXPECT_FALSE(editor.shown);
    EXPECT_TRUE(editor.text.isEmpty());
}

// A grid just built has its current cell on the title row, so a first insert goes below it.
TEST(RowOperation, AFreshGridInsertsBelowTheTitleRow)
{
    // One row, the title, and three columns; Row() starts at 0, as the next check confirms.
    GridModel grid(1, 3);
    grid.setText(0, 0, QStringLiteral("N"));
    EXPECT_EQ(grid.Row(), 0);
    bool modified = false;
    // Two inserts must give three rows, leave the title text in place and end with the current
    // cell on row 1.
    InsertaFilaGrid(grid, modified);
    InsertaFilaGrid(grid, modified);
    EXPECT_EQ(grid.text(0, 0), QStringLiteral("N"));
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Row(), 1);
}

// The selection spans rows 2–3 from column 2 to column 1; after a move down by one it must span
// rows 3–4 and keep both columns as they were, anchor column included.
TEST(RowOperation, MoveSelectsTheMovedBlockInTheColumnsSelectedBefore)
{
    GridModel grid = makeGrid(kFive);
    grid.setSelection(2, 2, 3, 1);
    MueveFilasGrid(grid, false, false);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.RowSel(), 4);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.ColSel(), 1);
}

// Row height 0 hides row 2 and 42 is its row data; a move shifts only texts, so height and data
// stay on row 2 while the text "a" from row 1 arrives there.
TEST(RowOperation, MoveLeavesRowHeightsAndDataInPlace)
{
    GridModel grid = makeGrid(kFive);
    grid.setRowHeight(2, 0);
    grid.setRowData(2, 42);
    grid.setCurrent(1, 1);
    MueveFilasGrid(grid, false, false);
    EXPECT_EQ(grid.rowHeight(2), 0);
    EXPECT_EQ(grid.rowData(2), 42);
    EXPECT_EQ(grid.text(2, 1), QStringLiteral("a"));
}

// A copy takes the cells from column 1 on, each followed by a tab, never column 0; a paste writes
// from column 1 whatever the current column, so pasting at (5, 2) gives 5|b|y; a cut copies the
// same text and empties those cells, keeping the number.
TEST(RowClipboard, CopyCutAndPasteGoThroughTheRowText)
{
    GridModel grid = makeGrid(kFive);
    QString textValue;
    grid.setCurrent(2, 1);
    CopiaFilaGrid(grid, textValue);
    EXPECT_EQ(textValue, QStringLiteral("b\ty\t"));
    grid.setCurrent(5, 2);
    PegaFilaGrid(grid, textValue);
    EXPECT_EQ(dump(grid).at(5), QStringLiteral("5|b|y"));

    grid.setCurrent(3, 1);
    CortaFilaGrid(grid, textValue);
    EXPECT_EQ(textValue, QStringLiteral("c\tz\t"));
    EXPECT_EQ(dump(grid).at(3), QStringLiteral("3||"));
}

// A text with fewer cells than the row writes only those, so column 2 keeps x.
TEST(RowClipboard, AShortRowTextLeavesTheRemainingCells)
{
    GridModel grid = makeGrid(kFive);
    grid.setCurrent(1, 1);
    PegaFilaGrid(grid, QStringLiteral("n\t"));
    EXPECT_EQ(dump(grid).at(1), QStringLiteral("1|n|x"));
}

// The selection runs upwards from row 4 to row 2 and row 3 is hidden by height 0, so column 2 gets
// "q" in rows 2 and 4 only; with the current cell on the title row nothing is written and the flag
// stays false.
TEST(AsignaColumnaSeleccion, WritesVisibleSelectedRowsOnly)
{
    GridModel grid = makeGrid(kFive);
    grid.setRowHeight(3, 0);
    grid.setSelection(4, 1, 2, 1);
    bool modified = false;
    AsignaColumnaSeleccion(grid, 2, QStringLiteral("q"), modified);
    EXPECT_TRUE(modified);
    EXPECT_EQ(dump(grid), lines({"N|A|B", "1|a|x", "2|b|q", "3|c|z", "4|d|q", "5|e|v"}));

    grid.setCurrent(0, 1);
    modified = false;
    AsignaColumnaSeleccion(grid, 2, QStringLiteral("r"), modified);
    EXPECT_FALSE(modified);
}

// The value prompts: answered by the scripted boxes of the test services.
class Prompted : public ::testing::Test {
protected:
    orv::test::TestEnv env;
    // Declared after env, so env is built before the reference to its services is taken.
    Services& s = env.services();
};

// Rows 1 to 8 are selected and row 4 is hidden. With start 250, increment 1 and maximum 254 the
// visible rows get 250, 251, 252, 253, 254, then the count goes back to 0 and 1; the hidden row
// keeps its text and row 9, outside the selection, stays empty. The first prompt shows the text
// passed in.
TEST_F(Prompted, AutoEnumeraWrapsAboveTheMaximumAndSkipsHiddenRows)
{
    GridModel grid(10, 2);
    grid.setRowHeight(4, 0);
    grid.setText(4, 1, QStringLiteral("hidden"));
    grid.setSelection(1, 1, 8, 1);
    env.dialogs.answerInput(QStringLiteral("250"));
    env.dialogs.answerInput(QStringLiteral("1"));
    bool modified = false;
    AutoEnumera(grid, 1, QStringLiteral("Address"), modified, 254, s);
    EXPECT_TRUE(modified);
    QStringList column;
    for (int r = 1; r <= 9; ++r)
        column << grid.text(r, 1);
    EXPECT_EQ(column, lines({"250", "251", "252", "hidden", "253", "254", "0", "1", ""}));
    ASSERT_EQ(env.dialogs.shown.size(), 2u);
    EXPECT_EQ(env.dialogs.shown[0].text, QStringLiteral("Address"));
}

// Small maxima number in 16 bits; a maximum above 32767 (room numbers to a million) numbers on
// in 32 bits instead of starting again at 0 past 32767.
TEST(AutoEnumeraRange, SixteenBitsUpToTheLargestSixteenBitMaximumThirtyTwoAbove)
{
    struct Case {
        const char* name;
        double maximo;
        const char* start;
        const char* increment;
        std::vector<const char*> written; // rows 1 to 5; empty when refused
    };
    // Worked numbers: start 32760 step 3 under a maximum of a million goes 32760, 32763, 32766,
    // 32769, 32772, while a maximum of 32767 wraps 32766, 32767 to 0, 1, 2. A step of -20000 from
    // 40001 goes below 0 without wrapping. A start of 2147483648 and a step of -2147483649 lie
    // just outside the 32-bit signed range, so nothing is written.
    const Case cases[] = {
        {"a maximum of a million counts past 32767", 1'000'000, "32760", "3", {"32760", "32763", "32766", "32769", "32772"}},
        {"a maximum of a million goes back to 0 above it", 1'000'000, "999998", "1", {"999998", "999999", "1000000", "0", "1"}},
        {"a maximum of 999 goes back to 0 above it", 999, "997", "1", {"997", "998", "999", "0", "1"}},
        {"a large maximum numbers on past the 16-bit range", 1e9, "32766", "1", {"32766", "32767", "32768", "32769", "32770"}},
        {"the largest 16-bit maximum stays 16-bit", 32767, "32766", "1", {"32766", "32767", "0", "1", "2"}},
        {"a negative increment counts down", 1'000'000, "40001", "-20000", {"40001", "20001", "1", "-19999", "-39999"}},
        {"a start beyond 32 bits is refused", 1e12, "2147483648", "1", {}},
        {"an increment beyond 32 bits is refused", 1e12, "1", "-2147483649", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh environment per case, so each case's two answers and its shown boxes start from
        // empty.
        orv::test::TestEnv env;
        GridModel grid(6, 2);
        grid.setSelection(1, 1, 5, 1);
        env.dialogs.answerInput(QString::fromLatin1(c.start));
        env.dialogs.answerInput(QString::fromLatin1(c.increment));
        bool modified = false;
        AutoEnumera(grid, 1, QStringLiteral("N"), modified, c.maximo, env.services());
        QStringList column;
        for (int r = 1; r <= 5; ++r)
            column << grid.text(r, 1);
        // modified is true exactly when the case writes numbers; refused cases leave all five
        // cells empty.
        EXPECT_EQ(modified, !c.written.empty());
        EXPECT_EQ(column, c.written.empty() ? lines({"", "", "", "", ""}) : lines(c.written));
    }
}

// A maximum of 30000 keeps numbering in 16 bits, where 40000 does not fit; the start is refused
// with a Program message and no second prompt is shown, so only one answer is queued.
TEST_F(Prompted, AutoEnumeraRefusesAStartOutsideSixteenBits)
{
    GridModel grid(3, 2);
    grid.setSelection(1, 1, 2, 1);
    env.dialogs.answerInput(QStringLiteral("40000"));
    bool modified = false;
    AutoEnumera(grid, 1, QStringLiteral("N"), modified, 30000, s);
    EXPECT_FALSE(modified);
    EXPECT_TRUE(grid.text(1, 1).isEmpty());
    ASSERT_EQ(env.dialogs.shown.size(), 2u); // the prompt, then the message
    EXPECT_EQ(env.dialogs.shown[1].kind, ScriptedDialogs::Shown::Program);
}

TEST_F(Prompted, AutoEnumeraCancelledChangesNothing)
{
    GridModel grid(3, 2);
    grid.setSelection(1, 1, 2, 1);
    env.dialogs.answerInput(QStringLiteral("5"));
    // A null string answers the second prompt, which counts as cancelling, so nothing is written
    // even though the start was given.
    env.dialogs.answerInput(QString());
    bool modified = false;
    AutoEnumera(grid, 1, QStringLiteral("N"), modified, 100, s);
    EXPECT_FALSE(modified);
    EXPECT_TRUE(grid.text(1, 1).isEmpty());
}

// One typed answer and the text it must leave in each visible selected cell.
struct LimitedCase {
    const char* name;
    const char* answer;
    const char* written;
};

// Values are clamped to the range 0 to 100 passed to the call, a decimal comma is accepted, and
// text without a number reads as 0.
const LimitedCase kLimited[] = {
    {"clamps 150 to the maximum 100", "150", "100"},
    {"clamps -3 to the minimum 0", "-3", "0"},
    {"reads a decimal comma and writes a point", "2,5", "2.5"},
    {"writes the shortest text of the single", "0.1", "0.1"},
    {"reads text without a number as 0", "abc", "0"},
};

// Combines the prompted fixture, with its scripted dialogs, with the LimitedCase parameter.
class AsignaValorLimitadoTable : public Prompted, public ::testing::WithParamInterface<LimitedCase> { };

// Row 1 column 2 starts with "7,5" to show it is overwritten, and row 2 is hidden, so it must stay
// empty; the selection is in column 1 but the value goes to column 2, the column passed in.
TEST_P(AsignaValorLimitadoTable, WritesTheLimitedValueIntoVisibleSelectedRows)
{
    const LimitedCase& c = GetParam();
    GridModel grid(4, 3);
    grid.setText(1, 2, QStringLiteral("7,5"));
    grid.setRowHeight(2, 0);
    grid.setSelection(1, 1, 3, 1);
    env.dialogs.answerInput(QString::fromUtf8(c.answer));
    bool modified = false;
    AsignaValorLimitado(grid, 2, QStringLiteral("Factor"), modified, 100.0f, 0.0f, s);
    EXPECT_TRUE(modified);
    EXPECT_EQ(grid.text(1, 2), QString::fromUtf8(c.written));
    EXPECT_TRUE(grid.text(2, 2).isEmpty());
    EXPECT_EQ(grid.text(3, 2), QString::fromUtf8(c.written));
    EXPECT_EQ(env.dialogs.shown.at(0).caption, QStringLiteral("Set value"));
}

INSTANTIATE_TEST_SUITE_P(Table, AsignaValorLimitadoTable, ::testing::ValuesIn(kLimited),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

// No answer is queued before the call, and the test expects that to leave the grid and the flag
// untouched.
TEST_F(Prompted, AsignaValorLimitadoCancelledChangesNothing)
{
    GridModel grid(3, 3);
    grid.setSelection(1, 1, 2, 1);
    bool modified = false;
    AsignaValorLimitado(grid, 2, QStringLiteral("Factor"), modified, 100.0f, 0.0f, s);
    EXPECT_FALSE(modified);
    EXPECT_TRUE(grid.text(1, 2).isEmpty());
}

} // namespace
