/*
 * Tests CerberusPoints, the points table of the Cerberus gateway, in its W and plain variants, on
 * a GridModel. Each case calls ConfigGrid first, to lay out the title row, the columns and the
 * fixed rows; CargaDat then reads the data file into the grid, ValidaDatos returns the first
 * broken rule, and GrabaDat writes the file back. The fixture's TestEnv keeps the project folder,
 * the language lookup and a record of every dialog shown. Cases clear that record and build a
 * fresh grid, so counts and expectations cover one case only.
 */
#include "core/gridmodel.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "reportedlines.h"
#include "testenv.h"
#include "tests/core/grid/gridtext.h"

#include <gtest/gtest.h>

using namespace orv::gw::cerberus;
using orv::core::GridModel;
using orv::core::ScriptedDialogs;
using orv::test::dump;

namespace {

// Shorthand for the two variants used in the case tables below.
constexpr Variant W = Variant::W;
constexpr Variant P = Variant::Plain;

// The fixed rows as ConfigGrid makes them (Spanish texts of the shipped language file).
const char* const kFixedW1 = "1|1 Comunication error with Cerberus|-|-|-|Comunication error with Cerberus||0-Ent|0-Ana|0-No";
// W's second fixed row as ConfigGrid builds it: output direction, no address, inactive.
const char* const kFixedW2 = "2|2 Force synchronization of registers|-|-|-|Force synchronization of registers||1-Sal|0-Ana|0-No";
// The plain variant's only fixed row keeps the leading code "1 " in its description, unlike the W
// row above.
const char* const kFixedP1 = "1|1 Comunication error with Cerberus|-|-|-|1 Comunication error with Cerberus||0-Ent|0-Ana|0-No";
// Row 0 as dump() gives it: the row-number column, then the nine titles. The texts come from the
// shipped language file.
const char* const kTitles = "Nº|Estructura CSX|Sector|DMS|ADF12|Descripción|AddMB|E/S|A/D|Activa";

// Grid rows shown one per line when a comparison fails.
std::string joined(const QStringList& rows)
{
    // Comparing one joined string instead of two QStringLists makes a failure print each grid row
    // on its own line.
    return rows.join(u'\n').toStdString();
}

// Decodes each literal as UTF-8, because expected rows hold non-ASCII text such as "1-Sí".
QStringList rows(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* r : list)
        out << QString::fromUtf8(r);
    return out;
}

// Each test gets its own TestEnv and grid. Nothing from one test carries over to the next.
class CerberusTable : public ::testing::Test {
protected:
    // Owns the project folder, the services passed to CerberusPoints and the ScriptedDialogs
    // record that the box counts read.
    orv::test::TestEnv env;
    // Rebuilt by each case before ConfigGrid runs, so rows from an earlier case never leak into a
    // later one.
    GridModel grid;

    // Points the project folder at the environment's directory. The reader and writer then work on
    // the same file that dat() names.
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }

    // The file that CargaDat reads and GrabaDat writes. The tests read it back to compare its
    // bytes.
    QString dat() const { return env.path(QStringLiteral("CerberusMK7022.dat")); }
    // A data file of the given version whose data lines are given with '|' between cells.
    void writeDat(const char* version, const std::vector<const char*>& lines, const char* fields = "10") const
    {
        // Builds the header the reader expects: PROTOCOLO, VERSION and CAMPOS lines, then a
        // tab-separated title line. Every line ends in a tab and CRLF, the same layout GrabaDat
        // writes.
        QByteArray bytes = QByteArray("PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=") + version + "\r\nCAMPOS=" + fields
                           + "\r\nN\tCSX\tSector\tDMS\tADF12\tDesc\tAddMB\tE/S\tA/D\tActiva\t\r\n";
        // Each '|' becomes a tab, and the same trailing tab and CRLF are added. For example, "1|1
        // x" becomes "1\t1 x\t\r\n".
        for (const char* line : lines)
            bytes += QByteArray(line).replace('|', '\t') + "\t\r\n";
        // Each call replaces the whole file, so one case's lines never mix with another's.
        orv::test::writeAll(dat(), bytes);
    }
    // Expected help texts and messages go through the same Traduce lookup as the code under test,
    // so they follow whatever language file the environment loads.
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    // Counts the recorded boxes of one kind. The load test keeps the reader's own System boxes
    // apart from the Program box that lists faulty lines.
    int boxes(ScriptedDialogs::Shown::Kind kind) const
    {
        // count_if returns a ptrdiff_t, which is narrowed to int to compare with the case counts.
        return static_cast<int>(
            std::count_if(env.dialogs.shown.begin(), env.dialogs.shown.end(), [kind](const auto& b) { return b.kind == kind; }));
    }
    // Every row below the title row, cells 0..9.
    QStringList dataRows() const { return dump(grid).mid(1); }
};

