/*
 * Exercises DaliTable, which lays out a grid of 65 rows (titles, then short addresses 0 to 63) by
 * 42 columns and saves and reloads it through DALI.dat. The fixture loads the protocols and builds
 * the grid with ConfigGrid before each test. The tests drive static helpers that take short
 * addresses, not grid rows: they set statuses, write names, move ballast rows and toggle group
 * cells. They also check the free functions that convert between arc power levels and percent.
 * CargaDat never restores the status column, so a status already read from the gateway survives a
 * load, and faulty data lines are gathered into a single message box.
 */
#include "core/datafile.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/services.h"
#include "gateways/dali/dalitable.h"
#include "reportedlines.h"
#include "testenv.h"

#include <QDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace orv;
using core::GridModel;
using namespace orv::gw::dali;

namespace {

// What ConfigGrid puts in the fade rate and fade time cells of each fresh row.
const QString kFreshRate = QStringLiteral("15)   2.795");
const QString kFreshTime = QStringLiteral("0)   0.000");

class DaliTableTest : public ::testing::Test {
protected:
    test::TestEnv env;
    GridModel grid;
    // Created in SetUp, after CargaProtocolos, from the same services as the test environment.
    std::unique_ptr<DaliTable> table;

    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        env.services().protocols.CargaProtocolos();
        table = std::make_unique<DaliTable>(env.services());
        table->ConfigGrid(grid);
    }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    QString datPath() const { return QDir(env.dir()).filePath(QStringLiteral("DALI.dat")); }
    // A data file of `lines` data lines of `fields` columns; line i names its ballast "B<i>";
    // `stray`, when given, follows them as a line of its own.
    void writeDat(int lines, int fields = 42, const char* stray = nullptr)
    {
        // A placeholder titles line is enough, because CargaDat reads the data lines that follow
        // it.
        QByteArray dat = "PROTOCOLO=83-DALI\r\nVERSION=RUZ.1.0\r\nCAMPOS=" + QByteArray::number(fields) + "\r\ntitles\t\r\n";
        for (int i = 1; i <= lines; ++i) {
            // Column 0 holds i - 1, so line i is meant for short address i - 1, which is grid row
            // i; from column 3 on, each cell holds its column number, so PhyMinLv reads 3 and the
            // last scene reads 41.
            dat += QByteArray::number(i - 1) + "\tOnline\tB" + QByteArray::number(i) + "\t";
            for (int c = 3; c < fields; ++c)
                dat += QByteArray::number(c) + "\t";
            dat += "\r\n";
        }
        if (stray)
            dat += QByteArray(stray) + "\r\n";
        test::writeAll(datPath(), dat);
    }
    // Every cell of a row from the status on.
    QStringList rowCells(int row) const
    {
        QStringList cells;
        // Starts after column 0, so the short address, which never moves, is left out of row
        // comparisons.
        for (int c = kColStatus; c < kColumnCount; ++c)
            cells << grid.text(row, c);
        return cells;
    }
    bool isFresh(int row, const QString& status) const
    {
        // A fresh row is the status, six empty cells (name through SfLv), the default rate and
        // time, then 16 group and 16 scene cells, all empty.
        QStringList expected{status, {}, {}, {}, {}, {}, {}, kFreshRate, kFreshTime};
        for (int i = 0; i < kGroups + kScenes; ++i)
            expected << QString();
        return rowCells(row) == expected;
    }
};

