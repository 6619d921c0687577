/*
 * Checks two parts of the shared data-file reader: isActiveCell, which reads an Activa cell under
 * three rules, and forEachActiveRow, which reads KNX.DAT from the project folder and hands each
 * row it takes as active to a callback. The ActiveRows fixture creates folder P and points the
 * project path at it in SetUp, so writeFile and handed reach the same file. handed records each
 * row as "name|column 0|column 5" and reports through an optional flag whether the file could be
 * read, while env.dialogs records any message box.
 */
#include "gateways/common/datafilesignals.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv::gw;

namespace {

// The readings of an Activa cell the types keep: they part on fractions and on numbers beyond
// 16 bits.
struct ActiveCase {
    const char* name;
    const char* active;
    bool nonZero;
    bool roundsNonZero;
    bool int16NonZero;
};

// Traced by rule: NonZero takes any reading other than 0, so "0.4" is active; RoundsNonZero rounds
// half to even first, so "0.5" gives 0 and "1.5" gives 2; Int16NonZero also fails on "70000",
// which does not fit 16 bits.
const ActiveCase kActive[] = {
    {"the yes item", "1-Si", true, true, true},
    {"the no item", "0-No", false, false, false},
    {"an empty cell", "", false, false, false},
    {"a fraction below one half", "0.4", true, false, false},
    {"one half rounds to the even 0", "0.5", true, false, false},
    {"one and a half rounds to 2", "1.5", true, true, true},
    {"a negative number", "-1", true, true, true},
    {"a number beyond 16 bits", "70000", true, true, false},
};

class ActiveCellRule : public ::testing::TestWithParam<ActiveCase> { };

TEST_P(ActiveCellRule, ReadsTheCellAsEachTypeDoes)
{
    const ActiveCase& c = GetParam();
    const QString active = QString::fromLatin1(c.active);
    EXPECT_EQ(isActiveCell(active, ActiveCell::NonZero), c.nonZero);
    EXPECT_EQ(isActiveCell(active, ActiveCell::RoundsNonZero), c.roundsNonZero);
    EXPECT_EQ(isActiveCell(active, ActiveCell::Int16NonZero), c.int16NonZero);
}

INSTANTIATE_TEST_SUITE_P(Table, ActiveCellRule, ::testing::ValuesIn(kActive),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

class ActiveRows : public ::testing::Test {
protected:
    orv::test::TestEnv env;
    orv::shell::SignalTable table;

    void SetUp() override
    {
        QDir(env.dir()).mkdir(QStringLiteral("P"));
        env.services().project.PathProyecto = env.path(QStringLiteral("P"));
    }
    void writeFile(const QByteArray& rows)
    {
        orv::test::writeAll(QDir(env.services().project.PathProyecto).filePath(QStringLiteral("KNX.DAT")),
                            "PROTOCOLO=47-KNX\r\nVERSION=RUZ.2.0\r\nCAMPOS=4\r\nN\tName\tX\tActiva\t\r\n" + rows);
    }
    // Each row handed over, as "name|column 0|column 5".
    QStringList handed(bool* read = nullptr)
    {
        QStringList out;
        const bool ok =
            forEachActiveRow(env.services(), table, 47, QStringLiteral("2.0"), 3, ActiveCell::RoundsNonZero,
                             [&out](const DataLine& cell) { out.push_back(cell(1) + u'|' + cell(0) + u'|' + cell(5)); });
        if (read)
            *read = ok;
        return out;
    }
};

// A line with text where its row number belongs is no point line: the table leaves it out, and so
// does the list, without a box of its own.
TEST_F(ActiveRows, HandsOverTheActiveRowsInFileOrderAndNoCellOutsideTheRow)
{
    // Traced: row 1 reads 1-Si and row 5 reads 2, both active; 0-No and 0.4, which rounds to 0,
    // are not; the cut line has no Activa cell and the stray line has no row number, so neither is
    // handed over.
    writeFile("1\tfirst\tx\t1-Si\t\r\n"
              "2\toff\tx\t0-No\t\r\n"
              "3\tcut\r\n"
              "stray\tgarbage\tx\t1-Si\t\r\n"
              "4\tfraction\tx\t0.4\t\r\n"
              "5\tlast\tx\t2\t\r\n");
    bool read = false;
    EXPECT_EQ(handed(&read), (QStringList{QStringLiteral("first||"), QStringLiteral("last||")}));
    EXPECT_TRUE(read);
    EXPECT_TRUE(env.dialogs.shown.empty());
}

TEST_F(ActiveRows, AMissingFileHandsNothingOverAfterItsMessage)
{
    bool read = true;
    EXPECT_TRUE(handed(&read).isEmpty());
    EXPECT_FALSE(read);
    EXPECT_EQ(env.dialogs.shown.size(), 1u);
}

} // namespace
