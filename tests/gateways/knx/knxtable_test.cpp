/*
 * Tests KnxTable, which lays out a grid of KNX points on a GridModel and a list of column
 * registers, and keeps each row's flag cells in step with its type, access and format. The fixture
 * hands the table references to the grid, the column list, a shared `changed` flag and the
 * language. Nearly every test calls ConfigGrid first and then loads, updates or toggles rows. Each
 * test reads back grid text, the column registers or `changed`. The firmware and capacity lookups
 * are free functions, checked by their list position.
 */
#include "core/gridmodel.h"
#include "gateways/knx/knxtable.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::knx;
using core::GridModel;

namespace {

// Members are initialised in declaration order, so `table`, declared last, receives references to
// a grid, column list, flag and language that already exist.
class KnxTableTest : public ::testing::Test {
protected:
    test::TestEnv env;
    const core::Language& lang = env.services().language;
    GridModel grid;
    core::Columnas gridColumns;
    // The table sets this when it edits the grid; tests reset it to false before an action so they
    // can tell whether that action changed anything.
    bool changed = false;
    KnxTable table{grid, gridColumns, changed, lang};

    // Translates a key the same way the table does, so expectations follow whatever text the test
    // language holds rather than fixed strings.
    QString tr(const char* key) const { return lang.Traduce(QString::fromLatin1(key)); }
};

// The column table: title and help are language keys unless marked as shown as they
// stand; the list items likewise.
struct ColumnRow {
    int col;
    const char* title;
    bool titleKey;
    int width;
    int alignment;
    int conLista;
    int data;
    const char* help; // "" none
    bool helpKey;
    // Each pair is looked up twice in the test, by its key and by its 1-based position in the
    // list.
    std::vector<std::pair<const char*, const char*>> items; // key, text
    bool itemsKeys;
};

// One row per column, 0 to 14, in grid order; column 3's title "EIS" stands as written while its
// help "EIB9" is a key, and only column 14's list items are keys.
const ColumnRow kColumnTable[] = {
    {0, "Noo", true, 500, GridModel::General, 0, 2, "", false, {}, false},
    {1, "TipoDeDato", true, 800, 1, 1, 2, "TipoDeDato", true, {}, false},
    {2, "Descripcion", true, 2800, 1, 0, 8, "Descripcion", true, {}, false},
    {3, "EIS", false, 1600, 1, 2, 2, "EIB9", true, {}, false},
    {4, "EIB42", true, 800, 1, 0, 8, "EIB10", true, {}, false},
    {5, "EIB41", true, 1500, 1, 0, 8, "EIB11", true, {}, false},
    {6, "R", false, 300, 4, 1, 8, "EIB12", true, {{"K", ""}, {"KR", "R"}}, false},
    {7, "W", false, 300, 4, 1, 2, "EIB13", true, {{"K", ""}, {"KW", "W"}}, false},
    {8, "T", false, 300, 4, 1, 2, "EIB14", true, {{"K", ""}, {"KT", "T"}}, false},
    {9, "U", false, 300, 4, 1, 2, "A28", true, {{"K", ""}, {"KU", "U"}, {"KU2", "U2"}}, false},
    {10, "Formato", true, 1600, 1, 2, 2, "FormatoCodifDatos...", true, {}, false},
    {11, "AddMB", false, 680, 7, 0, 2, "Address ModBus", false, {}, false},
    {12, "Bit", false, 400, 7, 0, 2, "Bit within Modbus word (0..15). Use only when Format = 4.", false, {}, false},
    {13, "R/W", false, 600, 1, 1, 0, "A136", true, {{"K0", "0-R"}, {"K1", "1-RW"}, {"K2", "2-W"}}, false},
    {14, "Activa", true, 600, 1, 1, 2, "IndicaSiIntegrar", true, {{"K0", "0-No"}, {"K1", "1-Si"}}, true},
};

TEST_F(KnxTableTest, ConfigGridBuildsTheColumnsAndTheFixedRow)
{
    // The grid starts with the wrong shape and a leftover cell, so the test shows that ConfigGrid
    // rebuilds it to 15 columns and only the header and fixed rows.
    grid.setCols(3);
    grid.setRows(6);
    grid.setText(1, 2, QStringLiteral("left over"));
    table.ConfigGrid();

    ASSERT_EQ(grid.Cols(), 15);
    ASSERT_EQ(static_cast<int>(gridColumns.size()), 15);
    const auto text = [&](const char* t, bool isKey) { return isKey ? tr(t) : QString::fromLatin1(t); };
    for (const ColumnRow& c : kColumnTable) {
        SCOPED_TRACE(c.col);
        const core::RegColumna& reg = gridColumns[static_cast<std::size_t>(c.col)];
        EXPECT_EQ(grid.text(0, c.col), text(c.title, c.titleKey));
        EXPECT_EQ(grid.colWidth(c.col), c.width);
        EXPECT_EQ(grid.colAlignment(c.col), c.alignment);
        EXPECT_EQ(reg.ConLista, c.conLista);
        EXPECT_EQ(grid.colData(c.col), c.data);
        EXPECT_EQ(reg.Ayuda, text(c.help, c.helpKey));
        // A column without a list must report a count of 0, not merely lack the items.
        ASSERT_EQ(reg.Lista.Count(), static_cast<int>(c.items.size()));
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const QString expected = text(c.items[i].second, c.itemsKeys);
            const QString* byKey = reg.Lista.item(QString::fromLatin1(c.items[i].first));
            ASSERT_TRUE(byKey) << c.items[i].first;
            EXPECT_EQ(*byKey, expected);
            // Positional lookup is 1-based, so item i of the table is found at i + 1, e.g. column
            // 13's "1-RW" at position 2.
            EXPECT_EQ(*reg.Lista.item(static_cast<int>(i) + 1), expected);
        }
    }

