/*
 * Tests of GrabaGridFichero and CargaGridFichero, which write a grid to a tab-separated file in
 * the project folder named by the services and read such a file back into a grid. The fixture
 * makes a "project" folder in the test folder and points PathProyecto at it; tests that need a
 * failure point it elsewhere. Failures come back as a false result and one scripted box, and
 * reading leaves out lines that are no rows and tells of them once. A BusyProbe template argument
 * checks that the busy object spans the file work and is gone before any box.
 */
#include "core/sidetable.h"
#include "gridtext.h"
#include "reportedlines.h"
#include "failurebox.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace orv::core;
using orv::test::dump;
using orv::test::lines;
using orv::test::makeGrid;

namespace {

class SideTable : public ::testing::Test {
protected:
    SideTable()
    {
        // Runs before each test, so every test starts with the project folder existing and set as
        // the project path.
        QDir(env.dir()).mkdir(QStringLiteral("project"));
        env.services().project.PathProyecto = env.path(QStringLiteral("project"));
    }
    // Always resolves in the "project" folder, even after a test points PathProyecto elsewhere.
    QString file(const char* name) const { return QDir(env.path(QStringLiteral("project"))).filePath(QString::fromLatin1(name)); }

    orv::test::TestEnv env;
    // Declared after env, so env is built before the reference to its services is taken.
    Services& s = env.services();
};

// Cells are trimmed ("  3 " becomes "3"), a tab inside a cell becomes one blank and a CR LF inside
// a cell two, rows end with CR LF, the title row is written too and no box is shown.
TEST_F(SideTable, WritesTrimmedCellsJoinedByTabInWindows1252WithCrLf)
{
    GridModel grid = makeGrid({"Nº|State|Text", "1|  3 |Señal ", "2|a\tb|line\r\nnext"});
    GrabaGridFichero(QStringLiteral("Algorinet.sts"), grid, s);
    // The literal is split after each hex escape so that the letters following it are not read as
    // further hex digits.
    const QByteArray expected = "N\xBA\tState\tText\r\n"
                                "1\t3\tSe\xF1"
                                "al\r\n"
                                "2\ta b\tline  next\r\n";
    EXPECT_EQ(orv::test::readAll(file("Algorinet.sts")), expected);
    EXPECT_TRUE(env.dialogs.shown.empty());
}

// A file whose name differs only in case is overwritten under its existing name, and no second
// file with the requested spelling appears.
TEST_F(SideTable, WritingReplacesTheFileWhateverTheCaseOfItsName)
{
    orv::test::writeAll(file("ALGORINET.STS"), "old\r\n");
    GridModel grid = makeGrid({"N|A", "1|x"});
    GrabaGridFichero(QStringLiteral("Algorinet.sts"), grid, s);
    EXPECT_EQ(orv::test::readAll(file("ALGORINET.STS")), QByteArray("N\tA\r\n1\tx\r\n"));
    EXPECT_FALSE(QFile::exists(file("Algorinet.sts")));
}

// Writing into a missing folder shows one Program box whose first line is fixed and whose last
// line carries the error, and the folder is not created.
TEST_F(SideTable, AFailedWriteIsReportedAndKeepsNoPartialFile)
{
    GridModel grid = makeGrid({"N|A", "1|x"});
    s.project.PathProyecto = env.path(QStringLiteral("missing-folder"));
    GrabaGridFichero(QStringLiteral("Algorinet.sts"), grid, s);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    const auto& box = env.dialogs.shown[0];
    EXPECT_EQ(box.kind, orv::core::ScriptedDialogs::Shown::Program);
    EXPECT_EQ(box.icon, 3);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("No se puede grabar el fichero\r")));
    EXPECT_FALSE(orv::test::errorOnLastLine(box.text).isEmpty()) << box.text.toStdString();
    EXPECT_FALSE(QFile::exists(env.path(QStringLiteral("missing-folder"))));
}

