#include "core/datarows.h"
#include "core/gridmodel.h"
#include "reportedlines.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv::core;

namespace {

// The cell accessor: only columns 1 to the row's size hold a cell; the copies it replaced checked
// the upper bound alone, so column 0 read the cell before the first.
struct CellCase {
    const char* name;
    int col;
    const char* cell;
};

const CellCase kCells[] = {
    {"column 1 is the first cell", 1, "a"}, {"the last cell", 3, "c"},
    {"past the end is empty", 4, ""},       {"column 0 is empty, not a cell before the first", 0, ""},
    {"a negative column is empty", -1, ""},
};

class DataCell : public ::testing::TestWithParam<CellCase> { };

TEST_P(DataCell, ReadsOnlyColumnsTheRowHolds)
{
    const QStringList row{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    EXPECT_EQ(dataCell(row, GetParam().col), QString::fromLatin1(GetParam().cell));
    const DataRows rows{QStringList{}, row};
    EXPECT_EQ(dataCell(rows, 1, GetParam().col), QString::fromLatin1(GetParam().cell));
    EXPECT_EQ(dataTable(rows)(GetParam().col, 1), QString::fromLatin1(GetParam().cell));
}

INSTANTIATE_TEST_SUITE_P(Table, DataCell, ::testing::ValuesIn(kCells),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

// Keeps the boxes a loading shows, with the grid's row-number column as it stood when each showed.
class WatchingDialogs final : public Dialogs {
public:
    explicit WatchingDialogs(const GridModel& grid) : m_grid(grid) { }
    int muestraMsgBox(const MsgBoxRequest& r) override
    {
        texts.push_back(r.textValue);
        QStringList numbers;
        for (int row = 1; row < m_grid.Rows(); ++row)
            numbers.push_back(m_grid.text(row, 0));
        numbersAtBox.push_back(numbers);
        return 1;
    }
    int systemBox(const QString& text, const QString&, SysIcon, SysButtons) override
    {
        texts.push_back(text);
        return 1;
    }
    QString pideDato(const QString&, const QString&, const QString&) override { return {}; }
    void about() override { }

    QStringList texts;
    std::vector<QStringList> numbersAtBox;

private:
    const GridModel& m_grid;
};

// Columns: 0 number, 1 key, 2 name, 3 AddMB, 4 E/S, 5 Activa; row 1 is the fixed row of key "F".
class DataRowLoader : public ::testing::Test {
protected:
    orv::test::TestEnv env;
    GridModel grid{2, 6};
    Columnas columns;
    WatchingDialogs dialogs{grid};
    Services services{env.services().app, dialogs, env.clock};

    void SetUp() override
    {
        services.protocols.CargaProtocolos();
        services.language.CargaIdioma(services.settings);
        QDir(env.dir()).mkdir(QStringLiteral("P"));
        services.project.PathProyecto = env.path(QStringLiteral("P"));
        ColumnasMB_Crea(grid, columns, services.language, 0, 3, 4, 0, 5);
        grid.setText(1, 0, QStringLiteral("F1"));
        grid.setText(1, 4, QStringLiteral("fixed E/S"));
    }
    // A new row; a line whose E/S has no item; a line cut after its key; the fixed row's line; a
    // second line of the fixed row whose name the row cannot show; a stray line of text.
    void writeFile() const
    {
        orv::test::writeAll(QDir(services.project.PathProyecto).filePath(QStringLiteral("KNX.DAT")),
                            "PROTOCOLO=47-KNX\r\nVERSION=RUZ.2.0\r\nCAMPOS=6\r\nN\tK\tN\tA\tE\tA\t\r\n"
                            "1\ta\tnew a\t8\t0\t1\t\r\n"
                            "2\tc\tbad E/S\t9\t7\t1\t\r\n"
                            "3\tb\t\r\n"
                            "4\tF\tfixed\t7\t1\t1\t\r\n"
                            "5\tF\t!\t99\t1\t1\t\r\n"
                            "garbage\r\n");
    }
    // A name of "!" is a cell the row cannot show.
    DataRowLoad load(RowNumbers numbers, ReportMoment moment)
    {
        DataRowLoad l{47, QStringLiteral("RUZ.2.0"), columns};
        l.modbus = {.addMB = 3, .es = 4, .active = 5};
        l.numbering = {0, numbers, moment};
        l.fixedRow = [](const DataRows& rows, int a) { return dataCell(rows, a, 1) == QStringLiteral("F") ? 1 : 0; };
        l.ownCells = [this](const DataRows& rows, int a, int r, bool isNew) {
            if (isNew)
                grid.setText(r, 1, dataCell(rows, a, 1));
            grid.setText(r, 2, dataCell(rows, a, 2));
            return dataCell(rows, a, 2) != QStringLiteral("!");
        };
        return l;
    }
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out.push_back(grid.text(r, col));
        return out;
    }
};

TEST_F(DataRowLoader, PutsEachLineOnItsFixedRowOrANewOneAndLeavesTheDamagedOnesOut)
{
    writeFile();
    ASSERT_TRUE(loadDataRows(services, grid, load(RowNumbers::FileLine, ReportMoment::AfterRows)));
    EXPECT_EQ(column(1), (QStringList{QString(), QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(column(2), (QStringList{QStringLiteral("fixed"), QStringLiteral("new a"), QString()}));
    EXPECT_EQ(column(3), (QStringList{QStringLiteral("7"), QStringLiteral("8"), QString()}));
    // The fixed row keeps its own E/S where no fixed column is given; the short line reads its
    // missing cells as empty, the first item of a list.
    EXPECT_EQ(grid.text(1, 4), QStringLiteral("fixed E/S"));
    EXPECT_TRUE(grid.text(2, 4).startsWith(u'0')) << grid.text(2, 4).toStdString();
    EXPECT_TRUE(grid.text(3, 4).startsWith(u'0')) << grid.text(3, 4).toStdString();
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(orv::test::reportedLines(services, dialogs.texts[0]), 3) << dialogs.texts[0].toStdString();
    EXPECT_TRUE(dialogs.texts[0].endsWith(services.Traduce(QStringLiteral("LineasOmitidas"))));
}

TEST_F(DataRowLoader, AFileItCannotReadLeavesTheGridAsItWas)
{
    EXPECT_FALSE(loadDataRows(services, grid, load(RowNumbers::FileLine, ReportMoment::AfterRows)));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(column(0), QStringList{QStringLiteral("F1")});
}

// One damaged line after a sound one: whatever made it damaged, it leaves no trace on the grid,
// not on the fixed row it would refresh nor as a row of its own.
struct DamagedCase {
    const char* name;
    const char* line;
};

const DamagedCase kDamaged[] = {
    {"a new row's own cell it cannot show", "2\tn\t!\t11\t1\t1\t"},
    {"a new row's list number without its item", "2\tn\tname\t11\t1\t5\t"},
    {"the fixed row's own cell it cannot show", "2\tF\t!\t11\t1\t1\t"},
    {"the fixed row's list number without its item", "2\tF\tname\t11\t1\t5\t"},
    {"text where the row number belongs, on the fixed row's key", "stray\tF\tname\t11\t1\t1\t"},
    {"a stray line of text alone", "garbage"},
};

class DataRowDamaged : public DataRowLoader, public ::testing::WithParamInterface<DamagedCase> { };

TEST_P(DataRowDamaged, LeavesNoTraceOnTheGrid)
{
    orv::test::writeAll(QDir(services.project.PathProyecto).filePath(QStringLiteral("KNX.DAT")),
                        QByteArray("PROTOCOLO=47-KNX\r\nVERSION=RUZ.2.0\r\nCAMPOS=6\r\nN\tK\tN\tA\tE\tA\t\r\n"
                                   "1\ta\tnew a\t8\t0\t1\t\r\n")
                            + GetParam().line + "\r\n");
    for (const RowNumbers numbers : {RowNumbers::FileLine, RowNumbers::GridRow}) {
        SCOPED_TRACE(static_cast<int>(numbers));
        grid.setRows(2);
        grid.setText(1, 2, QStringLiteral("fixed"));
        grid.setText(1, 3, QStringLiteral("7"));
        grid.setText(1, 5, QStringLiteral("1-Si"));
        const QStringList fixed = [&] {
            QStringList cells;
            for (int c = 0; c < grid.Cols(); ++c)
                cells << grid.text(1, c);
            return cells;
        }();
        dialogs.texts.clear();
        ASSERT_TRUE(loadDataRows(services, grid, load(numbers, ReportMoment::AfterRows)));
        ASSERT_EQ(grid.Rows(), 3);
        for (int c = 0; c < grid.Cols(); ++c)
            EXPECT_EQ(grid.text(1, c), fixed[c]) << "column " << c;
        EXPECT_EQ(grid.text(2, 2), QStringLiteral("new a"));
        ASSERT_EQ(dialogs.texts.size(), 1);
        EXPECT_EQ(orv::test::reportedLines(services, dialogs.texts[0]), 1);
        // The whole line, its row number first, though the table never read that cell.
        const QString quoted = QStringLiteral("6: ") + QString::fromLatin1(GetParam().line).replace(u'\t', u' ');
        EXPECT_TRUE(dialogs.texts[0].contains(quoted + u'\r')) << dialogs.texts[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DataRowDamaged, ::testing::ValuesIn(kDamaged),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

struct NumberCase {
    const char* name;
    RowNumbers numbers;
    ReportMoment moment;
    QStringList shown; // the row numbers once loaded
    QStringList atBox; // the row numbers while the box of damaged lines shows
};

// A damaged line between the two new rows takes no number: the next line gets the row it
// would have had.
const QStringList kFileLines{QStringLiteral("F1"), QStringLiteral("1"), QStringLiteral("3")};
const QStringList kGridRows{QStringLiteral("F1"), QStringLiteral("2"), QStringLiteral("3")};
const QStringList kRenumbered{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
const QStringList kUnnumbered{QStringLiteral("F1"), QString(), QString()};

const NumberCase kNumbers[] = {
    {"new rows take their file line", RowNumbers::FileLine, ReportMoment::AfterRows, kFileLines, kFileLines},
    {"new rows take their grid row", RowNumbers::GridRow, ReportMoment::AfterRows, kGridRows, kGridRows},
    {"the box before the rows are renumbered", RowNumbers::Renumbered, ReportMoment::AfterRows, kRenumbered, kUnnumbered},
    {"the box after the rows are renumbered", RowNumbers::Renumbered, ReportMoment::AfterNumbering, kRenumbered, kRenumbered},
    {"without renumbering both moments are one", RowNumbers::GridRow, ReportMoment::AfterNumbering, kGridRows, kGridRows},
};

class DataRowNumbers : public DataRowLoader, public ::testing::WithParamInterface<NumberCase> { };

TEST_P(DataRowNumbers, NumbersTheRowsAndShowsTheBoxAtItsMoment)
{
    const NumberCase& c = GetParam();
    writeFile();
    ASSERT_TRUE(loadDataRows(services, grid, load(c.numbers, c.moment)));
    EXPECT_EQ(column(0), c.shown);
    ASSERT_EQ(dialogs.numbersAtBox.size(), 1u);
    EXPECT_EQ(dialogs.numbersAtBox[0], c.atBox);
}

INSTANTIATE_TEST_SUITE_P(Table, DataRowNumbers, ::testing::ValuesIn(kNumbers),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

} // namespace