TEST_F(DaliTableTest, AFreshTableHasOneRowPerShortAddressAndTheColumnsOfTheBallasts)
{
    // Row 0 holds the titles, and rows 1 to 64 hold short addresses 0 to 63.
    ASSERT_EQ(grid.Rows(), 65);
    // 10 ballast columns + 16 group columns + 16 scene columns = 42.
    ASSERT_EQ(grid.Cols(), 42);
    for (int r = 1; r <= 64; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grid.text(r, kColShort), QString::number(r - 1));
        EXPECT_TRUE(isFresh(r, QStringLiteral("???")));
    }
    struct Column {
        int col;
        QString title;
        int width, alignment, kind, dataCode, typed;
        QString help;
    };
    // A sample of columns; G1 to G14 and S01 to S14 follow the pattern of their neighbours.
    const Column columns[] = {
        {0, QStringLiteral("Short"), 600, GridModel::CenterCenter, core::kLocked, 2, 0, tr("X217")},
        {1, tr("Status"), 1000, GridModel::CenterCenter, core::kLocked, 2, 0, tr("X218")},
        {2, tr("Name"), 2000, GridModel::LeftCenter, core::kLocked, 8, 0, tr("X220")},
        {3, QStringLiteral("PhyMinLv"), 1000, GridModel::CenterCenter, core::kLocked, 4, 0, tr("X221")},
        {4, QStringLiteral("MinLv"), 600, GridModel::CenterCenter, core::kFreeEntry, 4, 4, tr("X222")},
        {5, QStringLiteral("MaxLv"), 600, GridModel::CenterCenter, core::kFreeEntry, 4, 4, tr("X223")},
        {6, QStringLiteral("PonLv"), 600, GridModel::CenterCenter, core::kFreeEntry, 4, 4, tr("X224")},
        {7, QStringLiteral("SfLv"), 600, GridModel::CenterCenter, core::kFreeEntry, 4, 4, tr("X225")},
        {8, QStringLiteral("FadeRate"), 1000, GridModel::LeftCenter, core::kFromList, 2, 0, tr("X226")},
        {9, QStringLiteral("FadeTime"), 1000, GridModel::LeftCenter, core::kFromList, 2, 0, tr("X227")},
        {10, QStringLiteral("G0"), 400, GridModel::CenterCenter, core::kFromList, 2, 0, QStringLiteral("G0 ") + tr("assign")},
        {25, QStringLiteral("G15"), 400, GridModel::CenterCenter, core::kFromList, 2, 0, QStringLiteral("G15 ") + tr("assign")},
        {26, QStringLiteral("S00"), 600, GridModel::CenterCenter, core::kFreeEntry, 4, 4, tr("X229") + QStringLiteral(" 0")},
        {31, QStringLiteral("S05"), 600, GridModel::CenterCenter, core::kFreeEntry, 4, 4, tr("X229") + QStringLiteral(" 5")},
        {41, QStringLiteral("S15"), 600, GridModel::CenterCenter, core::kFreeEntry, 4, 4, tr("X229") + QStringLiteral(" 15")},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(c.col);
        const core::RegColumna& d = table->gridColumns()[static_cast<std::size_t>(c.col)];
        EXPECT_EQ(grid.text(0, c.col), c.title);
        EXPECT_EQ(grid.colWidth(c.col), c.width);
        EXPECT_EQ(grid.colAlignment(c.col), c.alignment);
        EXPECT_EQ(grid.colData(c.col), c.dataCode);
        EXPECT_EQ(d.ConLista, c.kind);
        EXPECT_EQ(d.MaxLength, c.typed);
        EXPECT_EQ(d.Ayuda, c.help);
    }
    EXPECT_TRUE(env.dialogs.shown.empty());

    // Without a data file the fresh rows stay, after the reader's message.
    table->CargaDat(grid);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(tr("NoSeEncuentraFicheroConf")));
    // Checks the last row, 64, to show that the failed load left every row fresh.
    EXPECT_TRUE(isFresh(64, QStringLiteral("???")));
}