// Checks the layout for each variant: titles, fixed rows, widths, data codes, alignments, list
// kinds, help texts and which codes count as fixed rows.
TEST_F(CerberusTable, ConfigGridLaysOutColumnsAndFixedRowsOfEachLayout)
{
    struct Case {
        Variant variant;
        int widthCsx;
        int kindES;
        const char* helpDMS;
        const char* helpADF;
        const char* helpAddMB;
        QStringList fixed;
    };
    // The two variants differ in the CSX width (4000 against 3000), the E/S list kind (1 against
    // 2), the DMS lower bound (1 against 0), the first element (0001 against 0000), the Modbus
    // range (8..6000 against 1..5000) and the number of fixed rows.
    const Case kCases[] = {
        {W, 4000, 1, "Station address. (1..999).", " (0001..FFFF).", "Address ModBus. (8..6000)", rows({kFixedW1, kFixedW2})},
        {P, 3000, 2, "Station address. (0..999).", " (0000..FFFF).", "Address ModBus. (1..5000)", rows({kFixedP1})},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.variant == W ? "W" : "plain");
        // Cleared per case, so the final empty check holds ConfigGrid to showing nothing for this
        // variant alone.
        env.dialogs.shown.clear();
        // Starting from a 7x3 grid shows that ConfigGrid replaces the shape. Afterwards dump()
        // gives ten cells per row, and only the fixed rows follow the title.
        grid = GridModel(7, 3);
        CerberusPoints points(env.services(), c.variant);
        points.ConfigGrid(grid);
        EXPECT_EQ(dump(grid).first(), QString::fromUtf8(kTitles));
        EXPECT_EQ(joined(dataRows()), joined(c.fixed));

        // These four arrays run in parallel, one entry per column 0..9: expected width, colData
        // code, alignment and the ConLista kind of gridColumns().
        const int widths[] = {500, c.widthCsx, 600, 500, 750, 4000, 680, 600, 600, 600};
        const int codes[] = {2, 8, 8, 2, 8, 8, 2, 2, 2, 2};
        const int aligns[] = {GridModel::General, 1, 4, 4, 4, 1, 7, 1, 1, 1};
        const int kinds[] = {0, 2, 1, 0, 0, 0, 0, c.kindES, 2, 1};
        // gridColumns() holds the column descriptions whose Ayuda, ConLista and Lista are checked
        // here. It must have exactly ten entries.
        const auto& cols = points.gridColumns();
        ASSERT_EQ(cols.size(), 10u);
        for (int col = 0; col < 10; ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(grid.colWidth(col), widths[col]);
            EXPECT_EQ(grid.colData(col), codes[col]);
            EXPECT_EQ(grid.colAlignment(col), aligns[col]);
            EXPECT_EQ(cols[static_cast<std::size_t>(col)].ConLista, kinds[col]);
        }
        // Some help texts come from language keys and others are fixed English strings. The ADF
        // help adds a range suffix to a translated key.
        EXPECT_EQ(cols[1].Ayuda, tr("A65"));
        EXPECT_EQ(cols[2].Ayuda, QStringLiteral("Sector.(A-Fire,B-Extingishing-,C-Intrusion,D-Gas,E-Building "
                                                "services,0-Basic,F-Concentrator)"));
        EXPECT_EQ(cols[3].Ayuda, QString::fromLatin1(c.helpDMS));
        EXPECT_EQ(cols[4].Ayuda, tr("NElementoEnHexa") + QString::fromLatin1(c.helpADF));
        EXPECT_EQ(cols[5].Ayuda, tr("NombrePunto"));
        EXPECT_EQ(cols[6].Ayuda, QString::fromLatin1(c.helpAddMB));
        // The Activa column offers a list of exactly two entries in both variants.
        EXPECT_EQ(cols[9].Lista.Count(), 2);
        // filaFija maps a code to its fixed row. Code 1 gives row 1 in both variants, code 2 gives
        // row 2 only in W, and a point code such as 1201 gives 0.
        EXPECT_EQ(points.filaFija(1), 1);
        EXPECT_EQ(points.filaFija(2), c.variant == W ? 2 : 0);
        EXPECT_EQ(points.filaFija(1201), 0);
        // On failure this prints every box text joined by '|'.
        EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
    }
}

// One scenario for CargaDat: the data file to write, the rows expected after loading, and the
// dialogs it should raise.
struct LoadCase {
    const char* name;
    Variant variant;
    // With nullptr the file removed at the start of the case stays absent, which drives the
    // reader's missing-file path.
    const char* version; // nullptr: no data file
    std::vector<const char*> lines;
    // Rows 1 onward in dump() form, row numbers included. Loaded points are renumbered by their
    // place in the grid, not by the file's own numbers.
    QStringList expected; // rows 1.. after loading
    // The number of faulty lines that the single Program box must list.
    int badLines;         // "AlgunDatoIncorrecto" boxes
    int fileBoxes;        // the reader's own messages
    // Written as the CAMPOS value. "4" declares a file with fewer columns, whose short lines must
    // load without a report.
    const char* fields = "10";
};

