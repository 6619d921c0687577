/*
 * Tests of grid export and of merging imported entries into a grid. gridText and gridRowsOf must
 * copy every cell, titles and hidden rows and columns included. mergeImport looks each entry up by
 * key through the ImportMerge callbacks and, as the ImportOptions ask, adds it through newRow or
 * updates the found row through updateRow. An InsertCounter attached as the grid's observer checks
 * that the view hears of new rows and of texts in one step each, and importText builds the closing
 * message from the counts.
 */
#include "core/datafile.h"
#include "core/gridops.h"
#include "core/importmerge.h"
#include "gridtext.h"

#include <functional>
#include <gtest/gtest.h>

using namespace orv::core;
using orv::test::dump;
using orv::test::lines;
using orv::test::makeGrid;

namespace {

TEST(TextoGrid, EveryCellWithItsTabAndEveryRowWithCrLf)
{
    struct Case {
        const char* name;
        std::vector<const char*> rows;
        std::function<void(GridModel&)> hide;
        const char* text;
    };
    const auto none = [](GridModel&) {};
    // Every cell is followed by a tab and every row by CR LF, but a grid with only its title row
    // gives an empty text; non-ASCII characters and surrounding blanks are copied unchanged.
    const Case cases[] = {
        {"the title row alone gives nothing", {"N|Name|Addr"}, none, ""},
        {"a grid of 3 rows and 5 columns",
         {"N|A|B|C|D", "1|a|b|c|d", "2|e||g|h"},
         none,
         "N\tA\tB\tC\tD\t\r\n1\ta\tb\tc\td\t\r\n2\te\t\tg\th\t\r\n"},
        {"hidden rows and columns are copied too",
         {"N|A|B", "1|a|b", "2|c|d"},
         [](GridModel& g) {
             g.setRowHeight(1, 0);
             g.setColWidth(2, 0);
         },
         "N\tA\tB\t\r\n1\ta\tb\t\r\n2\tc\td\t\r\n"},
        {"texts go as they stand", {"Nº|A", "1| señal "}, none, "Nº\tA\t\r\n1\t señal \t\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid = makeGrid(c.rows);
        c.hide(grid);
        EXPECT_EQ(gridText(grid), QString::fromUtf8(c.text));
    }
}

TEST(GridRowsOf, EveryRowFromTheTitlesAndEveryColumnFromZero)
{
    GridModel grid = makeGrid({"N|A|B", "1|a|", "2||c"});
    // Row 2 is hidden yet still appears in the result, as does column 0.
    grid.setRowHeight(2, 0);
    const DataRows expected = {{"N", "A", "B"}, {"1", "a", ""}, {"2", "", "c"}};
    EXPECT_EQ(gridRowsOf(grid), expected);
    EXPECT_EQ(gridRowsOf(makeGrid({"N"})), DataRows({{"N"}}));
}

// Counts the structural calls the view would hear.
struct InsertCounter final : GridObserver {
    void rowsAboutToBeInserted(int, int) override { ++inserts; }
    void rowsInserted() override { }
    void rowsAboutToBeRemoved(int, int) override { }
    void rowsRemoved() override { }
    void aboutToReset() override { }
    void reset() override { }
    void cellsChanged(int, int, int, int) override { ++changes; }
    void rowHeightChanged(int) override { }
    void columnFormatChanged(int) override { }
    void currentChanged() override { }
    void showRow(int) override { }
    // Only inserts and cell changes are counted; the other notifications are accepted and ignored.
    int inserts = 0;
    int changes = 0;
};

// A point table keyed by column 1 ("" keys nothing), description in column 2, address in 3;
// new rows get the next number and the next address after the highest.
TEST(MezclaImportacion, OptionsDecideWhatIsAddedAndWhatIsUpdated)
{
    struct Entry {
        const char* key;
        const char* description;
    };
    struct Case {
        const char* name;
        ImportOptions options;
        std::vector<Entry> entries;
        std::vector<const char*> after;
        int added, updated;
    };
    // k1 keys two rows, 1 and 3, and row 4 has an empty key; the highest address is 12.
    const std::vector<const char*> before = {"N|Key|Desc|Addr", "1|k1|one|10", "2|k2|two|12", "3|k1|again|11", "4||blank|9"};
    // Going by the cases, the first flag adds every entry, the second adds entries not found and
    // the third updates found rows.
    const ImportOptions asAtStart{false, true, true};
    const ImportOptions all{true, false, false};
    const ImportOptions updateOnly{false, false, true};
    const ImportOptions newOnly{false, true, false};
    const ImportOptions nothing{false, false, false};
    // Worked example for the first case: k1 is found in rows 1 and 3 and updates row 1, the upper
    // one; k9 is not found and becomes row 5, numbered 5 with address 13, one above highest. An
    // entry with an empty key neither matches row 4 nor is added.
    const Case cases[] = {
        {"as at start: found updates the upper row, not found is added",
         asAtStart,
         {{"k1", "ONE"}, {"k9", "nine"}},
         {"N|Key|Desc|Addr", "1|k1|ONE|10", "2|k2|two|12", "3|k1|again|11", "4||blank|9", "5|k9|nine|13"},
         1,
         1},
        {"one new entry twice gives two rows",
         asAtStart,
         {{"k9", "a"}, {"k9", "b"}},
         {"N|Key|Desc|Addr", "1|k1|one|10", "2|k2|two|12", "3|k1|again|11", "4||blank|9", "5|k9|a|13", "6|k9|b|14"},
         2,
         0},
        {"a found entry twice updates twice",
         asAtStart,
         {{"k2", "a"}, {"k2", "b"}},
         {"N|Key|Desc|Addr", "1|k1|one|10", "2|k2|b|12", "3|k1|again|11", "4||blank|9"},
         0,
         2},
        {"add all adds found entries again",
         all,
         {{"k2", "TWO"}, {"k9", "nine"}},
         {"N|Key|Desc|Addr", "1|k1|one|10", "2|k2|two|12", "3|k1|again|11", "4||blank|9", "5|k2|TWO|13", "6|k9|nine|14"},
         2,
         0},
        {"update only passes new entries over",
         updateOnly,
         {{"k9", "nine"}, {"k2", "TWO"}},
         {"N|Key|Desc|Addr", "1|k1|one|10", "2|k2|TWO|12", "3|k1|again|11", "4||blank|9"},
         0,
         1},
        {"new only leaves found rows alone",
         newOnly,
         {{"k2", "TWO"}, {"k9", "nine"}},
         {"N|Key|Desc|Addr", "1|k1|one|10", "2|k2|two|12", "3|k1|again|11", "4||blank|9", "5|k9|nine|13"},
         1,
         0},
        {"nothing ticked changes nothing", nothing, {{"k2", "TWO"}, {"k9", "nine"}}, before, 0, 0},
        {"an entry without a key is passed over", asAtStart, {{"", "file row"}}, before, 0, 0},
        {"no entries", asAtStart, {}, before, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid = makeGrid(before);
        InsertCounter counter;
        grid.setObserver(&counter);
        // Matches the highest address in before; newRow raises it for each row it fills.
        int highest = 12;
        ImportMerge merge;
        merge.rowKey = [](const GridModel& g, int row) { return g.text(row, 1); };
        merge.entryKey = [&](int e) { return QString::fromLatin1(c.entries[static_cast<std::size_t>(e)].key); };
        // Each new row is numbered by its grid index and gets the next address.
        merge.newRow = [&](GridModel& g, int row, int e) {
            g.setText(row, 0, QString::number(row));
            g.setText(row, 1, QString::fromLatin1(c.entries[static_cast<std::size_t>(e)].key));
            g.setText(row, 2, QString::fromLatin1(c.entries[static_cast<std::size_t>(e)].description));
            g.setText(row, 3, QString::number(++highest));
        };
        merge.updateRow = [&](GridModel& g, int row, int e) {
            g.setText(row, 2, QString::fromLatin1(c.entries[static_cast<std::size_t>(e)].description));
        };
        // The count of entries is passed, and the callbacks read entries by index.
        const ImportCounts counts = mergeImport(grid, static_cast<int>(c.entries.size()), merge, c.options);
        EXPECT_EQ(dump(grid), lines(c.after));
        EXPECT_EQ(counts.added, c.added);
        EXPECT_EQ(counts.updated, c.updated);
        // All added rows must arrive in one insert notification, and none when nothing is added.
        EXPECT_EQ(counter.inserts, c.added > 0 ? 1 : 0) << "new rows come in one step";
        EXPECT_LE(counter.changes, 1) << "the view hears of the texts once";
        // counter is destroyed before grid at the end of the iteration, so the grid drops the
        // pointer first.
        grid.setObserver(nullptr);
    }
}

TEST(MezclaImportacion, TheClosingMessage)
{
    // The first count is the new points and the second the updated ones.
    EXPECT_EQ(importText({0, 1}), QStringLiteral("New points:0. Updated points: 1"));
    EXPECT_EQ(importText({12, 0}), QStringLiteral("New points:12. Updated points: 0"));
}

} // namespace
