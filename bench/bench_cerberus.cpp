#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/cerberus/cerberuscc11import.h"
#include "gateways/cerberus/cerberusfile.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "gateways/cerberus/cerberussignals.h"
#include "shell/model/signaltable.h"

#include "steadyheap.h"
#include "linear.h"
#include "projectfixture.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A W points table of 600 and 6,000 rows: loading, checking, saving and the signal list each
// keep their rows per second as the table grows tenfold (linear work).
namespace {

using orv::gw::cerberus::CerberusPoints;
using orv::gw::cerberus::Variant;

struct Fixture : orv::bench::ProjectFixture {
    CerberusPoints points{services, Variant::W};

    int active = 0;

    // Writes CerberusMK7022.dat with the fixed rows and rows - 2 distinct points (10 stations of
    // sector A, elements 1.., addresses 8..), active while an address is left.
    explicit Fixture(int rows)
    {
        orv::core::GridModel grid;
        points.ConfigGrid(grid);
        grid.setRows(rows + 1);
        for (int r = 3; r <= rows; ++r) {
            const int n = r - 3;
            const QString cells[] = {QString::number(r),
                                     QStringLiteral("1501 ELEM. DS11-I Interactive sensor"),
                                     QStringLiteral("A"),
                                     QString::number(n % 10 + 1),
                                     QStringLiteral("%1").arg(n / 10 + 1, 4, 16, QLatin1Char('0')).toUpper(),
                                     QStringLiteral("Point %1").arg(n),
                                     QString::number(n + 8),
                                     QStringLiteral("0-Ent"),
                                     QStringLiteral("1-Dig"),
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

using orv::bench::finish;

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
BENCHMARK(BM_CerberusLoad)->Arg(600)->Arg(2000)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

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
BENCHMARK(BM_CerberusCheck)->Arg(600)->Arg(2000)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_CerberusSave(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    const orv::core::GridModel grid = f.loaded();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.points.GrabaDat(grid));
    finish(state);
}
BENCHMARK(BM_CerberusSave)->Arg(600)->Arg(2000)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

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
BENCHMARK(BM_CerberusSignals)->Arg(600)->Arg(2000)->Arg(6000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// A grid of `points` station points spread over `stations` stations (the element numbers
// counting up within each station, so each station's points are sorted), addresses from 8.
orv::core::GridModel stationGrid(int points, int stations)
{
    orv::core::GridModel grid(points + 1, orv::gw::cerberus::kColumnCount);
    for (int r = 1; r <= points; ++r) {
        const int n = r - 1;
        const QString cells[] = {QString::number(r),
                                 QStringLiteral("1501 ELEM. DS11-I Interactive sensor"),
                                 QStringLiteral("A"),
                                 QString::number(n % stations + 1),
                                 QStringLiteral("%1").arg(n / stations + 1, 4, 16, QLatin1Char('0')).toUpper(),
                                 QString(),
                                 QString::number(n + 8),
                                 QStringLiteral("1-Sal"),
                                 QStringLiteral("1-Dig"),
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
        if (file.outcome != orv::gw::cerberus::CerberusImage::Ready || file.content.failed())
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

// A CC11 export of `lines` lines: elements of sector A, one in ten lines no point (element 0).
QByteArray cc11Export(int lines)
{
    QByteArray out;
    for (int n = 0; n < lines; ++n) {
        const int element = n % 10 == 9 ? 0 : n + 1;
        out += "\"1\";\"2\";\"3\";\"1501\";\"5\";\"6\";\"ELEM\";\"DS11\";\"Room " + QByteArray::number(n) + "\";\"A\";\""
               + QByteArray::number(element, 16).rightJustified(4, '0').toUpper() + "\";\"12\";\"13\";\"Floor\"\r\n";
    }
    return out;
}

// Reading an export of 2,000 and 20,000 lines: lines per second stay level.
void BM_Cc11Read(benchmark::State& state)
{
    const QByteArray file = cc11Export(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QList<orv::gw::cerberus::Cc11Entry> entries;
        orv::gw::cerberus::leeFicheroPuntos(QStringLiteral("export.txt"), file, false, entries);
        benchmark::DoNotOptimize(entries.size());
    }
    finish(state);
}
BENCHMARK(BM_Cc11Read)->Arg(2000)->Arg(6000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Importing 500 and 5,000 points (half of them already in the grid, updated) into a grid of
// 300 and 3,000 rows: points per second stay level, so the lookup is no scan of the grid.
void BM_Cc11Import(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const int rows = points * 3 / 5;
    Fixture f(3);
    QList<orv::gw::cerberus::Cc11Entry> entries;
    for (int n = 0; n < points; ++n) {
        // Station 1 and elements 1.. are what stationGrid holds for its first rows.
        orv::gw::cerberus::Cc11Entry e;
        e.pointEntry = {QStringLiteral("1501"), QStringLiteral("A"),
                        QStringLiteral("%1").arg(n % 2 == 0 ? n / 2 + 1 : 0x8000 + n, 4, 16, QLatin1Char('0')).toUpper(),
                        QStringLiteral("ELEM - x - y - z"), QStringLiteral("ELEM")};
        entries.append(e);
    }
    const orv::core::GridModel base = stationGrid(rows, 1);
    orv::gw::cerberus::Cc11Options options;
    options.dms = 1;
    const orv::gw::cerberus::Cc11Texts texts{QStringLiteral("0-Ent"), QStringLiteral("0-Ana"), QStringLiteral("1-Si")};
    for (auto _ : state) {
        state.PauseTiming();
        orv::core::GridModel grid = base;
        state.ResumeTiming();
        const orv::core::ImportCounts counts = orv::gw::cerberus::importPoints(grid, entries, options, texts);
        if (counts.added + counts.updated != points)
            state.SkipWithError("points lost");
    }
    finish(state);
}
BENCHMARK(BM_Cc11Import)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithSteadyHeap(argc, argv);
}