// The file worked out from its layout: header, titles, then all 64 rows, each cell trimmed and
// followed by a TAB.
TEST_F(DaliTableTest, TheDataFileKeepsEveryRowAndLoadsBackWithoutItsStatuses)
{
    // The static helpers take short addresses, so 0 writes grid row 1 and 63 writes row 64.
    DaliTable::EscribeCelda(grid, 0, QStringLiteral("Hall 1"));
    DaliTable::DALI_SetBallastStatus(grid, 0, 2);
    grid.setText(1, kColPhyMinLv, QStringLiteral("0.1"));
    // A comma decimal is saved as typed, as the first expected line shows.
    grid.setText(1, kColMinLv, QStringLiteral("1,5"));
    grid.setText(1, kColMaxLv, QStringLiteral("100.0"));
    grid.setText(1, kColFadeRate, QString::fromLatin1(kFadeRates[6]));
    grid.setText(1, kColFadeTime, QString::fromLatin1(kFadeTimes[9]));
    // A set group cell holds its own group number, 3 for G3.
    grid.setText(1, kColGroup0 + 3, QStringLiteral("3"));
    grid.setText(1, kColScene0 + 15, QStringLiteral("50"));
    // The padding is trimmed on save, so the file and the reload hold "Last".
    DaliTable::EscribeCelda(grid, 63, QStringLiteral("  Last  "));
    ASSERT_TRUE(table->GrabaDat(grid));

    QByteArray titles = "Short\t" + tr("Status").toLatin1() + "\t" + tr("Name").toLatin1()
                        + "\tPhyMinLv\tMinLv\tMaxLv\tPonLv\tSfLv\tFadeRate\tFadeTime\t";
    for (int g = 0; g < 16; ++g)
        titles += "G" + QByteArray::number(g) + "\t";
    for (int k = 0; k < 16; ++k)
        titles += QByteArray(k < 10 ? "S0" : "S") + QByteArray::number(k) + "\t";
    // Online comes from status 2; then PhyMinLv to SfLv (0.1, 1,5, 100.0, two blanks), rate and
    // time; G0 to G2 are empty and G3 holds 3; 12 more TABs for G4 to G15, 15 for S00 to S14, then
    // S15 holds 50.
    const QByteArray first = "0\tOnline\tHall 1\t0.1\t1,5\t100.0\t\t\t7)  44.725\t9)   11.314\t\t\t\t3\t" + QByteArray(12, '\t')
                             + QByteArray(15, '\t') + "50\t";
    // An untouched row keeps no name, so it saves its status, the default fade cells and 32 empty
    // group and scene cells after the short address.
    const QByteArray fresh = "\t???\t\t\t\t\t\t\t15)   2.795\t0)   0.000\t" + QByteArray(32, '\t');
    const QByteArray last = "63\t???\tLast\t\t\t\t\t\t15)   2.795\t0)   0.000\t" + QByteArray(32, '\t');
    const QList<QByteArray> lines = test::readAll(datPath()).split('\n');
    // 4 header lines + 64 rows + the empty piece after the final CRLF.
    ASSERT_EQ(lines.size(), 4 + 64 + 1);
    EXPECT_EQ(lines[0], "PROTOCOLO=83-DALI\r");
    EXPECT_EQ(lines[1], "VERSION=RUZ.1.0\r");
    EXPECT_EQ(lines[2], "CAMPOS=42\r");
    EXPECT_EQ(lines[3], titles + "\r");
    EXPECT_EQ(lines[4], first + "\r");
    EXPECT_EQ(lines[5], "1" + fresh + "\r");
    EXPECT_EQ(lines[67], last + "\r");
    EXPECT_EQ(lines[68], "");

    // Loaded into a table whose statuses were read from the gateway: every other cell comes
    // back, the statuses stay as they were.
    GridModel again;
    table->ConfigGrid(again);
    // Set before loading, so row 1 must keep Offline rather than the saved Online.
    DaliTable::DALI_SetBallastStatus(again, 0, 1);
    table->CargaDat(again);
    EXPECT_TRUE(env.dialogs.shown.empty());
    EXPECT_EQ(again.text(1, kColStatus), QStringLiteral("Offline"));
    EXPECT_EQ(again.text(64, kColStatus), QStringLiteral("???"));
    for (int r = 1; r <= 64; ++r) {
        for (int c = kColName; c < kColumnCount; ++c) {
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(r).arg(c).toStdString());
            // Row 64's name comes back trimmed, unlike the padded text still in the first grid.
            EXPECT_EQ(again.text(r, c), c == kColName && r == 64 ? QStringLiteral("Last") : grid.text(r, c));
        }
    }
}

