#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/bacnet/bacnetpoints.h"

#include "steadyheap.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// BACnet points tables of 300 and 3,000 rows with 16 devices (their 16 error rows included):
// opening, checking and saving keep their rows per second as the table grows tenfold.
namespace {

using orv::gw::bacnet::BacnetPoints;
constexpr int kDevices = 16;

struct Fixture {
    QTemporaryDir dir;
    orv::core::ScriptedDialogs dialogs;
    orv::core::FixedClock clock{QDateTime::currentDateTime()};
    orv::core::Services services{orv::core::AppInfo{}, dialogs, clock};

    // Writes Bacnet.dat with the error rows and `rows` - 16 active 16-bit points at distinct
    // addresses 1.., spread over the devices.
    explicit Fixture(int rows)
    {
        services.protocols.CargaProtocolos();
        services.project.PathProyecto = dir.path();
        services.project.FicheroConfProyecto = QStringLiteral("Bacnet");
        orv::core::GridModel grid;
        bool changed = false;
        BacnetPoints points(grid, changed, services);
        points.ConfigGrid(kDevices);
        const int first = grid.Rows();
        grid.setRows(rows + 1);
        for (int r = first; r <= rows; ++r) {
            const int n = r - first;
            const QString cells[] = {QString::number(r), QString::number(n % kDevices + 1),
                                     QStringLiteral("2-Analog Value"), QStringLiteral("85-Present Value"),
                                     QStringLiteral("Point %1").arg(n), QString::number(n / kDevices),
                                     QStringLiteral("1-16 bits unsigned"), QString::number(n + 1),
                                     QStringLiteral("2-RW"), QStringLiteral("1-Si")};
            for (int c = 0; c < orv::gw::bacnet::kNumColumns; ++c)
                grid.setText(r, c, cells[c]);
        }
        points.GrabaDat();
    }
    orv::core::GridModel loaded()
    {
        orv::core::GridModel grid;
        bool changed = false;
        BacnetPoints points(grid, changed, services);
        points.ConfigGrid(kDevices);
        points.CargaDat();
        return grid;
    }
};

void finish(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

void BM_BacnetOpen(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const orv::core::GridModel grid = f.loaded();
        if (grid.Rows() != state.range(0) + 1)
            state.SkipWithError("wrong row count");
    }
    finish(state);
}
BENCHMARK(BM_BacnetOpen)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_BacnetValidate(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    orv::core::GridModel grid = f.loaded();
    bool changed = false;
    BacnetPoints points(grid, changed, f.services);
    for (auto _ : state) {
        if (points.ValidaDatos(kDevices, 3000))
            state.SkipWithError("the table should pass");
    }
    finish(state);
}
BENCHMARK(BM_BacnetValidate)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_BacnetSave(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    orv::core::GridModel grid = f.loaded();
    bool changed = false;
    const BacnetPoints points(grid, changed, f.services);
    for (auto _ : state)
        benchmark::DoNotOptimize(points.GrabaDat());
    finish(state);
}
BENCHMARK(BM_BacnetSave)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv) { return orv::bench::runWithSteadyHeap(argc, argv); }
