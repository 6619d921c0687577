#include "core/gridmodel.h"
#include "gateways/fidelio/fideliofile.h"
#include "gateways/fidelio/fideliopoints.h"
#include "gateways/fidelio/fideliosignals.h"
#include "projectfixture.h"
#include "shell/model/signaltable.h"

#include "steadyheap.h"
#include "linear.h"

#include <benchmark/benchmark.h>

// Fidelio point tables of 200 and 2,001 rows (the communication-error row included), their
// rooms entered in reverse order: checking, saving and loading the data file, writing the
// gateway file (which sorts the rooms) and building the signal list keep their rows per second
// as the table grows tenfold.
namespace {

using orv::core::GridModel;
using orv::gw::fidelio::FidelioPoints;
namespace fidelio = orv::gw::fidelio;

struct Fixture : orv::bench::ProjectFixture {
    // Writes Fidelio.dat with the active error row at address 1 and `rows` - 1 active rooms at
    // addresses 2.., the highest room first.
    explicit Fixture(int rows)
    {
        services.project.FicheroConfProyecto = QStringLiteral("Fidelio");
        GridModel grid;
        bool changed = false;
        FidelioPoints points(grid, changed, services);
        points.ConfigGrid();
        grid.setText(1, fidelio::kColAddMB, QStringLiteral("1"));
        grid.setText(1, fidelio::kColRW, QStringLiteral("0-R"));
        grid.setText(1, fidelio::kColActive, QStringLiteral("1"));
        grid.setRows(rows + 1);
        for (int r = 2; r <= rows; ++r) {
            const QString cells[] = {QString::number(r),          fidelio::checkInText(), QStringLiteral("Room %1").arg(r),
                                     QString::number(100000 - r), fidelio::formatText(),  QString::number(r),
                                     fidelio::readText(),         QStringLiteral("1")};
            for (int c = 0; c < fidelio::kNumColumns; ++c)
                grid.setText(r, c, cells[c]);
        }
        points.GrabaDat();
    }
    GridModel loaded()
    {
        GridModel grid;
        bool changed = false;
        FidelioPoints points(grid, changed, services);
        points.ConfigGrid();
        points.CargaDat();
        // Without a language file the activation reads back as no list text: the points are
        // made active again, so that checking and writing see every one.
        for (int r = 1; r < grid.Rows(); ++r)
            grid.setText(r, fidelio::kColActive, QStringLiteral("1-Si"));
        return grid;
    }
};

using orv::bench::finish;

void BM_FidelioLoad(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const GridModel grid = f.loaded();
        if (grid.Rows() != state.range(0) + 1)
            state.SkipWithError("wrong row count");
    }
    finish(state);
}
BENCHMARK(BM_FidelioLoad)->Arg(200)->Arg(600)->Arg(2001)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_FidelioValidate(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    GridModel grid = f.loaded();
    bool changed = false;
    FidelioPoints points(grid, changed, f.services);
    for (auto _ : state) {
        if (points.ValidaDatos(2001))
            state.SkipWithError("the table should pass");
    }
    finish(state);
}
BENCHMARK(BM_FidelioValidate)->Arg(200)->Arg(600)->Arg(2001)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_FidelioSave(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    GridModel grid = f.loaded();
    bool changed = false;
    const FidelioPoints points(grid, changed, f.services);
    for (auto _ : state)
        benchmark::DoNotOptimize(points.GrabaDat());
    finish(state);
}
BENCHMARK(BM_FidelioSave)->Arg(200)->Arg(600)->Arg(2001)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_FidelioFile(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    const GridModel grid = f.loaded();
    const fidelio::FidelioSettings settings = fidelio::FidelioSettings::load(f.services.settings);
    const QDateTime when = QDateTime::currentDateTime();
    for (auto _ : state) {
        const fidelio::FidelioImage file = fidelio::fidelioFile(settings, fidelio::FidelioTimeouts{}, 2001, grid, when);
        if (file.outcome != fidelio::FidelioImage::Ready || file.content.failed())
            state.SkipWithError("the file should be written");
    }
    finish(state);
}
BENCHMARK(BM_FidelioFile)->Arg(200)->Arg(600)->Arg(2001)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_FidelioSignals(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        orv::shell::SignalTable table;
        fidelio::Carga_Senyales(f.services, table);
        if (table.NumSenyales() != state.range(0))
            state.SkipWithError("wrong signal count");
    }
    finish(state);
}
BENCHMARK(BM_FidelioSignals)->Arg(200)->Arg(600)->Arg(2001)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithSteadyHeap(argc, argv);
}
