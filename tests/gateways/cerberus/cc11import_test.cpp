/*
 * Checks the CC11 text import in three layers: AnalizaLinea turns one semicolon-separated line
 * into a point or into nothing, leeFicheroPuntos turns a file's bytes into a heading entry
 * followed by its points, and importPoints merges chosen entries into a grid in the W layout. Test
 * lines are built by cc11, which fills only the fields the reader uses. The import tests start
 * from a grid that CerberusPoints configures, and most cases work on a copy of it so that they all
 * start from the same rows. A point the grid already holds is matched on its code, station, sector
 * and element.
 */
#include "core/gridmodel.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/cerberus/cerberuscc11import.h"
#include "gateways/cerberus/cerberuscodes.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "testenv.h"

#include <gtest/gtest.h>
#include <optional>

using namespace orv;
using namespace orv::gw::cerberus;

namespace {

// A CC11 line of 14 fields, each in double quotes; the unused fields hold "u".
QString cc11(const char* csx, const char* kind, const char* sector, const char* adf, const char* f8 = "DS11",
             const char* f9 = "Room", const char* f14 = "Lobby")
{
    // Field 4 is the code and field 7 the kind. Fields 8, 9 and 14 are joined into the
    // description, field 10 is the sector and field 11 the element. So
    // cc11("1501","ELEM","A","00A1") reads as sector A, element 00A1 and description "ELEM - DS11
    // - Room - Lobby".
    return QStringLiteral("\"u\";\"u\";\"u\";\"%1\";\"u\";\"u\";\"%2\";\"%3\";\"%4\";\"%5\";\"%6\";\"u\";\"u\";\"%7\"")
        .arg(QString::fromLatin1(csx), QString::fromLatin1(kind), QString::fromLatin1(f8), QString::fromLatin1(f9),
             QString::fromLatin1(sector), QString::fromLatin1(adf), QString::fromLatin1(f14));
}

// Lines we wrote and what the reader takes from each.
TEST(Cc11Lines, EachLineGivesItsPointOrNothing)
{
    struct Case {
        const char* name;
        QString line;
        std::optional<Cc11Point> expected;
    };
    // The line most cases start from; cutting it at its last ";" leaves 13 fields, which the
    // reader rejects.
    const QString full = cc11("1501", "ELEM", "A", "00A1");
    const Case kCases[] = {
        {"a point: its fields without their quotes", full, Cc11Point{"1501", "A", "00A1", "ELEM - DS11 - Room - Lobby", "ELEM"}},
        {"blanks around the line are dropped", QStringLiteral("   ") + full + QStringLiteral("  "),
         Cc11Point{"1501", "A", "00A1", "ELEM - DS11 - Room - Lobby", "ELEM"}},
        {"fields after the 14th are not read", full + QStringLiteral(";\"x\";junk"),
         Cc11Point{"1501", "A", "00A1", "ELEM - DS11 - Room - Lobby", "ELEM"}},
        {"13 fields are not a point", full.left(full.lastIndexOf(u';')), std::nullopt},
        {"element 0000 is not a point", cc11("1501", "ELEM", "A", "0000"), std::nullopt},
        {"an element without hexadecimal digits reads 0", cc11("1501", "ELEM", "A", "zz"), std::nullopt},
        {"an empty line", QStringLiteral("   "), std::nullopt},
        // The cut does not look at quotes: "Ro;om" ends field 9 at its ";" ("Ro less its ends is
        // R), and every later field moves on by one: the sector is om" less its ends, the element
        // "B", field 14 the "u" that was field 13.
        {"a ; inside a field ends it", cc11("1601", "ZONE", "B", "0001", "DS11", "Ro;om"),
         Cc11Point{"1601", "m", "B", "ZONE - DS11 - R - u", "ZONE"}},
        {"a one-character field reads empty",
         QStringLiteral("\"u\";\"u\";\"u\";\"1601\";\"u\";\"u\";\"ZONE\";x;\"Hall\";\"B\";\"0001\";\"u\";\"u\";y"),
         Cc11Point{"1601", "B", "0001", "ZONE -  - Hall - ", "ZONE"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each field is read by dropping its first and last character, not by matching quotes.
        // That is why a one-character field such as x reads empty and why "Ro;om" moves every
        // later field on by one.
        const std::optional<Cc11Point> got = AnalizaLinea(c.line);
        // Presence is asserted rather than expected, so a mismatch ends the case before got or
        // expected is dereferenced. The raw line is printed to show which input failed.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.line.toStdString();
        if (got) {
            EXPECT_EQ(got->csx, c.expected->csx);
            EXPECT_EQ(got->sector, c.expected->sector);
            EXPECT_EQ(got->adf, c.expected->adf);
            EXPECT_EQ(got->descriptionText, c.expected->descriptionText);
            EXPECT_EQ(got->type, c.expected->type);
        }
    }
}

// Flattens the entries to one string each: "head " plus the description for a heading, "csx sector
// adf" for a point. A whole file's order can then be checked with one EXPECT_EQ.
QStringList listed(const QList<Cc11Entry>& entryList)
{
    QStringList l;
    for (const Cc11Entry& e : entryList)
        l << (e.header ? QStringLiteral("head ") + e.pointEntry.descriptionText
                       : e.pointEntry.csx + QLatin1Char(' ') + e.pointEntry.sector + QLatin1Char(' ') + e.pointEntry.adf);
    return l;
}

// A file is listed as its heading, then its points; the basic sector's 1501 is its 15010, and
// ParameterSet gives every other 1501 its 15010 of sector 0.
TEST(Cc11Files, HeadingThenPointsWithTheParameterSetRule)
{
    // Four points, with a blank line between the first two: 1501 in sector 0, 1501 in sector A,
    // 1502 with element 0000 (no point), and 01501 written with a leading zero in sector B.
    const QByteArray file = (cc11("1501", "ELEM", "0", "0001") + QStringLiteral("\r\n\r\n") + cc11("1501", "ELEM", "A", "0002")
                             + QStringLiteral("\r\n") + cc11("1502", "ELEM", "A", "0000") + QStringLiteral("\r\n")
                             + cc11("01501", "ELEM", "B", "0003") + QStringLiteral("\r\n"))
                                .toLatin1();
    QList<Cc11Entry> off;
    // Appends to off instead of replacing it, so the next call's file is listed after this one.
    leeFicheroPuntos(QStringLiteral("a.txt"), file, false, off);
    // An empty file still gives its heading and no points.
    leeFicheroPuntos(QStringLiteral("b.txt"), QByteArray(), false, off);
    // The sector-0 1501 is listed as 15010. The blank line and the 0000 element leave no entry,
    // and 01501 keeps its spelling.
    EXPECT_EQ(listed(off), (QStringList{"head <<a.txt>>\"", "15010 0 0001", "1501 A 0002", "01501 B 0003", "head <<b.txt>>\""}));
    // A heading's code, sector and element are each a single blank.
    EXPECT_EQ(off[0].pointEntry.csx, QStringLiteral(" "));
    EXPECT_EQ(off[0].pointEntry.sector, QStringLiteral(" "));
    EXPECT_EQ(off[0].pointEntry.adf, QStringLiteral(" "));

    QList<Cc11Entry> on;
    leeFicheroPuntos(QStringLiteral("a.txt"), file, true, on);
    // With ParameterSet on, the 1501 points outside sector 0 are each followed by a 15010 in
    // sector 0 with the same element. That gives 0002 after the sector-A point and 0003 after
    // 01501. The sector-0 point, already 15010, gets no second copy.
    EXPECT_EQ(listed(on),
              (QStringList{"head <<a.txt>>\"", "15010 0 0001", "1501 A 0002", "15010 0 0002", "01501 B 0003", "15010 0 0003"}));
    // The extra point copies the description and kind of the point just before it.
    EXPECT_EQ(on[3].pointEntry.descriptionText, on[2].pointEntry.descriptionText);
    EXPECT_EQ(on[3].pointEntry.type, QStringLiteral("ELEM"));

    // The bytes stay as they are, one character each.
    QList<Cc11Entry> bytes;
    // f8 holds two bytes above 127; toLatin1 writes them back as the same two bytes, so the file
    // holds them raw.
    leeFicheroPuntos(QStringLiteral("c.txt"), (cc11("1501", "ELEM", "A", "0001", "\xcf\xf0") + QStringLiteral("\r\n")).toLatin1(),
                     false, bytes);
    ASSERT_EQ(bytes.size(), 2);
    // One heading and one point. Each byte becomes the character with the same code, and no
    // charset is applied at this stage.
    EXPECT_EQ(bytes[1].pointEntry.descriptionText, QStringLiteral("ELEM - \u00cf\u00f0 - Room - Lobby"));
}

// The import over a W grid: its two fixed rows without addresses, then the rows a case adds.
class Cc11Import : public ::testing::Test {
protected:
    test::TestEnv env;
    // The grid each test starts from; the case tables copy it so that rows one case adds do not
    // reach the next.
    core::GridModel grid;
    // Written as given into the last three columns of every new row, as row(3) shows below.
    const Cc11Texts texts{QStringLiteral("0-Ent"), QStringLiteral("0-Ana"), QStringLiteral("1-Si")};

    void SetUp() override
    {
        // Sets up the W grid's columns and its fixed rows; the counts below write its starting
        // size as 1 + 2.
        CerberusPoints points(env.services(), Variant::W);
        points.ConfigGrid(grid);
    }
    // Appends a row as if it had already been imported. No is its row index and CSX is the W text
    // of the code alone. Description is "old" so that a later update shows, and AddMB holds the
    // given address.
    void addRow(const char* csx, const char* sector, const char* dms, const char* adf, const char* address)
    {
        const int r = grid.Rows();
        grid.setRows(r + 1);
        grid.setText(r, kColNo, QString::number(r));
        grid.setText(r, kColCSX, DameCSX(Variant::W, static_cast<int>(core::leadingNumber(QString::fromLatin1(csx)))));
        grid.setText(r, kColSector, QString::fromLatin1(sector));
        grid.setText(r, kColDMS, QString::fromLatin1(dms));
        grid.setText(r, kColADF, QString::fromLatin1(adf));
        grid.setText(r, kColDescription, QStringLiteral("old"));
        grid.setText(r, kColAddMB, QString::fromLatin1(address));
    }
    // A point entry (header false) with the Cc11Point fields in the order code, sector, element,
    // description, kind. The defaults ELEM and "new" let a test see which rows the import wrote.
    static Cc11Entry entry(const char* csx, const char* sector, const char* adf, const char* kind = "ELEM",
                           const char* description = "new")
    {
        return {false, Cc11Point{csx, sector, adf, description, kind}};
    }
    // Every column of row r as text, in column order, so a whole row can be compared at once.
    QStringList row(int r) const
    {
        QStringList l;
        for (int c = 0; c < grid.Cols(); ++c)
            l << grid.text(r, c);
        return l;
    }
};

TEST_F(Cc11Import, NewRowsTakeTheStationAndTheNextAddresses)
{
    Cc11Options o;
    // 12 is the station written into every new row; assignAddress keeps its default, under which
    // addresses are given.
    o.dms = 12;
    Cc11Entry heading;
    heading.header = true;
    heading.pointEntry = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("<<a.txt>>\""), {}};
    const QList<Cc11Entry> entries{heading, entry("1501", "a", "0001"), entry("4711", "A", "0002"), entry("1502", "B", "00A1")};
    // Only the two entries with a table code become rows: the heading and 4711 are passed over,
    // and nothing is updated.
    const core::ImportCounts counts = importPoints(grid, entries, o, texts);
    EXPECT_EQ(counts.added, 2);
    EXPECT_EQ(counts.updated, 0);
    // The starting 1 + 2 rows plus the two just added.
    ASSERT_EQ(grid.Rows(), 1 + 2 + 2);
    // A lower-case sector is written as read; 4711 is no code of the table; the heading is no point.
    EXPECT_EQ(row(3),
              (QStringList{"3", DameCSX(Variant::W, 1501, u"a"), "a", "12", "0001", "new", "8", "0-Ent", "0-Ana", "1-Si"}));
    // Addresses run on within one import: the first new row took 8, so the 1502 row takes 9.
    EXPECT_EQ(row(4), (QStringList{"4", DameCSX(Variant::W, 1502, u"B", u"00A1"), "B", "12", "00A1", "new", "9", "0-Ent", "0-Ana",
                                   "1-Si"}));

    // After a row at 120 the next address is 121; without assigning, none.
    addRow("1601", "C", "3", "0001", "120");
    // A 1601 point that the grid does not hold, since the row just added has element 0001 and this
    // entry 0009.
    const QList<Cc11Entry> more{entry("1601", "C", "0009", "ZONE")};
    importPoints(grid, more, o, texts);
    // The new row's address is one more than the 120 of the row added just before.
    EXPECT_EQ(grid.text(grid.Rows() - 1, kColAddMB), QStringLiteral("121"));
    o.assignAddress = false;
    o.dms = 13;
    // Station 13 makes the same entry unknown to the grid, so it is added as a new row, and its
    // address stays empty.
    importPoints(grid, more, o, texts);
    EXPECT_EQ(grid.text(grid.Rows() - 1, kColAddMB), QString());
    EXPECT_EQ(grid.text(grid.Rows() - 1, kColDMS), QStringLiteral("13"));
}

// Which entries are points the import may take: sector, code and kind.
TEST_F(Cc11Import, EntriesTheImportPassesOver)
{
    struct Case {
        const char* name;
        Cc11Entry entry;
        bool all; // "All" kinds
        bool taken;
    };
    const Case kCases[] = {
        {"an empty sector", entry("1501", "", "0001"), false, false},
        {"a sector of two letters", entry("1501", "AB", "0001"), false, false},
        {"a sector outside A to F and 0", entry("1501", "G", "0001"), false, false},
        {"a code outside 16 bits", entry("67037", "A", "0001"), false, false},
        {"a code the table lacks", entry("4711", "A", "0001"), true, false},
        {"an area", entry("1801", "A", "00CC", "AREA"), false, true},
        {"another kind, its box unchecked", entry("1501", "A", "0001", "PANEL"), false, false},
        {"another kind under All", entry("1501", "A", "0001", "PANEL"), true, true},
        {"a kind word in lower case is another kind", entry("1501", "A", "0001", "elem"), false, false},
        {"the basic sector", entry("15010", "0", "0001"), false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case imports into its own copy, so a row one case adds is not in the next case's
        // grid.
        core::GridModel g = grid;
        Cc11Options o;
        o.dms = 5;
        // allTypes stands for the All box. Without it, ELEM and AREA are taken but PANEL and the
        // lower-case elem are passed over; under it, any kind with a table code is taken.
        o.allTypes = c.all;
        const core::ImportCounts counts = importPoints(g, {c.entry}, o, texts);
        EXPECT_EQ(counts.added, c.taken ? 1 : 0);
        // The grid grows by exactly the count reported, so no row is added without being counted.
        EXPECT_EQ(g.Rows(), grid.Rows() + counts.added);
    }
}

// A point the grid holds is found by code and station as numbers, sector and element as written.
TEST_F(Cc11Import, KnownPointsAreUpdatedOrAddedAgain)
{
    // Rows 3 and 4 hold the same 1501 A 0A1F. DMS "012" and "12" both read as station 12, and
    // their addresses are 20 and 21.
    addRow("1501", "A", "012", "0A1F", "20");
    addRow("1501", "A", "12", "0A1F", "21"); // the same point again: the upper row is the one found
    struct Case {
        const char* name;
        Cc11Entry entry;
        core::ImportOptions options;
        int added;
        int updated;
    };
    // By these cases, ImportOptions reads as add all, add new, update. A found point is updated
    // unless add all adds it again, and a new point is added only under add new. 0a1f and 01501
    // count as points the grid lacks.
    const Case kCases[] = {
        {"found: its description is updated", entry("1501", "A", "0A1F"), {false, true, true}, 0, 1},
        {"found, Add all: added again", entry("1501", "A", "0A1F"), {true, false, false}, 1, 0},
        {"an element in other letters is another point", entry("1501", "A", "0a1f"), {false, true, true}, 1, 0},
        {"a code with a leading zero is another point", entry("01501", "A", "0A1F"), {false, true, true}, 1, 0},
        {"no option: nothing", entry("1501", "B", "0001"), {false, false, false}, 0, 0},
        {"new, update only: nothing", entry("1501", "B", "0001"), {false, false, true}, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        core::GridModel g = grid;
        Cc11Options o;
        o.dms = 12;
        o.mezcla = c.options;
        const core::ImportCounts counts = importPoints(g, {c.entry}, o, texts);
        EXPECT_EQ(counts.added, c.added);
        EXPECT_EQ(counts.updated, c.updated);
        // Only the upper of the two matching rows is ever updated; row 4 keeps "old" in every
        // case.
        EXPECT_EQ(g.text(3, kColDescription), c.updated ? QStringLiteral("new") : QStringLiteral("old"));
        EXPECT_EQ(g.text(4, kColDescription), QStringLiteral("old"));
        if (c.added) {
            // An added row takes 22, one past the 21 of row 4.
            EXPECT_EQ(g.text(g.Rows() - 1, kColAddMB), QStringLiteral("22"));
        }
    }
    // One point selected twice and not in the grid becomes two rows.
    Cc11Options o;
    o.dms = 30;
    // Imported into the fixture grid itself, which holds the two rows added above. The second copy
    // of the point is not matched against the first within the same call.
    const core::ImportCounts twice = importPoints(grid, {entry("1501", "A", "0001"), entry("1501", "A", "0001")}, o, texts);
    EXPECT_EQ(twice.added, 2);
    // The starting rows, the two rows added above and the two from this import.
    EXPECT_EQ(grid.Rows(), 1 + 2 + 2 + 2);
}

} // namespace
