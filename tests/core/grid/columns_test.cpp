/*
 * Tests for setting up and filling grid columns. ColumnasMB_Crea titles and formats the Modbus
 * columns at the positions it is given, and applyColumns does the same from a constant ColumnDef
 * table. Both fill the RegColumna descriptors in a Columnas vector, which hold each column's help
 * text and pick list. FilaMB_Muestra then copies one data row into a grid row through a reader
 * callback and shows list columns as their item text, while Grid_KeyPressMB handles typed keys in
 * those columns. All texts come from the test language, and no dialog may appear for a missing
 * key.
 */
#include "core/columns.h"
#include "core/gridmodel.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv::core;

namespace {

class ModbusColumns : public ::testing::Test {
protected:
    orv::test::TestEnv env;
    Language& lang = env.services().language;
    // Three rows and eight columns: row 0 for titles and two data rows.
    GridModel grid{3, 8};
    Columnas gridColumns;

    // Slave, address, E/S, A/D and Activa go to columns 3 to 7, and column 0 is set up too as the
    // number column.
    void createAll() { ColumnasMB_Crea(grid, gridColumns, lang, 3, 4, 5, 6, 7); }
};

TEST_F(ModbusColumns, SetsUpColumnZeroAndTheGivenColumns)
{
    createAll();
    EXPECT_EQ(grid.text(0, 0), QStringLiteral("Nº"));
    EXPECT_EQ(grid.colWidth(0), 500);
    // Every column set up here gets data code 2, the code that filterKey treats as an integer
    // column.
    EXPECT_EQ(grid.colData(0), 2);

    EXPECT_EQ(grid.text(0, 3), QStringLiteral("Slave"));
    EXPECT_EQ(grid.colWidth(3), 800);
    EXPECT_EQ(grid.colAlignment(3), 7);
    EXPECT_EQ(gridColumns[3].ConLista, 0);
    EXPECT_EQ(gridColumns[3].Ayuda, QStringLiteral("Slave"));

    EXPECT_EQ(grid.text(0, 4), QStringLiteral("AddMB"));
    EXPECT_EQ(grid.colWidth(4), 680);
    EXPECT_EQ(gridColumns[4].Ayuda, QStringLiteral("Address ModBus"));

    EXPECT_EQ(grid.text(0, 5), QStringLiteral("E/S"));
    EXPECT_EQ(grid.colAlignment(5), 1);
    EXPECT_EQ(gridColumns[5].ConLista, 1);
    // List columns keep their items in Lista, and lookup by key ignores letter case, as "k1" finds
    // "1-Dig".
    ASSERT_EQ(gridColumns[5].Lista.Count(), 3);
    EXPECT_EQ(*gridColumns[5].Lista.item(QStringLiteral("K2")), QStringLiteral("2-E/S"));
    EXPECT_EQ(*gridColumns[5].Lista.item(1), QStringLiteral("0-Ent"));

    EXPECT_EQ(grid.text(0, 6), QStringLiteral("A/D"));
    EXPECT_EQ(*gridColumns[6].Lista.item(QStringLiteral("k1")), QStringLiteral("1-Dig"));

    EXPECT_EQ(grid.text(0, 7), QStringLiteral("Activa"));
    EXPECT_EQ(*gridColumns[7].Lista.item(QStringLiteral("K1")), QStringLiteral("1-Sí"));
    for (int c : {3, 4, 5, 6, 7}) {
        EXPECT_EQ(grid.colData(c), 2) << c;
    }
    EXPECT_EQ(env.dialogs.shown.size(), 0u); // every key is in the language file
}

TEST_F(ModbusColumns, OnlyTheGivenColumnIsTouched)
{
    gridColumns.resize(8);
    gridColumns[3].Ayuda = QStringLiteral("form's own");
    grid.setText(0, 3, QStringLiteral("Mine"));
    // A zero position skips that column. Column 3 keeps the form's title and help, column 6 gets
    // the address column, and column 0 still gets its number title.
    ColumnasMB_Crea(grid, gridColumns, lang, 0, 6, 0, 0, 0);
    EXPECT_EQ(grid.text(0, 6), QStringLiteral("AddMB"));
    EXPECT_EQ(grid.text(0, 3), QStringLiteral("Mine"));
    EXPECT_EQ(gridColumns[3].Ayuda, QStringLiteral("form's own"));
    EXPECT_EQ(grid.text(0, 0), QStringLiteral("Nº"));
}

// A type's constant column table, as the types keep theirs.
constexpr ListItemDef kFlagItems[] = {{LangKey("0-No"), "K0"}, {"R"}, {"Sí", "X"}};
// The flag list shows three item shapes: a translated text with its own key, a bare text that gets
// "K" plus its position (K1), and a literal text with a key. Among the rows, an alignment of -1
// keeps the column's current one, plain strings are used as they stand and LangKey values are
// translated.
constexpr ColumnDef kTable[] = {
    {LangKey("Noo"), 500, -1, kFreeEntry, kDataInteger, 0, {}, {}},
    {"Name", 2400, GridModel::LeftCenter, kFreeEntry, kDataText, 14, LangKey("IndicaSiIntegrar"), {}},
    {LangKey("Activa"), 0, GridModel::CenterCenter, kFromList, kDataInteger, 0, "as it stands", kFlagItems},
};

TEST_F(ModbusColumns, AConstantTableSetsTitlesFormatsAndDescriptors)
{
    grid.setColAlignment(0, GridModel::RightBottom);
    gridColumns.resize(1);
    gridColumns[0].Ayuda = QStringLiteral("old");
    // applyColumns resizes the descriptors to the grid's eight columns and replaces column 0's old
    // help with the table's empty one. It keeps column 0's RightBottom alignment because the table
    // gives -1.
    applyColumns(grid, gridColumns, kTable, lang);
    ASSERT_EQ(gridColumns.size(), 8u);
    struct Expected {
        const char* title;
        int width, alignment, conLista, data, typed;
        const char* help;
        std::vector<const char*> items; // key=text
    };
    const Expected expected[] = {
        {"Nº", 500, GridModel::RightBottom, kFreeEntry, kDataInteger, 0, "", {}},
        {"Name",
         2400,
         GridModel::LeftCenter,
         kFreeEntry,
         kDataText,
         14,
         "Indica si el punto forma parte de la configuración: 0 no, 1 sí",
         {}},
        {"Activa", 0, GridModel::CenterCenter, kFromList, kDataInteger, 0, "as it stands", {"K0=0-No", "K1=R", "X=Sí"}},
    };
    for (int c = 0; c < 3; ++c) {
        const Expected& e = expected[c];
        SCOPED_TRACE(e.title);
        EXPECT_EQ(grid.text(0, c), QString::fromUtf8(e.title));
        EXPECT_EQ(grid.colWidth(c), e.width);
        EXPECT_EQ(grid.colAlignment(c), e.alignment) << "no alignment leaves the column's own";
        EXPECT_EQ(grid.colData(c), e.data);
        const RegColumna& reg = gridColumns[static_cast<std::size_t>(c)];
        EXPECT_EQ(reg.ConLista, e.conLista);
        EXPECT_EQ(reg.MaxLength, e.typed);
        EXPECT_EQ(reg.Ayuda, QString::fromUtf8(e.help));
        ASSERT_EQ(reg.Lista.Count(), static_cast<int>(e.items.size()));
        for (const char* item : e.items) {
            const QStringList kv = QString::fromUtf8(item).split(u'=');
            ASSERT_NE(reg.Lista.item(kv[0]), nullptr) << item;
            EXPECT_EQ(*reg.Lista.item(kv[0]), kv[1]);
        }
    }
    EXPECT_EQ(env.dialogs.shown.size(), 0u); // every key is in the language file
}

struct ShowCase {
    const char* name;
    const char* active;
    bool ok;
    const char* shown;
};

// The Activa text is matched by its leading digit after blanks, so "1-Si" and " 1" both show
// "1-Sí". An empty text picks item 0, and a digit with no item fails and leaves the cell as it
// was.
const ShowCase kShow[] = {
    {"the stored item text", "1-Si", true, "1-Sí"},        {"the digit alone", "1", true, "1-Sí"},
    {"the digit after a blank", " 1", true, "1-Sí"},       {"an empty text is item 0", "", true, "0-No"},
    {"a number without an item fails", "5", false, "old"},
};

class FilaMBShow : public ModbusColumns, public ::testing::WithParamInterface<ShowCase> { };

TEST_P(FilaMBShow, ShowsTheActivaItem)
{
    const ShowCase& c = GetParam();
    createAll();
    grid.setText(1, 7, QStringLiteral("old"));
    // The reader returns the text of a column of the data row, and the second argument it gets is
    // the 4 passed to FilaMB_Muestra, not the grid row 1.
    const auto dataRows = [&](int col, int gridRow) {
        EXPECT_EQ(gridRow, 4);
        switch (col) {
        case 3: return QStringLiteral("1");
        case 4: return QStringLiteral("100");
        case 5: return QStringLiteral("2");
        case 6: return QStringLiteral("0-Ana");
        default: return QString::fromUtf8(c.active);
        }
    };
    EXPECT_EQ(FilaMB_Muestra(grid, dataRows, gridColumns, 1, 4, 3, 4, 5, 6, 7), c.ok);
    EXPECT_EQ(grid.text(1, 7), QString::fromUtf8(c.shown));
    // E/S shows its item text even when Activa fails, because E/S comes first.
    EXPECT_EQ(grid.text(1, 5), QStringLiteral("2-E/S"));
}

INSTANTIATE_TEST_SUITE_P(Table, FilaMBShow, ::testing::ValuesIn(kShow),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST_F(ModbusColumns, AWrongDirectionStopsBeforeTheListColumnsThatFollow)
{
    createAll();
    for (int c = 5; c <= 7; ++c)
        grid.setText(1, c, QStringLiteral("old"));
    // Column 5 reads "5", which has no E/S item, while every other column reads "1".
    const auto dataRows = [](int col, int) { return col == 5 ? QStringLiteral("5") : QStringLiteral("1"); };
    // Columns 3 and 4 are written before the failure, and the fill stops at column 5, so list
    // columns 5 to 7 keep their old text.
    EXPECT_FALSE(FilaMB_Muestra(grid, dataRows, gridColumns, 1, 1, 3, 4, 5, 6, 7));
    EXPECT_EQ(grid.text(1, 3), QStringLiteral("1"));
    EXPECT_EQ(grid.text(1, 4), QStringLiteral("1"));
    for (int c = 5; c <= 7; ++c)
        EXPECT_EQ(grid.text(1, c), QStringLiteral("old"));
}

TEST_F(ModbusColumns, DigitKeysPickListItemsAndNumericColumnsAskForTheEditor)
{
    createAll();
    bool modified = false;
    grid.setCurrent(1, 5);
    // On a list column a digit picks the item with that leading digit and marks a change, and the
    // call returns false because no editor is asked for.
    EXPECT_FALSE(Grid_KeyPressMB(grid, gridColumns, '2', modified, 3, 4, 5, 6, 7));
    EXPECT_EQ(grid.text(1, 5), QStringLiteral("2-E/S"));
    EXPECT_TRUE(modified);

    modified = false;
    // No item starts with 3, so the cell keeps its text and the flag stays false.
    EXPECT_FALSE(Grid_KeyPressMB(grid, gridColumns, '3', modified, 3, 4, 5, 6, 7));
    EXPECT_EQ(grid.text(1, 5), QStringLiteral("2-E/S"));
    EXPECT_FALSE(modified);

    grid.setCurrent(1, 7);
    EXPECT_FALSE(Grid_KeyPressMB(grid, gridColumns, '2', modified, 3, 4, 5, 6, 7));
    // Activa has no item 2, so the cell, still empty, stays empty.
    EXPECT_TRUE(grid.text(1, 7).isEmpty());

    grid.setCurrent(1, 4);
    // On the numeric address column, digits and Enter (13) ask for the editor, and a letter does
    // not.
    EXPECT_TRUE(Grid_KeyPressMB(grid, gridColumns, '1', modified, 3, 4, 5, 6, 7));
    EXPECT_TRUE(Grid_KeyPressMB(grid, gridColumns, 13, modified, 3, 4, 5, 6, 7));
    EXPECT_FALSE(Grid_KeyPressMB(grid, gridColumns, 'a', modified, 3, 4, 5, 6, 7));

    grid.setCurrent(1, 2);
    // Column 2 is not one of the Modbus columns. It asks for the editor only when passed as the
    // extra trailing argument, and none of these calls sets the flag.
    EXPECT_TRUE(Grid_KeyPressMB(grid, gridColumns, '9', modified, 3, 4, 5, 6, 7, 2));
    EXPECT_FALSE(Grid_KeyPressMB(grid, gridColumns, '9', modified, 3, 4, 5, 6, 7));
    EXPECT_FALSE(modified);
}

} // namespace