// Covers the merging of fixed rows, the appending of points, the normalising of cells and the
// reporting of bad lines.
TEST_F(CerberusTable, CargaDatFillsFixedRowsAndAppendsThePoints)
{
    // Cases worth noting: a fixed row's line may come after the points and still fills the top
    // row; of two lines for code 1, the later one wins; an unknown code loads with "?"; 1.5 in W
    // becomes a point under code 2; the version only needs to contain RUZ.1.0.
    const LoadCase kCases[] = {
        {"no data file: the fixed row alone", P, nullptr, {}, rows({kFixedP1}), 0, 1},
        {"a W file without lines: the two fixed rows", W, "RUZ.2.0", {}, rows({kFixedW1, kFixedW2}), 0, 0},
        {"a plain form refuses a W file", P, "RUZ.2.0", {"1|1201 x|A|12|0001|d|8|0-Ent|1-Dig|1-Si"}, rows({kFixedP1}), 0, 1},
        {"fixed rows take description, address and Activa only",
         W,
         "RUZ.2.0",
         {"1|1 x|A|5|7|Comms|100|2-E/S|1-Dig|1-Si", "2|2 y|B|6|8|Sync|101|0|1|0"},
         rows({"1|1 Comunication error with Cerberus|-|-|-|Comms|100|0-Ent|0-Ana|1-Sí",
               "2|2 Force synchronization of registers|-|-|-|Sync|101|1-Sal|0-Ana|0-No"}),
         0,
         0},
        {"points are appended numbered by their place in the file, CSX text rebuilt",
         W,
         "RUZ.2.0",
         {"1|1 x||||Comms|100|0|0|1", "2|1602 anything|B|12|1|Zone B|200|1-Sal|1-Dig|1-Si",
          "3|1702 x|A|012|01ae|Release|300|2|0|0"},
         rows({"1|1 Comunication error with Cerberus|-|-|-|Comms|100|0-Ent|0-Ana|1-Sí", kFixedW2,
               "3|1602 ZONE. Multi logic (Extinguishing)|B|12|0001|Zone B|200|1-Sal|1-Dig|1-Sí",
               "4|1702 SECT. Extinguishing Release|A|012|01AE|Release|300|2-E/S|0-Ana|0-No"}),
         0,
         0},
        {"elements become four capital digits, the last four kept",
         P,
         "RUZ.1.0",
         {"1|1501|A|1|ffff|a|10|0|1|1", "2|1501|A|1|12345|b|11|0|1|1", "3|1501|A|1||c|12|0|1|1", "4|1501|A|1|-|d|13|0|1|1",
          "5|1501|A|1|1|e|14|0|1|1"},
         rows({kFixedP1, "2|1501 ELEM. DS11-I Interective sensor|A|1|FFFF|a|10|0-Ent|1-Dig|1-Sí",
               "3|1501 ELEM. DS11-I Interective sensor|A|1|2345|b|11|0-Ent|1-Dig|1-Sí",
               "4|1501 ELEM. DS11-I Interective sensor|A|1|0000|c|12|0-Ent|1-Dig|1-Sí",
               "5|1501 ELEM. DS11-I Interective sensor|A|1|0000|d|13|0-Ent|1-Dig|1-Sí",
               "6|1501 ELEM. DS11-I Interective sensor|A|1|0001|e|14|0-Ent|1-Dig|1-Sí"}),
         0,
         0},
        {"an E/S of 7: one message, the line left out, the next line loaded",
         W,
         "RUZ.2.0",
         {"1|1501|A|1|0001|a|10|7|1|1", "2|1502|A|1|0002|b|11|1|1|1"},
         rows({kFixedW1, kFixedW2, "3|1502 ELEM. DS11-I Manual call point|A|1|0002|b|11|1-Sal|1-Dig|1-Sí"}),
         1,
         0},
        {"a bad Activa on a fixed row's line is reported, the row kept as built",
         P,
         "RUZ.1.0",
         {"1|1|-|-|-|Comms|5|0|0|3"},
         rows({kFixedP1}),
         1,
         0},
        {"a stray line of text leaves the fixed row as its own line made it",
         P,
         "RUZ.1.0",
         {"1|1|-|-|-|Comms|5|0|0|1", "garbage"},
         rows({"1|1 Comunication error with Cerberus|-|-|-|Comms|5|0-Ent|0-Ana|1-Sí"}),
         1,
         0},
        {"without the fixed row's line the fixed row is made again, inactive",
         W,
         "RUZ.2.0",
         {"1|2|-|-|-|Sync|9|1|0|1", "2|1201|A|3|0001|Unit|10|0|1|1"},
         rows({kFixedW1, "2|2 Force synchronization of registers|-|-|-|Sync|9|1-Sal|0-Ana|1-Sí",
               "3|1201 CBD. CC11 Control unit|A|3|0001|Unit|10|0-Ent|1-Dig|1-Sí"}),
         0,
         0},
        {"the fixed row's line after the points goes to the top",
         P,
         "RUZ.1.0",
         {"1|1201|A|3|0001|Unit|10|0|1|1", "2|1 x|-|-|-|Comms|20|0|0|1"},
         rows({"1|1 Comunication error with Cerberus|-|-|-|Comms|20|0-Ent|0-Ana|1-Sí",
               "2|1201 CBD. CC11 Control unit|A|3|0001|Unit|10|0-Ent|1-Dig|1-Sí"}),
         0,
         0},
        {"two lines of code 1: the later one stands",
         P,
         "RUZ.1.0",
         {"1|1|-|-|-|First|20|0|0|1", "2|1.0|-|-|-|Second|21|0|0|0"},
         rows({"1|1 Comunication error with Cerberus|-|-|-|Second|21|0-Ent|0-Ana|0-No"}),
         0,
         0},
        {"a code the table lacks loads with a question mark; 1.5 is no fixed row",
         W,
         "RUZ.2.0",
         {"1|4242 mine|C|4|00AA|x|30|0|0|1", "2|1.5|C|4|00AB|y|31|0|0|1"},
         rows({kFixedW1, kFixedW2, "3|4242 ?|C|4|00AA|x|30|0-Ent|0-Ana|1-Sí",
               "4|2 Force synchronization of registers|C|4|00AB|y|31|0-Ent|0-Ana|1-Sí"}),
         0,
         0},
        {"any version holding RUZ.1.0 serves the plain form",
         P,
         "xRUZ.1.0x",
         {"1|1201|A|3|1|Unit|10|0|1|1"},
         rows({kFixedP1, "2|1201 CBD. CC11 Control unit|A|3|0001|Unit|10|0-Ent|1-Dig|1-Sí"}),
         0,
         0},
        {"short lines of a file of fewer columns: the missing cells read empty, unreported",
         W,
         "RUZ.2.0",
         {"1|1201|A", "2|1"},
         rows({"1|1 Comunication error with Cerberus|-|-|-|||0-Ent|0-Ana|0-No", kFixedW2,
               "3|1201 CBD. CC11 Control unit|A||0000|||0-Ent|0-Ana|0-No"}),
         0,
         0,
         "4"},
    };
    for (const LoadCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's file. Without this, a case with a nullptr version would
        // still find a file.
        QFile::remove(dat());
        // writeDat runs only when the case names a version.
        if (c.version)
            writeDat(c.version, c.lines, c.fields);
        env.dialogs.shown.clear();
        // A default-constructed grid, which ConfigGrid then lays out before CargaDat fills it.
        grid = GridModel();
        CerberusPoints points(env.services(), c.variant);
        points.ConfigGrid(grid);
        points.CargaDat(grid);
        EXPECT_EQ(joined(dataRows()), joined(c.expected));
        // The reader's own messages, such as the missing-file box or a refused version, are System
        // boxes and are counted exactly.
        EXPECT_EQ(boxes(ScriptedDialogs::Shown::System), c.fileBoxes);
        // The faulty lines are told in one box.
        EXPECT_EQ(boxes(ScriptedDialogs::Shown::Program), std::min(c.badLines, 1));
        for (const auto& box : env.dialogs.shown) {
            if (box.kind == ScriptedDialogs::Shown::Program) {
                // reportedLines counts the lines named in the box text, which must equal the
                // case's badLines.
                EXPECT_EQ(orv::test::reportedLines(env.services(), box.text), c.badLines);
                // The box's icon and buttons values are fixed as well, so the report keeps its
                // form.
                EXPECT_EQ(box.icon, 3);
                EXPECT_EQ(box.buttons, 1);
            }
        }
    }
}

