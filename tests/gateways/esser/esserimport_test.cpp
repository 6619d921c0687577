/*
 * Tests for reading Esser export files and merging them into the point table. AnalizaLinea turns
 * one line into an optional EsserItem, and readPoints splits a file's bytes into lines, keeping
 * the items and recording in a LoadReport a cut last line. importPoints merges a list of items
 * into a grid prepared by EsserPoints::ConfigGrid, following EsserImportOptions, and returns the
 * counts of rows added and updated. Each test is table driven, with SCOPED_TRACE naming the
 * failing case.
 */
#include "core/gridmodel.h"
#include "core/loadreport.h"
#include "core/services.h"
#include "gateways/esser/esserimport.h"
#include "gateways/esser/esserpoints.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using core::GridModel;
using namespace orv::gw::esser;

namespace {

QString itemText(const EsserItem& i)
{
    // Fixed field order, so an entry compares as one string such as "0-D|12|4|Smoke|C".
    return QStringList{i.kind, i.zoneNo, i.detector, i.description, i.component}.join(u'|');
}

// One line of an export: the entry it gives (kind, Z/C, detector, description, component) or none.
TEST(EsserImport, EachLineGivesAZoneAControlADetectorOrNothing)
{
    struct Case {
        const char* name;
        const char* line;
        const char* entry; // nullptr: no entry
    };
    // The third field decides the kind: G/n gives a zone, M/n/m a detector, S/n a control. The
    // first field is the component and the second the description, and fields after the third are
    // ignored: "C;Smoke;M/12/4;extra;more" gives zone 12, detector 4.
    const Case cases[] = {
        {"a zone of three fields", "Comp 1;Hall;G/12", "1-Z|12||Hall|Comp 1"},
        {"a detector of five fields", "C;Smoke;M/12/4;extra;more", "0-D|12|4|Smoke|C"},
        {"a control", "Out;Siren;S/3", "2-C|3||Siren|Out"},
        {"fields trimmed of blanks", "  C  ;  Desc  ;  G/5  ", "1-Z|5||Desc|C"},
        {"leading zeros go", "C;D;G/007", "1-Z|7||D|C"},
        {"no number reads 0", "C;D;G/x", "1-Z|0||D|C"},
        {"blanks inside a number are skipped", "C;D;G/1 2", "1-Z|12||D|C"},
        {"a detector number ends at a letter", "C;D;M/12/3B", "0-D|12|3|D|C"},
        {"a fraction stays", "C;D;G/2.5", "1-Z|2.5||D|C"},
        {"lower case names nothing", "C;D;g/12", nullptr},
        {"a detector without its number", "C;D;M/12", nullptr},
        {"a quoted third field", "C;D;\"G/12\"", nullptr},
        {"two fields", "C;G/12", nullptr},
        {"another kind", "C;D;Z/1", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // An empty optional means the line names no point.
        const std::optional<EsserItem> item = AnalizaLinea(QString::fromLatin1(k.line));
        if (!k.entry) {
            EXPECT_FALSE(item.has_value());
            continue;
        }
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(itemText(*item), QString::fromLatin1(k.entry));
    }
}

// A file as the panel's tool writes it: CR LF, empty lines, Windows-1252 text; a last line
// without its line feed that ends before its detector's number was cut short: it is told and
// gives no point.
TEST(EsserImport, AFileIsReadLineByLineAndACutLastLineIsTold)
{
    const QByteArray bytes = "\r\nA;Caf\xE9;G/1\r\n\r\n\nnot a point\r\nB;Det;M/1/2\nC;Last;S/9\r\nD;Cut;M/4/";
    core::LoadReport report;
    const QList<EsserItem> items = readPoints(bytes, &report);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(itemText(items[0]), QStringLiteral("1-Z|1||Café|A"));
    EXPECT_EQ(itemText(items[1]), QStringLiteral("0-D|1|2|Det|B"));
    EXPECT_EQ(itemText(items[2]), QStringLiteral("2-C|9||Last|C"));
    EXPECT_EQ(report.count(), 1);
    test::TestEnv env;
    EXPECT_TRUE(report.text(env.services()).endsWith(QStringLiteral("8: D;Cut;M/4/")))
        << report.text(env.services()).toStdString();
    // With no bytes and no report given, the result is simply empty.
    EXPECT_TRUE(readPoints({}).isEmpty());
}

// The merge into a table holding the six status rows and a few points.
TEST(EsserImport, TheMergeAddsOrRefreshesByTheBoxes)
{
    test::TestEnv env;
    EsserPoints points(env.services());
    const EsserCaptions& c = points.captions();
    // Rows added by the import end with the third E/S caption, "0-Ana" and the ticked Si/No
    // caption.
    const QString added = QStringLiteral("|") + c.es[2] + QStringLiteral("|0-Ana|") + c.siNo[1];
    struct Case {
        const char* name;
        bool pointsInTable; // a zone "05" at 250 and a detector 3/2 at 20
        QStringList lines;  // the selected entries
        EsserImportOptions options;
        int addedRows;
        int updatedRows;
        QStringList newRows;     // cells 1..9 of the rows added
        QString zoneDescription; // the zone's description after
    };
    // The three merge flags are, in order, add all, add new and update.
    const auto opts = [](bool all, std::array<bool, 3> kinds, bool assign, bool addAll, bool addNew, bool update) {
        EsserImportOptions o;
        o.all = all;
        o.kinds = kinds;
        o.assignAddress = assign;
        o.merge = {addAll, addNew, update};
        return o;
    };
    const std::array<bool, 3> every{true, true, true};
    // The table's highest address is 250, so new rows take 251, 252 and so on; the zone "05"
    // matches entry 5 by number; Add all adds even a point that is found; an entry listed twice,
    // not yet in the table, gives two rows.
    const Case cases[] = {
        {"new points after the highest address",
         true,
         {"a;Z7;G/7", "b;D;M/7/1"},
         opts(false, every, true, false, true, true),
         2,
         0,
         {"0-Data|7||1-Z|Z7|251" + added, "0-Data|7|1|0-D|D|252" + added},
         "Old"},
        {"a table without addresses starts at 1",
         false,
         {"a;Z7;G/7"},
         opts(false, every, true, false, true, true),
         1,
         0,
         {"0-Data|7||1-Z|Z7|1" + added},
         ""},
        {"no address assigned",
         false,
         {"a;Z7;G/7"},
         opts(false, every, false, false, true, true),
         1,
         0,
         {"0-Data|7||1-Z|Z7|" + added},
         ""},
        {"zone 5 is the table's \"05\": its description is refreshed",
         true,
         {"a;New;G/5"},
         opts(false, every, true, false, true, true),
         0,
         1,
         {},
         "New"},
        {"a point found is added again with Add all",
         true,
         {"a;New;G/5"},
         opts(false, every, true, true, false, false),
         1,
         0,
         {"0-Data|5||1-Z|New|251" + added},
         "Old"},
        {"one entry twice, not in the table: two rows",
         true,
         {"a;X;S/4", "a;X;S/4"},
         opts(false, every, true, false, true, true),
         2,
         0,
         {"0-Data|4||2-C|X|251" + added, "0-Data|4||2-C|X|252" + added},
         "Old"},
        {"zones unticked: the zone passes, the detector comes",
         true,
         {"a;Z;G/8", "b;D;M/8/1"},
         opts(false, {true, false, true}, true, false, true, true),
         1,
         0,
         {"0-Data|8|1|0-D|D|251" + added},
         "Old"},
        {"All takes every kind whatever the boxes",
         true,
         {"a;Z;G/8"},
         opts(true, {false, false, false}, true, false, true, true),
         1,
         0,
         {"0-Data|8||1-Z|Z|251" + added},
         "Old"},
        {"neither adding nor updating: nothing",
         true,
         {"a;New;G/5", "b;D;M/9/9"},
         opts(false, every, true, false, false, false),
         0,
         0,
         {},
         "Old"},
        {"a detector found by its numbers", true, {"a;Det;M/3/2"}, opts(false, every, true, false, true, true), 0, 1, {}, "Old"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GridModel grid;
        // ConfigGrid leaves the header and the six status rows; status row 1 gets address 3, which
        // is below 250 and so does not change the next address, and row 1 must still never match.
        points.ConfigGrid(grid);
        if (k.pointsInTable) {
            grid.setText(1, kEsserColAddMB, QStringLiteral("3"));
            grid.insertRows(7, 2);
            const QStringList rows[] = {{"7", c.type0, "05", "", "1-Z", "Old", "250", c.es[2], "0-Ana", c.siNo[0]},
                                        {"8", c.type0, "3", "2", "0-D", "Det old", "20", c.es[2], "0-Ana", c.siNo[1]}};
            for (int r = 0; r < 2; ++r) {
                for (int col = 0; col < kEsserColumns; ++col)
                    grid.setText(7 + r, col, rows[r][col]);
            }
        }
        const int before = grid.Rows();
        QList<EsserItem> items;
        for (const QString& line : k.lines)
            items.append(*AnalizaLinea(line));
        const core::ImportCounts counts = importPoints(grid, items, k.options, c);
        EXPECT_EQ(counts.added, k.addedRows);
        EXPECT_EQ(counts.updated, k.updatedRows);
        // Rows are only ever appended, and each added row's number equals its row index.
        ASSERT_EQ(grid.Rows(), before + k.addedRows);
        for (int i = 0; i < k.newRows.size(); ++i) {
            QStringList cells;
            for (int col = 1; col < kEsserColumns; ++col)
                cells << grid.text(before + i, col);
            EXPECT_EQ(grid.text(before + i, kEsserColNo), QString::number(before + i));
            EXPECT_EQ(cells.join(u'|'), k.newRows[i]);
        }
        if (k.pointsInTable) {
            EXPECT_EQ(grid.text(7, kEsserColDescription), k.zoneDescription);
            // The detector's description changes only in the update case whose entry is a detector
            // line.
            EXPECT_EQ(grid.text(8, kEsserColDescription),
                      QString::fromLatin1(k.updatedRows && k.lines.front().contains("M/") ? "Det" : "Det old"));
        }
        EXPECT_EQ(grid.text(1, kEsserColZone), QString()); // a status row is never a match
    }
}

} // namespace
