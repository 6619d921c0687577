#include "core/appinfo.h"
#include "core/dialogs.h"
#include "core/gridmodel.h"
#include "core/gridops.h"
#include "core/language.h"
#include "gateways/knx/knxlayout.h"
#include "shell/model/signaltable.h"
#include "shell/signalviewer/signalframe.h"

#include <benchmark/benchmark.h>

// The signal viewer's grid work without a screen: a fill of the KNX layout (linear in the
// signals, one notification of the view per fill), the one-second refresh of the visible rows
// of a large table (bounded by those rows, not by the table), and the text of a copy.
namespace {

using namespace orv;

// Counts what a view would hear: one notification is one repaint.
class CountingObserver final : public core::GridObserver {
public:
    void rowsAboutToBeInserted(int, int) override { }
    void rowsInserted() override { ++count; }
    void rowsAboutToBeRemoved(int, int) override { }
    void rowsRemoved() override { ++count; }
    void aboutToReset() override { }
    void reset() override { ++count; }
    void cellsChanged(int, int, int, int) override { ++count; }
    void rowHeightChanged(int) override { }
    void columnFormatChanged(int) override { }
    void currentChanged() override { }
    void showRow(int) override { }
    int count = 0;
};

struct Fixture {
    explicit Fixture(int n)
    {
        for (int i = 1; i <= n; ++i) {
            shell::RegSenyal s;
            s.Nombre = QStringLiteral("Point %1").arg(i);
            s.Referencia = QStringLiteral("1 - Switching (1 bit)");
            s.Dispositivo = QStringLiteral("1/0/%1").arg(i % 256);
            s.Formato = QStringLiteral("4-16 bits digitals");
            s.AddMB = i % 30000;
            s.ES = i % 3;
            s.Valor = QString::number(i);
            table.append(s);
        }
    }
    core::ScriptedDialogs dialogs;
    core::AppInfo app;
    core::Language language{app, dialogs};
    shell::SignalTable table;
    core::GridModel grid;
    core::Columnas gridColumns;
};

void BM_Fill(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    CountingObserver observer;
    f.grid.setObserver(&observer);
    for (auto _ : state) {
        observer.count = 0;
        benchmark::DoNotOptimize(shell::Datos_Carga(f.grid, f.gridColumns, f.table, gw::knx::kKnxLayout, f.language));
    }
    state.counters["notifications"] = observer.count;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Fill)->Arg(10000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_RefreshVisible(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    shell::Datos_Carga(f.grid, f.gridColumns, f.table, gw::knx::kKnxLayout, f.language);
    bool hex = false;
    for (auto _ : state) {
        shell::refreshRows(f.grid, f.table, gw::knx::kKnxLayout.colValue, hex, 25000, 40);
        hex = !hex; // every pass writes its cells
    }
}
BENCHMARK(BM_RefreshVisible)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_Copy(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    shell::Datos_Carga(f.grid, f.gridColumns, f.table, gw::knx::kKnxLayout, f.language);
    shell::refreshRows(f.grid, f.table, gw::knx::kKnxLayout.colValue, false, 1, f.grid.Rows());
    for (auto _ : state)
        benchmark::DoNotOptimize(core::gridText(f.grid));
}
BENCHMARK(BM_Copy)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