    // The header and the fixed row 1 alone: the communication-error point, inactive.
    ASSERT_EQ(grid.Rows(), 2);
    // Row 1 carries number 1, the error type and its description, format "1-16 bits unsigned" and
    // the translated "0-No" in Activa; every other cell is empty.
    const QStringList fixed = {QStringLiteral("1"),
                               QStringLiteral("0-Error com. KNX"),
                               QStringLiteral("Error com. KNX"),
                               {},
                               {},
                               {},
                               {},
                               {},
                               {},
                               {},
                               QStringLiteral("1-16 bits unsigned"),
                               {},
                               {},
                               {},
                               tr("0-No")};
    for (int c = 0; c < 15; ++c)
        EXPECT_EQ(grid.text(1, c), fixed[c]) << c;
    // After ConfigGrid the table records exactly one entry, key 0 mapped to 1.
    EXPECT_EQ(table.mFilasTipo(), (QHash<int, int>{{0, 1}}));
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
}

// CargaFilaEIB(reader, 2, 4) reads stored row 4 into grid row 2. Only columns 3 to 9 arrive. EIS
// and the two group cells keep their spaces and comma as stored, while the R, W, T and U flags are
// trimmed, so "  " becomes empty. Columns 0 to 2 and 10 to 14 stay empty even though the source
// holds values for them.
TEST_F(KnxTableTest, CargaFilaEIBCopiesTheKnxCellsAndTrimsTheFlags)
{
    table.ConfigGrid();
    grid.setRows(3);
    const QStringList stored = {
        QStringLiteral("0"),       QStringLiteral("1-Data"),  QStringLiteral("desc"), QStringLiteral(" 5 - Float (16 bit)"),
        QStringLiteral(" 1/1/1 "), QStringLiteral("1/1/2, "), QStringLiteral(" R"),   QStringLiteral("W "),
        QStringLiteral("  "),      QStringLiteral(" U2 "),    QStringLiteral("1-x"),  QStringLiteral("7"),
        QStringLiteral("3"),       QStringLiteral("1-RW"),    QStringLiteral("1")};
    // Any row other than 4 reads as empty, so a read from the wrong source row would show up as
    // missing cells.
    const core::CellReader dataRows = [&](int col, int row) { return row == 4 ? stored.value(col) : QString(); };
    table.CargaFilaEIB(dataRows, 2, 4);
    const QStringList expected = {{},
                                  {},
                                  {},
                                  QStringLiteral(" 5 - Float (16 bit)"),
                                  QStringLiteral(" 1/1/1 "),
                                  QStringLiteral("1/1/2, "),
                                  QStringLiteral("R"),
                                  QStringLiteral("W"),
                                  {},
                                  QStringLiteral("U2"),
                                  {},
                                  {},
                                  {},
                                  {},
                                  {}};
    for (int c = 0; c < 15; ++c)
        EXPECT_EQ(grid.text(2, c), expected[c]) << c;
}

// A data row: type, format, access, flags R W T U, Bit.
struct RowState {
    const char* type;
    const char* formatCode;
    const char* accessCode;
    const char* r;
    const char* w;
    const char* t;
    const char* u;
    const char* bit;
};

struct UpdateCase {
    const char* name;
    RowState before;
    RowState after;
};

