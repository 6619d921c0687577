/*
 * Benchmarks the Algorex points gateway. The fixture fills a grid with table(), writes it once
 * through AlgorexPoints, and loaded() reads that file back into a freshly configured grid. Load,
 * check and save are timed on that table at three sizes and fitted to linear complexity. The
 * gateway-file and EP7-import benchmarks run once each, at a fixed size, on a grid built in
 * memory.
 */
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/algorexprn/algorexprnfile.h"
#include "gateways/algorexprn/algorexprnimport.h"
#include "gateways/algorexprn/algorexprnpoints.h"

#include "projectfixture.h"
#include "steadyheap.h"
#include "linear.h"

#include <benchmark/benchmark.h>

// An Algorex points table of 4,000 and 20,000 rows (4,000 active points, the others inactive:
// rows have no limit of their own): loading, checking and saving each keep their rows per second
// as the table grows fivefold (linear work).
namespace {

namespace algorex = orv::gw::algorexprn;

struct Fixture : orv::bench::ProjectFixture {
    // Members initialise in declaration order, so listWords() runs after the base fixture is built
    // and before points is constructed from its services.
    bool words = [this] {
        listWords();
        return true;
    }();
    algorex::AlgorexPoints points{services};

    // Writes AlgorexPrn.dat with the three fixed rows (addresses 1..3) and `rows` element rows,
    // areas 1..99 in turn; the first 3,997 are active with addresses 4.. .
    explicit Fixture(int rows)
    {
        orv::core::GridModel grid = table(rows);
        points.GrabaDat(grid);
    }
    orv::core::GridModel table(int rows)
    {
        orv::core::GridModel grid;
        points.ConfigGrid(grid);
        for (int r = 1; r <= 3; ++r)
            grid.setText(r, algorex::kColAddMB, QString::number(r));
        // Row 0 is left to ConfigGrid, rows 1..3 get only their address, and element n goes to row
        // n + 4. For rows = 4000 the grid has 4004 rows and the last element is in row 4003.
        grid.setRows(rows + 4);
        for (int n = 0; n < rows; ++n) {
            const int r = n + 4;
            // An element is active only while n < kMaxAddress - 3, which keeps its address n + 4
            // at or below kMaxAddress. Later rows get an empty address and an inactive flag.
            const bool active = n < algorex::kMaxAddress - 3;
            // Areas cycle 1..99, and the next two columns split n / 99 into its remainder below
            // 1000 and its thousands. For n = 250 the row reads area 53, then 2, then 0, and 50
            // from n % 100.
            const QString cells[] = {QString::number(r),
                                     QStringLiteral("1-Element"),
                                     QString::number(n % 99 + 1),
                                     QString::number(n / 99 % 1000),
                                     QString::number(n / 99 / 1000),
                                     QString::number(n % 100),
                                     QStringLiteral("Point %1").arg(n),
                                     active ? QString::number(n + 4) : QString(),
                                     points.es(0),
                                     QStringLiteral("0-Ana"),
                                     points.siNo(active ? 1 : 0)};
            for (int col = 0; col < algorex::kColumnCount; ++col)
                grid.setText(r, col, cells[col]);
        }
        return grid;
    }
    orv::core::GridModel loaded()
    {
        orv::core::GridModel grid;
        points.ConfigGrid(grid);
        points.CargaDat(grid);
        return grid;
    }
};

using orv::bench::finish;

void BM_AlgorexLoad(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const orv::core::GridModel grid = f.loaded();
        // Loading should keep every row, so the read-back grid must have the same range + 4 rows
        // that table() gave it.
        if (grid.Rows() != state.range(0) + 4)
            state.SkipWithError("wrong row count");
    }
    finish(state);
}
BENCHMARK(BM_AlgorexLoad)->Arg(4000)->Arg(9000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_AlgorexCheck(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    const orv::core::GridModel grid = f.loaded();
    for (auto _ : state) {
        // A true result is treated as a failed check and stops the benchmark with an error.
        if (f.points.ValidaDatos(grid))
            state.SkipWithError("the table should pass");
    }
    finish(state);
}
BENCHMARK(BM_AlgorexCheck)->Arg(4000)->Arg(9000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_AlgorexSave(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    const orv::core::GridModel grid = f.loaded();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.points.GrabaDat(grid));
    finish(state);
}
BENCHMARK(BM_AlgorexSave)->Arg(4000)->Arg(9000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The gateway file of 4,000 active points in 99 areas, the rows of each area scattered over the
// table (the grouping and sorting do the most work), with 1,000 identifiers.
void BM_AlgorexFile(benchmark::State& state)
{
    Fixture f(0);
    // Fixture(0) writes a file with no elements. This grid is built in memory with 3,997 elements
    // in rows 4..4000, all of them active, which is why the image must count 3997 points.
    orv::core::GridModel points = f.table(4000 - 3);
    orv::core::GridModel ids(1, algorex::kIdColumnCount);
    ids.setRows(1001);
    for (int r = 1; r <= 1000; ++r) {
        ids.setText(r, algorex::kIdType, QString::number(r % 3));
        ids.setText(r, algorex::kIdText, QStringLiteral("Text identifier number %1").arg(r));
        ids.setText(r, algorex::kIdStatus, QStringLiteral("3-Fault"));
    }
    const algorex::AlgorexPrnSettings settings = algorex::AlgorexPrnSettings::load(f.services.settings);
    const QDateTime when = QDateTime::currentDateTime();
    for (auto _ : state) {
        const algorex::AlgorexImage image = algorex::algorexPrnFile(settings, points, ids, when);
        if (image.pointCount != 3997 || image.areas != 99)
            state.SkipWithError("wrong point or area count");
    }
    state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_AlgorexFile)->Unit(benchmark::kMillisecond);

// An EP7 export of 20,000 lines (a description line before every nine points) read and merged
// into a table of 4,000 rows.
void BM_AlgorexImport(benchmark::State& state)
{
    Fixture f(0);
    const orv::core::GridModel table = f.table(4000 - 3);
    QByteArray exportFile;
    for (int n = 0; n < 20000; ++n) {
        const QByteArray zone = QByteArray::number(n / 10 % 99 + 1).rightJustified(3, '0') + '.'
                                + QByteArray::number(n / 990).rightJustified(3, '0') + ".001";
        if (n % 10 == 0)
            exportFile += zone + "\tZone " + QByteArray::number(n) + "\tx\r\n";
        else
            exportFile += zone + '.' + QByteArray::number(n % 10).rightJustified(3, '0') + "\t\r\n";
    }
    const algorex::AlgorexImportTexts texts{QStringLiteral("1-Element"), f.points.es(0), QStringLiteral("0-Ana"),
                                            f.points.siNo(1)};
    for (auto _ : state) {
        // The table is copied on each iteration so every merge starts from the same 3,997 rows.
        // Reading the export is inside the loop and is timed with the merge.
        orv::core::GridModel grid = table;
        const QList<algorex::ImportEntry> entries = algorex::readPoints(exportFile, algorex::EpLayout::EP7, 0);
        const orv::core::ImportCounts counts = algorex::importPoints(grid, entries, {}, texts);
        // 20,000 lines less 2,000 description lines leave 18,000 points, and each must be either
        // added or updated.
        if (entries.size() != 18000 || counts.added + counts.updated != 18000)
            state.SkipWithError("wrong point count");
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_AlgorexImport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithSteadyHeap(argc, argv);
}
