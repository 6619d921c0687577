#include "core/services.h"
#include "gateways/firepanels/notifierid3000.h"
#include "gateways/firepanels/notifierid3000map.h"
#include "shell/model/signaltable.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Fixture {
    QTemporaryDir dir;
    orv::core::ScriptedDialogs dialogs;
    orv::core::FixedClock clock{QDateTime::currentDateTime()};
    orv::core::Services services{orv::core::AppInfo{}, dialogs, clock};

    Fixture()
    {
        services.protocols.CargaProtocolos();
        services.project.PathProyecto = dir.path();
    }
};

// The whole list as a signal-table rebuild makes it; items are signals.
void BM_NotifierSignals(benchmark::State& state)
{
    Fixture f;
    orv::shell::SignalTable table;
    for (auto _ : state) {
        table.clear();
        orv::gw::firepanels::notifierId3000Signals(f.services, table);
        if (table.NumSenyales() != orv::gw::firepanels::kNotifierSignals)
            state.SkipWithError("wrong signal count");
    }
    state.SetItemsProcessed(state.iterations() * orv::gw::firepanels::kNotifierSignals);
}
BENCHMARK(BM_NotifierSignals)->Unit(benchmark::kMillisecond);

// The largest file: 42 listed events, settings as loaded from a new project.
void BM_NotifierFile(benchmark::State& state)
{
    Fixture f;
    f.services.project.FicheroConfProyecto = QStringLiteral("NotifierID3000");
    const orv::gw::firepanels::NotifierSettings settings =
        orv::gw::firepanels::NotifierSettings::load(f.services.settings);
    std::vector<orv::gw::firepanels::NotifierEventRow> rows;
    for (int i = 0; i < 42; ++i)
        rows.push_back({QString::number(i), QString::number(i)});
    for (auto _ : state) {
        const orv::core::FrameBytes file = orv::gw::firepanels::notifierFile(settings, rows, f.clock.now());
        if (file.size() != 280)
            state.SkipWithError("wrong file size");
        benchmark::DoNotOptimize(file.bytes().data());
    }
}
BENCHMARK(BM_NotifierFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
