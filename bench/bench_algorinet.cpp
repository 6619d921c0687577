#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/algorinet/algorinetfile.h"
#include "gateways/algorinet/algorinetpoints.h"

#include "projectfixture.h"
#include "linear.h"

#include <benchmark/benchmark.h>

// An Algorinet points table of 500 and 5,000 active elements: loading, checking and saving
// each keep their rows per second as the table grows tenfold (the combination check is one
// pass with a set, not a scan per row). The gateway file is generated from 500 points, from
// 4,995 (addresses 6..5000, the caption's maximum) over 128 panels, and from 32,767 entries,
// the most its count can hold: the panels are gathered in one pass, not one scan per panel.
namespace {

using namespace orv::gw::algorinet;

struct Fixture : orv::bench::ProjectFixture {
    // The list texts of the Activa and E/S columns: without them every row would read inactive.
    bool words = [this] {
        for (const char* key : {"0-No", "1-Si", "0-Ent", "1-Sal", "2-E/S"})
            services.language.insert(QString::fromLatin1(key), QString::fromLatin1(key));
        return true;
    }();
    AlgorinetPoints points{services};
    orv::core::GridModel empty;
    orv::core::GridModel sts;
    orv::core::GridModel cmd;

    // The fixed rows and `rows` distinct type-22 elements (128 panels in turn, 999 elements to a
    // zone); addresses from 6 on, repeated past 5000 as the check allows.
    explicit Fixture(int rows)
    {
        orv::core::GridModel grid = table(rows);
        points.GrabaDat(grid);
        orv::core::Columnas unused;
        configureTable(sts, unused, kEventTable, services.language);
        configureTable(cmd, unused, kCommandTable, services.language);
    }
    orv::core::GridModel table(int rows)
    {
        orv::core::GridModel grid;
        points.ConfigGrid(grid);
        const AlgorinetCaptions& c = points.captions();
        grid.setRows(rows + 6);
        for (int n = 0; n < rows; ++n) {
            const int r = n + 6;
            const QString cells[] = {QString::number(r),
                                     QStringLiteral("22-Element"),
                                     QString::number(n % 128),
                                     QString::number(n / 128 / 999 + 1),
                                     QString::number(n / 128 % 999 + 1),
                                     QStringLiteral("Element %1").arg(n),
                                     QString::number(n % 4995 + 6),
                                     c.es[2],
                                     c.ad[0],
                                     c.siNo[1]};
            for (int col = 0; col < kColumnCount; ++col)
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

void BM_AlgorinetCargaDat(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const orv::core::GridModel grid = f.loaded();
        if (grid.Rows() != state.range(0) + 6)
            state.SkipWithError("wrong row count");
    }
    finish(state);
}
BENCHMARK(BM_AlgorinetCargaDat)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_AlgorinetValidaDatos(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    const orv::core::GridModel grid = f.table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (f.points.ValidaDatos(grid, f.sts, f.cmd))
            state.SkipWithError("the table does not pass");
    }
    finish(state);
}
BENCHMARK(BM_AlgorinetValidaDatos)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_AlgorinetGrabaDat(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    const orv::core::GridModel grid = f.table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!f.points.GrabaDat(grid))
            state.SkipWithError("not written");
    }
    finish(state);
}
BENCHMARK(BM_AlgorinetGrabaDat)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_AlgorinetGeneraFichero(benchmark::State& state)
{
    Fixture f(0);
    const orv::core::GridModel grid = f.table(static_cast<int>(state.range(0)));
    const AlgorinetSettings settings = AlgorinetSettings::load(f.services.settings);
    for (auto _ : state) {
        const AlgorinetImage image = algorinetFile(settings, grid, f.sts, f.cmd, f.clock.now());
        if (image.pointCount != state.range(0) || image.content.failed())
            state.SkipWithError("wrong file");
    }
    state.SetLabel("time per generation");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AlgorinetGeneraFichero)->Arg(500)->Arg(4995)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
