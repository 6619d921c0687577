#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/services.h"
#include "gateways/edp/edpfile.h"
#include "gateways/edp/edpimport.h"
#include "gateways/edp/edppoints.h"
#include "gateways/edp/edpsignals.h"
#include "shell/model/signaltable.h"

#include "steadyheap.h"
#include "linear.h"
#include "projectfixture.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// An EDP point table of 900 and 9,000 active detectors: loading, checking, saving and a value
// menu over every row each keep their rows per second as the table grows tenfold (linear work).
namespace {

using orv::gw::edp::EdpPoints;

struct Fixture : orv::bench::ProjectFixture {
    // Before the points read their list texts.
    bool words = (listWords(), true);
    EdpPoints points{services};

    // Writes EDP.dat with the two status rows and `rows` distinct detectors (32 to a zone,
    // panels 1..32 in turn, addresses 1..).
    explicit Fixture(int rows)
    {
        orv::core::GridModel grid;
        points.ConfigGrid(grid);
        const orv::gw::edp::EdpCaptions& c = points.captions();
        grid.setRows(rows + 3);
        for (int n = 0; n < rows; ++n) {
            const int r = n + 3;
            const QString cells[] = {QString::number(r),
                                     c.type0,
                                     QString::number(n % 32 + 1),
                                     QString::number(n / 32 + 1),
                                     QString::number(n % 32 + 1),
                                     c.dzc[4],
                                     QString(),
                                     QStringLiteral("Detector %1").arg(n),
                                     QString::number(n + 1),
                                     c.es[2],
                                     c.siNo[1]};
            for (int col = 0; col < orv::gw::edp::kColumnCount; ++col)
                grid.setText(r, col, cells[col]);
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
};

using orv::bench::finish;

void BM_EdpLoad(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        orv::core::GridModel grid = f.loaded();
        if (grid.Rows() != state.range(0) + 3)
            state.SkipWithError("wrong row count");
    }
    finish(state);
}
BENCHMARK(BM_EdpLoad)->Arg(900)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_EdpCheck(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    orv::core::GridModel grid = f.loaded();
    for (auto _ : state) {
        if (f.points.ValidaDatos(grid, 9000))
            state.SkipWithError("the table should pass");
    }
    finish(state);
}
BENCHMARK(BM_EdpCheck)->Arg(900)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_EdpSave(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    const orv::core::GridModel grid = f.loaded();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.points.GrabaDat(grid));
    finish(state);
}
BENCHMARK(BM_EdpSave)->Arg(900)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The activity menu over a selection of every row, then the row rule on each, as one batch.
void BM_EdpValueMenu(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    orv::core::GridModel grid = f.loaded();
    bool changed = false;
    for (auto _ : state) {
        grid.setSelection(1, orv::gw::edp::kColActive, grid.Rows() - 1, orv::gw::edp::kColActive);
        orv::core::GridModel::Batch batch(grid);
        orv::core::AsignaColumnaSeleccion(grid, orv::gw::edp::kColActive, f.points.captions().siNo[1], changed);
        for (int r = grid.selTop(); r <= grid.selBottom(); ++r)
            f.points.UpdateRow(grid, r);
    }
    finish(state);
}
BENCHMARK(BM_EdpValueMenu)->Arg(900)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The gateway file of a table whose rows stand in reverse code order (the sort does the most
// work); 9,000 points is the largest file a gateway version allows.
void BM_EdpFile(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    orv::core::GridModel grid = f.loaded();
    for (int a = 3, b = grid.Rows() - 1; a < b; ++a, --b) {
        for (int col = 1; col < orv::gw::edp::kColumnCount; ++col) {
            const QString t = grid.text(a, col);
            grid.setText(a, col, grid.text(b, col));
            grid.setText(b, col, t);
        }
    }
    const orv::gw::edp::EdpSettings settings = orv::gw::edp::EdpSettings::load(f.services.settings);
    const QDateTime when = QDateTime::currentDateTime();
    for (auto _ : state) {
        const orv::gw::edp::EdpImage image = orv::gw::edp::edpFile(settings, grid, when);
        if (image.pointCount != state.range(0))
            state.SkipWithError("wrong point count");
    }
    finish(state);
}
BENCHMARK(BM_EdpFile)->Arg(900)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The signal list read from the saved data file.
void BM_EdpSignals(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    orv::shell::SignalTable table;
    for (auto _ : state) {
        table.clear();
        orv::gw::edp::Carga_Senyales(f.services, table);
        if (table.NumSenyales() != state.range(0))
            state.SkipWithError("wrong signal count");
    }
    finish(state);
}
BENCHMARK(BM_EdpSignals)->Arg(900)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// An export of a panel line and then detectors, read and imported into an empty table.
void BM_EdpImport(benchmark::State& state)
{
    Fixture f(0);
    QByteArray exportFile = "Panel;Panel one;Z/1\r\n";
    for (int n = 1; n < state.range(0); ++n)
        exportFile += "Det;Smoke " + QByteArray::number(n) + ";M/" + QByteArray::number(n / 32 + 1) + "/"
                      + QByteArray::number(n % 32 + 1) + "\r\n";
    for (auto _ : state) {
        const QList<orv::gw::edp::EdpItem> items = orv::gw::edp::readPoints(exportFile);
        orv::core::GridModel grid;
        f.points.ConfigGrid(grid);
        const orv::core::ImportCounts counts =
            orv::gw::edp::importPoints(grid, items, orv::gw::edp::EdpImportOptions{}, f.points.captions());
        if (counts.added != state.range(0) + 9)
            state.SkipWithError("wrong row count");
    }
    finish(state);
}
BENCHMARK(BM_EdpImport)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithSteadyHeap(argc, argv);
}
