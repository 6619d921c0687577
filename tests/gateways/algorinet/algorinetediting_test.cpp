/*
 * Tests the Algorinet editing rules for its three tables: which typed keys open the editor or act
 * at once, and where double clicks edit. It also covers which cell a right click selects and which
 * menu it picks, how rows are inserted and deleted, and each column's enumeration limit. The
 * fixture adds point rows of types 6, 21 and 22 after fixed rows 1 to 5, and six numbered rows to
 * the event and command tables. table() and gridColumns() map a Tabla value to the grid and the
 * column set that the free functions take.
 */
#include "algorinetfixture.h"
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/services.h"
#include "gateways/algorinet/algorinetediting.h"
#include "gateways/algorinet/algorinetpoints.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using core::GridModel;
using namespace gw::algorinet;

namespace {

// The three tables as the form sets them up: the points table with its fixed rows and rows 6..8
// of types 6, 21 and 22, and a side table of each kind with six rows.
class AlgorinetEditing : public test::AlgorinetTablesFixture {
protected:
    bool modified = false;

    void SetUp() override
    {
        AlgorinetTablesFixture::SetUp();
        for (const char* type : {"6-Panel reset", "21-Zone/Device", "22-Element"}) {
            // Rows are appended at the end, so the three get rows 6, 7 and 8, with No and address
            // equal to the row.
            const int r = pointRows.Rows();
            pointRows.insertRows(r, 1);
            pointRows.setText(r, kColNo, QString::number(r));
            pointRows.setText(r, kColType, QString::fromLatin1(type));
            pointRows.setText(r, kColAddMB, QString::number(r));
            pointRows.setText(r, kColActive, tr("1-Si"));
            points.UpdateRow(pointRows, r);
        }
        for (GridModel* g : {&eventRows, &commandRows}) {
            // Title row plus six rows, with column 1 holding 17 to 22.
            g->setRows(7);
            for (int r = 1; r < 7; ++r)
                g->setText(r, 1, QString::number(r + 16));
        }
    }
    GridModel& table(Tabla t) { return t == kPointTable ? pointRows : t == kEventTable ? eventRows : commandRows; }
    const core::Columnas& gridColumns(Tabla t) const
    {
        return t == kPointTable ? points.gridColumns() : t == kEventTable ? eventColumns : commandColumns;
    }
};

TEST_F(AlgorinetEditing, TypedKeysFollowTheTableTheColumnAndThePointType)
{
    struct Case {
        const char* name;
        Tabla table;
        int row, col;
        char key;
        KeyOutcome result;
        const char* cell = nullptr; // the cell afterwards, when the key writes it
    };
    // The point type decides which address column opens: type 6 the panel, 21 the zone, 22 the
    // element. In Activa the key acts at once (Hecha): 0 writes 0-No and marks a change, while 2
    // leaves 1-Si and marks none. Side-table value cells take digits and a minus but not letters.
    const Case cases[] = {
        {"a fixed row takes no key", kPointTable, 3, kColAddMB, '7', KeyOutcome::Ignored},
        {"a type-6 row takes no zone", kPointTable, 6, kColZone, '7', KeyOutcome::Ignored},
        {"a type-6 row takes no element", kPointTable, 6, kColElement, '7', KeyOutcome::Ignored},
        {"a type-6 row takes a panel", kPointTable, 6, kColCentral, '7', KeyOutcome::OpenEditor},
        {"a type-21 row takes a zone", kPointTable, 7, kColZone, '7', KeyOutcome::OpenEditor},
        {"a type-21 row takes no element", kPointTable, 7, kColElement, '7', KeyOutcome::Ignored},
        {"a type-22 row takes an element", kPointTable, 8, kColElement, '7', KeyOutcome::OpenEditor},
        {"a letter in Central does nothing", kPointTable, 8, kColCentral, 'a', KeyOutcome::Ignored},
        {"a letter in the description opens the editor", kPointTable, 8, kColDescription, 'a', KeyOutcome::OpenEditor},
        {"a digit in the address opens the editor", kPointTable, 8, kColAddMB, '9', KeyOutcome::OpenEditor},
        {"a letter in the address does nothing", kPointTable, 8, kColAddMB, 'x', KeyOutcome::Ignored},
        {"0 in Activa switches the row off", kPointTable, 8, kColActive, '0', KeyOutcome::Hecha, "0-No"},
        {"2 in Activa does nothing", kPointTable, 8, kColActive, '2', KeyOutcome::Hecha, "1-Si"},
        {"E/S takes no key", kPointTable, 8, kColES, '1', KeyOutcome::Ignored},
        {"A/D takes no key", kPointTable, 8, kColAD, '1', KeyOutcome::Ignored},
        {"the type takes no key", kPointTable, 8, kColType, '6', KeyOutcome::Ignored},
        {"a digit on an event value", kEventTable, 1, kColValue, '3', KeyOutcome::OpenEditor},
        {"a minus on a command value", kCommandTable, 2, kColValue, '-', KeyOutcome::OpenEditor},
        {"a letter on a command value", kCommandTable, 2, kColValue, 'a', KeyOutcome::Ignored},
        {"the event code takes no key", kEventTable, 1, kColCode, '3', KeyOutcome::Ignored},
        {"the description takes no key", kCommandTable, 1, kColTableText, 'a', KeyOutcome::Ignored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel& g = table(c.table);
        g.setCurrent(c.row, c.col);
        modified = false;
        int key = c.key;
        EXPECT_EQ(tableKey(g, gridColumns(c.table), c.table, key, modified), c.result);
        // After an Activa case the cell is set back to 1-Si for the next case.
        if (c.cell) {
            EXPECT_EQ(g.text(c.row, c.col), tr(c.cell));
            EXPECT_EQ(modified, c.key == '0');
            g.setText(c.row, c.col, tr("1-Si"));
        }
    }
    // A selection reaching below the fixed rows lets a fixed row take its key.
    pointRows.setSelection(5, kColAddMB, 6, kColAddMB);
    int key = '4';
    // Row 5 is a fixed row, yet with the selection reaching row 6 the key opens the editor.
    EXPECT_EQ(tableKey(pointRows, points.gridColumns(), kPointTable, key, modified), KeyOutcome::OpenEditor);
}

TEST_F(AlgorinetEditing, DoubleClicksOpenTheEditorOffTheFixedRows)
{
    // Row 5 is the last fixed row and row 6 the first editable one; the No column and a side
    // table's title row open nothing.
    EXPECT_FALSE(doubleClickEdits(kPointTable, 5, kColAddMB));
    EXPECT_TRUE(doubleClickEdits(kPointTable, 6, kColAddMB));
    EXPECT_FALSE(doubleClickEdits(kPointTable, 6, kColNo));
    EXPECT_TRUE(doubleClickEdits(kCommandTable, 1, kColValue));
    EXPECT_FALSE(doubleClickEdits(kCommandTable, 0, kColValue));
    // The locked columns of the side tables open nothing whatever the rule says.
    EXPECT_EQ(commandColumns[kColCode].ConLista, core::kLocked);
}

TEST_F(AlgorinetEditing, RightClicksMoveTheCellAndChooseTheMenu)
{
    struct Case {
        const char* name;
        Tabla table;
        int row, col, rowSel; // the current cell before the click (selection end row)
        int mouseRow, mouseCol;
        Menu menu;
        int rowAfter, rowSelAfter, colAfter, colSelAfter;
    };
    // Row numbers clicked while on an editable row select the clicked row from type to Activa,
    // even fixed row 2, and give the Edit menu. A menu column opens its menu only when it is
    // clicked in the current column. A one-row selection moves to the mouse row, and the 6-to-8
    // selection clicked at row 7 is kept. Other columns just move the cell, and the title row
    // changes nothing.
    const Case cases[] = {
        {"the row numbers from row 6 select the clicked row whole", kPointTable, 6, kColCentral, 6, 2, kColNo, Menu::Edit, 2, 2,
         kColType, kColActive},
        {"the row numbers while on the fixed rows do nothing", kPointTable, 3, kColCentral, 3, 7, kColNo, Menu::Nothing, 3, 3,
         kColCentral, kColCentral},
        {"the type column moves a single row to the mouse", kPointTable, 6, kColType, 6, 8, kColType, Menu::Tipo, 8, 8, kColType,
         kColType},
        {"the type column keeps a selection of several rows", kPointTable, 6, kColType, 8, 7, kColType, Menu::Tipo, 6, 8,
         kColType, kColType},
        {"a menu column clicked elsewhere shows nothing", kPointTable, 6, kColType, 6, 7, kColCentral, Menu::Nothing, 6, 6,
         kColType, kColType},
        {"the address enumerates", kPointTable, 6, kColAddMB, 6, 7, kColAddMB, Menu::Enumera, 7, 7, kColAddMB, kColAddMB},
        {"Activa offers yes and no", kPointTable, 6, kColActive, 6, 8, kColActive, Menu::SiNo, 8, 8, kColActive, kColActive},
        {"the description moves the cell", kPointTable, 6, kColDescription, 6, 8, kColAD, Menu::Nothing, 8, 8, kColAD, kColAD},
        {"the title row does nothing", kPointTable, 6, kColType, 6, 0, kColType, Menu::Nothing, 6, 6, kColType, kColType},
        {"a command value enumerates", kCommandTable, 1, kColValue, 1, 4, kColValue, Menu::Enumera, 4, 4, kColValue, kColValue},
        {"another side-table column moves the cell", kEventTable, 1, kColCode, 1, 5, kColAppliesTo, Menu::Nothing, 5, 5,
         kColAppliesTo, kColAppliesTo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel& g = table(c.table);
        // Each case starts with rows row to rowSel selected in one column.
        g.setSelection(c.row, c.col, c.rowSel, c.col);
        const RightClick click = rightClick(g, c.table, c.mouseRow, c.mouseCol);
        EXPECT_EQ(click.menu, c.menu);
        EXPECT_EQ(g.Row(), c.rowAfter);
        EXPECT_EQ(g.RowSel(), c.rowSelAfter);
        EXPECT_EQ(g.Col(), c.colAfter);
        EXPECT_EQ(g.ColSel(), c.colSelAfter);
    }
}

TEST_F(AlgorinetEditing, InsertFollowsFixedRowFiveAndDeleteCanEmptyTheTable)
{
    // Inserting on rows 1 to 4 is refused and marks no change.
    for (int current = 1; current <= 4; ++current) {
        pointRows.setCurrent(current, kColType);
        EXPECT_FALSE(insertRow(pointRows, modified, points.captions())) << current;
    }
    EXPECT_FALSE(modified);
    EXPECT_EQ(pointRows.Rows(), 9);
    pointRows.setCurrent(5, kColAddMB);
    // On row 5 the new row lands at 6 as an active type-22 element with E/S 2-E/S and A/D 0-Ana.
    // The rows below are pushed down and renumbered.
    ASSERT_TRUE(insertRow(pointRows, modified, points.captions()));
    EXPECT_TRUE(modified);
    EXPECT_EQ(pointRows.Row(), 6);
    QStringList cells;
    for (int c = 0; c < kColumnCount; ++c)
        cells << pointRows.text(6, c);
    EXPECT_EQ(cells, (QStringList{"6", "22-Element", "", "", "", "", "", tr("2-E/S"), "0-Ana", tr("1-Si")}));
    EXPECT_EQ(pointRows.text(7, kColNo), QStringLiteral("7"));
    EXPECT_EQ(pointRows.text(7, kColType), QStringLiteral("6-Panel reset"));

    core::PlainEditBox box;
    // Deleting all but one row, then that one: the title row is left alone.
    pointRows.setSelection(1, 1, pointRows.Rows() - 2, 1);
    deleteRows(pointRows, box, modified);
    ASSERT_EQ(pointRows.Rows(), 2);
    EXPECT_EQ(pointRows.text(1, kColType), QStringLiteral("22-Element"));
    EXPECT_EQ(pointRows.text(1, kColNo), QStringLiteral("1"));
    pointRows.setCurrent(1, 1);
    // Deleting the only data row leaves just the title row.
    deleteRows(pointRows, box, modified);
    EXPECT_EQ(pointRows.Rows(), 1);

    // Every row at once.
    points.ConfigGrid(pointRows);
    pointRows.setSelection(1, 1, pointRows.Rows() - 1, 1);
    deleteRows(pointRows, box, modified);
    EXPECT_EQ(pointRows.Rows(), 1);
}

TEST_F(AlgorinetEditing, EnumerationStartsAgainAboveEachTablesMaximum)
{
    struct Case {
        const char* name;
        Tabla table;
        int col;
        int first, last;
        const char* start;
        QStringList values;
    };
    // Past the maximum the next value is 0: the command table writes 254 then 0, and addresses
    // write 5000 then 0. The event table fits all six values up to 255.
    const Case cases[] = {
        {"the event table reaches 255", kEventTable, kColValue, 1, 6, "250", {"250", "251", "252", "253", "254", "255"}},
        {"the command table stops at 254", kCommandTable, kColValue, 1, 6, "250", {"250", "251", "252", "253", "254", "0"}},
        {"addresses stop at 5000", kPointTable, kColAddMB, 6, 8, "4999", {"4999", "5000", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridModel& g = table(c.table);
        g.setSelection(c.first, c.col, c.last, c.col);
        // AutoEnumera asks for the start and then the step, answered here with the case's start
        // and 1.
        env.dialogs.answerInput(QString::fromLatin1(c.start));
        env.dialogs.answerInput(QStringLiteral("1"));
        modified = false;
        core::AutoEnumera(g, c.col, g.text(0, c.col), modified, enumerateMaximum(c.table, c.col), env.services());
        QStringList values;
        for (int r = c.first; r <= c.last; ++r)
            values << g.text(r, c.col);
        EXPECT_EQ(values, c.values);
        EXPECT_TRUE(modified);
    }
    // The point table's other address columns go up to 127 for Central, 32000 for zone and 999 for
    // element.
    EXPECT_EQ(enumerateMaximum(kPointTable, kColCentral), 127);
    EXPECT_EQ(enumerateMaximum(kPointTable, kColZone), 32000);
    EXPECT_EQ(enumerateMaximum(kPointTable, kColElement), 999);
}

} // namespace
