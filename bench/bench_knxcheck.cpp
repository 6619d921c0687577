#include "core/appinfo.h"
#include "core/dialogs.h"
#include "core/gridmodel.h"
#include "core/language.h"
#include "gateways/knx/knxcheck.h"
#include "gateways/knx/knxtable.h"

#include "knxpoints.h"

#include <benchmark/benchmark.h>

// The KNX point table's check before saving, over 300 and 3,000 valid points (the most the
// B-Extended gateway takes) with 1,000 listening entries spread over them. Reported per row:
// a linear check keeps the time per row flat from one size to the other.
namespace {

using namespace orv;
using namespace orv::gw::knx;

void checkTable(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    core::AppInfo app;
    core::ScriptedDialogs dialogs;
    core::Language language(app, dialogs);
    core::GridModel grid;
    core::Columnas gridColumns;
    bool changed = false;
    KnxTable table(grid, gridColumns, changed, language);
    table.ConfigGrid();
    table.setFirmware(*knxFirmware(1));
    table.setCapacity(knxCapacity(1));

    fillKnxPoints(grid, points);
    if (ValidaDatos(table)) {
        state.SkipWithError("the table does not pass the check");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ValidaDatos(table));
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(points),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(state.range(0));
}

BENCHMARK(checkTable)->Arg(300)->Arg(900)->Arg(3000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