TEST_F(DaliTableTest, DataLinesThatFindNoPlaceAreLeftOutAndReportedInOneBox)
{
    struct Case {
        const char* name;
        int lines, fields;
        int loaded; // rows filled from the file
        int faults;
        const char* stray = nullptr; // a line after them
    };
    const Case cases[] = {
        {"40 lines change rows 1 to 40 only", 40, 42, 40, 0},
        {"70 lines fill the table and report the six left over", 70, 42, 64, 6},
        {"a file of fewer columns keeps what fits, unreported", 3, 10, 3, 0},
        {"a file of more columns ignores the cells beyond", 2, 45, 2, 0},
        {"a stray line of text leaves its row as it was", 40, 42, 40, 1, "garbage"},
        {"a stray line with TABs, its row number text, too", 40, 42, 40, 1, "x\tName\t1\t2\t3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the box count covers only this case's CargaDat.
        env.dialogs.shown.clear();
        // Rebuilding the grid gives each case fresh rows, so rows beyond c.loaded can be checked
        // as fresh.
        table->ConfigGrid(grid);
        writeDat(c.lines, c.fields, c.stray);
        table->CargaDat(grid);
        // One damaged-file box carrying the total of faulty lines is expected, and none for a file
        // without faults.
        EXPECT_EQ(test::damagedFileBoxes(env.services(), env.dialogs.shown),
                  c.faults > 0 ? std::vector<int>{c.faults} : std::vector<int>{});
        EXPECT_EQ(static_cast<int>(env.dialogs.shown.size()), std::min(c.faults, 1));
        for (int r = 1; r <= 64; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(grid.text(r, kColShort), QString::number(r - 1));
            EXPECT_EQ(grid.text(r, kColStatus), QStringLiteral("???")) << "statuses are never loaded";
            if (r > c.loaded) {
                EXPECT_TRUE(isFresh(r, QStringLiteral("???")));
                continue;
            }
            EXPECT_EQ(grid.text(r, kColName), QStringLiteral("B%1").arg(r));
            EXPECT_EQ(grid.text(r, kColPhyMinLv), QStringLiteral("3"));
            // Columns the file lacks are left as they were.
            EXPECT_EQ(grid.text(r, kColFadeRate), c.fields > kColFadeRate ? QStringLiteral("8") : kFreshRate);
            // S15 is column 41, which only files of 42 or more fields reach, so with 10 fields it
            // stays empty.
            EXPECT_EQ(grid.text(r, kColScene0 + 15), c.fields >= 42 ? QStringLiteral("41") : QString());
        }
    }
}

TEST_F(DaliTableTest, StatusesNamesAndMovedBallastsKeepToTheirRows)
{
    // A status takes its colour over columns 1..41 and the selection.
    DaliTable::DALI_SetBallastStatus(grid, 63, 1);
    // Short address 63 lives in row 64.
    EXPECT_EQ(grid.text(64, kColStatus), QStringLiteral("Offline"));
    for (int c = 1; c < kColumnCount; ++c)
        EXPECT_EQ(grid.background(64, c), 0x008080FF) << c;
    // The short address column never takes a status colour, and the row above keeps its own.
    EXPECT_EQ(grid.background(64, 0), GridModel::kNoBackground);
    EXPECT_EQ(grid.background(63, 1), GridModel::kNoBackground);
    // Setting a status also selects the row from column 1 to column 41.
    EXPECT_EQ(grid.Row(), 64);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.RowSel(), 64);
    EXPECT_EQ(grid.ColSel(), 41);
    DaliTable::DALI_SetBallastStatus(grid, 2, 0);
    EXPECT_EQ(grid.text(3, kColStatus), QStringLiteral("Not in DB"));
    EXPECT_EQ(grid.background(3, 41), 0x00E0E0E0);
    // Codes and addresses that do not exist change nothing.
    DaliTable::DALI_SetBallastStatus(grid, 2, 3);
    DaliTable::DALI_SetBallastStatus(grid, 64, 2);
    DaliTable::EscribeCelda(grid, -1, QStringLiteral("x"));
    EXPECT_EQ(grid.text(3, kColStatus), QStringLiteral("Not in DB"));
    // The current row is still 3 from the last valid call, so the ignored calls did not move the
    // selection either.
    EXPECT_EQ(grid.Row(), 3);

    // The ballast at 5, online, goes to 9 with its cells; 5 becomes a fresh row not in the database.
    DaliTable::DALI_SetBallastStatus(grid, 5, 2);
    DaliTable::EscribeCelda(grid, 5, QStringLiteral("Desk"));
    grid.setText(6, kColMaxLv, QStringLiteral("90"));
    grid.setText(6, kColFadeTime, QString::fromLatin1(kFadeTimes[4]));
    grid.setText(6, kColGroup0 + 15, QStringLiteral("15"));
    const QStringList moved = rowCells(6);
    // Row 6's cells and colour go to row 10, and row 6 is reset to a fresh row with the Not in DB
    // status.
    DaliTable::DALI_MoveBallastRow(grid, 5, 9);
    EXPECT_EQ(rowCells(10), moved);
    EXPECT_EQ(grid.background(10, 20), 0x0080FFFF);
    EXPECT_TRUE(isFresh(6, QStringLiteral("Not in DB")));
    EXPECT_EQ(grid.background(6, 20), 0x00E0E0E0);
    EXPECT_EQ(grid.text(6, kColShort), QStringLiteral("5"));
    EXPECT_EQ(grid.text(10, kColShort), QStringLiteral("9"));
    EXPECT_EQ(grid.Row(), 6) << "the selection ends on the old row";
    // An unknown status moves as "Not in DB".
    DaliTable::DALI_MoveBallastRow(grid, 0, 1);
    EXPECT_EQ(grid.text(2, kColStatus), QStringLiteral("Not in DB"));
    // A move onto itself would clear the ballast: nothing happens.
    DaliTable::DALI_MoveBallastRow(grid, 9, 9);
    EXPECT_EQ(rowCells(10), moved);
}

