/*
 * Exercises the points table of the gateway configuration and its two side tables through the
 * shared `points` object and the grids the fixture provides. The tests cover the fixed rows and
 * column setup, loading and saving the tab-separated data file, the cell fixups that follow a type
 * change, the check of all three tables, and the event table's file round trip. The fixture's
 * helpers turn compact "a|b|c" specs into grid text, mapping short names to translated list items,
 * so expected rows compare directly with `row()`. Table-driven tests reset the grids before each
 * case, because rows and reported dialogs would otherwise carry over from the previous case.
 */
#include "core/gridmodel.h"
#include "core/services.h"
#include "core/sidetable.h"
#include "core/text.h"
#include "algorinetfixture.h"
#include "reportedlines.h"
#include "gridrows.h"
#include "gateways/algorinet/algorinetpoints.h"

#include <QDir>
#include <gtest/gtest.h>
#include <optional>

using namespace orv;
using core::GridModel;
using namespace gw::algorinet;

namespace {

// Adds spec helpers to the base fixture. The `points` object, the three grids and `env` (the test
// directory and the recorded dialogs) are inherited from it.
class AlgorinetTables : public test::AlgorinetTablesFixture {
protected:
    // The data file is read from and written to the test environment's directory, so every path is
    // built here.
    QString file(const QString& name) const { return QDir(env.dir()).filePath(name); }
    // "E", "S", "ES" stand for the translated E/S items, "No" and "Si" for Activa's.
    QString cell(const QString& text)
    {
        if (text == u"E")
            return tr("0-Ent");
        if (text == u"ES")
            return tr("2-E/S");
        if (text == u"No")
            return tr("0-No");
        if (text == u"Si")
            return tr("1-Si");
        // Any other text is kept as written, so cells such as "0-Ana", "1-Dig", "-" or numbers go
        // into the grid literally.
        return text;
    }
    // A row of the points table from "type|central|zone|element|description|address|E/S|A/D|Activa".
    void addPoint(const char* spec) { test::addGridRow(pointRows, expected(spec)); }
    // Appends one row after the last one, with the value in column 0 and the code in column 1. The
    // check tests only vary the value, so the code defaults to 17.
    static void addValue(GridModel& g, const char* value, const char* code = "17")
    {
        // `Rows()` before the insert is the index of the new last row, so row 0, the title row,
        // stays first.
        const int r = g.Rows();
        g.insertRows(r, 1);
        g.setText(r, 0, QString::fromUtf8(value));
        g.setText(r, 1, QString::fromUtf8(code));
    }
    // The text starts with the row's number cell, which is why point expectations elsewhere are
    // prefixed with "6|".
    QString row(int r) const { return test::gridRowText(pointRows, r); }
    // A row as "cell|cell|...", the list items named as in cell().
    QString expected(const char* spec)
    {
        // `split` keeps empty fields, so "||" leaves empty cells in place instead of shifting
        // later columns left.
        QStringList l = QString::fromUtf8(spec).split(u'|');
        for (QString& c : l)
            c = cell(c);
        return l.join(u'|');
    }
    // Prepends the protocol, version, field-count and title lines that the loader expects, so each
    // case supplies only its data lines.
    void writeDat(const QByteArray& rows)
    {
        test::writeAll(file(QStringLiteral("Algorinet.dat")),
                       "PROTOCOLO=33-ALGORINET\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n" + rows);
    }
};

// Rows 1 to 5 as built when no data file is read, in `row()` form with the number first. Each
// fixed row's address equals its number, and the E/S column uses cell()'s short names.
const char* const kFixedRows[] = {
    "1|1-Communication Error|-|-|-|Communication Error|1|E|0-Ana|Si",
    "2|2-Command has been rejected|-|-|-|Command has been rejected|2|E|0-Ana|Si",
    "3|3-Command Reset control panel|-|-|-|Command Reset control panel|3|ES|0-Ana|Si",
    "4|4-Command Silence buzzer|-|-|-|Command Silence buzzer|4|ES|0-Ana|Si",
    "5|5-Command Update Statuses|-|-|-|Command Update Statuses|5|ES|0-Ana|Si",
};

// Without a data file, loading leaves the title row plus the five fixed rows. It also sets the
// column help ranges and which columns are locked lists, and reports the missing file in one
// dialog.
TEST_F(AlgorinetTables, WithoutADataFileTheTableHoldsTheFiveFixedRows)
{
    points.CargaDat(pointRows);
    // 6 rows: the title at row 0 and the fixed rows 1 to 5.
    ASSERT_EQ(pointRows.Rows(), 6);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(row(r), expected(kFixedRows[r - 1])) << r;
    EXPECT_EQ(pointRows.Cols(), 10);
    EXPECT_EQ(pointRows.text(0, kColZone), QStringLiteral("Zone/Dev"));
    EXPECT_EQ(points.gridColumns()[kColZone].Ayuda, QStringLiteral("Zone/Dev (0..32000)"));
    EXPECT_EQ(points.gridColumns()[kColElement].Ayuda, tr("Elemento") + QStringLiteral(" (0..999)"));
    EXPECT_TRUE(points.gridColumns()[kColAddMB].Ayuda.endsWith(QStringLiteral(". (1..5000)")));
    EXPECT_EQ(points.gridColumns()[kColType].ConLista, core::kLocked);
    EXPECT_EQ(points.gridColumns()[kColES].ConLista, core::kLocked);
    EXPECT_EQ(points.gridColumns()[kColAD].ConLista, core::kLocked);
    EXPECT_EQ(points.gridColumns()[kColActive].ConLista, core::kFromList);
    // The missing file has been reported.
    EXPECT_EQ(env.dialogs.shown.size(), 1u);
}

TEST_F(AlgorinetTables, LoadingADataFile)
{
    struct Case {
        const char* name;
        QByteArray rows;
        std::vector<const char*> after; // rows 6 on
        const char* fixedRow1;          // row 1 afterwards
        // The number of faulty lines the box lists. Since all faults share one box, the dialog
        // count checked is `min(messages, 1)`.
        int messages;
    };
    // Case one shows that a fixed-type line changes only the fixed row's address. Two type-1 lines
    // give addresses 11 then 12, and row 1 ends with 12 while keeping its built description, E/S
    // and Activa. A type-9 line instead becomes row 6. Faulty lines add no row, and a line with an
    // Activa outside the list leaves a fixed row exactly as built.
    const Case cases[] = {
        {"fixed types refresh their rows only, the last one winning",
         "1\t1-Communication Error\t-\t-\t-\tX\t11\t0-Ent\t0-Ana\t0-No\t\r\n"
         "2\t1-Communication Error\t-\t-\t-\tY\t12\t1-Sal\t1-Dig\t1-Si\t\r\n"
         "3\t9-Panel general fault\t1\t-\t-\tFault\t6\t0-Ent\t1-Dig\t1-Si\t\r\n",
         {"6|9-Panel general fault|1|-|-|Fault|6|E|1-Dig|Si"},
         "1|1-Communication Error|-|-|-|Communication Error|12|E|0-Ana|Si",
         0},
        {"without fixed rows the file's rows follow from row 6, zone and element 0 shown as -",
         "1\t22-Element\t2\t0\t0\tSmoke\t7\t2-E/S\t0-Ana\t1-Si\t\r\n"
         "2\t23-Actuation Element\t-\t3\t7\tSiren\t8\t2-E/S\t0-Ana\t0-No\t\r\n",
         {"6|22-Element|2|-|-|Smoke|7|ES|0-Ana|Si", "7|23-Actuation Element|-|3|7|Siren|8|ES|0-Ana|No"},
         kFixedRows[0],
         0},
        {"a type above 23 is left out and reported once",
         "1\t24-Other\t1\t-\t-\tOdd\t9\t0-Ent\t1-Dig\t1-Si\t\r\n",
         {},
         kFixedRows[0],
         1},
        {"a stray line of text leaves the fixed row as its own line made it",
         "1\t1-Communication Error\t-\t-\t-\tY\t12\t1-Sal\t1-Dig\t1-Si\t\r\ngarbage\r\n",
         {},
         "1|1-Communication Error|-|-|-|Communication Error|12|E|0-Ana|Si",
         1},
        {"a type 0 takes the caption 0",
         "1\t0\t1\t-\t-\tZero\t9\t0-Ent\t1-Dig\t1-Si\t\r\n",
         {"6|0|1|-|-|Zero|9|E|1-Dig|Si"},
         kFixedRows[0],
         0},
        {"an Activa without its item is left out and reported",
         "1\t22-Element\t1\t2\t3\tBad\t9\t2-E/S\t0-Ana\t7\t\r\n",
         {},
         kFixedRows[0],
         1},
        {"a fixed row's line with an Activa without its item leaves the row as built",
         "1\t1-Communication Error\t-\t-\t-\tY\t12\t1-Sal\t1-Dig\t7\t\r\n",
         {},
         kFixedRows[0],
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        // Rebuilds the grid to the title and fixed rows, so the previous case's loaded rows and
        // address changes do not remain.
        points.ConfigGrid(pointRows);
        writeDat(c.rows);
        points.CargaDat(pointRows);
        // Fixed-type lines update existing rows and faulty lines are dropped, so only the expected
        // new rows add to the 6.
        ASSERT_EQ(pointRows.Rows(), 6 + static_cast<int>(c.after.size()));
        EXPECT_EQ(row(1), expected(c.fixedRow1));
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(row(6 + static_cast<int>(i)), expected(c.after[i]));
        // The faulty lines are told in one box.
        EXPECT_EQ(static_cast<int>(env.dialogs.shown.size()), std::min(c.messages, 1));
        // `reportedLines` counts the faulty lines named in the box's text, so a case with 1
        // expects one listed line.
        if (c.messages > 0) {
            EXPECT_EQ(test::reportedLines(env.services(), env.dialogs.shown.front().text), c.messages);
        }
    }
}

// After the type cell is overwritten, `UpdateRow` rewrites the dependent cells and keeps central,
// description and address. Panel-signal types such as 6, and an empty type, get "-" for zone and
// element, E and 1-Dig. Type 21 clears only the element. Types 22 and 23 get ES and 0-Ana and keep
// whatever zone and element the row held, including "-".
TEST_F(AlgorinetTables, TheTypeFixesItsRow)
{
    struct Case {
        const char* name;
        const char* before;
        const char* type;
        const char* after;
    };
    const Case cases[] = {
        {"type 6 on a type-22 row", "22-Element|3|12|5|x|9|ES|0-Ana|Si", "6-Panel reset", "6-Panel reset|3|-|-|x|9|E|1-Dig|Si"},
        {"type 22 on a type-6 row keeps the -", "6-Panel reset|3|-|-|x|9|E|1-Dig|Si", "22-Element",
         "22-Element|3|-|-|x|9|ES|0-Ana|Si"},
        {"type 21 clears the element", "22-Element|3|12|5|x|9|E|1-Dig|Si", "21-Zone/Device",
         "21-Zone/Device|3|12|-|x|9|ES|0-Ana|Si"},
        {"type 23 keeps zone and element", "6-Panel reset|3|4|5|x|9|E|1-Dig|Si", "23-Actuation Element",
         "23-Actuation Element|3|4|5|x|9|ES|0-Ana|Si"},
        {"an unknown type is set as a panel signal", "22-Element|3|4|5|x|9|ES|0-Ana|Si", "", "|3|-|-|x|9|E|1-Dig|Si"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        points.ConfigGrid(pointRows);
        // `ConfigGrid` leaves rows 0 to 5, so the added point is always row 6.
        addPoint(c.before);
        pointRows.setText(6, kColType, QString::fromUtf8(c.type));
        points.UpdateRow(pointRows, 6);
        // "6|" is the number cell that `row()` puts before the spec's cells.
        EXPECT_EQ(row(6), QStringLiteral("6|") + expected(c.after));
    }
}

// `ValidaDatos` returns only the first fault, naming the table, message, row and column, or
// nothing when all tables pass. Points are checked before events and events before commands, so a
// later table's fault stays hidden. The cases show the following rules. Rows with Activa No are
// skipped. An empty cell fails except the description. Event values span 0..255 and command values
// 1..255, with an empty command value read as 0. Addresses span 1..5000 but may not reuse a fixed
// row's address. A repeated panel/zone/element combination is reported on the second row's address
// cell, except that types 22 and 23 may share one element. A repeated address alone passes.
TEST_F(AlgorinetTables, TheCheckGivesTheFirstFaultWithItsTableAndCell)
{
    struct Case {
        const char* name;
        std::vector<const char*> points;
        std::vector<const char*> events;
        std::vector<const char*> commands;
        std::optional<Tabla> table; // none: all pass
        QString message;
        int row = 0;
        int col = 0;
    };
    // Messages are assembled from translation keys so the expectations follow the test language.
    const QString a82 = QStringLiteral(" ") + tr("A82");
    const QString repeated = tr("Combinacion") + QStringLiteral("Central-Zone/Dev-") + tr("Elemento") + tr("repetida");
    const QString outside = tr("DirecFueraDeLimites");
    const Case cases[] = {
        {"the fixed rows alone pass", {}, {}, {}, std::nullopt, {}},
        {"an inactive row with empty cells passes", {"|||||||No"}, {}, {}, std::nullopt, {}},
        {"an empty cell of an active row",
         {"22-Element|1||4|x|6|ES|0-Ana|Si"},
         {},
         {},
         kPointTable,
         tr("CeldaVacia"),
         6,
         kColZone},
        {"an empty description passes", {"22-Element|1|2|4||6|ES|0-Ana|Si"}, {}, {}, std::nullopt, {}},
        {"type 0", {"0|1|-|-|x|6|E|1-Dig|Si"}, {}, {}, kPointTable, tr("Tipo") + QStringLiteral(":0") + a82, 6, kColType},
        {"a panel above 127",
         {"22-Element|200|2|4|x|6|ES|0-Ana|Si"},
         {},
         {},
         kPointTable,
         QStringLiteral("Central:200") + a82,
         6,
         kColCentral},
        {"an element above 999",
         {"22-Element|1|2|1000|x|6|ES|0-Ana|Si"},
         {},
         {},
         kPointTable,
         tr("Elemento") + QStringLiteral(":1000") + a82,
         6,
         kColElement},
        {"address 0", {"22-Element|1|2|3|x|0|ES|0-Ana|Si"}, {}, {}, kPointTable, outside + QStringLiteral("0"), 6, kColAddMB},
        {"address 5001",
         {"22-Element|1|2|3|x|5001|ES|0-Ana|Si"},
         {},
         {},
         kPointTable,
         outside + QStringLiteral("5001"),
         6,
         kColAddMB},
        {"a point on a fixed row's address",
         {"9-Panel general fault|1|-|-|x|5|E|1-Dig|Si"},
         {},
         {},
         kPointTable,
         outside + QStringLiteral("5"),
         6,
         kColAddMB},
        {"two type-22 rows of one element",
         {"22-Element|1|2|3|a|6|ES|0-Ana|Si", "22-Element|1|2|3|b|7|ES|0-Ana|Si"},
         {},
         {},
         kPointTable,
         repeated,
         7,
         kColAddMB},
        {"a type-22 and a type-23 row of one element pass",
         {"22-Element|1|2|3|a|6|ES|0-Ana|Si", "23-Actuation Element|1|2|3|b|7|ES|0-Ana|Si"},
         {},
         {},
         std::nullopt,
         {}},
        {"two type-6 rows of one panel",
         {"6-Panel reset|4|-|-|a|6|E|1-Dig|Si", "6-Panel reset|4|-|-|b|7|E|1-Dig|Si"},
         {},
         {},
         kPointTable,
         repeated,
         7,
         kColAddMB},
        {"an inactive repeat passes",
         {"6-Panel reset|4|-|-|a|6|E|1-Dig|Si", "6-Panel reset|4|-|-|b|7|E|1-Dig|No"},
         {},
         {},
         std::nullopt,
         {}},
        {"a repeated address passes",
         {"6-Panel reset|4|-|-|a|6|E|1-Dig|Si", "7-Panel authorization on|4|-|-|b|6|E|1-Dig|Si"},
         {},
         {},
         std::nullopt,
         {}},
        {"event value 255 passes", {}, {"255", "0"}, {}, std::nullopt, {}},
        {"event value 256", {}, {"3", "256"}, {}, kEventTable, QStringLiteral("ModBus value:256") + a82, 2, kColValue},
        {"event value -1", {}, {"-1"}, {}, kEventTable, QStringLiteral("ModBus value:-1") + a82, 1, kColValue},
        {"command value 255 passes", {}, {}, {"255", "1"}, std::nullopt, {}},
        {"command value 0", {}, {}, {"0"}, kCommandTable, QStringLiteral("ModBus value:0") + a82, 1, kColValue},
        {"an empty command value", {}, {}, {"4", ""}, kCommandTable, QStringLiteral("ModBus value:0") + a82, 2, kColValue},
        {"a points fault comes before a table's",
         {"22-Element|1|2|3|x|0|ES|0-Ana|Si"},
         {"256"},
         {"0"},
         kPointTable,
         outside + QStringLiteral("0"),
         6,
         kColAddMB},
        {"an events fault keeps the commands unchecked",
         {},
         {"300"},
         {"0"},
         kEventTable,
         QStringLiteral("ModBus value:300") + a82,
         1,
         kColValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears all three grids for each case, so rows added by one case cannot trigger faults in
        // the next.
        resetTables();
        for (const char* p : c.points)
            addPoint(p);
        for (const char* v : c.events)
            addValue(eventRows, v);
        for (const char* v : c.commands)
            addValue(commandRows, v);
        // Events and commands are added with code 17 from `addValue`, so only their value column
        // decides a fault.
        const std::optional<AlgorinetFault> f = points.ValidaDatos(pointRows, eventRows, commandRows);
        // On a mismatch the unexpected fault's message is printed to show which rule fired.
        ASSERT_EQ(f.has_value(), c.table.has_value()) << (f ? f->message.toStdString() : std::string());
        if (!f)
            continue;
        EXPECT_EQ(f->tbl, *c.table);
        EXPECT_EQ(f->message, c.message);
        EXPECT_EQ(f->row, c.row);
        EXPECT_EQ(f->col, c.col);
    }
}

// The data file of the fixed rows and two points, byte for byte.
TEST_F(AlgorinetTables, TheDataFileHoldsEveryRow)
{
    // The trailing blank in "Fault " checks that saving trims cells, as the written bytes below
    // show "Fault".
    addPoint("9-Panel general fault|1|-|-|Fault |6|E|1-Dig|Si");
    addPoint("22-Element|2|3|4|Smoke|7|ES|0-Ana|No");
    ASSERT_TRUE(points.GrabaDat(pointRows));
    // Translated items are converted with `toLatin1` so they match the file's bytes as `readAll`
    // returns them.
    const QByteArray es0 = tr("0-Ent").toLatin1();
    const QByteArray es2 = tr("2-E/S").toLatin1();
    const QByteArray si = tr("1-Si").toLatin1();
    const QByteArray no = tr("0-No").toLatin1();
    // Every line, the title line included, ends with a tab before CRLF, as the data lines below do
    // too.
    const QByteArray titles = tr("Noo").toLatin1() + "\t" + tr("Tipo").toLatin1() + "\tCentral\tZone/Dev\t"
                              + tr("Elemento").toLatin1() + "\t" + tr("Descripcion").toLatin1() + "\tAddMB\t"
                              + tr("E/S").toLatin1() + "\tA/D\t" + tr("Activa").toLatin1() + "\t\r\n";
    EXPECT_EQ(test::readAll(file(QStringLiteral("Algorinet.dat"))),
              "PROTOCOLO=33-ALGORINET\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\n" + titles
                  + "1\t1-Communication Error\t-\t-\t-\tCommunication Error\t1\t" + es0 + "\t0-Ana\t" + si + "\t\r\n"
                  + "2\t2-Command has been rejected\t-\t-\t-\tCommand has been rejected\t2\t" + es0 + "\t0-Ana\t" + si + "\t\r\n"
                  + "3\t3-Command Reset control panel\t-\t-\t-\tCommand Reset control panel\t3\t" + es2 + "\t0-Ana\t" + si
                  + "\t\r\n" + "4\t4-Command Silence buzzer\t-\t-\t-\tCommand Silence buzzer\t4\t" + es2 + "\t0-Ana\t" + si
                  + "\t\r\n" + "5\t5-Command Update Statuses\t-\t-\t-\tCommand Update Statuses\t5\t" + es2 + "\t0-Ana\t" + si
                  + "\t\r\n" + "6\t9-Panel general fault\t1\t-\t-\tFault\t6\t" + es0 + "\t1-Dig\t" + si + "\t\r\n"
                  + "7\t22-Element\t2\t3\t4\tSmoke\t7\t" + es2 + "\t0-Ana\t" + no + "\t\r\n");
    // Read back, it gives the same table.
    GridModel again;
    // A fresh grid is configured and loaded from the saved file, giving 8 rows: the title, five
    // fixed rows and the two points.
    points.ConfigGrid(again);
    points.CargaDat(again);
    ASSERT_EQ(again.Rows(), 8);
    for (int r = 1; r < 8; ++r) {
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(again.text(r, c), core::trimBlanks(pointRows.text(r, c))) << r << "," << c;
    }
}

// Side tables load through `CargaGridFichero` and save through `GrabaGridFichero`. The file's
// first line is always dropped as a title, even when it holds data, and the form's own titles are
// written in its place. Loaded cells keep their blanks, while saved cells are trimmed. A missing
// file returns false, shows one dialog and leaves only the title row, which is all that gets
// saved.
TEST_F(AlgorinetTables, SideTablesKeepTheirRowsAndTakeTheFormsTitles)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> file; // none: missing
        bool read;
        std::vector<const char*> rows; // "v|code|text|applies"
        QByteArray written;
    };
    const QByteArray titles = "ModBus value\tEvent\tDescription\tTo applicate to\r\n";
    const Case cases[] = {
        {"cells are written back trimmed under the form's titles",
         QByteArray("old titles\r\n 3 \t17 \t Fire alarm\tZone \r\n9\t18\tFault\tPanel\r\n"),
         true,
         {" 3 |17 | Fire alarm|Zone ", "9|18|Fault|Panel"},
         titles + "3\t17\tFire alarm\tZone\r\n9\t18\tFault\tPanel\r\n"},
        {"a first line that is no title is lost",
         QByteArray("1\t2\tfirst\tx\r\n4\t5\tsecond\ty\r\n"),
         true,
         {"4|5|second|y"},
         titles + "4\t5\tsecond\ty\r\n"},
        {"a line with fewer fields leaves the rest empty", QByteArray("t\r\n7\t8\r\n"), true, {"7|8||"}, titles + "7\t8\t\t\r\n"},
        {"a missing file leaves the title row alone", std::nullopt, false, {}, titles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        const QString path = file(tableFile(kEventTable));
        // The file is removed first so the missing-file case really finds none and no case reads
        // another's file.
        QFile::remove(path);
        if (c.file)
            test::writeAll(path, *c.file);
        // Reconfiguring resets the grid to its title row and the column set, so earlier rows do
        // not remain.
        configureTable(eventRows, eventColumns, kEventTable, env.services().language);
        EXPECT_EQ(core::CargaGridFichero(tableFile(kEventTable), eventRows, env.services()), c.read);
        EXPECT_EQ(env.dialogs.shown.size(), c.read ? 0u : 1u);
        ASSERT_EQ(eventRows.Rows(), 1 + static_cast<int>(c.rows.size()));
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            QStringList cells;
            // Cells are read untrimmed, so " 3 " from the file must show here with its blanks.
            for (int col = 0; col < 4; ++col)
                cells << eventRows.text(static_cast<int>(i) + 1, col);
            EXPECT_EQ(cells.join(u'|'), QString::fromUtf8(c.rows[i]));
        }
        ASSERT_TRUE(core::GrabaGridFichero(tableFile(kEventTable), eventRows, env.services()));
        EXPECT_EQ(test::readAll(path), c.written);
    }
    // Fixed properties of the command table, set up with the fixture, plus the event table's
    // column limits.
    EXPECT_EQ(tableFile(kCommandTable), QStringLiteral("Algorinet.cmd"));
    EXPECT_EQ(commandRows.text(0, 1), QStringLiteral("Cmd"));
    EXPECT_EQ(commandColumns[0].Ayuda, QStringLiteral("Value to write in register ModBus. (1.253). (254 for not use)"));
    EXPECT_EQ(eventColumns[0].MaxLength, kTableLength);
    EXPECT_EQ(eventColumns[1].ConLista, core::kLocked);
}

} // namespace