// Rows 1.. of a check case, cells 0..9; fixed rows written out like the others.
const char* const kF1 = "1|1 Comunication error with Cerberus|-|-|-|Comms|100|0-Ent|0-Ana|1-Si";
// Unlike kFixedW2, this row's description reads "Sync" and it has no address. Being inactive, it
// still passes the check.
const char* const kF2 = "2|2 Force synchronization of registers|-|-|-|Sync||1-Sal|0-Ana|0-No";
// The plain form's fixed row, active with address 100. Its text is the same as kF1.
const char* const kPF1 = "1|1 Comunication error with Cerberus|-|-|-|Comms|100|0-Ent|0-Ana|1-Si";

// A cell that must hold the given text after ValidaDatos, because the check rewrites cells in
// place, for example trimming and capitalising.
struct CellAfter {
    int row;
    int col;
    const char* text;
};

// One scenario for ValidaDatos: rows 1 onward written straight into the grid, and the fault
// expected from them.
struct CheckCase {
    const char* name;
    Variant variant;
    std::vector<const char*> rows;
    // Compared with fault->ruleRow, and holds a ValidationFault value. kPasses means ValidaDatos
    // must return no fault.
    int rule; // -1: the table passes
    int row;
    int col;
    // Each {Key} is replaced by that key's text from tr() before comparing, so the messages do not
    // depend on the language file.
    const char* message; // "{Key}" stands for the key's text
    // Cells are checked after the call whether the table passed or failed. A refused cell such as
    // "1G" must stay as typed.
    std::vector<CellAfter> after = {};
};

