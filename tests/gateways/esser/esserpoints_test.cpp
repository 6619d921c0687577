/*
 * Tests the points table of the gateway type as a GridModel that EsserPoints configures, loads
 * from Esser.dat, saves back, fixes row by row and checks. The fixture points the project at a
 * test directory, builds EsserPoints and lets ConfigGrid lay out the header row and six status
 * rows. Its helpers append a numbered row, read a row back as '|'-joined cells, and write a data
 * file with the header lines the loader expects. Each test then drives CargaDat, GrabaDat,
 * UpdateRow or ValidaDatos and compares whole rows, the bytes of the file, or the first fault
 * returned.
 */
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/esser/esserpoints.h"
#include "reportedlines.h"
#include "testenv.h"

#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using core::GridModel;
using namespace orv::gw::esser;

namespace {

// Each test gets a fresh environment, grid and points object, so the dialogs recorded and the rows
// built by one test never reach another.
class EsserTable : public ::testing::Test {
protected:
    test::TestEnv env;
    GridModel grid;
    std::unique_ptr<EsserPoints> points;

    void SetUp() override
    {
        // The project directory is set to the test directory before anything else runs, because
        // that is where dat() looks for the file the loader reads and the saver writes.
        env.services().project.PathProyecto = env.dir();
        points = std::make_unique<EsserPoints>(env.services());
        // ConfigGrid alone yields seven rows, the header plus status rows 1..6, so the first row
        // add() appends is row 7.
        points->ConfigGrid(grid);
    }
    QString dat() const { return env.path(QStringLiteral("Esser.dat")); }
    // The expected texts are translated the same way as the code under test, so the comparisons
    // hold in whichever language is chosen.
    QString tr(const char* key) { return env.services().Traduce(QString::fromUtf8(key)); }
    // Appends a row numbered by its place, cells 1..9 given between '|'.
    void add(const QString& cells)
    {
        // The new row's index is the current count, and column kEsserColNo takes that index; with
        // seven rows the row is numbered 7.
        const int r = grid.Rows();
        grid.insertRows(r, 1);
        grid.setText(r, kEsserColNo, QString::number(r));
        // split keeps empty pieces, so "a||b" leaves column 2 empty and still sets column 3. Fewer
        // than nine pieces leave the later columns empty.
        const QStringList parts = cells.split(u'|');
        for (int c = 0; c < parts.size(); ++c)
            grid.setText(r, c + 1, parts[c]);
    }
    // Every column is joined, the number in column 0 included, so an expected string starts with
    // the row's number.
    QString row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.text(r, c);
        return cells.join(u'|');
    }
    void writeDat(const char* fields, const std::vector<const char*>& lines) const
    {
        // The header is the protocol line, the version line, CAMPOS with the given field count and
        // a title line that the loader skips. Each record has its '|' turned into tabs and ends
        // with a tab and CRLF, the same shape GrabaDat writes.
        QByteArray bytes = QByteArray("PROTOCOLO=30-ESSER\r\nVERSION=RUZ.1.0\r\nCAMPOS=") + fields + "\r\ntitles\t\r\n";
        for (const char* line : lines)
            bytes += QByteArray(line).replace('|', '\t') + "\t\r\n";
        test::writeAll(dat(), bytes);
    }
};