// Each case writes `before`, runs UpdateRow and compares with `after`. For example, access "2-W"
// with W and U set ends with only T. A format starting with 4 forces access "0-R" and keeps Bit,
// while format 5 empties Bit. A type starting with 0 loses every flag. Type "7-x" keeps R and T
// but loses W and U.
const UpdateCase kUpdates[] = {
    {"2-W clears W and U and sets T",
     {"1-Data", "1-x", "2-W", "", "W", "", "U", ""},
     {"1-Data", "1-x", "2-W", "", "", "T", "", ""}},
    {"0-R clears R and T and sets W",
     {"1-Data", "1-x", "0-R", "R", "", "T", "", ""},
     {"1-Data", "1-x", "0-R", "", "W", "", "", ""}},
    {"1-RW sets W and T", {"1-Data", "1-x", "1-RW", "", "", "", "", ""}, {"1-Data", "1-x", "1-RW", "", "W", "T", "", ""}},
    {"1-RW with U clears R", {"1-Data", "1-x", "1-RW", "R", "", "", "U", ""}, {"1-Data", "1-x", "1-RW", "", "W", "T", "U", ""}},
    {"1-RW with U2 keeps R and T",
     {"1-Data", "1-x", "1-RW", "R", "", "", "U2", ""},
     {"1-Data", "1-x", "1-RW", "R", "W", "T", "U2", ""}},
    {"R alone sets T on a 1-RW row",
     {"1-Data", "1-x", "1-RW", "R", "", "", "", ""},
     {"1-Data", "1-x", "1-RW", "R", "W", "T", "", ""}},
    {"2-W empties any U", {"1-Data", "1-x", "2-W", "R", "W", "", "U2", ""}, {"1-Data", "1-x", "2-W", "R", "", "T", "", ""}},
    {"0-R with U keeps W", {"1-Data", "1-x", "0-R", "R", "", "T", "U", ""}, {"1-Data", "1-x", "0-R", "", "W", "", "U", ""}},
    {"format 4 makes the access 0-R and keeps the bit",
     {"1-Data", "4-x", "1-RW", "R", "W", "T", "", "3"},
     {"1-Data", "4-x", "0-R", "", "W", "", "", "3"}},
    {"another format empties the bit",
     {"1-Data", "5-x", "1-RW", "", "W", "T", "", "3"},
     {"1-Data", "5-x", "1-RW", "", "W", "T", "", ""}},
    {"the fixed row loses its KNX cells",
     {"0-Error com. KNX", "1-x", "1-RW", "R", "W", "T", "U", ""},
     {"0-Error com. KNX", "1-x", "1-RW", "", "", "", "", ""}},
    {"another type loses W and U", {"7-x", "1-x", "1-RW", "R", "W", "T", "U", ""}, {"7-x", "1-x", "1-RW", "R", "", "T", "", ""}},
};

// Writes the eight cells of a RowState by their column constants and leaves every other cell of
// the row as it is.
void write(GridModel& grid, int row, const RowState& s)
{
    const std::pair<int, const char*> cells[] = {{kColType, s.type},     {kColFormat, s.formatCode},
                                                 {kColRW, s.accessCode}, {kColR, s.r},
                                                 {kColW, s.w},           {kColT, s.t},
                                                 {kColU, s.u},           {kColBit, s.bit}};
    for (const auto& [col, text] : cells)
        grid.setText(row, col, QString::fromLatin1(text));
}

TEST_F(KnxTableTest, UpdateRowTiesTheFlagsToTheAccessAndTheFormat)
{
    table.ConfigGrid();
    grid.setRows(3);
    for (const UpdateCase& c : kUpdates) {
        SCOPED_TRACE(c.name);
        write(grid, 2, c.before);
        grid.setText(2, kColEIS, QStringLiteral("1 - Switching (1 bit)"));
        grid.setText(2, kColGroup, QStringLiteral("1/1/1"));
        // The expected grid starts as a copy of the prepared grid, so any column that UpdateRow
        // touches beyond the listed cells fails the comparison below.
        GridModel expected = grid;
        write(expected, 2, c.after);
        if (QString::fromLatin1(c.before.type).startsWith(u'0')) {
            expected.setText(2, kColEIS, {});
            expected.setText(2, kColGroup, {});
        }
        // Every listed case expects `changed`, including "another format empties the bit", where
        // only Bit differs.
        changed = false;
        table.UpdateRow(2);
        EXPECT_TRUE(changed);
        for (int col = 0; col < grid.Cols(); ++col)
            EXPECT_EQ(grid.text(2, col), expected.text(2, col)) << "column " << col;
    }
}

