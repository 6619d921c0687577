/*
 * Tests for cell backgrounds, merged runs and fixed columns. GridModel keeps a background per cell
 * that travels with inserted, deleted and removed rows. It reports each changed rectangle to a
 * GridObserver once per call, or once per Batch, and it computes runs of equal texts in merge
 * columns. GridTableModel shows the grid to Qt views and draws fixed columns and kButtonFace cells
 * with the palette's button brush. Colours are integers with red in the low byte.
 */
#include "core/gridedit.h"
#include "core/gridops.h"
#include "core/widgets/gridtablemodel.h"
#include "gridtext.h"

#include <QBrush>
#include <QApplication>
#include <QPalette>
#include <functional>
#include <gtest/gtest.h>

using namespace orv::core;
using orv::test::dump;
using orv::test::lines;
using orv::test::makeGrid;

namespace {

// Red sits in the low byte, as the view turns 0x123456 into red 0x56, green 0x34, blue 0x12.
constexpr std::int32_t kRed = 0x0000FF; // 0x00BBGGRR
constexpr std::int32_t kGreen = 0x00FF00;

// The backgrounds of the grid, one string per row: '.' none, 'F' button face, 'r' red,
// 'g' green, '?' anything else.
QStringList backgrounds(const GridModel& grid)
{
    QStringList out;
    for (int r = 0; r < grid.Rows(); ++r) {
        QString row;
        for (int c = 0; c < grid.Cols(); ++c) {
            const std::int32_t bg = grid.background(r, c);
            row += bg == GridModel::kNoBackground ? u'.'
                   : bg == GridModel::kButtonFace ? u'F'
                   : bg == kRed                   ? u'r'
                   : bg == kGreen                 ? u'g'
                                                  : u'?';
        }
        out << row;
    }
    return out;
}

// Counts what the observer hears.
struct Recorder final : GridObserver {
    // Every other notification is ignored. Only backgroundsChanged is counted, and its rectangle
    // is kept as top, left, bottom, right.
    void rowsAboutToBeInserted(int, int) override { }
    void rowsInserted() override { }
    void rowsAboutToBeRemoved(int, int) override { }
    void rowsRemoved() override { }
    void aboutToReset() override { }
    void reset() override { }
    void cellsChanged(int, int, int, int) override { }
    void rowHeightChanged(int) override { }
    void columnFormatChanged(int) override { }
    void currentChanged() override { }
    void showRow(int) override { }
    void backgroundsChanged(int top, int left, int bottom, int right) override
    {
        ++calls;
        rect = {top, left, bottom, right};
    }
    int calls = 0;
    std::vector<int> rect;
};

// A title row and five data rows of three columns each, with column 0 holding the row numbers.
const std::vector<const char*> kFive = {"N|A|B", "1|a|x", "2|b|y", "3|c|z", "4|d|w", "5|e|v"};

struct BackgroundCase {
    const char* name;
    std::function<void(GridModel&)> op;
    std::vector<const char*> texts; // after the operation
    std::vector<const char*> colours;
};

TEST(GridBackgrounds, SetOverARectangleAndKeptWithTheirRows)
{
    // Each case builds the grid anew from kFive, runs one operation and compares texts and
    // backgrounds row by row.
    const BackgroundCase cases[] = {
        {"a rectangle given from either corner",
         [](GridModel& g) { g.setBackground(3, 2, 2, 1, kRed); },
         kFive,
         {"...", "...", ".rr", ".rr", "...", "..."}},
        {"the title row takes no background, column 0 does",
         [](GridModel& g) { g.setBackground(0, 0, 1, 2, GridModel::kButtonFace); },
         kFive,
         {"...", "FFF", "...", "...", "...", "..."}},
        {"a rectangle past the grid is clipped",
         [](GridModel& g) { g.setBackground(4, 2, 99, 99, kGreen); },
         kFive,
         {"...", "...", "...", "...", "..g", "..g"}},
        {"none clears a background",
         [](GridModel& g) {
             g.setBackground(1, 0, 2, 2, kRed);
             g.setBackground(1, 1, 1, 1, GridModel::kNoBackground);
         },
         kFive,
         {"...", "r.r", "rrr", "...", "...", "..."}},
        {"an inserted row comes without one and the rows below keep theirs",
         [](GridModel& g) {
             g.setBackground(3, 0, 3, 2, kRed);
             g.setCurrent(2, 1);
             bool modified = false;
             // The new row goes below the current row 2 and column 0 is renumbered, so the red row
             // 3 becomes row 4 and keeps its red.
             InsertaFilaGrid(g, modified);
         },
         {"N|A|B", "1|a|x", "2|b|y", "3||", "4|c|z", "5|d|w", "6|e|v"},
         {"...", "...", "...", "...", "rrr", "...", "..."}},
        {"a deleted row takes its background along",
         [](GridModel& g) {
             g.setBackground(2, 1, 2, 1, kGreen);
             g.setBackground(4, 1, 4, 2, kRed);
             g.setCurrent(2, 1);
             PlainEditBox box;
             bool modified = false;
             // Deleting the current row 2 drops its green. The red row 4 moves up to row 3, and
             // the numbers are redone.
             BorraFilaGrid(g, box, modified);
         },
         {"N|A|B", "1|a|x", "2|c|z", "3|d|w", "4|e|v"},
         {"...", "...", "...", ".rr", "..."}},
        {"a marked removal keeps the survivors' backgrounds",
         [](GridModel& g) {
             g.setBackground(2, 0, 2, 0, kRed);
             g.setBackground(5, 2, 5, 2, kGreen);
             // There is one flag per row, title included, so rows 1 and 3 go. Column 0 keeps its
             // old numbers, and the red row 2 and green row 5 land on rows 1 and 3.
             g.removeRowsMarked({0, 1, 0, 1, 0, 0});
         },
         {"N|A|B", "2|b|y", "4|d|w", "5|e|v"},
         {"...", "r..", "...", "..g"}},
        {"a move moves the texts, not the backgrounds",
         [](GridModel& g) {
             g.setBackground(2, 1, 2, 2, kRed);
             g.setSelection(2, 1, 2, 1);
             // Moving the selected row 2 down swaps its texts in columns 1 and 2 with row 3, while
             // the column 0 numbers and the red stay on row 2.
             MueveFilasGrid(g, false, false);
         },
         {"N|A|B", "1|a|x", "2|c|z", "3|b|y", "4|d|w", "5|e|v"},
         {"...", "...", ".rr", "...", "...", "..."}},
        {"new columns come without one",
         [](GridModel& g) {
             g.setBackground(1, 0, 1, 2, kRed);
             // The added fourth column starts empty and has no background.
             g.setCols(4);
         },
         {"N|A|B|", "1|a|x|", "2|b|y|", "3|c|z|", "4|d|w|", "5|e|v|"},
         {"....", "rrr.", "....", "....", "....", "...."}},
    };
    for (const BackgroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid = makeGrid(kFive);
        c.op(grid);
        EXPECT_EQ(dump(grid), lines(c.texts));
        EXPECT_EQ(backgrounds(grid), lines(c.colours));
    }
}

TEST(GridBackgrounds, ARectangleIsToldOnceAndABatchOnce)
{
    GridModel grid = makeGrid(kFive);
    Recorder recorder;
    // The recorder is detached at the end, before it goes out of scope ahead of the grid.
    grid.setObserver(&recorder);
    // The corners are given in reverse, and the report orders them as top 1, left 1, bottom 5,
    // right 2.
    grid.setBackground(5, 2, 1, 1, kRed);
    EXPECT_EQ(recorder.calls, 1);
    EXPECT_EQ(recorder.rect, (std::vector<int>{1, 1, 5, 2}));

    recorder.calls = 0;
    {
        // Inside a Batch no report is sent, and leaving it sends one report that covers every
        // call. With r % 3 as the right column for rows 1 to 5, the rights are 1, 2, 0, 1, 2, so
        // the union is rows 1 to 5, columns 0 to 2.
        GridModel::Batch batch(grid);
        for (int r = 1; r <= 5; ++r)
            grid.setBackground(r, 0, r, r % 3, kGreen);
        EXPECT_EQ(recorder.calls, 0);
    }
    EXPECT_EQ(recorder.calls, 1);
    EXPECT_EQ(recorder.rect, (std::vector<int>{1, 0, 5, 2}));
    grid.setObserver(nullptr);
}

TEST(GridMerge, RunsOfEqualNeighbouringTextsInMergeColumnsOnly)
{
    struct Case {
        const char* name;
        // Each text list is one column, title first, and each run is a first row and a row count,
        // so "b", "b", "b" from row 3 gives 3, 3.
        std::vector<const char*> rows;
        bool merge;
        std::vector<std::pair<int, int>> runs;
    };
    // Texts are compared exactly: a blank and an empty text form separate runs, and "a" and "A"
    // never join.
    const Case cases[] = {
        {"runs of two and three", {"T", "a", "a", "b", "b", "b", "c"}, true, {{1, 2}, {3, 3}}},
        {"a run at the end", {"T", "a", "b", "b"}, true, {{2, 2}}},
        {"blank texts merge like any other", {"T", " ", " ", "", ""}, true, {{1, 2}, {3, 2}}},
        {"the title row never joins", {"a", "a", "b"}, true, {}},
        {"texts differing in case stay apart", {"T", "a", "A"}, true, {}},
        {"a single data row", {"T", "a"}, true, {}},
        {"no data rows", {"T"}, true, {}},
        {"a column that does not merge", {"T", "a", "a"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid = makeGrid(c.rows);
        grid.setMergeCol(0, c.merge);
        EXPECT_EQ(grid.hasMergeCols(), c.merge);
        // Runs start at row 1, so a title equal to the first data row never joins it.
        EXPECT_EQ(grid.mergeRuns(0), c.runs);
    }
}

TEST(GridFixedColumns, ColumnZeroIsFixedUnlessTheGridSaysOtherwise)
{
    struct Case {
        const char* name;
        int fixed;
        bool col0Selectable;
        bool col0ButtonFace;
        int tabColumn; // Tab from the last cell of row 1
    };
    const Case cases[] = {
        {"one fixed column as a rule", 1, false, true, 1},
        {"no fixed column: column 0 is a cell like the others", 0, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid = makeGrid(kFive);
        // A grid from kFive starts with one fixed column, so only the other case changes it.
        if (c.fixed != 1)
            grid.setFixedCols(c.fixed);
        EXPECT_EQ(grid.fixedCols(), c.fixed);
        // Table row 0 is grid row 1, so index(0, 0) is column 0 of the first data row.
        GridTableModel table(grid);
        EXPECT_EQ(table.flags(table.index(0, 0)).testFlag(Qt::ItemIsSelectable), c.col0Selectable);
        EXPECT_TRUE(table.flags(table.index(0, 1)).testFlag(Qt::ItemIsSelectable));
        EXPECT_EQ(table.data(table.index(0, 0), Qt::BackgroundRole).isValid(), c.col0ButtonFace);
        grid.setCurrent(1, 2);
        tabToNextCell(grid, true);
        EXPECT_EQ(grid.Row(), 2);
        // Tab from the last cell of row 1 goes to row 2, at the first column that is not fixed.
        EXPECT_EQ(grid.Col(), c.tabColumn);
    }
}

TEST(GridFixedColumns, TheViewShowsCellBackgroundsAndTheFixedColumnInTheButtonFace)
{
    GridModel grid = makeGrid(kFive);
    grid.setBackground(1, 0, 2, 2, kRed);
    grid.setBackground(3, 1, 3, 1, GridModel::kButtonFace);
    GridTableModel table(grid);
    // Fixed columns and kButtonFace cells both get the button brush of the application palette.
    const QBrush face = QApplication::palette().button();
    EXPECT_EQ(table.data(table.index(0, 0), Qt::BackgroundRole).value<QBrush>(), face); // fixed column wins
    // Index (1, 2) is grid row 2, column 2, inside the red rectangle. Index (0, 0) lies inside it
    // too, but as column 0 it shows the button face.
    EXPECT_EQ(table.data(table.index(1, 2), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(table.data(table.index(2, 1), Qt::BackgroundRole).value<QBrush>(), face);
    // Grid row 3, column 2 has no background, so no brush is returned.
    EXPECT_FALSE(table.data(table.index(2, 2), Qt::BackgroundRole).isValid());
    grid.setBackground(5, 1, 5, 1, 0x123456);
    EXPECT_EQ(table.data(table.index(4, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(0x56, 0x34, 0x12));
}

} // namespace
