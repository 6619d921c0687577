/*
 * Each benchmark builds a Project that fills a KNX table in memory, then times one step over it.
 * The steps are generating the gateway file, saving the data file, loading that file into a fresh
 * table, and building the signal list from it. The load and signal-list benchmarks first save the
 * data file outside the timing so there is something to read. perRow turns every run's time into
 * time per row.
 */
#include "core/services.h"
#include "gateways/knx/knxdata.h"
#include "gateways/knx/knxfile.h"
#include "gateways/knx/knxsettings.h"
#include "gateways/knx/knxsignals.h"
#include "gateways/knx/knxtable.h"
#include "knxpoints.h"
#include "shell/model/signaltable.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The KNX gateway file of the largest table the gateway takes (3,000 points, B-Extended,
// firmware V.41.2.x, 1,000 listening entries) and of ones of 300 and 900, and the data file of such
// tables loaded, saved and turned into the signal list. Reported per row: linear work keeps the
// time per row flat from one size to the other.
namespace {

using namespace orv;
using namespace orv::gw::knx;

// Members are built in declaration order: dialogs and clock come before services, and grid,
// gridColumns, changed and services come before table, which takes references to them.
struct Project {
    QTemporaryDir dir;
    core::ScriptedDialogs dialogs;
    // A fixed clock gives every generated file the same time.
    core::FixedClock clock{QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))};
    core::Services services{core::AppInfo{}, dialogs, clock};
    core::GridModel grid;
    core::Columnas gridColumns;
    bool changed = false;
    KnxTable table{grid, gridColumns, changed, services.language};
    KnxSettings settings;

    explicit Project(int points)
    {
        services.protocols.CargaProtocolos();
        services.project.PathProyecto = dir.path();
        services.project.FicheroConfProyecto = QStringLiteral("KNX");
        table.ConfigGrid();
        table.setFirmware(*knxFirmware(2));
        table.setCapacity(knxCapacity(1));
        fillKnxPoints(grid, points);
        // Loaded last, once the project path and configuration name are set.
        settings = KnxSettings::load(services.settings);
    }
};

void perRow(benchmark::State& state)
{
    // With both flags the counter reports seconds per row; 3,000 rows in 3 ms report 1 µs per row.
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(state.range(0));
}

void generate(benchmark::State& state)
{
    Project p(static_cast<int>(state.range(0)));
    // One untimed run comes first; if the generator stops on the table, the run is reported as an
    // error and not timed.
    if (GeneraFicheroKnx(p.settings, p.table, p.clock.now()).stopped) {
        state.SkipWithError("the table is refused");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(GeneraFicheroKnx(p.settings, p.table, p.clock.now()));
    perRow(state);
}

void saveData(benchmark::State& state)
{
    Project p(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(GrabaDat(p.services, p.table));
    perRow(state);
}

void loadData(benchmark::State& state)
{
    Project p(static_cast<int>(state.range(0)));
    GrabaDat(p.services, p.table);
    for (auto _ : state) {
        // A fresh grid and table each round, so every load starts from an empty grid.
        core::GridModel grid;
        core::Columnas gridColumns;
        bool changed = false;
        KnxTable table(grid, gridColumns, changed, p.services.language);
        table.ConfigGrid();
        benchmark::DoNotOptimize(CargaDat(p.services, table));
    }
    perRow(state);
}

void buildSignals(benchmark::State& state)
{
    Project p(static_cast<int>(state.range(0)));
    GrabaDat(p.services, p.table);
    for (auto _ : state) {
        shell::SignalTable list;
        Carga_Senyales(p.services, list);
        benchmark::DoNotOptimize(list.NumSenyales());
    }
    perRow(state);
}

BENCHMARK(generate)->Arg(300)->Arg(900)->Arg(3000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(saveData)->Arg(300)->Arg(900)->Arg(3000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(loadData)->Arg(300)->Arg(900)->Arg(3000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(buildSignals)->Arg(300)->Arg(900)->Arg(3000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
