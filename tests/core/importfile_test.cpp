#include "core/importfile.h"
#include "core/loadreport.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

using core::LineEnds;

// An import file's last line without its line end is read when its importer takes it for a
// whole point; any other was cut short: it is told with its line number and its text, and its
// readers never see it. What follows the last line end without any text is no line, is not told
// and is not asked about.
TEST(ImportFile, ALastLineWithoutItsLineEndIsReadWhenWholeAndToldWhenCut)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray read;       // what the readers get
        int line;              // the line told; 0: none
        QString text;          // as the box shows it
        QByteArray whole = {}; // the last line its importer reads as a whole point; empty: none
        LineEnds ends = LineEnds::CrOrLf;
    };
    const Case cases[] = {
        {"every line ended", "a;b\r\nc;d\r\n", "a;b\r\nc;d\r\n", 0, {}},
        {"cut after CR LF lines", "a;b\r\nc;d\r\ne;\"f", "a;b\r\nc;d\r\n", 3, QStringLiteral("e;\"f")},
        {"a whole last line without its line end", "a;b\r\nc;d\r\ne;f", "a;b\r\nc;d\r\ne;f", 0, {}, "e;f"},
        {"CR, LF and CR LF each end one line", "a\rb\nc\r\n\r\nd", "a\rb\nc\r\n\r\n", 5, QStringLiteral("d")},
        {"a whole last line after CR, LF and CR LF", "a\rb\nc\r\n\r\nd", "a\rb\nc\r\n\r\nd", 0, {}, "d"},
        {"a CR alone ends the last line", "a\r\nb\r", "a\r\nb\r", 0, {}},
        {"a file of one cut line", "no end", "", 1, QStringLiteral("no end")},
        {"a file of one whole line", "no end", "no end", 0, {}, "no end"},
        {"blanks after the last line end are no line", "a\r\n   ", "a\r\n", 0, {}},
        {"the end-of-file byte 0x1A after the last CR LF is no line", "a\r\n\x1A", "a\r\n", 0, {}},
        {"a tab after the last line end is no line", "a\r\n\t", "a\r\n", 0, {}},
        {"blanks, tabs and 0x1A together are no line", "a\r\n \t\x1A\x1A", "a\r\n", 0, {}},
        {"0x1A after text ends no line", "a\r\nb\x1A", "a\r\n", 2, QStringLiteral("b\\x1a")},
        {"an empty file", "", "", 0, {}},
        {"the cut text in the code page", "a\r\n\xE9t\xE9", "a\r\n", 2, QStringLiteral("\u00E9t\u00E9")},
        {"where CR alone ends lines, a lone LF is a byte of its line",
         "a\r\nb\nc\r\n",
         "a\r\nb\nc\r\n",
         0,
         {},
         {},
         LineEnds::CrOnly},
        {"where CR alone ends lines, a line cut after a lone LF is one line",
         "a\rb\r\nc\nd",
         "a\rb\r\n",
         3,
         QStringLiteral("c\\x0ad"),
         {},
         LineEnds::CrOnly},
        {"where CR alone ends lines, a whole last line holds its lone LF",
         "a\rb\r\nc\nd",
         "a\rb\r\nc\nd",
         0,
         {},
         "c\nd",
         LineEnds::CrOnly},
        {"where CR alone ends lines, a lone LF after the last line end is no line",
         "a\r\n\n",
         "a\r\n",
         0,
         {},
         {},
         LineEnds::CrOnly},
    };
    test::TestEnv env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> asked; // the last lines the importer was asked about
        const core::ReadsWhole readsWhole = [&](QByteArrayView line) {
            asked << line.toByteArray();
            return !c.whole.isEmpty() && line == c.whole;
        };
        core::LoadReport report(QStringLiteral("export.csv"));
        EXPECT_EQ(core::wholeLines(c.bytes, &report, readsWhole, c.ends).toByteArray(), c.read);
        EXPECT_EQ(core::wholeLines(c.bytes, nullptr, readsWhole, c.ends).toByteArray(), c.read) << "left out whether told or not";
        // Only a last line with text is asked about, whole as it stands after its line end.
        if (c.line != 0) {
            EXPECT_EQ(asked, QList<QByteArray>(2, c.bytes.sliced(c.read.size())));
        } else if (c.whole.isEmpty()) {
            EXPECT_EQ(asked, QList<QByteArray>());
        }
        EXPECT_EQ(report.count(), c.line == 0 ? 0 : 1);
        if (c.line != 0) {
            EXPECT_TRUE(report.text(env.services())
                            .endsWith(env.services().Traduce(QStringLiteral("PrimeraLineaNoLeida")) + QString::number(c.line)
                                      + QStringLiteral(": ") + c.text))
                << report.text(env.services()).toStdString();
        }
    }
}

} // namespace
