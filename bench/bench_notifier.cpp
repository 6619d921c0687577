/*
 * Times the notifier gateway's signal-list rebuild and its gateway file generation on a default
 * project fixture, checking each result against the expected signal count or file size.
 */
#include "gateways/notifier/notifier.h"
#include "gateways/notifier/notifiermap.h"
#include "projectfixture.h"
#include "shell/model/signaltable.h"

#include <benchmark/benchmark.h>

namespace {

using Fixture = orv::bench::ProjectFixture;

// The whole list as a signal-table rebuild makes it; items are signals.
void BM_NotifierSignals(benchmark::State& state)
{
    Fixture f;
    orv::shell::SignalTable table;
    for (auto _ : state) {
        // Cleared first so each rebuild starts empty and the count check sees one list, not an
        // accumulation.
        table.clear();
        orv::gw::notifier::Carga_Senyales(f.services, table);
        if (table.NumSenyales() != orv::gw::notifier::kNotifierSignals)
            state.SkipWithError("wrong signal count");
    }
    state.SetItemsProcessed(state.iterations() * orv::gw::notifier::kNotifierSignals);
}
BENCHMARK(BM_NotifierSignals)->Unit(benchmark::kMillisecond);

// The largest file: 42 listed events, settings as loaded from a new project.
void BM_NotifierFile(benchmark::State& state)
{
    Fixture f;
    // Set before loading so the settings come from this project type's file.
    f.services.project.FicheroConfProyecto = QStringLiteral("NotifierID3000");
    const orv::gw::notifier::NotifierSettings settings = orv::gw::notifier::NotifierSettings::load(f.services.settings);
    std::vector<orv::gw::notifier::NotifierEventRow> rows;
    // Each of the 42 rows holds its index, 0 to 41, in both fields.
    for (int i = 0; i < 42; ++i)
        rows.push_back({QString::number(i), QString::number(i)});
    for (auto _ : state) {
        const orv::core::FrameBytes file = orv::gw::notifier::notifierFile(settings, rows, f.clock.now());
        if (file.size() != 280)
            state.SkipWithError("wrong file size");
        // Keeps the generated bytes from being optimized away.
        benchmark::DoNotOptimize(file.bytes().data());
    }
}
BENCHMARK(BM_NotifierFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
