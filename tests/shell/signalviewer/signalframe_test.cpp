/*
 * Tests the free functions that show a SignalTable in a GridModel. Datos_Carga fills the grid, its
 * column descriptions and each row's table entry under a SignalLayout, and returns the rows it
 * could not fill. layoutOf picks a gateway type's layout, and refreshRows rewrites value cells.
 * Each test appends RegSenyal entries, calls fill, then reads texts, widths, alignments,
 * backgrounds and the selection back from the grid. The grid and columns last through a whole
 * test, so a second fill shows what a refill keeps from the first.
 */
#include "core/gridmodel.h"
#include "shell/gatewaytype.h"
#include "shell/model/signaltable.h"
#include "shell/signalviewer/layouts.h"
#include "shell/signalviewer/signalframe.h"
#include "testlayouts.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::shell;
using namespace orv::shell::fixtures;
using core::GridModel;

namespace {

// Builds a signal with only its name, address and direction set; direction 0, the default, shows
// in the generic layout as the translated "0-Ent".
RegSenyal signal(const char* itemName, int addMB, int es = 0)
{
    RegSenyal s;
    s.Nombre = QString::fromLatin1(itemName);
    s.AddMB = addMB;
    s.ES = es;
    return s;
}

class SignalFrame : public ::testing::Test {
protected:
    // Fills the grid and columns from the table in the environment's language; the result lists
    // the rows whose direction was not recognised, and is empty when every row was.
    std::vector<int> fill(const SignalLayout& layout)
    {
        return Datos_Carga(grid, gridColumns, table, layout, env.services().language);
    }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    QStringList row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.text(r, c);
        return cells;
    }

    test::TestEnv env;
    GridModel grid;
    core::Columnas gridColumns;
    SignalTable table;
};

TEST_F(SignalFrame, GenericLayoutShowsNameAddressAndDirection)
{
    table.append(signal("Pump", 10, 0));
    table.append(signal("Valve", -3, 2));
    EXPECT_TRUE(fill(kGenericLayout).empty());

    EXPECT_EQ(grid.Cols(), 5);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(row(0), QStringList({tr("Noo"), tr("Senyal"), "AddMB", tr("E/S"), tr("Dato")}));
    EXPECT_EQ(row(1), QStringList({"1", "Pump", "10", tr("0-Ent"), ""}));
    EXPECT_EQ(row(2), QStringList({"2", "Valve", "-3", tr("2-E/S"), ""}));
    // Row data holds the 1-based table entry each row shows, here entry r on row r.
    EXPECT_EQ(grid.rowData(1), 1);
    EXPECT_EQ(grid.rowData(2), 2);
    const int widths[] = {500, 4000, 680, 600, 800};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid.colWidth(c), widths[c]) << c;
    EXPECT_EQ(grid.colAlignment(1), GridModel::LeftCenter);
    EXPECT_EQ(grid.colAlignment(2), GridModel::RightCenter);
    EXPECT_EQ(grid.colAlignment(4), GridModel::General);
    EXPECT_EQ(gridColumns[1].Ayuda, tr("NombreSenyalIntegrar"));
    EXPECT_EQ(gridColumns[2].Ayuda, "Address ModBus");
    EXPECT_EQ(gridColumns[3].Ayuda, tr("DireccionDatos2"));
    EXPECT_EQ(gridColumns[4].Ayuda, tr("DatoEntradaSalida"));
}

TEST_F(SignalFrame, TypesWithoutALayoutOfTheirOwnTakeTheGenericOne)
{
    GatewayType esser;
    // A type with a number but no signalLayout of its own still falls back to the generic layout.
    esser.number = 30;
    EXPECT_EQ(&layoutOf(nullptr), &kGenericLayout); // no project type
    EXPECT_EQ(&layoutOf(&esser), &kGenericLayout);
    GatewayType own;
    own.signalLayout = &kColouring;
    EXPECT_EQ(&layoutOf(&own), &kColouring);
}

TEST_F(SignalFrame, EmptyTableKeepsOneDataRowOrTheHeaderAlone)
{
    table.append(signal("Earlier", 7, 1));
    EXPECT_TRUE(fill(kGenericLayout).empty());
    // The grid is grown to seven rows first, so an empty fill must shrink it: the generic layout
    // leaves the header and one blank row, the colouring layout the header alone.
    grid.setRows(7);
    table.clear();
    EXPECT_TRUE(fill(kGenericLayout).empty());
    EXPECT_EQ(grid.Rows(), 2);
    // The row left is blank and leads to no signal.
    EXPECT_EQ(row(1).join(QString()), QString());
    EXPECT_EQ(grid.rowData(1), 0);
    EXPECT_TRUE(fill(kColouring).empty());
    EXPECT_EQ(grid.Rows(), 1);
}

TEST_F(SignalFrame, UnknownDirectionLeavesItsCellAndNamesTheRow)
{
    // Row 1 gets a text first, and a signal with an unrecognised direction leaves that text in
    // place; row 3 is new and stays blank, and the fill returns rows 1 and 3.
    grid.setCols(5);
    grid.setText(1, 3, QStringLiteral("before"));
    table.append(signal("Bad", 1, 3));
    table.append(signal("Good", 2, 1));
    table.append(signal("Bad too", 3, -1));
    EXPECT_EQ(fill(kGenericLayout), std::vector<int>({1, 3}));
    EXPECT_EQ(row(1), QStringList({"1", "Bad", "1", "before", ""}));
    EXPECT_EQ(row(2), QStringList({"2", "Good", "2", tr("1-Sal"), ""}));
    EXPECT_EQ(row(3), QStringList({"3", "Bad too", "3", "", ""}));
    EXPECT_EQ(grid.rowData(3), 3);
}

