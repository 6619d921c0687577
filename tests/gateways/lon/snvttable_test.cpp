/*
 * Loads the LON.snvt template into SnvtTable through CargaSNVT and checks which lines become rows,
 * how each field is parsed, how look-ups by name and by number resolve, and which message boxes
 * appear. CargaSNVT reads the file from the project's templates path and reports duplicates and
 * read failures through the dialog service, whose boxes the test environment records. Look-ups
 * return 1-based row positions, and 0 means not found.
 */
#include "core/services.h"
#include "gateways/lon/lonsnvttable.h"
#include "failurebox.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace orv;
using gw::lon::SnvtTable;

namespace {

// Title line plus the column-title line. The data rows in every test are appended after these two.
const QByteArray kHead = "the installation's table\r\n\tC1\tIndex\tC3\tName\tType\tOffset\ta\tb\tc\tFilter\tC11\tRow\tImp\t\r\n";

class Snvt : public ::testing::Test {
protected:
    test::TestEnv env;
    SnvtTable table;

    void SetUp() override
    {
        QDir(env.dir()).mkdir(QStringLiteral("T"));
        // CargaSNVT looks for LON.snvt in this templates folder.
        env.services().project.PathTemplates = env.path(QStringLiteral("T"));
    }
    QString file() const { return env.path(QStringLiteral("T/LON.snvt")); }
    bool load(const QByteArray& bytes)
    {
        test::writeAll(file(), bytes);
        // Clearing the recorded boxes first means each check sees only the boxes from this load.
        env.dialogs.shown.clear();
        return gw::lon::CargaSNVT(env.services(), table);
    }
    QStringList names() const
    {
        QStringList out;
        // Rows are numbered from 1 to NumSNVT inclusive.
        for (int i = 1; i <= table.NumSNVT(); ++i)
            out << table.TablaSNVT(i).Nombre;
        return out;
    }
};

TEST_F(Snvt, WhichLinesBecomeRows)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList names;
    };
    const Case cases[] = {
        {"one line", "only a title\r\n", {}},
        {"two lines", kHead.left(kHead.indexOf('\n') + 1) + "\tC1\r\n", {}},
        {"the shipped file", {}, {}},
        {"an empty line and a line without TAB", kHead + "\r\nno tab at all\r\n", {}},
        {"column 12 decides",
         kHead
             + "x\t1\t10\t0\tA\t0\t0\t1\t0\t0\t0\t0\t0\t1\r\n"
               "x\t1\t11\t0\tB\t0\t0\t1\t0\t0\t0\t0\t2\t1\r\n"
               "x\t1\t12\t0\tC\t0\t0\t1\t0\t0\t0\t0\t\t1\r\n",
         {QStringLiteral("B")}},
        {"any line end",
         kHead + "x\t1\t11\t0\tB\t0\t0\t1\t0\t0\t0\t0\t2\t1\nx\t1\t12\t0\tC\t0\t0\t1\t0\t0\t0\t0\t1\t1",
         {QStringLiteral("B"), QStringLiteral("C")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = c.bytes.isEmpty()
                                     ? test::readAll(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/LON.snvt")))
                                     : c.bytes;
        ASSERT_TRUE(load(bytes));
        EXPECT_EQ(names(), c.names);
        // None of these inputs may raise a box, not even the lines that are dropped.
        EXPECT_TRUE(env.dialogs.shown.empty());
        // No case has a row named A, so this confirms that 0 means not found.
        EXPECT_EQ(table.IndiceNombreSNVT(QStringLiteral("A")), 0);
    }
}

TEST_F(Snvt, ARowTakesItsFields)
{
    // Field 0 (7) is never read. The trailing TAB after Imp adds an empty field, which the loader
    // tolerates.
    ASSERT_TRUE(load(kHead
                     + "7\t1\t39\t2\tN\t2\t0\t1\t-2\t0\t0\t0.01\t1\t1\t\r\n"
                       "7\t0\t40\t2\tOver\t300\t0\t40000\t2.5\t3.5\t256\t0\t1\t0\r\n"));
    ASSERT_EQ(table.NumSNVT(), 2);
    const gw::lon::RegSNVT& r = table.TablaSNVT(1);
    EXPECT_TRUE(r.Columna1);
    EXPECT_EQ(r.Indice, 39);
    EXPECT_EQ(r.Columna3, 2);
    EXPECT_EQ(r.Nombre, QStringLiteral("N"));
    EXPECT_EQ(r.TipoDato, 2);
    EXPECT_EQ(r.Offset, 0);
    EXPECT_EQ(r.EscalaA, 1);
    EXPECT_EQ(r.EscalaB, -2);
    EXPECT_EQ(r.EscalaC, 0);
    EXPECT_EQ(r.Filtro, 0);
    // Columna11 is read as a floating-point number, not an integer like the other numeric fields.
    EXPECT_FLOAT_EQ(r.Columna11, 0.01f);
    EXPECT_TRUE(r.Importable);
    // Look-up by name ignores case: "n" finds row 1, named N.
    EXPECT_EQ(table.IndiceNombreSNVT(QStringLiteral("n")), 1);
    EXPECT_EQ(table.IndiceNumeroSNVT(39), 1);
    // Numbers that do not fit their fields read 0; halves go to the even neighbour.
    const gw::lon::RegSNVT& o = table.TablaSNVT(2);
    // Worked through the second row: 300 in the type and 256 in the filter read 0, just as 40000
    // in scale A does; 2.5 becomes 2 and 3.5 becomes 4.
    EXPECT_FALSE(o.Columna1);
    EXPECT_EQ(o.TipoDato, 0);
    EXPECT_EQ(o.EscalaA, 0);
    EXPECT_EQ(o.EscalaB, 2);
    EXPECT_EQ(o.EscalaC, 4);
    EXPECT_EQ(o.Filtro, 0);
    EXPECT_FALSE(o.Importable);
}

TEST_F(Snvt, LookUps)
{
    struct Case {
        const char* name;
        QByteArray rows;
        int number;
        int row; // what the number look-up gives
    };
    // Builds a row with only the item index, name and Imp column varying; every other field is
    // fixed.
    const auto line = [](const char* name, int itemIndex, int importable) {
        return "x\t1\t" + QByteArray::number(itemIndex) + "\t0\t" + name + "\t0\t0\t1\t0\t0\t0\t0\t1\t"
               + QByteArray::number(importable) + "\r\n";
    };
    const Case cases[] = {
        {"an importable second row wins", line("a", 5, 0) + line("b", 5, 1), 5, 2},
        {"both importable: the first", line("a", 5, 1) + line("b", 5, 1), 5, 1},
        {"neither importable: the first", line("a", 5, 0) + line("b", 5, 0), 5, 1},
        {"an importable first row stays", line("a", 5, 1) + line("b", 5, 0), 5, 1},
        {"index 0 is not looked up", line("a", 0, 1), 0, 0},
        {"a negative index is not looked up", line("a", -3, 1), -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load(kHead + c.rows));
        EXPECT_EQ(table.IndiceNumeroSNVT(c.number), c.row);
        // Row 1 is named "a" in every case, so look-up by name ignores the Imp column.
        EXPECT_EQ(table.IndiceNombreSNVT(QStringLiteral("a")), 1);
    }
}

// Names alike but for case are duplicates: both rows stay, the first keeps the name, and one
// box lists them all.
TEST_F(Snvt, DuplicateNamesAreToldInOneBox)
{
    ASSERT_TRUE(load(kHead
                     + "x\t1\t1\t0\tSNVT_amp\t0\t0\t1\t0\t0\t0\t0\t1\t1\r\n"
                       "x\t1\t2\t0\tsnvt_AMP\t0\t0\t1\t0\t0\t0\t0\t1\t1\r\n"
                       "x\t1\t3\t0\tSNVT_x\t0\t0\t1\t0\t0\t0\t0\t1\t1\r\n"
                       "x\t1\t4\t0\tSNVT_X\t0\t0\t1\t0\t0\t0\t0\t1\t1\r\n"));
    // Duplicates are not dropped, so all four rows count.
    EXPECT_EQ(table.NumSNVT(), 4);
    // A case-insensitive name finds the first of the pair.
    EXPECT_EQ(table.IndiceNombreSNVT(QStringLiteral("SNVT_AMP")), 1);
    EXPECT_EQ(table.IndiceNombreSNVT(QStringLiteral("snvt_x")), 3);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    // The box lists only the later member of each pair, in file order, after the title line, with
    // '\r' between lines.
    EXPECT_EQ(env.dialogs.shown[0].text, QStringLiteral("Found duplicated SNVT Name in LON.snvt\rsnvt_AMP\rSNVT_X"));
}

// A file that cannot be read keeps the table an earlier load built. The reader's box gives the
// path; the table's own box follows with the system's reason on the line of "Error:", the same
// reason the reader gave for a file it could not open, and no line holds the label alone.
TEST_F(Snvt, AFileThatCannotBeReadKeepsTheTable)
{
    struct Case {
        const char* name;
        bool folder; // a folder where the file should be, rather than nothing
    };
    const Case cases[] = {{"the file is missing", false}, {"a folder takes the file's name", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A valid table is loaded first in each case, so the failing load has something to keep.
        ASSERT_TRUE(load(kHead + "x\t1\t39\t0\tN\t0\t0\t1\t0\t0\t0\t0\t1\t1\r\n"));
        QFile::remove(file());
        if (c.folder) {
            // A folder at the file's path makes the open fail for a reason other than a missing
            // file.
            ASSERT_TRUE(QDir().mkdir(file()));
        }
        env.dialogs.shown.clear();
        EXPECT_FALSE(gw::lon::CargaSNVT(env.services(), table));
        // Removing the folder lets the next case's load write the file again.
        if (c.folder)
            QDir().rmdir(file());
        EXPECT_EQ(names(), QStringList({QStringLiteral("N")}));
        EXPECT_EQ(table.IndiceNumeroSNVT(39), 1);
        // Two boxes: the reader's comes first and the table's own second.
        ASSERT_EQ(env.dialogs.shown.size(), 2u);
        const QString reader = env.dialogs.shown[0].text;
        const QString own = env.dialogs.shown[1].text;
        // No line may consist of the "Error:" label alone, which would mean an empty reason.
        for (const QString& box : {reader, own}) {
            for (const QString& line : box.split(u'\r'))
                EXPECT_NE(line.trimmed(), QStringLiteral("Error:")) << box.toStdString();
        }
        const QString reason = test::errorOnLastLine(own);
        EXPECT_FALSE(reason.isEmpty()) << own.toStdString();
        // Exact layout: the translated text, the bare file name, then "Error: " followed by the
        // reason, with '\r' between lines.
        EXPECT_EQ(own,
                  env.services().Traduce(QStringLiteral("ErrorAlAbrirFichero")) + QStringLiteral("\rLON.snvt\rError: ") + reason);
        EXPECT_EQ(env.dialogs.shown[1].icon, static_cast<int>(core::SysIcon::Critical));
        if (c.folder) {
            // Only in the folder case does the reader's box also give a reason to compare.
            EXPECT_EQ(test::errorOnLastLine(reader), reason);
        }
    }
}

} // namespace