// A rule value that no ValidationFault uses, marking the cases that pass.
constexpr int kPasses = -1;
using F = ValidationFault;

// Checks that only the first broken rule is returned, with its row and column, and that the check
// itself shows no dialog.
TEST_F(CerberusTable, ValidaDatosReportsTheFirstBrokenRuleAndItsCell)
{
    // Things this table pins: 012 and 1 compare equal to 12 and 0001; sector case is ignored; in W
    // a code of 15010 sets the sector to "0"; plain treats only a code of exactly 1 as fixed;
    // Activa -1 counts as inactive; inactive rows skip every check.
    const CheckCase kCases[] = {
        {"the fixed rows as made pass", W, {kFixedW1, kFixedW2}, kPasses, 0, 0, ""},
        {"an active fixed row without address",
         W,
         {"1|1 Comunication error with Cerberus|-|-|-|C||0-Ent|0-Ana|1-Si", kFixedW2},
         F::AddressOutOfRange,
         1,
         6,
         "{DirecFueraDeLimites}0"},
        {"inactive rows with empty cells pass", W, {kF1, kF2, "3||||||||0-No", "4|1501|||||||"}, kPasses, 0, 0, ""},
        {"W: address 7 is below the points",
         W,
         {kF1, kF2, "3|1501|A|1|0001|d|7|0-Ent|1-Dig|1-Si"},
         F::AddressOutOfRange,
         3,
         6,
         "{DirecFueraDeLimites}7"},
        {"W: addresses 8 and 6000 pass",
         W,
         {kF1, kF2, "3|1501|A|1|0001|d|8|0-Ent|1-Dig|1-Si", "4|1501|A|1|0002|d|6000|0-Ent|1-Dig|1-Si"},
         kPasses,
         0,
         0,
         ""},
        {"W: address 6001 is refused",
         W,
         {kF1, kF2, "3|1501|A|1|0001|d|6001|0-Ent|1-Dig|1-Si"},
         F::AddressOutOfRange,
         3,
         6,
         "{DirecFueraDeLimites}6001"},
        {"plain: addresses 1 and 5000 pass",
         P,
         {"1|1 C|-|-|-|C|3|0-Ent|0-Ana|1-Si", "2|1501|A|1|0001|d|1|0-Ent|1-Dig|1-Si", "3|1501|A|1|0002|d|5000|0-Ent|1-Dig|1-Si"},
         kPasses,
         0,
         0,
         ""},
        {"plain: address 0 is refused",
         P,
         {kPF1, "2|1501|A|1|0001|d|0|0-Ent|1-Dig|1-Si"},
         F::AddressOutOfRange,
         2,
         6,
         "{DirecFueraDeLimites}0"},
        {"plain: address 5001 is refused",
         P,
         {kPF1, "2|1501|A|1|0001|d|5001|0-Ent|1-Dig|1-Si"},
         F::AddressOutOfRange,
         2,
         6,
         "{DirecFueraDeLimites}5001"},
        {"a repeated active address fails on its second row",
         W,
         {kF1, kF2, "3|1501|A|1|0001|d|8|0-Ent|1-Dig|1-Si", "4|1501|A|1|0002|d|8|0-Ent|1-Dig|1-Si"},
         F::DireccionRepetida,
         4,
         6,
         "{Dir}:8{repetida}"},
        {"an inactive row may repeat an address",
         W,
         {kF1, kF2, "3|1501|A|1|0001|d|8|0-Ent|1-Dig|1-Si", "4|1501|A|1|0001|d|8|0-Ent|1-Dig|0-No"},
         kPasses,
         0,
         0,
         ""},
        {"a point may not take the fixed row's address",
         W,
         {kF1, kF2, "3|1501|A|1|0001|d|100|0-Ent|1-Dig|1-Si"},
         F::DireccionRepetida,
         3,
         6,
         "{Dir}:100{repetida}"},
        {"the same sector, DMS and element twice",
         W,
         {kF1, kF2, "3|1501|A|12|0001|d|8|0-Ent|1-Dig|1-Si", "4|1502|A|12|0001|d|9|0-Ent|1-Dig|1-Si"},
         F::Combinacion,
         4,
         3,
         "{Combinacion}Sector-DMS-ADF12{repetida}"},
        {"012 and 1 are the same point as 12 and 0001",
         W,
         {kF1, kF2, "3|1501|A|12|0001|d|8|0-Ent|1-Dig|1-Si", "4|1502|A|012|1|d|9|0-Ent|1-Dig|1-Si"},
         F::Combinacion,
         4,
         3,
         "{Combinacion}Sector-DMS-ADF12{repetida}"},
        {"a lower-case sector is the same point",
         P,
         {kPF1, "2|1501|a|12|0001|d|8|0-Ent|1-Dig|1-Si", "3|1502|A|12|0001|d|9|0-Ent|1-Dig|1-Si"},
         F::Combinacion,
         3,
         3,
         "{Combinacion}Sector-DMS-ADF12{repetida}"},
        {"another element of the station passes",
         W,
         {kF1, kF2, "3|1501|A|12|0001|d|8|0-Ent|1-Dig|1-Si", "4|1502|A|12|0002|d|9|0-Ent|1-Dig|1-Si",
          "5|1502|B|12|0001|d|10|0-Ent|1-Dig|1-Si"},
         kPasses,
         0,
         0,
         ""},
        {"element ffff passes in capitals",
         W,
         {kF1, kF2, "3|1501|A|1|ffff|d|8|0-Ent|1-Dig|1-Si"},
         kPasses,
         0,
         0,
         "",
         {{3, 4, "FFFF"}}},
        {"element 10000 is beyond FFFF",
         W,
         {kF1, kF2, "3|1501|A|1|10000|d|8|0-Ent|1-Dig|1-Si"},
         F::Elemento,
         3,
         4,
         "{ElElementoDebeSerNumeroHexadecimalEntre} 0001 y FFFF."},
        {"element 0 is refused",
         P,
         {kPF1, "2|1501|A|1|0|d|8|0-Ent|1-Dig|1-Si"},
         F::Elemento,
         2,
         4,
         "{ElElementoDebeSerNumeroHexadecimalEntre} 0001 y FFFF."},
        {"element 1G is no hexadecimal number",
         W,
         {kF1, kF2, "3|1501|A|1|1G|d|8|0-Ent|1-Dig|1-Si"},
         F::Elemento,
         3,
         4,
         "{ElElementoDebeSerNumeroHexadecimalEntre} 0001 y FFFF.",
         {{3, 4, "1G"}}},
        {"element 1 passes and stays 1; blanks go",
         W,
         {kF1, kF2, "3|1501|A|1|1|d|8|0-Ent|1-Dig|1-Si", "4|1501|A|1| 2 |d|9|0-Ent|1-Dig|1-Si"},
         kPasses,
         0,
         0,
         "",
         {{3, 4, "1"}, {4, 4, "2"}}},
        {"sector AB is refused",
         W,
         {kF1, kF2, "3|1501|AB|1|0001|d|8|0-Ent|1-Dig|1-Si"},
         F::Sector,
         3,
         2,
         "{ElSectorDebeSerCaracterEntre} A B C D E F 0."},
        {"sector - is refused on a point",
         W,
         {kF1, kF2, "3|1501|-|1|0001|d|8|0-Ent|1-Dig|1-Si"},
         F::Sector,
         3,
         2,
         "{ElSectorDebeSerCaracterEntre} A B C D E F 0."},
        {"sector a passes and is kept in capitals",
         W,
         {kF1, kF2, "3|1501|a|1|0001|d|8|0-Ent|1-Dig|1-Si", "4|1501| f |1|0001|d|9|0-Ent|1-Dig|1-Si"},
         kPasses,
         0,
         0,
         "",
         {{3, 2, "A"}, {4, 2, "F"}}},
        {"W: 15010 is of the basic sector",
         W,
         {kF1, kF2, "3|15010 x|A|1|0001|d|8|0-Ent|1-Dig|1-Si"},
         kPasses,
         0,
         0,
         "",
         {{3, 2, "0"}}},
        {"plain: 15010 keeps its sector", P, {kPF1, "2|15010 x|A|1|0001|d|8|0-Ent|1-Dig|1-Si"}, kPasses, 0, 0, "", {{2, 2, "A"}}},
        {"an empty DMS", W, {kF1, kF2, "3|1501|A||0001|d|8|0-Ent|1-Dig|1-Si"}, F::CeldaVacia, 3, 3, "{CeldaVacia}"},
        {"a blank sector is empty", W, {kF1, kF2, "3|1501|   |1|0001|d|8|0-Ent|1-Dig|1-Si"}, F::CeldaVacia, 3, 2, "{CeldaVacia}"},
        {"an empty E/S", W, {kF1, kF2, "3|1501|A|1|0001|d|8||1-Dig|1-Si"}, F::CeldaVacia, 3, 7, "{CeldaVacia}"},
        {"an empty description passes", W, {kF1, kF2, "3|1501|A|1|0001||8|0-Ent|1-Dig|1-Si"}, kPasses, 0, 0, ""},
        {"DMS 0", W, {kF1, kF2, "3|1501|A|0|0001|d|8|0-Ent|1-Dig|1-Si"}, F::DMS, 3, 3, "{ElDMSDebeSerNumeroEntre} 1 - 999."},
        {"DMS 1000",
         W,
         {kF1, kF2, "3|1501|A|1000|0001|d|8|0-Ent|1-Dig|1-Si"},
         F::DMS,
         3,
         3,
         "{ElDMSDebeSerNumeroEntre} 1 - 999."},
        {"DMS 999 and 1 pass",
         W,
         {kF1, kF2, "3|1501|A|999|0001|d|8|0-Ent|1-Dig|1-Si", "4|1501|A|1|0001|d|9|0-Ent|1-Dig|1-Si"},
         kPasses,
         0,
         0,
         ""},
        {"W: a code of 1.4 is a fixed row", W, {kF1, kF2, "3|1.4|-|-|-|d|8|0-Ent|0-Ana|1-Si"}, kPasses, 0, 0, ""},
        {"plain: only a code of exactly 1 is a fixed row",
         P,
         {kPF1, "2|1.4|-|-|-|d|8|0-Ent|0-Ana|1-Si"},
         F::Sector,
         2,
         2,
         "{ElSectorDebeSerCaracterEntre} A B C D E F 0."},
        {"plain: code 2 is a point like any other",
         P,
         {kPF1, "2|2 Force|-|-|-|d|8|0-Ent|0-Ana|1-Si"},
         F::Sector,
         2,
         2,
         "{ElSectorDebeSerCaracterEntre} A B C D E F 0."},
        {"Activa -1 is not active", W, {kF1, kF2, "3|1501|x|0|x|d|0|0-Ent|1-Dig|-1"}, kPasses, 0, 0, ""},
        {"the first broken row is reported",
         W,
         {kF1, kF2, "3|1501|A|1|0001|d|7000|0-Ent|1-Dig|1-Si", "4|1501|Q|1|0001|d|8|0-Ent|1-Dig|1-Si"},
         F::AddressOutOfRange,
         3,
         6,
         "{DirecFueraDeLimites}7000"},
    };
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        grid = GridModel();
        CerberusPoints points(env.services(), c.variant);
        points.ConfigGrid(grid);
        // Row 0 keeps ConfigGrid's titles. Rows 1 onward take the case rows, overwriting the fixed
        // rows ConfigGrid wrote there.
        grid.setRows(1 + static_cast<int>(c.rows.size()));
        for (int r = 1; r < grid.Rows(); ++r) {
            // Splits on '|' into cells 0..9. A row with fewer cells leaves its trailing cells as
            // the resized grid left them.
            const QStringList cells = QString::fromUtf8(c.rows[static_cast<std::size_t>(r - 1)]).split(u'|');
            for (int col = 0; col < cells.size(); ++col)
                grid.setText(r, col, cells[col]);
        }
        // ValidaDatos reports through its return value only. Showing the message is left to the
        // caller, which is why the next check expects no dialog.
        const std::optional<ValidationFault> fault = points.ValidaDatos(grid);
        EXPECT_TRUE(env.dialogs.shown.empty()) << "the check shows nothing itself";
        if (c.rule == kPasses) {
            EXPECT_FALSE(fault.has_value()) << fault->message.toStdString();
        } else if (!fault) {
            ADD_FAILURE() << "the table passed";
        } else {
            // ruleRow names the rule that broke. row and col locate the cell it points at, for
            // example column 6 for address faults and column 3 for a repeated combination.
            EXPECT_EQ(fault->ruleRow, c.rule);
            EXPECT_EQ(fault->row, c.row);
            EXPECT_EQ(fault->col, c.col);
            QString message = QString::fromUtf8(c.message);
            // Replaces only the listed keys. A message using any other key would keep its braces
            // and fail the comparison.
            for (const char* key :
                 {"DirecFueraDeLimites", "Dir", "repetida", "Combinacion", "CeldaVacia",
                  "ElElementoDebeSerNumeroHexadecimalEntre", "ElSectorDebeSerCaracterEntre", "ElDMSDebeSerNumeroEntre"})
                message.replace(QLatin1Char('{') + QLatin1String(key) + QLatin1Char('}'), tr(key));
            EXPECT_EQ(fault->message, message);
        }
        for (const CellAfter& a : c.after)
            EXPECT_EQ(grid.text(a.row, a.col), QString::fromUtf8(a.text)) << a.row << "," << a.col;
    }
}

