/*
 * Tests the import of exported panel point lists in two line layouts. The line parsers recognise a
 * description line or a point line in each layout. readPoints splits the bytes into lines and
 * hangs each point on the description before it. importPoints then merges those entries into the
 * point table, matching rows by their four address fields as numbers, and returns how many rows it
 * added and how many it updated. The character set matters only when EP5 descriptions are read.
 */
#include "core/ansi.h"
#include "core/gridmodel.h"
#include "gateways/algorexprn/algorexprnimport.h"
#include "gateways/algorexprn/algorexprnpoints.h"
#include "gridrows.h"

#include <gtest/gtest.h>
#include <optional>

using namespace orv;
using namespace orv::gw::algorexprn;

namespace {

// What a parser makes of a line: a description, a point, or nothing.
struct Parsed {
    // Both fields are optional, so a line that is neither kind leaves both empty.
    std::optional<QByteArray> descriptionText;
    std::optional<Direccion> pointEntry;
};

// Runs the layout's description parser and its point parser on the same line. Only the EP5
// description parser takes the character set.
Parsed parse(EpLayout layout, const QByteArray& line, int charSet = 0)
{
    Parsed p;
    QByteArray d;
    if (layout == EpLayout::EP7 ? AnalizaDescripcionEP7(line, &d) : AnalizaDescripcionEP5(line, &d, charSet))
        p.descriptionText = d;
    Direccion a{};
    if (layout == EpLayout::EP7 ? AnalizaPuntoEP7(line, &a) : AnalizaPuntoEP5(line, &a))
        p.pointEntry = a;
    return p;
}

TEST(AlgorexLineParsers, EachLineIsADescriptionAPointOrNothing)
{
    struct Case {
        const char* name;
        EpLayout layout;
        QByteArray line;
        int charSet;
        std::optional<QByteArray> descriptionText;
        std::optional<Direccion> pointEntry;
    };
    using enum EpLayout;
    const std::optional<QByteArray> none;
    const std::optional<Direccion> noPoint;
    // The EP7 point cases show that each address field takes three characters, blanks allowed, so
    // "1.002" fails where " 12. 34" passes.
    const Case cases[] = {
        {"EP7 description", EP7, "001.002.003\tHall\tx", 0, QByteArray("Hall"), noPoint},
        {"EP7 description to the end", EP7, "001.002.003\t Hall ", 0, QByteArray(" Hall "), noPoint},
        {"EP7 description cut after its tab", EP7, "001.002.003\t", 0, QByteArray(), noPoint},
        {"EP7 point", EP7, "001.002.003.004\ty", 0, none, Direccion{1, 2, 3, 4}},
        {"EP7 point with blanks in its fields", EP7, " 12. 34.  5.  6\t", 0, none, Direccion{12, 34, 5, 6}},
        {"EP7 point cut after its last dot", EP7, "001.002.003.004", 0, none, noPoint},
        {"EP7 point cut after its second dot", EP7, "001.002.", 0, none, noPoint},
        {"EP7 a dot too early for a point", EP7, "1.002.003.004\t", 0, none, noPoint},
        {"EP7 an EP5 line", EP7, "001.002.003/x/Hall", 0, none, noPoint},
        {"EP7 no dot", EP7, "Zone list", 0, none, noPoint},
        {"EP5 one inner slash", EP5, "001.002.003/x/Main hall (3)", 0, QByteArray("Main hall"), noPoint},
        {"EP5 two inner slashes", EP5, "001.002.003/x/y/Main hall (3)", 0, QByteArray("Main hall"), noPoint},
        {"EP5 without (n)", EP5, "001.002.003/x/ Main hall ", 0, QByteArray("Main hall"), noPoint},
        {"EP5 the last ( counts", EP5, "001.002.003/x/A (b) (3)", 0, QByteArray("A (b)"), noPoint},
        {"EP5 no inner slash: empty", EP5, "001.002.003/Main hall", 0, QByteArray(), noPoint},
        {"EP5 cut after its slash", EP5, "001.002.003/", 0, QByteArray(), noPoint},
        {"EP5 point", EP5, "001.002.003.004/x", 0, none, Direccion{1, 2, 3, 4}},
        {"EP5 point cut after its slash", EP5, "001.002.003.004/", 0, none, Direccion{1, 2, 3, 4}},
        {"EP5 point cut before its slash", EP5, "001.002.003.004", 0, none, noPoint},
        {"EP5 an EP7 line", EP5, "001.002.003\tHall", 0, none, noPoint},
        {"EP5 Hebrew: 128..159 go up by 96, 160 and above are left out", EP5, "001.002.003/x/a\x80\x9F\xA0\xFFz", 177,
         QByteArray("a\xE0\xFFz"), noPoint},
        {"EP5 Arabic too", EP5, "001.002.003/x/\x85", 178, QByteArray("\xE5"), noPoint},
        {"EP5 other sets keep their bytes", EP5, "001.002.003/x/\x80\xA0", 161, QByteArray("\x80\xA0"), noPoint},
        {"EP7 keeps its bytes under Hebrew", EP7, "001.002.003\t\x80", 177, QByteArray("\x80"), noPoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed p = parse(c.layout, c.line, c.charSet);
        EXPECT_EQ(p.descriptionText, c.descriptionText);
        EXPECT_EQ(p.pointEntry, c.pointEntry);
    }
}

QStringList listed(const QList<ImportEntry>& entries)
{
    QStringList out;
    for (const ImportEntry& e : entries)
        out << e.descriptionText + QStringLiteral("@%1.%2.%3.%4").arg(e.addr[0]).arg(e.addr[1]).arg(e.addr[2]).arg(e.addr[3]);
    return out;
}

TEST(AlgorexExportReader, BlocksOfPointsUnderTheirDescription)
{
    struct Case {
        const char* name;
        EpLayout layout;
        QByteArray bytes;
        QStringList points;
    };
    // The cases show that lines end at CR, that blank lines and blanks around a line are ignored,
    // and that a point counts only under a description. A point before any description, or after a
    // noise line (which ends the block), is dropped.
    const Case cases[] = {
        {"EP7 with CR LF",
         EpLayout::EP7,
         "001.002.003\tHall\tx\r\n001.002.003.004\ty\r\n001.002.003.005\t\r\n",
         {"Hall@1.2.3.4", "Hall@1.2.3.5"}},
        {"the same file read as EP5", EpLayout::EP5, "001.002.003\tHall\tx\r\n001.002.003.004\ty\r\n001.002.003.005\t\r\n", {}},
        {"CR alone, blank lines and blanks around",
         EpLayout::EP7,
         "  001.002.003\tHall\r\r   \r 001.002.003.004\t \r",
         {"Hall@1.2.3.4"}},
        {"a point before any description, and after a noise line",
         EpLayout::EP7,
         "001.002.003.001\t\r\n001.002.003\tA\r\n001.002.003.002\t\r\nnoise\r\n001.002.003.003\t\r\n"
         "002.000.001\tB\r\n002.000.001.004\t\r\n",
         {"A@1.2.3.2", "B@2.0.1.4"}},
        {"EP5 blocks",
         EpLayout::EP5,
         "003.000.001/z/Kitchen (2)\r\n003.000.001.007/q\r\n003.000.002/z/w/Store\r\n003.000.002.001/\r\n",
         {"Kitchen@3.0.1.7", "Store@3.0.2.1"}},
        {"LF alone ends no line: a file of LF-ended lines is one line that no CR ends",
         EpLayout::EP5,
         "003.000.001/z/Kitchen (2)\n003.000.001.007/q\n003.000.002/z/w/Store\n003.000.002.001/\n",
         {}},
        {"a lone LF stays inside its line: the point after it is no line of its own",
         EpLayout::EP7,
         "001.002.003\tHall\tx\r\n001.002.003.004\ty\n001.002.003.005\t\r\n001.002.003.006\t\r\n",
         {"Hall@1.2.3.4", "Hall@1.2.3.6"}},
        {"a whole last point without its line end is read",
         EpLayout::EP5,
         "003.000.001/z/Kitchen (2)\r\n003.000.001.007/q\r\n003.000.001.008/",
         {"Kitchen@3.0.1.7", "Kitchen@3.0.1.8"}},
        {"a last point cut inside its address is not",
         EpLayout::EP5,
         "003.000.001/z/Kitchen (2)\r\n003.000.001.007/q\r\n003.000.001.008",
         {"Kitchen@3.0.1.7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed(readPoints(c.bytes, c.layout, 0)), c.points);
    }
}

// The merge: found or not by Area-Section-Zona-Elemento as numbers, against the three boxes.
TEST(AlgorexImportMerge, NewRowsUpdatesAndAddresses)
{
    // The type given to new rows and the defaults written into their last three columns.
    const AlgorexImportTexts texts{QStringLiteral("1-Element"), QStringLiteral("0-Ent"), QStringLiteral("0-Ana"),
                                   QStringLiteral("1-Si")};
    const auto table = [] {
        core::GridModel g(1, kColumnCount);
        // 120 is the highest AddMB, so new points get 121, 122 and onwards.
        test::addGridRow(g, QStringLiteral("2-Dialer|-|-|-|-|Dialer|120|0-Ent|0-Ana|1-Si"));
        // "01" matches address field 1, because fields are compared as numbers.
        test::addGridRow(g, QStringLiteral("1-Element|01|2|3|4|Old|7|0-Ent|0-Ana|1-Si"));
        // A row repeating an earlier key is not indexed, so an update always lands on row 2 and
        // Twin stays as it was.
        test::addGridRow(g, QStringLiteral("1-Element|1|2|3|4|Twin|8|0-Ent|0-Ana|1-Si")); // same key: not indexed
        return g;
    };
    const auto point = [](const char* d, Direccion a) { return ImportEntry{false, QString::fromLatin1(d), a}; };
    const QList<ImportEntry> entries{
        ImportEntry{true, QStringLiteral("panel.txt"), {}},
        point("New hall", {1, 2, 3, 4}),
        point("Fresh", {9, 0, 0, 1}),
        point("<<not a file>>", {9, 0, 0, 2}),
    };
    struct Case {
        const char* name;
        // The cases show a flag for assigning addresses, then three boxes: add found points too,
        // add new points, and update found points. Adding found points overrides updating them.
        AlgorexImportOptions options;
        int added;
        int updated;
        QStringList tail; // the rows after the three above: description and address
    };
    const Case cases[] = {
        {"as at start: new points added after the highest address, a found one updated",
         {true, {false, true, true}},
         2,
         1,
         {"Fresh|121", "<<not a file>>|122"}},
        {"no address assigned", {false, {false, true, true}}, 2, 1, {"Fresh|", "<<not a file>>|"}},
        {"add all: the found point too", {true, {true, true, true}}, 3, 0, {"New hall|121", "Fresh|122", "<<not a file>>|123"}},
        {"only updates", {true, {false, false, true}}, 0, 1, {}},
        {"nothing ticked", {true, {false, false, false}}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::GridModel g = table();
        const core::ImportCounts counts = importPoints(g, entries, c.options, texts);
        EXPECT_EQ(counts.added, c.added);
        EXPECT_EQ(counts.updated, c.updated);
        EXPECT_EQ(g.text(2, kColDescription), c.updated ? QStringLiteral("New hall") : QStringLiteral("Old"));
        EXPECT_EQ(g.text(3, kColDescription), QStringLiteral("Twin"));
        QStringList tail;
        // Rows 0 to 3 are the title row and the three rows of the table.
        for (int r = 4; r < g.Rows(); ++r)
            tail << g.text(r, kColDescription) + u'|' + g.text(r, kColAddMB);
        EXPECT_EQ(tail, c.tail);
    }
    // A new row whole.
    core::GridModel g = table();
    // The default options still add the new point with the next free address and the default
    // texts.
    importPoints(g, {point("Fresh", {9, 0, 0, 1})}, {}, texts);
    EXPECT_EQ(test::gridRowText(g, 4), QStringLiteral("4|1-Element|9|0|0|1|Fresh|121|0-Ent|0-Ana|1-Si"));
    // Nothing selected: the table as it was.
    core::GridModel untouched = table();
    // No entries leaves the table's four rows and both counts at zero.
    const core::ImportCounts none = importPoints(untouched, {}, {}, texts);
    EXPECT_EQ(none.added + none.updated, 0);
    EXPECT_EQ(untouched.Rows(), 4);
}

} // namespace