// Without a data row the table is the six status rows, inactive and without an address; with
// rows, it goes to the file byte for byte in Spanish and comes back in English.
TEST_F(EsserTable, StatusRowsAndTheDataFileInEitherLanguage)
{
    // A file with a header and no records: the table comes out as the built status rows alone.
    writeDat("10", {});
    points->CargaDat(grid);
    EXPECT_TRUE(env.dialogs.shown.empty());
    // Seven rows are the header and the six status rows.
    ASSERT_EQ(grid.Rows(), 7);
    EXPECT_EQ(row(2), QStringLiteral("2|2-Avería alimentación||||Avería alimentación central||0-Ent|1-Dig|0-No"));
    EXPECT_EQ(row(6), QStringLiteral("6|6-Pulsador de silencio||||Pulsador de silencio central||1-Sal|1-Dig|0-No"));
    // No status row is active, so none needs an address and the check finds nothing.
    EXPECT_FALSE(points->ValidaDatos(grid).has_value());

    // Status row 4 is activated with address 4 and its own description, so the save must write
    // those three cells in place of the built ones.
    grid.setText(4, kEsserColAddMB, QStringLiteral("4"));
    grid.setText(4, kEsserColActive, tr("1-Si"));
    grid.setText(4, kEsserColDescription, QStringLiteral("Panel keys"));
    add(QStringLiteral("0-Data|12|4|0-D|Smoke|10|2-E/S|0-Ana|") + tr("1-Si"));
    add(QStringLiteral("0-Data|7||1-Z|Hall||2-E/S|0-Ana|0-No"));
    // The expected bytes show that the header titles and the built type and description texts go
    // out in Spanish. The activity typed in the current language is stored as "1-S\xED", with a
    // tab before each CRLF.
    ASSERT_TRUE(points->GrabaDat(grid));
    EXPECT_EQ(test::readAll(dat()),
              QByteArray("PROTOCOLO=30-ESSER\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\n"
                         "N\xBA\tTipo de dato\tZona/Control\tDetector\tDZC\tDescripci\xF3n\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                         "1\t1-Error de comunicaci\xF3n\t\t\t\tError de comunicaci\xF3n central\t\t0-Ent\t1-Dig\t0-No\t\r\n"
                         "2\t2-Aver\xED"
                         "a alimentaci\xF3n\t\t\t\tAver\xED"
                         "a alimentaci\xF3n central\t\t0-Ent\t1-Dig\t0-No\t\r\n"
                         "3\t3-Alarma general\t\t\t\tAlarma general central\t\t0-Ent\t1-Dig\t0-No\t\r\n"
                         "4\t4-Teclado\t\t\t\tPanel keys\t4\t0-Ent\t1-Dig\t1-S\xED\t\r\n"
                         "5\t5-Pulsador de rearme\t\t\t\tPulsador de rearme central\t\t1-Sal\t1-Dig\t0-No\t\r\n"
                         "6\t6-Pulsador de silencio\t\t\t\tPulsador de silencio central\t\t1-Sal\t1-Dig\t0-No\t\r\n"
                         "7\t0-Data\t12\t4\t0-D\tSmoke\t10\t2-E/S\t0-Ana\t1-S\xED\t\r\n"
                         "8\t0-Data\t7\t\t1-Z\tHall\t\t2-E/S\t0-Ana\t0-No\t\r\n"));

    // Language 1 gives the English texts checked below. A new grid and a new EsserPoints are used
    // so that nothing built in Spanish carries over.
    env.chooseLanguage(1);
    GridModel english;
    EsserPoints reread(env.services());
    reread.ConfigGrid(english);
    reread.CargaDat(english);
    EXPECT_TRUE(env.dialogs.shown.empty());
    // The type texts are made anew in the language in use; a status row's description is the file's.
    grid = english;
    // Nine rows: the header, the six status rows and the two data rows from the file.
    ASSERT_EQ(grid.Rows(), 9);
    EXPECT_EQ(grid.text(0, kEsserColActive), QStringLiteral("Active"));
    EXPECT_EQ(row(4), QStringLiteral("4|4-Keyboard||||Panel keys|4|0-In|1-Dig|1-Yes"));
    // Row 5 is inactive, but its description still comes from the file, while its type, E/S and
    // activity texts are rebuilt in English.
    EXPECT_EQ(row(5), QStringLiteral("5|5-Reset push-button||||Pulsador de rearme central||1-Out|1-Dig|0-No"));
    EXPECT_EQ(row(7), QStringLiteral("7|0-Data|12|4|0-D|Smoke|10|2-I/O|0-Ana|1-Yes"));
    EXPECT_EQ(row(8), QStringLiteral("8|0-Data|7||1-Z|Hall||2-I/O|0-Ana|0-No"));
}