TEST_F(KnxTableTest, UpdateRowLeavesTheTitleRowAndRowsOutsideAlone)
{
    table.ConfigGrid();
    const GridModel before = grid;
    // After ConfigGrid the grid has rows 0 and 1 only, so 2 and 99 lie past the end and -1 lies
    // before it; none of these, nor the title row, may set `changed`.
    for (int row : {0, -1, 2, 99}) {
        table.UpdateRow(row);
        EXPECT_FALSE(changed) << row;
    }
    for (int c = 0; c < grid.Cols(); ++c)
        EXPECT_EQ(grid.text(0, c), before.text(0, c));
}

// Counts what a view would hear.
struct Counter : core::GridObserver {
    int cells = 0;
    void rowsAboutToBeInserted(int, int) override { }
    void rowsInserted() override { }
    void rowsAboutToBeRemoved(int, int) override { }
    void rowsRemoved() override { }
    void aboutToReset() override { }
    void reset() override { }
    void cellsChanged(int, int, int, int) override { ++cells; }
    void rowHeightChanged(int) override { }
    void columnFormatChanged(int) override { }
    void currentChanged() override { }
    void showRow(int) override { }
};

TEST_F(KnxTableTest, UpdateSelectedRowsUpdatesTheVisibleSelectedRowsInOneChange)
{
    table.ConfigGrid();
    // Rows 1 to 5 all hold the stale state "2-W with W set", which UpdateRow turns into "T only".
    // A row's cells then show whether that row was updated.
    grid.setRows(6);
    const RowState stale{"1-Data", "1-x", "2-W", "", "W", "", "", ""};
    for (int r = 1; r < 6; ++r)
        write(grid, r, stale);
    // Row 3, hidden by a zero height, lies inside the selection but must be skipped. Row 1 lies
    // outside the selection, so only rows 2, 4 and 5 change.
    grid.setRowHeight(3, 0);
    grid.setSelection(5, 2, 2, 2); // selected upwards, from the current row 5 to row 2
    Counter counter;
    grid.setObserver(&counter);
    table.UpdateSelectedRows();
    // The observer is detached before `counter` goes out of scope, and later edits are no longer
    // counted.
    grid.setObserver(nullptr);
    // Three rows change, yet only one cellsChanged notification arrives.
    EXPECT_EQ(counter.cells, 1);
    EXPECT_TRUE(changed);
    for (int r = 1; r < 6; ++r) {
        const bool updated = r != 1 && r != 3;
        EXPECT_EQ(grid.text(r, kColW), updated ? QString() : QStringLiteral("W")) << r;
        EXPECT_EQ(grid.text(r, kColT), updated ? QStringLiteral("T") : QString()) << r;
    }

    changed = false;
    // With the title row current, UpdateSelectedRows does nothing.
    grid.setCurrent(0, 2);
    table.UpdateSelectedRows();
    EXPECT_FALSE(changed) << "nothing with the title row current";
}

struct ToggleCase {
    int col;
    const char* before;
    bool toggled;
    const char* after; // nullptr: Traduce of `afterKey`
    const char* afterKey;
};

// A blank " " counts as unset, so W toggles to "W". A set U2 toggles to empty rather than to "U".
// In Activa, "0-No" and empty become the translated "1-Si", while "1-Si" and "2" become "0-No".
// Description, AddMB, R/W and EIS cells are left alone and report no toggle.
const ToggleCase kToggles[] = {
    {kColR, "", true, "R", nullptr},
    {kColR, "R", true, "", nullptr},
    {kColW, " ", true, "W", nullptr},
    {kColT, "", true, "T", nullptr},
    {kColU, "", true, "U", nullptr},
    {kColU, "U2", true, "", nullptr},
    {kColActive, "0-No", true, nullptr, "1-Si"},
    {kColActive, "", true, nullptr, "1-Si"},
    {kColActive, "1-Si", true, nullptr, "0-No"},
    {kColActive, "2", true, nullptr, "0-No"},
    {kColDescription, "text", false, "text", nullptr},
    {kColAddMB, "5", false, "5", nullptr},
    {kColRW, "1-RW", false, "1-RW", nullptr},
    {kColEIS, "1 - Switching (1 bit)", false, "1 - Switching (1 bit)", nullptr},
};

