#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/cerberus/cerberusfile.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "gateways/cerberus/cerberussignals.h"
#include "shell/model/signaltable.h"

#include "steadyheap.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A W points table of 600 and 6,000 rows: loading, checking, saving and the signal list each
// keep their rows per second as the table grows tenfold (linear work).
namespace {

using orv::gw::cerberus::CerberusPoints;
using orv::gw::cerberus::Variant;

struct Fixture {
    QTemporaryDir dir;
    orv::core::ScriptedDialogs dialogs;
    orv::core::FixedClock clock{QDateTime::currentDateTime()};
    orv::core::Services services{orv::core::AppInfo{}, dialogs, clock};
    CerberusPoints points{services, Variant::W};

    int active = 0;

    // Writes CerberusMK7022.dat with the fixed rows and rows - 2 distinct points (10 stations of
    // sector A, elements 1.., addresses 8..), active while an address is left.
    explicit Fixture(int rows)
    {
        services.protocols.CargaProtocolos();
        services.project.PathProyecto = dir.path();
        orv::core::GridModel grid;
        points.ConfigGrid(grid);
        grid.setRows(rows + 1);
        for (int r = 3; r <= rows; ++r) {
            const int n = r - 3;
            const QString cells[] = {QString::number(r), QStringLiteral("1501 ELEM. DS11-I Interactive sensor"),
                                     QStringLiteral("A"), QString::number(n % 10 + 1),
                                     QStringLiteral("%1").arg(n / 10 + 1, 4, 16, QLatin1Char('0')).toUpper(),
                                     QStringLiteral("Point %1").arg(n), QString::number(n + 8),
                                     QStringLiteral("0-Ent"), QStringLiteral("1-Dig"),
                                     n + 8 <= 6000 ? QStringLiteral("1-Si") : QStringLiteral("0-No")};
            active += n + 8 <= 6000 ? 1 : 0;
            for (int c = 0; c < 10; ++c)
                grid.setText(r, c, cells[c]);
        }
        points.GrabaDat(grid);
    }
    orv::core::GridModel loaded()
    {
        orv::core::GridModel grid;
        points.ConfigGrid(grid);
        points.CargaDat(grid);
        return grid;
    }
    void clearBoxes() { dialogs.shown.clear(); }
};

void finish(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void BM_CerberusLoad(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        orv::core::GridModel grid = f.loaded();
        if (grid.Rows() != state.range(0) + 1)
            state.SkipWithError("wrong row count");
        f.clearBoxes();
    }
    finish(state);
}
BENCHMARK(BM_CerberusLoad)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_CerberusCheck(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    orv::core::GridModel grid = f.loaded();
    for (auto _ : state) {
        if (f.points.ValidaDatos(grid))
            state.SkipWithError("the table should pass");
    }
    finish(state);
}
BENCHMARK(BM_CerberusCheck)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_CerberusSave(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    const orv::core::GridModel grid = f.loaded();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.points.GrabaDat(grid));
    finish(state);
}
BENCHMARK(BM_CerberusSave)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_CerberusSignals(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        orv::shell::SignalTable table;
        orv::gw::cerberus::Carga_Senyales(f.services, table, Variant::W);
        if (table.NumSenyales() != f.active + 7)
            state.SkipWithError("wrong signal count");
    }
    finish(state);
}
BENCHMARK(BM_CerberusSignals)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A grid of `points` station points spread over `stations` stations (the element numbers
// counting up within each station, so each station's points are sorted), addresses from 8.
orv::core::GridModel stationGrid(int points, int stations)
{
    orv::core::GridModel grid(points + 1, orv::gw::cerberus::kNumColumnas);
    for (int r = 1; r <= points; ++r) {
        const int n = r - 1;
        const QString cells[] = {QString::number(r), QStringLiteral("1501 ELEM. DS11-I Interactive sensor"),
                                 QStringLiteral("A"), QString::number(n % stations + 1),
                                 QStringLiteral("%1").arg(n / stations + 1, 4, 16, QLatin1Char('0')).toUpper(),
                                 QString(), QString::number(n + 8), QStringLiteral("1-Sal"), QStringLiteral("1-Dig"),
                                 QStringLiteral("1-Si")};
        for (int c = 0; c < 10; ++c)
            grid.setText(r, c, cells[c]);
    }
    return grid;
}

// The gateway file's content of a W grid (up to 4,089 points in 256 stations, the most its
// point index addresses) and of a plain grid of up to 5,000 points: points per second stay
// level from a tenth to the whole.
void BM_CerberusFile(benchmark::State& state)
{
    const auto variant = static_cast<Variant>(state.range(1));
    const int points = static_cast<int>(state.range(0));
    const int stations = variant == Variant::W ? (points >= 4089 ? 256 : 26) : (points >= 5000 ? 250 : 25);
    Fixture f(3);
    const orv::core::GridModel grid = stationGrid(points, stations);
    const auto settings = orv::gw::cerberus::CerberusSettings::load(f.services.settings, variant);
    for (auto _ : state) {
        const auto file = orv::gw::cerberus::cerberusFile(settings, grid, 0, f.clock.now());
        if (file.resultado != orv::gw::cerberus::FicheroCerberus::Listo || file.content.failed())
            state.SkipWithError("no file");
        benchmark::DoNotOptimize(file.content.size());
    }
    finish(state);
}
BENCHMARK(BM_CerberusFile)
    ->Args({409, static_cast<int>(Variant::W)})
    ->Args({4089, static_cast<int>(Variant::W)})
    ->Args({500, static_cast<int>(Variant::Plain)})
    ->Args({5000, static_cast<int>(Variant::Plain)})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return orv::bench::runWithSteadyHeap(argc, argv); }