// A status record fills its row wherever it stands; other types, 0 or 7, are rows of their own;
// a record that cannot be shown whole is left out and reported, and the rest still loads.
TEST_F(EsserTable, RecordsFindTheirRowsWhereverTheyStand)
{
    // Record 2 is of type 5, so it fills status row 5 whatever its number. Record 4 has the E/S
    // choice 9, record 6 has the Activa "7", and the last line is plain text: these three are the
    // faulty lines.
    writeDat("10", {"1|0-Data|3|2|0-D|Point|20|2-E/S|0-Ana|1-Si", "2|5-x|9|9|1-Z|Own reset|5|0-Ent|0-Ana|1-Si",
                    "3|7-Other|1|1|2-C|Seven|21|1-Sal|1-Dig|0-No", "4|0-Data|4||1-Z|Bad choice|22|9-x|0-Ana|1-Si",
                    "5|1-Comm|||||1|x|x|1-Si", "6|2-x|||||9|0-Ent|0-Ana|7", "stray text"});
    // Row 2 is captured as built so the test can show that the dropped type-2 record left it
    // untouched.
    const QString builtRow2 = row(2);
    points->CargaDat(grid);
    // One box for the faulty lines, once the table is loaded.
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    // Three lines are reported: record 4, record 6 and the stray text.
    EXPECT_EQ(test::reportedLines(env.services(), env.dialogs.shown[0].text), 3);
    // The two accepted records of types 0 and 7 are appended after the status rows, giving nine
    // rows.
    ASSERT_EQ(grid.Rows(), 9);
    // The status rows keep their type, E/S and A/D; address, activity and description come from
    // the file.
    EXPECT_EQ(row(1), QStringLiteral("1|1-Error de comunicación|||||1|0-Ent|1-Dig|1-Sí"));
    EXPECT_EQ(row(5), QStringLiteral("5|5-Pulsador de rearme||||Own reset|5|1-Sal|1-Dig|1-Sí"));
    // Appended rows keep the number from the file (1 and 3) in column 0, not their place in the
    // grid.
    EXPECT_EQ(row(7), QStringLiteral("1|0-Data|3|2|0-D|Point|20|2-E/S|0-Ana|1-Sí"));
    EXPECT_EQ(row(8), QStringLiteral("3|7-Other|1|1|2-C|Seven|21|1-Sal|1-Dig|0-No"));
    // The E/S choice 9 does not exist: that line is left out; so is a status record whose Activa
    // has no item, its row kept as built, and a line of text.
    EXPECT_EQ(row(2), builtRow2);
}