TEST_F(DaliTableTest, GroupCellsToggleAndRowMovesLeaveShortAddressesAndStatusesInPlace)
{
    bool changed = false;
    grid.setCurrent(4, kColMinLv);
    // Outside a group column the toggle returns false and leaves changed unset.
    EXPECT_FALSE(DaliTable::DALI_ToggleGroupCell(grid, changed));
    EXPECT_FALSE(changed);
    grid.setCurrent(4, kColGroup0 + 3);
    // A group cell toggles between empty and its own group number.
    EXPECT_TRUE(DaliTable::DALI_ToggleGroupCell(grid, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(grid.text(4, kColGroup0 + 3), QStringLiteral("3"));
    EXPECT_TRUE(DaliTable::DALI_ToggleGroupCell(grid, changed));
    EXPECT_EQ(grid.text(4, kColGroup0 + 3), QString());

    // Rows 3..5 down: their ballast cells go to 4..6 and row 6's to 3; short addresses,
    // statuses and colours stay.
    for (int r = 3; r <= 6; ++r) {
        // r % 3 gives statuses 0, 1, 2, 0 to rows 3, 4, 5, 6.
        DaliTable::DALI_SetBallastStatus(grid, r - 1, r % 3);
        DaliTable::EscribeCelda(grid, r - 1, QStringLiteral("N%1").arg(r));
        // Scene 0 tags each row's ballast cells so the move can be traced beside the name.
        grid.setText(r, kColScene0, QString::number(r * 10));
    }
    grid.setSelection(3, kColMinLv, 5, kColMinLv);
    // The selected rows 3 to 5 move down one row, from kColName on, and row 6's cells take row 3.
    core::moveGridRowsFrom(grid, false, kColName);
    // Number of the row whose ballast ends up in each of rows 3 to 6.
    const int names[] = {6, 3, 4, 5};
    for (int r = 3; r <= 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grid.text(r, kColName), QStringLiteral("N%1").arg(names[r - 3]));
        EXPECT_EQ(grid.text(r, kColScene0), QString::number(names[r - 3] * 10));
        EXPECT_EQ(grid.text(r, kColShort), QString::number(r - 1));
        EXPECT_EQ(grid.text(r, kColStatus), QString::fromLatin1(kStatuses[static_cast<std::size_t>(r % 3)].text));
        // The name column's background follows the status, which stays with the row.
        EXPECT_EQ(grid.background(r, kColName), kStatuses[static_cast<std::size_t>(r % 3)].colour);
    }
    // The selection follows the moved rows to 4 to 6.
    EXPECT_EQ(grid.selTop(), 4);
    EXPECT_EQ(grid.selBottom(), 6);
}

TEST(DaliLevels, ArcPowerLevelsAndPercentGoBothWays)
{
    struct ToPercent {
        int level;
        double percent;
    };
    // Level 254 is 100% and 229 is about 50.53%; 255 lies above 100%.
    const ToPercent toPercent[] = {{0, 0.0}, {1, 0.1}, {85, 0.99}, {229, 50.53}, {254, 100.0}, {255, 102.77}};
    for (const ToPercent& c : toPercent) {
        SCOPED_TRACE(c.level);
        EXPECT_NEAR(DALI_LevelToPercent(c.level), c.percent, 0.005);
    }
    struct ToLevel {
        float percent;
        int level;
    };
    // Each percent goes to the nearest level on the curve, so 0.1% gives 1 and 0.096% gives 0.
    const ToLevel toLevel[] = {
        {100.0f, 254},
        {50.0f, 229},
        {1.0f, 85},
        {0.1f, 1},
        {102.8f, 255},
        {0.096f, 0},
        {0.0f, 0},
        // Outside the curve: the nearest end of the level range.
        {0.05f, 0},
        {104.18f, 255},
        {1e30f, 255},
        {-5.0f, 0},
        {std::nanf(""), 0},
    };
    for (const ToLevel& c : toLevel) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(DALI_PercentToLevel(c.percent), c.level);
    }
    // Shown with one decimal, levels 2..15 read 0.1 and go back as 1, 16..34 read 0.2 and go
    // back as 26: the table's resolution.
    for (int level = 2; level <= 34; ++level) {
        SCOPED_TRACE(level);
        // Rounds to one decimal, as a cell would show the value.
        const float shown = std::round(DALI_LevelToPercent(level) * 10.0f) / 10.0f;
        EXPECT_EQ(DALI_PercentToLevel(shown), level <= 15 ? 1 : 26);
    }
}

} // namespace
