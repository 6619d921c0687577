/*
 * Tests the EDP import in its two stages: readPoints turns the bytes of an exported file into
 * EdpItem records in file order, and importPoints merges a chosen list of those items into a
 * GridModel laid out by EdpPoints, returning how many rows it added and updated. The first test
 * flattens each item with itemText and compares whole lists, so a missing, extra or reordered item
 * fails the case. The fixture builds the grid through ConfigGrid, which leaves three starting
 * rows, so imported or added rows begin at row 3. Each import case calls ConfigGrid again before
 * adding its two starting point rows, so no case sees rows left by another.
 */
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/edp/edpimport.h"
#include "gateways/edp/edppoints.h"
#include "edprows.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using core::GridModel;
using gw::edp::EdpItem;

namespace {

// An item as Type|P|Z/C/L|D|Description|Component.
QString itemText(const EdpItem& i)
{
    // Empty fields give adjacent bars, so a panel with no zone or detector reads "1-P|1|||Panel
    // one|Comp".
    return QStringList{i.type, i.panel, i.zoneNo, i.detector, i.description, i.component}.join(u'|');
}

TEST(EdpImportReader, RecognisedLinesBecomeItems)
{
    // name labels the failure trace, file holds the raw bytes read and items the expected
    // flattened items in order.
    struct Case {
        const char* name;
        QByteArray file;
        std::vector<const char*> items;
    };
    // The third field picks the kind: Z/ gives 1-P, P/ 2-L, S/ 3-C, G/ 4-Z and M/ 5-D. In
    // "Det;Smoke 3;M/12/3" after "Z/1", the panel is 1, zone 12, detector 3, the description is
    // field two and the component field one. Digits are read up to the first other character, so
    // "G/40x" gives zone 40, and fields past the third, like ";x", are ignored.
    const Case cases[] = {
        {"a panel and a detector",
         "Comp;Panel one;Z/1\r\nDet;Smoke 3;M/12/3\r\n",
         {"1-P|1|||Panel one|Comp", "5-D|1|12|3|Smoke 3|Det"}},
        {"loops, control groups and zones, fields trimmed, quotes kept",
         "c1; Loop ;P/111;x\nc2;\"Ctrl\";S/7\nc3;Zone;G/40x\n",
         {"2-L||111||Loop|c1", "3-C||7||\"Ctrl\"|c2", "4-Z||40||Zone|c3"}},
        {"lower case, no second slash, two fields and other starts are no points",
         "a;b;m/12/3\na;b;M/12\na;b\na;b;X/1\na;b; z/1\n",
         {}},
        {"lines before the first Z/ have no panel; Z/ sets it for the lines after",
         "d;Before;G/1\np;Two;Z/2\nd;After;G/3\n",
         {"4-Z||1||Before|d", "1-P|2|||Two|p", "4-Z|2|3||After|d"}},
        {"LF alone, empty lines skipped", "\n\nc;Zone;G/5\n\n\r\nc;Zone;G/6\n", {"4-Z||5||Zone|c", "4-Z||6||Zone|c"}},
        {"a whole last line without a line feed is read", "c;Zone;G/5\r\nc;Last;G/6", {"4-Z||5||Zone|c", "4-Z||6||Last|c"}},
        {"a last line without a line feed cut before its number gives no point", "c;Zone;G/5\r\nc;Det;M/6/", {"4-Z||5||Zone|c"}},
        {"a number missing reads 0, a fraction stays", "c;Zone;G/\nc;Det;M/1.5/x\n", {"4-Z||0||Zone|c", "5-D||1.5|0|Det|c"}},
        {"Windows-1252 text", "c;Detecci\xF3n;G/1\n", {"4-Z||1||Detecci\xC3\xB3n|c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList got;
        for (const EdpItem& i : gw::edp::readPoints(c.file))
            got << itemText(i);
        QStringList expected;
        for (const char* e : c.items)
            expected << QString::fromUtf8(e);
        EXPECT_EQ(got, expected);
    }
}

// Gives each import test a fresh environment, grid and EdpPoints; the captions used by
// importPoints come from points.
class EdpImport : public ::testing::Test {
protected:
    test::TestEnv env;
    GridModel grid;
    std::unique_ptr<gw::edp::EdpPoints> points;

    void SetUp() override
    {
        // EdpPoints takes the environment's services, and ConfigGrid lays out the grid's columns
        // and its three starting rows.
        points = std::make_unique<gw::edp::EdpPoints>(env.services());
        points->ConfigGrid(grid);
    }
    // Looks a caption key up through the services, so the expected texts match whatever language
    // the environment uses.
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    void add(const QString& cells) { test::addEdpRow(grid, cells); }
    QString row(int r) const { return test::edpRowText(grid, r); }
};

// The modes and kinds of an import over a table holding a detector 3 of zone "07" on panel 1
// (address 57) and a zone 9 on panel 2.
TEST_F(EdpImport, TheModesDecideWhatIsAddedAndUpdated)
{
    // es marks a row that is both input and output, ent an input, sal an output and si an active
    // row.
    const QString es = tr("2-E/S"), si = tr("1-Si"), ent = tr("0-Ent"), sal = tr("1-Sal");
    // Item indices used by the cases: 0 panel, 1 detector, 2 zone, 3 loop; every item after the
    // Z/1 line belongs to panel 1.
    const QByteArray file = "p;Panel one;Z/1\n"
                            "d;New name;M/7/3\n" // in the table as zone 07
                            "z;Zone;G/9\n"       // zone 9 of panel 2 is not zone 9 of panel 1
                            "l;Loop;P/111\n";
    const QList<EdpItem> items = gw::edp::readPoints(file);
    ASSERT_EQ(items.size(), 4);
    // Starting row 3: detector 3 of zone "07" on panel 1 at address 57; the file's zone 7 finds
    // it, so zone numbers are matched by value, not by text.
    const QString det = QStringLiteral("3|0-Data|1|07|3|5-D||Old name|57|") + es + u'|' + si;
    const QString zone = QStringLiteral("4|0-Data|2|9||4-Z||Zone 9|20|") + es + u'|' + si;
    // Builds the expected text of a newly added row: its number, cells 1 to 6, the address, the
    // direction and the active caption.
    const auto newRow = [&](int r, const char* cells, const QString& dir, const char* address) {
        return QString::number(r) + u'|' + QString::fromLatin1(cells) + QLatin1String(address) + u'|' + dir + u'|' + si;
    };
    struct Case {
        const char* name;
        gw::edp::EdpImportOptions options;
        std::vector<int> chosen;   // items handed over
        std::vector<QString> rows; // rows 3 on afterwards
        int added;
        int updated;
    };
    // Default options add new points, update the description of found ones and assign addresses
    // after the highest one in the table, as the first case shows.
    gw::edp::EdpImportOptions defaults;
    gw::edp::EdpImportOptions newOnly = defaults;
    newOnly.merge.updateDescription = false;
    gw::edp::EdpImportOptions updateOnly = defaults;
    updateOnly.merge.addNew = false;
    gw::edp::EdpImportOptions addAll = defaults;
    addAll.merge.addAll = true;
    addAll.assignAddress = false;
    gw::edp::EdpImportOptions nothing = defaults;
    // All three merge flags cleared: nothing is added or updated whatever items are handed over.
    nothing.merge = {false, false, false};
    gw::edp::EdpImportOptions zonesOnly = defaults;
    // Only the fourth kind flag is set, which the "only zones" case shows selects zones.
    zonesOnly.kinds = {false, false, false, true, false};
    gw::edp::EdpImportOptions allKinds = zonesOnly;
    // all takes every kind, so the loop is imported although only the zone flag is set.
    allKinds.all = true;
    const QString updated = QStringLiteral("3|0-Data|1|07|3|5-D||New name|57|") + es + u'|' + si;
    // In the first case the new addresses continue from 57, the highest in the table, not from the
    // zone's 20: the zone gets 58 and the loop 59. The file's zone 9 lies on panel 1 and so does
    // not match zone 9 of panel 2. With addAll the found detector is added again, with zone "7" as
    // read and an empty address since assignAddress is off.
    const Case cases[] = {
        {"the detector is found for zone 07 and renamed, the zone and loop added after 57",
         defaults,
         {1, 2, 3},
         {updated, zone, newRow(5, "0-Data|1|9||4-Z||Zone|", es, "58"), newRow(6, "0-Data|1|111||2-L||Loop|", es, "59")},
         2,
         1},
        {"new only: found points stay", newOnly, {1, 2}, {det, zone, newRow(5, "0-Data|1|9||4-Z||Zone|", es, "58")}, 1, 0},
        {"update only adds nothing", updateOnly, {1, 2, 3}, {updated, zone}, 0, 1},
        {"add all adds the found detector again, no address",
         addAll,
         {1},
         {det, zone, newRow(5, "0-Data|1|7|3|5-D||New name|", es, "")},
         1,
         0},
        {"nothing ticked", nothing, {0, 1, 2, 3}, {det, zone}, 0, 0},
        {"only zones",
         zonesOnly,
         {0, 1, 2, 3},
         {updated.left(0) + det, zone, newRow(5, "0-Data|1|9||4-Z||Zone|", es, "58")},
         1,
         0},
        {"All takes every kind", allKinds, {3}, {det, zone, newRow(5, "0-Data|1|111||2-L||Loop|", es, "58")}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the grid to its three starting rows so every case starts from the same two point
        // rows.
        points->ConfigGrid(grid);
        // section(u'|', 1) drops the leading row number, since add takes cells from column 1 on.
        add(det.section(u'|', 1));
        add(zone.section(u'|', 1));
        QList<EdpItem> chosen;
        for (const int i : c.chosen)
            chosen << items[i];
        const core::ImportCounts counts = gw::edp::importPoints(grid, chosen, c.options, points->captions());
        EXPECT_EQ(counts.added, c.added);
        EXPECT_EQ(counts.updated, c.updated);
        // Stops the case before rows past the end of the grid are read.
        ASSERT_EQ(grid.Rows(), 3 + static_cast<int>(c.rows.size()));
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(row(3 + static_cast<int>(i)), c.rows[i]) << i;
    }

    // A panel becomes ten rows, one per signal, each as the row rule leaves it.
    points->ConfigGrid(grid);
    // With no point addresses in the reset table, the ten panel rows get addresses 1 to 10.
    const core::ImportCounts counts = gw::edp::importPoints(grid, {items[0]}, defaults, points->captions());
    EXPECT_EQ(counts.added, 10);
    ASSERT_EQ(grid.Rows(), 13);
    const gw::edp::EdpCaptions& cap = points->captions();
    for (int s = 0; s < 10; ++s) {
        SCOPED_TRACE(s);
        // Signals 0 to 5 are inputs, 6 and 7 outputs and 8 and 9 both.
        const QString dir = s < 6 ? ent : s < 8 ? sal : es;
        EXPECT_EQ(row(3 + s), QString::number(3 + s) + QStringLiteral("|0-Data|1|||1-P|") + cap.psig[static_cast<std::size_t>(s)]
                                  + QStringLiteral("|Panel one|") + QString::number(s + 1) + u'|' + dir + u'|' + si);
        // Copies every cell of the imported row into an EdpRow; rowRule must leave it unchanged,
        // so import already applies the rule.
        gw::edp::EdpRow r;
        for (int c = 0; c < gw::edp::kColumnCount; ++c)
            r[static_cast<std::size_t>(c)] = grid.text(3 + s, c);
        const gw::edp::EdpRow before = r;
        gw::edp::rowRule(r, cap);
        EXPECT_EQ(r, before);
    }
}

} // namespace