// A save stops at a failed side table: the write says whether it succeeded.
TEST_F(SideTable, TheWriteTellsWhetherTheFileWasWritten)
{
    struct Case {
        const char* name;
        const char* folder; // the project folder, under the test folder
        bool ok;
    };
    // A regular file at a path two cases use as the project folder, so writing there or below it
    // fails.
    orv::test::writeAll(env.path(QStringLiteral("plain-file")), "x");
    const Case cases[] = {
        {"an existing folder", "project", true},
        {"a missing folder", "missing-folder", false},
        {"a file where the folder should be", "plain-file", false},
        {"a folder below a file", "plain-file/sub", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        s.project.PathProyecto = env.path(QString::fromLatin1(c.folder));
        GridModel grid = makeGrid({"N|A", "1|x"});
        EXPECT_EQ(GrabaGridFichero(QStringLiteral("Ziton.grp"), grid, s), c.ok);
        EXPECT_EQ(env.dialogs.shown.size(), c.ok ? 0u : 1u);
    }
}

// The first line is skipped whatever it holds, rows are appended after the existing ones, cells
// beyond the grid's columns are dropped and a short row leaves its last cells empty. The name is
// given in another case than on disk and is still found.
TEST_F(SideTable, ReadingSkipsTheFirstLineAndAppendsRows)
{
    orv::test::writeAll(file("Ziton.grp"), "whatever\tit\tsays\r\n"
                                           "1\tfirst\tx\r\n"
                                           "2\tSe\xF1"
                                           "al\r\n"
                                           "3\ta\tb\tdropped\r\n");
    GridModel grid = makeGrid({"N|A|B", "9|kept|k"});
    EXPECT_TRUE(CargaGridFichero(QStringLiteral("ZITON.GRP"), grid, s));
    EXPECT_EQ(dump(grid), lines({"N|A|B", "9|kept|k", "1|first|x", "2|Señal|", "3|a|b"}));
    EXPECT_TRUE(env.dialogs.shown.empty());
}

// Text without a TAB that is not even a row's first number is no row of a table of several
// columns: it is left out, so that the next save does not write it back, and told in one box
// after the whole file is read, a box that says the lines were left out. Blank lines and rows
// whose last cells were left out are no damage.
TEST_F(SideTable, LinesThatAreNoRowsAreLeftOutAndToldOnceAfterReading)
{
    orv::test::writeAll(file("SIA.txt"), "title\r\n"
                                         "1\tok\r\n"
                                         "\x01garbage\r\n"
                                         "\r\n"
                                         "  \r\n"
                                         "7\r\n"
                                         "more garbage\r\n");
    GridModel grid = makeGrid({"N|A"});
    EXPECT_TRUE(CargaGridFichero(QStringLiteral("SIA.txt"), grid, s));
    EXPECT_EQ(dump(grid), lines({"N|A", "1|ok", "|", "  |", "7|"}));
    ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(u'|').toStdString();
    // The box joins translated texts, the native path, the count and the first left-out line with
    // CR separators.
    EXPECT_EQ(env.dialogs.shown[0].text,
              s.Traduce(QStringLiteral("AlgunDatoIncorrecto")) + u'\r' + QDir::toNativeSeparators(file("SIA.txt")) + u'\r'
                  + s.Traduce(QStringLiteral("LineasNoLeidas")) + QStringLiteral("2") + u'\r'
                  + s.Traduce(QStringLiteral("PrimeraLineaNoLeida")) + QStringLiteral("3: \\x01garbage") + u'\r'
                  + s.Traduce(QStringLiteral("LineasOmitidas")));
}

// A line the table's own rule refuses is left out as well; in a table of one column a line
// without a TAB is a whole row. Rows already on the grid stay.
TEST_F(SideTable, LinesTheTablesOwnRuleRefusesAreLeftOut)
{
    struct Case {
        const char* name;
        std::vector<const char*> before; // the grid before reading
        // An extra rule that marks a line as damaged; empty means none.
        LineCheck damaged;
        std::vector<const char*> rows; // the grid after reading
        // How many left-out lines the one box must report, or 0 for no box.
        int told;
    };
    orv::test::writeAll(file("t.grp"), "title\r\n640\tx\r\n-5\ty\r\nwords\r\n700\tz\r\n");
    // Refuses lines starting with '-', here "-5\ty".
    const LineCheck negative = [](QStringView line) { return line.startsWith(u'-'); };
    // With the rule, "-5\ty" and "words" are left out, 2 in all; without it only "words", 1; a
    // one-column grid takes every line, "words" included, and reports nothing.
    const Case cases[] = {
        {"own rule and no row", {"N|A", "9|kept"}, negative, {"N|A", "9|kept", "640|x", "700|z"}, 2},
        {"no row only", {"N|A", "9|kept"}, {}, {"N|A", "9|kept", "640|x", "-5|y", "700|z"}, 1},
        {"one column takes every line", {"N", "9"}, {}, {"N", "9", "640", "-5", "words", "700"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        GridModel grid = makeGrid(c.before);
        EXPECT_TRUE(CargaGridFichero(QStringLiteral("t.grp"), grid, s, c.damaged));
        EXPECT_EQ(dump(grid), lines(c.rows));
        EXPECT_EQ(orv::test::damagedFileBoxes(s, env.dialogs.shown), c.told ? std::vector<int>{c.told} : std::vector<int>{});
    }
}

// Reading back trims " a " to "a" and keeps the empty cells in place.
TEST_F(SideTable, WhatIsWrittenReadsBack)
{
    GridModel written = makeGrid({"N|A|B", "1| a |b", "2||c", "3|d|"});
    GrabaGridFichero(QStringLiteral("t.evt"), written, s);
    GridModel read = makeGrid({"N|A|B"});
    ASSERT_TRUE(CargaGridFichero(QStringLiteral("t.evt"), read, s));
    EXPECT_EQ(dump(read), lines({"N|A|B", "1|a|b", "2||c", "3|d|"}));
}

// A missing file gives false, leaves the grid's rows as they were and shows one System box with
// the exclamation icon.
TEST_F(SideTable, AMissingFileIsReportedAndTheGridKeepsItsRows)
{
    GridModel grid = makeGrid({"N|A", "1|x"});
    EXPECT_FALSE(CargaGridFichero(QStringLiteral("none.cmd"), grid, s));
    EXPECT_EQ(dump(grid), lines({"N|A", "1|x"}));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].kind, orv::core::ScriptedDialogs::Shown::System);
    EXPECT_EQ(env.dialogs.shown[0].icon, static_cast<int>(SysIcon::Exclamation));
    EXPECT_TRUE(env.dialogs.shown[0].text.endsWith(QStringLiteral("\rSeleccione correctamente el fichero.")));
}

// What a window shows while the file work lasts (its hourglass pointer): made once for the work,
// gone before any message.
struct BusyProbe {
    // made counts constructions; the destructor calls onLeaving so the test can look at the grid,
    // file and boxes at the moment the busy state ends. Both are static, since the probe is built
    // inside the call where the test cannot reach it.
    BusyProbe() { ++made; }
    ~BusyProbe() { onLeaving(); }
    static inline int made = 0;
    static inline std::function<void()> onLeaving = [] {};
};

TEST_F(SideTable, TheFileWorkRunsUnderTheBusyPointerAndItsMessageAfterIt)
{
    struct Case {
        const char* name;
        bool write;
        const char* folder; // the project folder, under the test folder
        bool ok;
    };
    orv::test::writeAll(file("Ziton.grp"), "N\tA\r\n1\tread\r\n");
    const Case cases[] = {
        {"a write", true, "project", true},
        {"a failed write", true, "missing-folder", false},
        {"a read", false, "project", true},
        {"a missing table", false, "missing-folder", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        s.project.PathProyecto = env.path(QString::fromLatin1(c.folder));
        GridModel grid = makeGrid({"N|A", "9|kept"});
        const QString path = QDir(s.project.PathProyecto).filePath(QStringLiteral("Ziton.grp"));
        const QByteArray before = orv::test::readAll(file("Ziton.grp"));
        // 99 cannot match the expected 0, so a probe that never ran fails the check.
        std::size_t boxesWhileBusy = 99;
        bool doneWhileBusy = false;
        BusyProbe::made = 0;
        BusyProbe::onLeaving = [&] {
            boxesWhileBusy = env.dialogs.shown.size();
            // A write is done when the file exists with new contents; a read is done when the grid
            // has grown to 3 rows: title, kept row and the row read from the file.
            doneWhileBusy = c.write ? QFile::exists(path) && orv::test::readAll(path) != before : grid.Rows() == 3;
        };
        const bool ok = c.write ? GrabaGridFichero<BusyProbe>(QStringLiteral("Ziton.grp"), grid, s)
                                : CargaGridFichero<BusyProbe>(QStringLiteral("Ziton.grp"), grid, s);
        EXPECT_EQ(ok, c.ok);
        // The busy object is made once per call, success or failure.
        EXPECT_EQ(BusyProbe::made, 1);
        EXPECT_EQ(boxesWhileBusy, 0u);
        EXPECT_EQ(doneWhileBusy, c.ok);
        EXPECT_EQ(env.dialogs.shown.size(), c.ok ? 0u : 1u);
        // Restores the file a successful write replaced, so the next case reads and compares the
        // same contents.
        orv::test::writeAll(file("Ziton.grp"), "N\tA\r\n1\tread\r\n");
    }
    // Resets the static callback, whose captures die with this test.
    BusyProbe::onLeaving = [] {};
}

TEST_F(SideTable, AFileThatCannotBeReadIsAFailure)
{
    // The file opens but every read fails (address 0 of the process is never mapped), whatever
    // the user's rights.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), file("locked.sts")));
    GridModel grid = makeGrid({"N|A"});
    EXPECT_FALSE(CargaGridFichero(QStringLiteral("locked.sts"), grid, s));
    // The grid keeps only its title row, and the box carries the critical icon, unlike the
    // exclamation of a missing file.
    EXPECT_EQ(grid.Rows(), 1);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].icon, static_cast<int>(SysIcon::Critical));
}

} // namespace