// A round trip in W: ValidaDatos normalises, GrabaDat writes the exact file, and CargaDat reads
// the same rows back.
TEST_F(CerberusTable, GrabaDatWritesEveryRowAndLoadsBackTheSame)
{
    grid = GridModel();
    CerberusPoints points(env.services(), W);
    points.ConfigGrid(grid);
    // Gives the first fixed row an address and activates it. Left inactive with no address, it
    // would still pass, but the file would differ.
    grid.setText(1, kColAddMB, QStringLiteral("100"));
    grid.setText(1, kColActive, QStringLiteral("1-Sí"));
    // ConfigGrid leaves three rows (title plus two fixed rows), so growing to five adds rows 3 and
    // 4 for the points.
    grid.setRows(5);
    // Row 3 has a blank-padded sector " a ", a padded description and element "1". These show what
    // the check trims and capitalises before writing.
    const char* const points34[] = {"3|1501 ELEM. DS11-I Interactive sensor| a |12|1| Smoke  |8|0-Ent|1-Dig|1-Sí",
                                    "4|1552 ELEM. Output whith feedback|B|7|00FF|Bell|9|2-E/S|1-Dig|0-No"};
    for (int r = 3; r <= 4; ++r) {
        const QStringList cells = QString::fromUtf8(points34[r - 3]).split(u'|');
        for (int col = 0; col < cells.size(); ++col)
            grid.setText(r, col, cells[col]);
    }
    // Besides passing, this call rewrites row 3 to sector "A" and description "Smoke". That is why
    // the file below has those values, while the element is still "1".
    ASSERT_FALSE(points.ValidaDatos(grid).has_value());
    ASSERT_TRUE(points.GrabaDat(grid));
    EXPECT_TRUE(env.dialogs.shown.empty());
    // The file is single-byte Latin-1: º, ó and í appear as 0xBA, 0xF3 and 0xED, though the grid
    // holds them as Unicode text.
    EXPECT_EQ(orv::test::readAll(dat()),
              QByteArray("PROTOCOLO=16-CERBERUSMK7022\r\n"
                         "VERSION=RUZ.2.0\r\n"
                         "CAMPOS=10\r\n"
                         "N\xBA\tEstructura CSX\tSector\tDMS\tADF12\tDescripci\xF3n\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                         "1\t1 Comunication error with Cerberus\t-\t-\t-\tComunication error with Cerberus\t100\t0-Ent\t"
                         "0-Ana\t1-S\xED\t\r\n"
                         "2\t2 Force synchronization of registers\t-\t-\t-\tForce synchronization of registers\t\t1-Sal\t"
                         "0-Ana\t0-No\t\r\n"
                         "3\t1501 ELEM. DS11-I Interactive sensor\tA\t12\t1\tSmoke\t8\t0-Ent\t1-Dig\t1-S\xED\t\r\n"
                         "4\t1552 ELEM. Output whith feedback\tB\t7\t00FF\tBell\t9\t2-E/S\t1-Dig\t0-No\t\r\n"));

    // A fresh grid and a second CerberusPoints, so nothing from the writer's state can take part
    // in the reload.
    GridModel again;
    CerberusPoints reread(env.services(), W);
    reread.ConfigGrid(again);
    reread.CargaDat(again);
    // Reading the freshly written file raises no box at all, neither a file message nor a bad-line
    // report.
    EXPECT_TRUE(env.dialogs.shown.empty());
    QStringList expected = dump(grid);
    // Index 3 of dump() is grid row 3. Only its element differs, since loading pads "1" to four
    // digits, "0001".
    expected[3] = QString::fromUtf8("3|1501 ELEM. DS11-I Interactive sensor|A|12|0001|Smoke|8|0-Ent|1-Dig|1-Sí");
    EXPECT_EQ(joined(dump(again)), joined(expected));
}

