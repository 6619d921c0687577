/*
 * Times the LON import path at several input sizes and records each size as the complexity N, so
 * the benchmark library can fit the growth against O(n). The inputs are a tab-separated SNVT file
 * written through the project fixture, a synthetic XIF line list, and a list of chosen entries
 * imported into a LonPoints grid. main runs the benchmarks through runWithSteadyHeap instead of
 * the library's default entry point.
 */
#include "core/gridmodel.h"
#include "gateways/lon/lonpoints.h"
#include "gateways/lon/lonsnvttable.h"
#include "gateways/lon/lonxifimport.h"
#include "gateways/lon/lonxifreader.h"
#include "projectfixture.h"

#include "steadyheap.h"

#include <benchmark/benchmark.h>

// The LON importers' inputs as they grow tenfold: an SNVT table of 500 and 5,000 rows, an XIF
// file of 200 and 2,000 variables, and 500 variables imported for 16 and 128 devices (8,000 and
// 64,000 rows, in one change of the grid). Each keeps its items per second.
namespace {

using namespace orv::gw::lon;

// Shared tail of every benchmark here: items per second come from iterations times items, and the
// same items set the complexity N.
void finish(benchmark::State& state, std::int64_t items)
{
    state.SetItemsProcessed(state.iterations() * items);
    state.SetComplexityN(items);
}

// `rows` rows, each its own SNVT number, all importable.
QByteArray snvtFile(int rows)
{
    QByteArray f = "the installation's table\r\n\tC1\tIndex\tC3\tName\tType\tOffset\ta\tb\tc\tFilter\tC11\tRow\tImp\t\r\n";
    // Two header lines come before the rows; row i puts i in the third field and names SNVT_i.
    for (int i = 1; i <= rows; ++i)
        f += "x\t1\t" + QByteArray::number(i) + "\t0\tSNVT_" + QByteArray::number(i) + "\t2\t0\t1\t0\t0\t0\t0\t1\t1\r\n";
    return f;
}

void BM_SnvtLoad(benchmark::State& state)
{
    orv::bench::ProjectFixture f;
    f.services.project.PathTemplates = f.dir.path();
    f.write(QStringLiteral("LON.snvt"), snvtFile(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        SnvtTable table;
        if (!CargaSNVT(f.services, table) || table.NumSNVT() != state.range(0))
            state.SkipWithError("the table should load");
    }
    finish(state, state.range(0));
}
BENCHMARK(BM_SnvtLoad)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

SnvtTable smallTable()
{
    SnvtTable t;
    // A row of 13 empty fields, then one row whose second field is 105, the same number that
    // starts each generated variable's third line.
    t.load({QStringList(13), QStringList{"1", "105", "0", "SNVT_temp_p", "2", "0", "1", "0", "0", "0", "0", "1", "1"}});
    return t;
}

void BM_XifRead(benchmark::State& state)
{
    const SnvtTable table = smallTable();
    QStringList lines{QStringLiteral("XIF Version 4.1")};
    // Each variable takes three lines: the VAR line, a line of 13 numbers and a line starting with
    // 105.
    for (int i = 0; i < state.range(0); ++i)
        lines << QStringLiteral("VAR nvo%1 %1 0 0 0 1").arg(i) << QStringLiteral("0 0 0 1 0 0 0 0 0 0 0 0 0")
              << QStringLiteral("105 * 1");
    for (auto _ : state) {
        const std::vector<XifEntry> entries = readXif(QStringLiteral("big.xif"), lines, table, false);
        if (static_cast<std::int64_t>(entries.size()) != state.range(0) + 2)
            state.SkipWithError("wrong entry count");
    }
    finish(state, state.range(0));
}
BENCHMARK(BM_XifRead)->Arg(200)->Arg(600)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// 500 variables for range(0) devices.
void BM_XifImport(benchmark::State& state)
{
    orv::bench::ProjectFixture f;
    const SnvtTable table = smallTable();
    std::vector<XifEntry> chosen;
    for (int i = 0; i < 500; ++i)
        chosen.push_back({QStringLiteral("105"), QStringLiteral("SNVT_temp_p"), QString::number(i), QStringLiteral("R"),
                          QStringLiteral("nvo%1").arg(i)});
    XifImportOptions o;
    o.first = 1;
    o.last = static_cast<int>(state.range(0));
    // 500 variables per device from first 1 to last range(0): 16 devices give 8,000 rows, 50 give
    // 25,000 and 128 give 64,000.
    const std::int64_t rows = 500 * state.range(0);
    for (auto _ : state) {
        // Grid and point setup are paused out of the timing, so each pass measures only importXif
        // on a fresh grid.
        state.PauseTiming();
        orv::core::GridModel grid;
        bool changed = false;
        LonPoints points(grid, changed, f.services);
        points.ConfigGrid(static_cast<int>(state.range(0)), 65000);
        state.ResumeTiming();
        if (importXif(points, table, chosen, o) != rows)
            state.SkipWithError("wrong row count");
    }
    finish(state, rows);
}
BENCHMARK(BM_XifImport)->Arg(16)->Arg(50)->Arg(128)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithSteadyHeap(argc, argv);
}