TEST_F(SignalFrame, SecondFillWithFewerSignalsLeavesExactlyItsRows)
{
    for (int i = 1; i <= 6; ++i)
        table.append(signal("s", i));
    // Six signals fill seven rows, so the refill with two must drop the four extra rows rather
    // than leave stale ones.
    fill(kGenericLayout);
    ASSERT_EQ(grid.Rows(), 7);
    table.clear();
    table.append(signal("one", 1));
    table.append(signal("two", 2));
    fill(kGenericLayout);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.text(2, 1), "two");
}

TEST_F(SignalFrame, ColoursRowsByTheirRulesAndEndsOnTheLastColouredRow)
{
    RegSenyal a = signal("Communication", 1);
    a.Codigo = 1; // both rules match: the first wins
    RegSenyal b = signal("comm lower case", 2);
    RegSenyal c = signal("Comms", 3);
    RegSenyal d = signal("Other", 4);
    d.Codigo = 11;
    for (const RegSenyal& s : {a, b, c, d})
        table.append(s);
    fill(kColouring);

    // Colours of columns 1 to 4 per row, with column 0 never coloured: a takes the first rule's
    // colour, b misses the case-sensitive prefix "Comm", c has it, and d's code 11 is not "1".
    const std::int32_t expected[] = {0xFFFFC0, GridModel::kNoBackground, 0xC0FFFF, GridModel::kNoBackground};
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grid.background(r, 0), GridModel::kNoBackground);
        for (int col = 1; col < 5; ++col)
            EXPECT_EQ(grid.background(r, col), expected[r - 1]);
    }
    // The fill leaves the current cell on row 3, the last coloured row, selected from column 1 to
    // column 4.
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.RowSel(), 3);
    EXPECT_EQ(grid.ColSel(), 4);
    // The colouring layout's name column writes each name after a leading blank.
    EXPECT_EQ(grid.text(2, 1), " comm lower case");
}

TEST_F(SignalFrame, RefillKeepsTheColourOfRowOneAndAlignmentsItDoesNotSet)
{
    RegSenyal s = signal("x", 1);
    s.Codigo = 1;
    table.append(s);
    table.append(s);
    fill(kColouring);
    table.clear();
    table.append(signal("a", 1));
    table.append(signal("b", 2));
    fill(kGenericLayout);
    // The first fill coloured both rows; after the generic refill only row 1 keeps its background.
    EXPECT_EQ(grid.background(1, 2), 0xFFFFC0);
    EXPECT_EQ(grid.background(2, 2), GridModel::kNoBackground);
    // The generic value column sets no alignment: it keeps the one the earlier layout gave.
    EXPECT_EQ(grid.colAlignment(4), GridModel::CenterCenter);
}

TEST_F(SignalFrame, LayoutFromEntryZeroShowsEntryRMinusOne)
{
    // Entries added from zero show entry r-1 on row r, so the row data starts at 0.
    table.addFromZero(signal("zero", 100));
    table.addFromZero(signal("one", 101));
    // The layout's character-set column ties the name column's alignment to this value: 177 aligns
    // it right and 238 left.
    table.CharSetSenyales = 177;
    EXPECT_TRUE(fill(kFromZero).empty());
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(row(1), QStringList({"1", " zero", "0", "100", ""}));
    EXPECT_EQ(grid.rowData(1), 0);
    EXPECT_EQ(grid.rowData(2), 1);
    EXPECT_EQ(grid.colAlignment(1), GridModel::RightCenter); // Hebrew reads from the right
    table.CharSetSenyales = 238;
    fill(kFromZero);
    EXPECT_EQ(grid.colAlignment(1), GridModel::LeftCenter);
}

TEST_F(SignalFrame, RefreshWritesValueTextsOfTheRowsAsked)
{
    for (const char* v : {"255", "-1", "", "abc"}) {
        table.Senyales(table.append(signal("s", 1))).Valor = QString::fromLatin1(v);
    }
    fill(kGenericLayout);
    // refreshRows takes the value column, the hex flag and a first and last row; rows 2 to 2 in
    // decimal write only row 2's "-1".
    refreshRows(grid, table, 4, false, 2, 2);
    EXPECT_EQ(grid.text(1, 4), "");
    EXPECT_EQ(grid.text(2, 4), "-1");
    EXPECT_EQ(grid.text(3, 4), "");
    grid.setText(3, 4, QStringLiteral("kept"));
    // In hexadecimal each value is written as four digits and "h": 255 as 00FFh and -1 as FFFFh.
    // The range stops at the table's end, and row 3's empty value leaves its text untouched.
    refreshRows(grid, table, 4, true, 1, 100);
    EXPECT_EQ(grid.text(1, 4), "00FFh");
    EXPECT_EQ(grid.text(2, 4), "FFFFh");
    EXPECT_EQ(grid.text(3, 4), "kept");
    EXPECT_EQ(grid.text(4, 4), "");
}

} // namespace
