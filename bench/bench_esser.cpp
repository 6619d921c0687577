#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/esser/esserfile.h"
#include "gateways/esser/esserimport.h"
#include "gateways/esser/esserpoints.h"
#include "gateways/esser/essersettings.h"

#include "steadyheap.h"
#include "linear.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The Esser point table at a tenth and at the full size of the largest table a project holds
// (20,000 rows, 3,000 of them active): loading, checking, saving and the gateway file, and an
// export read and merged into a table of 3,000 rows, each keeping its rows per second as the
// input grows tenfold (linear work; the file's sort n log n).
namespace {

namespace esser = orv::gw::esser;
using orv::core::GridModel;

struct Table {
    QTemporaryDir dir;
    orv::core::ScriptedDialogs dialogs;
    orv::core::FixedClock clock{QDateTime::currentDateTime()};
    orv::core::Services services{orv::core::AppInfo{}, dialogs, clock};
    // The list texts of the activity and E/S columns: without them every row would read inactive.
    bool words = [this] {
        for (const char* key : {"0-No", "1-Si", "0-Ent", "1-Sal", "2-E/S"})
            services.language.insert(QString::fromLatin1(key), QString::fromLatin1(key));
        return true;
    }();
    esser::EsserPoints points{services};

    // The six status rows and `rows` detectors, 32 to a zone; every `rows / active`-th one active,
    // at addresses 1.. in turn.
    GridModel grid(int rows, int active)
    {
        GridModel g;
        points.ConfigGrid(g);
        const esser::EsserCaptions& c = points.captions();
        const int first = g.Rows();
        g.setRows(first + rows);
        const int step = active > 0 ? rows / active : rows + 1;
        for (int n = 0; n < rows; ++n) {
            const bool on = n % step == 0 && n / step < active;
            const QString cells[] = {QString::number(first + n),
                                     c.type0,
                                     QString::number(n / 32 + 1),
                                     QString::number(n % 32 + 1),
                                     c.dzc[0],
                                     QStringLiteral("Detector %1").arg(n),
                                     on ? QString::number(n / step + 1) : QString(),
                                     c.es[2],
                                     c.ad[0],
                                     c.siNo[on ? 1 : 0]};
            for (int col = 0; col < esser::kEsserColumns; ++col)
                g.setText(first + n, col, cells[col]);
        }
        return g;
    }

    explicit Table(int rows = 0)
    {
        services.protocols.CargaProtocolos();
        services.project.PathProyecto = dir.path();
        points.GrabaDat(grid(rows, rows * 3 / 20));
    }
};

using orv::bench::finish;

void BM_EsserLoad(benchmark::State& state)
{
    Table t(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        GridModel g;
        t.points.ConfigGrid(g);
        t.points.CargaDat(g);
        if (g.Rows() != state.range(0) + 7)
            state.SkipWithError("wrong row count");
    }
    finish(state);
}
BENCHMARK(BM_EsserLoad)->Arg(2000)->Arg(6000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_EsserCheck(benchmark::State& state)
{
    Table t;
    const int rows = static_cast<int>(state.range(0));
    const GridModel g = t.grid(rows, rows * 3 / 20);
    for (auto _ : state) {
        if (t.points.ValidaDatos(g))
            state.SkipWithError("the table should pass");
    }
    finish(state);
}
BENCHMARK(BM_EsserCheck)->Arg(2000)->Arg(6000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_EsserSave(benchmark::State& state)
{
    Table t;
    const int rows = static_cast<int>(state.range(0));
    const GridModel g = t.grid(rows, rows * 3 / 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(t.points.GrabaDat(g));
    finish(state);
}
BENCHMARK(BM_EsserSave)->Arg(2000)->Arg(6000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The gateway file of a table whose active points stand in falling identifier order (the sort
// does the most work): per row of the table, at 2,000 and 20,000 rows with 15 % active.
void BM_EsserFile(benchmark::State& state)
{
    Table t;
    const int rows = static_cast<int>(state.range(0));
    GridModel g = t.grid(rows, rows * 3 / 20);
    for (int a = 7, b = g.Rows() - 1; a < b; ++a, --b) {
        for (const int col : {esser::kEsserColZone, esser::kEsserColDetector}) {
            const QString text = g.text(a, col);
            g.setText(a, col, g.text(b, col));
            g.setText(b, col, text);
        }
    }
    const esser::EsserSettings settings = esser::EsserSettings::load(t.services.settings);
    const QDateTime when = QDateTime::currentDateTime();
    for (auto _ : state) {
        const esser::EsserImage image = esser::esserFile(settings, g, when);
        if (image.signalList != rows * 3 / 20 || image.content.failed())
            state.SkipWithError("wrong signal count");
    }
    finish(state);
}
BENCHMARK(BM_EsserFile)->Arg(2000)->Arg(6000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

// An export of zones and detectors, half of them in the table already, read and merged into a
// table of 3,000 point rows.
void BM_EsserImport(benchmark::State& state)
{
    Table t;
    const GridModel table = t.grid(3000, 3000);
    QByteArray exportFile;
    for (int n = 0; n < state.range(0); ++n) {
        const QByteArray zone = QByteArray::number(n / 32 + 1);
        exportFile += n % 2 == 0 ? "Det;Smoke " + QByteArray::number(n) + ";M/" + zone + "/" + QByteArray::number(n % 32 + 1)
                                 : "Zone;Zone " + zone + ";G/" + zone;
        exportFile += "\r\n";
    }
    for (auto _ : state) {
        GridModel g = table;
        const QList<esser::EsserItem> items = esser::readPoints(exportFile);
        const orv::core::ImportCounts counts = esser::importPoints(g, items, {}, t.points.captions());
        if (counts.added + counts.updated != state.range(0))
            state.SkipWithError("wrong count");
    }
    finish(state);
}
BENCHMARK(BM_EsserImport)->Arg(2000)->Arg(6000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithSteadyHeap(argc, argv);
}
