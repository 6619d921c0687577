#include "core/appinfo.h"
#include "core/dialogs.h"
#include "core/gridmodel.h"
#include "core/language.h"
#include "gateways/knx/knxcheck.h"
#include "gateways/knx/knxtable.h"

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
    core::Columnas columnas;
    bool changed = false;
    KnxTable table(grid, columnas, changed, language);
    table.ConfigGrid();
    table.setFirmware(*knxFirmware(1));
    table.setCapacity(knxCapacity(1));

    std::vector<QStringList> listening(static_cast<std::size_t>(points));
    for (int i = 0; i < 1000; ++i)
        listening[static_cast<std::size_t>(i % points)] << QStringLiteral("6/%1").arg(i);
    grid.setRows(points + 2);
    for (int r = 2; r < points + 2; ++r) {
        grid.setText(r, kColTipo, QString::fromLatin1(kTipos[kTipoDato]));
        grid.setText(r, kColEIS, QString::fromLatin1(kEisTypes[4].text));
        grid.setText(r, kColGrupo, QString::number(20000 + r));
        grid.setText(r, kColEscucha, listening[static_cast<std::size_t>(r - 2)].join(QStringLiteral(", ")));
        grid.setText(r, kColW, QStringLiteral("W"));
        grid.setText(r, kColT, QStringLiteral("T"));
        grid.setText(r, kColFormato, QString::fromLatin1(kFormats[0].text));
        grid.setText(r, kColAddMB, QString::number(r));
        grid.setText(r, kColRW, QString::fromLatin1(kAccesos[1]));
        grid.setText(r, kColActiva, QStringLiteral("1-Si"));
    }
    if (ValidaDatos(table)) {
        state.SkipWithError("the table does not pass the check");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ValidaDatos(table));
    state.counters["per_row"] = benchmark::Counter(static_cast<double>(points),
                                                   benchmark::Counter::kIsIterationInvariantRate
                                                       | benchmark::Counter::kInvert);
}

BENCHMARK(checkTable)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