// Typing, menus and the importer leave rows half set; the row rule puts them right by type.
TEST_F(EsserTable, TheRowRuleDerivesByType)
{
    // The captions' entries 0, 1 and 2 are what the rule writes into E/S for type 2, for types 5
    // and 6, and for data rows.
    const EsserCaptions& c = points->captions();
    struct Case {
        const char* name;
        QString before; // cells 1..9
        QString after;
    };
    // Worked cases. A data row of DZC "0-D" keeps zone, detector and address and gets entry 2 and
    // "0-Ana". With "1-Z" the detector is cleared. Types 2 and 7 lose zone, detector and DZC and
    // get "1-Dig". Type 7 keeps whatever E/S it had. Description, address and activity are never
    // touched.
    const Case cases[] = {
        {"a detector keeps its number", QStringLiteral("0-Data|3|4|0-D|d|5|x|y|1"),
         QStringLiteral("0-Data|3|4|0-D|d|5|") + c.es[2] + QStringLiteral("|0-Ana|1")},
        {"a zone loses its detector", QStringLiteral("0-Data|3|4|1-Z|d|5|||"),
         QStringLiteral("0-Data|3||1-Z|d|5|") + c.es[2] + QStringLiteral("|0-Ana|")},
        {"a status row of type 2 loses zone, detector and DZC", QStringLiteral("2-x|3|4|1-Z|d|5|||"),
         QStringLiteral("2-x||||d|5|") + c.es[0] + QStringLiteral("|1-Dig|")},
        {"types 5 and 6 are outputs", QStringLiteral("6-x|3||2-C|d||||"),
         QStringLiteral("6-x||||d||") + c.es[1] + QStringLiteral("|1-Dig|")},
        {"another type keeps its E/S", QStringLiteral("7-x|3||2-C|d||keep||"), QStringLiteral("7-x||||d||keep|1-Dig|")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Cutting back to seven rows removes the previous case's row, so each case works on row 7
        // alone.
        grid.setRows(7);
        add(k.before);
        points->UpdateRow(grid, 7);
        EXPECT_EQ(row(7), QStringLiteral("7|") + k.after);
    }
}

// The check over a table: each case appends its rows to the six status rows and expects the
// first fault (message and cell) or none.
TEST_F(EsserTable, TheCheckFindsTheFirstFaultOfTheActiveRows)
{
    const QString si = tr("1-Si");
    const QString no = tr("0-No");
    // Builds a data row with the description "p", E/S "2-E/S" and A/D "0-Ana"; only the zone,
    // detector, DZC, address and activity vary.
    const auto point = [&](const char* zoneNo, const char* det, const char* dzc, const char* addr, const QString& active) {
        return QStringLiteral("0-Data|%1|%2|%3|p|%4|2-E/S|0-Ana|")
                   .arg(QString::fromLatin1(zoneNo), QString::fromLatin1(det), QString::fromLatin1(dzc),
                        QString::fromLatin1(addr))
               + active;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<int, QString>> status; // status row, address
        std::vector<QString> rows;
        QString message; // empty: no fault
        int row;
        int col;
    };
    // Ranges implied by the cases: address 1..3000, detector 1..32, zone 0..9999, DZC 0..2. Cells
    // compare as numbers, so "05" equals 5 and " 5"/"03" equal 5/3. A zone and a control share
    // number 5 without a fault because their DZC differs. Inactive rows are left out of the
    // duplicate check. A repeat is reported at the second row, 8.
    const Case cases[] = {
        {"an active status row without an address", {{3, QString()}}, {}, tr("CeldaVacia"), 3, kEsserColAddMB},
        {"address 0", {{3, QStringLiteral("0")}}, {}, tr("DirecFueraDeLimites") + QStringLiteral("0"), 3, kEsserColAddMB},
        {"address 3001",
         {},
         {point("1", "1", "0-D", "3001", si)},
         tr("DirecFueraDeLimites") + QStringLiteral("3001"),
         7,
         kEsserColAddMB},
        {"address 3000 and a status row at 1", {{1, QStringLiteral("1")}}, {point("1", "1", "0-D", "3000", si)}, {}, 0, 0},
        {"a repeated address",
         {},
         {point("1", "1", "0-D", "12", si), point("1", "2", "0-D", "12", si)},
         tr("Dir") + QStringLiteral(":12") + tr("repetida"),
         8,
         kEsserColAddMB},
        {"a repeated address between inactive rows",
         {},
         {point("1", "1", "0-D", "12", no), point("1", "2", "0-D", "12", no)},
         {},
         0,
         0},
        {"detector 33",
         {},
         {point("1", "33", "0-D", "5", si)},
         tr("ElPuntoDebeSerNumeroEntre") + QStringLiteral(" 1..32"),
         7,
         kEsserColDetector},
        {"no detector", {}, {point("1", "", "0-D", "5", si)}, tr("ElDetectorDebeSerNumero"), 7, kEsserColDetector},
        {"a zone never checks its detector", {}, {point("1", "x", "1-Z", "5", si)}, {}, 0, 0},
        {"zone 5 as zone and as control", {}, {point("5", "", "1-Z", "5", si), point("5", "", "2-C", "6", si)}, {}, 0, 0},
        {"zones 5 and 05",
         {},
         {point("5", "", "1-Z", "5", si), point("05", "", "1-Z", "6", si)},
         tr("ZonaRepetida") + QStringLiteral("5, DZC:1"),
         8,
         kEsserColZone},
        {"a detector twice in one zone",
         {},
         {point("5", "3", "0-D", "5", si), point(" 5", "03", "0-D", "6", si)},
         tr("DetectorRepetido_Zona") + QStringLiteral("5, ") + tr("Detector") + QStringLiteral(":3, DZC:0"),
         8,
         kEsserColDetector},
        {"zone 10000",
         {},
         {point("10000", "", "1-Z", "5", si)},
         tr("LaZonaDebeSerNumeroEntre") + QStringLiteral(" 0..9999"),
         7,
         kEsserColZone},
        {"a zone that is no number", {}, {point("5a", "", "1-Z", "5", si)}, tr("LaZonaDebeSerNumero"), 7, kEsserColZone},
        {"a DZC that is no number", {}, {point("5", "", "Z", "5", si)}, tr("DMZDebeSerNumero"), 7, kEsserColDzc},
        {"DZC 3", {}, {point("5", "", "3-X", "5", si)}, tr("DZCDebeSerNumeroEntre") + QStringLiteral(" 0..2"), 7, kEsserColDzc},
        {"an empty E/S", {}, {QStringLiteral("0-Data|5||1-Z|p|5||0-Ana|") + si}, tr("CeldaVacia"), 7, kEsserColES},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // ConfigGrid is called again so each case starts from the header and status rows; the
        // expected rows 7 and 8 depend on that reset.
        points->ConfigGrid(grid);
        for (const auto& [r, address] : k.status) {
            grid.setText(r, kEsserColAddMB, address);
            grid.setText(r, kEsserColActive, si);
        }
        for (const QString& cells : k.rows)
            add(cells);
        const std::optional<gw::GridFault> fault = points->ValidaDatos(grid);
        if (k.message.isEmpty()) {
            // When a fault appears where none was expected, its message is printed to show which
            // rule fired.
            EXPECT_FALSE(fault.has_value()) << (fault ? fault->message.toStdString() : std::string());
            continue;
        }
        // Without a fault the case cannot go on, and ASSERT ends the test at this case.
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->message, k.message);
        EXPECT_EQ(fault->row, k.row);
        EXPECT_EQ(fault->col, k.col);
    }
}

} // namespace