TEST_F(KnxTableTest, ConmutaFlagEIBTogglesOnlyTheCurrentFlagOrActivaCell)
{
    table.ConfigGrid();
    grid.setRows(4);
    for (const ToggleCase& c : kToggles) {
        SCOPED_TRACE(testing::Message() << "column " << c.col << " from '" << c.before << "'");
        for (int r = 2; r < 4; ++r)
            grid.setText(r, c.col, QString::fromLatin1(c.before));
        // The selection runs from current row 2 to row 3, but only the current row's cell toggles;
        // row 3 keeps its `before` text.
        grid.setSelection(2, c.col, 3, c.col);
        changed = false;
        EXPECT_EQ(table.ConmutaFlagEIB(), c.toggled);
        EXPECT_EQ(changed, c.toggled);
        EXPECT_EQ(grid.text(2, c.col), c.after ? QString::fromLatin1(c.after) : tr(c.afterKey));
        EXPECT_EQ(grid.text(3, c.col), QString::fromLatin1(c.before)) << "the other selected row";
    }
    grid.setCurrent(0, kColR);
    EXPECT_FALSE(table.ConmutaFlagEIB()) << "the title row";
}

struct FirmwareCase {
    int index;
    bool chosen;
    int bitWidth;
    bool format4;
    bool bitAccess;
    bool extended;
    const char* info;
};

// Indexes -1 and 3 yield no firmware. Index 0 has no Bit column, no format 4 and no bit access.
// Indexes 1 and 2 give a 400-wide Bit column, and only 2 adds extended groups. Indexes 1 and 2
// also share one info text, which adds a line to the text of index 0.
const FirmwareCase kFirmwareCases[] = {
    {-1, false, 0, false, false, false, ""},
    {0, true, 0, false, false, false, "Points limitation:\r\n  - 32 bits register: it will be counted as 2 Points"},
    {1, true, 400, true, true, false,
     "Points limitation:\r\n  - 32 bits register: it will be counted as 2 Points\r\n"
     "  - 16 bits digitals: each bit will be counted as 1 Point"},
    {2, true, 400, true, true, true,
     "Points limitation:\r\n  - 32 bits register: it will be counted as 2 Points\r\n"
     "  - 16 bits digitals: each bit will be counted as 1 Point"},
    {3, false, 0, false, false, false, ""},
};

TEST_F(KnxTableTest, FirmwareChoiceShapesTheTableAndTheAddressRange)
{
    table.ConfigGrid();
    for (const FirmwareCase& c : kFirmwareCases) {
        SCOPED_TRACE(c.index);
        const auto f = knxFirmware(c.index);
        ASSERT_EQ(f.has_value(), c.chosen);
        if (!f)
            continue;
        EXPECT_EQ(f->index, c.index);
        EXPECT_EQ(f->bitColumnWidth, c.bitWidth);
        EXPECT_EQ(f->format4, c.format4);
        EXPECT_EQ(f->bitAccess, c.bitAccess);
        EXPECT_EQ(f->extendedGroups, c.extended);
        EXPECT_STREQ(f->info, c.info);
        // setFirmware sets the Bit column width from the firmware. With capacity 0 set afterwards,
        // maxAddMB is 500 for firmware 0 and 10000 for firmwares 1 and 2.
        table.setFirmware(*f);
        EXPECT_EQ(grid.colWidth(kColBit), c.bitWidth);
        table.setCapacity(knxCapacity(0));
        EXPECT_EQ(table.maxAddMB(), c.index == 0 ? 500 : 10000);
    }
}

struct CapacityCase {
    int index;
    const char* name;
    int pointCount, groups, associations, byGroup;
};

// Indexes -1 and 3 fall outside the list and return the same values as index 1, "B-Extended".
const CapacityCase kCapacityCases[] = {
    {0, "V-Udadi", 500, 500, 1000, 255},       {1, "B-Extended", 3000, 3000, 1000, 255}, {2, "100-Tiny", 110, 500, 1000, 255},
    {-1, "B-Extended", 3000, 3000, 1000, 255}, {3, "B-Extended", 3000, 3000, 1000, 255},
};

TEST_F(KnxTableTest, CapacityFollowsTheListPosition)
{
    for (const CapacityCase& c : kCapacityCases) {
        SCOPED_TRACE(c.index);
        const KnxCapacity& k = knxCapacity(c.index);
        EXPECT_STREQ(k.name, c.name);
        EXPECT_EQ(k.maxPoints, c.pointCount);
        EXPECT_EQ(k.maxGroups, c.groups);
        EXPECT_EQ(k.maxAssociations, c.associations);
        EXPECT_EQ(k.maxPerGroup, c.byGroup);
    }
    // For capacity 2 the caption joins the translated words with that capacity's numbers:
    // Max.Points 110, groups 500 and associations 1000.
    EXPECT_EQ(knxCaption(lang, QStringLiteral("KNX"), knxCapacity(2)),
              tr("Configuracion") + QStringLiteral(" KNX - Max.Points:110 ") + tr("Grupos") + QStringLiteral("KNX:500 ")
                  + tr("EIB43") + QStringLiteral("KNX:1000"));
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
}

} // namespace