// With no data file, the plain form keeps its single fixed row, and that row alone can be saved
// and checked.
TEST_F(CerberusTable, AProjectWithoutDataFileSavesTheFixedRowInThePlainVersion)
{
    CerberusPoints points(env.services(), P);
    points.ConfigGrid(grid);
    points.CargaDat(grid);
    // The only box so far is the reader's message about the missing file.
    ASSERT_EQ(env.dialogs.shown.size(), 1u); // the reader's missing-file box
    // The fixed row is inactive with an empty address, so it passes the check.
    ASSERT_FALSE(points.ValidaDatos(grid).has_value());
    ASSERT_TRUE(points.GrabaDat(grid));
    // The plain form writes version RUZ.1.0, with the fixed row's description still starting with
    // its code.
    EXPECT_EQ(orv::test::readAll(dat()),
              QByteArray("PROTOCOLO=16-CERBERUSMK7022\r\n"
                         "VERSION=RUZ.1.0\r\n"
                         "CAMPOS=10\r\n"
                         "N\xBA\tEstructura CSX\tSector\tDMS\tADF12\tDescripci\xF3n\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                         "1\t1 Comunication error with Cerberus\t-\t-\t-\t1 Comunication error with Cerberus\t\t0-Ent\t"
                         "0-Ana\t0-No\t\r\n"));

    // A folder that cannot take the file: the writer reports it and says so.
    env.dialogs.shown.clear();
    // A folder that does not exist: GrabaDat returns false and shows exactly one box.
    env.services().project.PathProyecto = env.path(QStringLiteral("missing/folder"));
    EXPECT_FALSE(points.GrabaDat(grid));
    EXPECT_EQ(env.dialogs.shown.size(), 1u);
}

} // namespace
