#include "core/framefile.h"
#include "projectfixture.h"
#include "gateways/panasonic/panasonic.h"
#include "gateways/panasonic/panasonicmap.h"
#include "shell/model/signaltable.h"

#include <benchmark/benchmark.h>

namespace {

// A Panasonic project with all 128 slots in use.
struct Fixture : orv::bench::ProjectFixture {
    Fixture()
    {
        services.project.FicheroConfProyecto = QStringLiteral("Panasonic");
        QByteArray keys = "[MODBUS]\r\nGatewayVersion=128AC\r\n[Panasonic]\r\n";
        for (int n = 1; n <= 128; ++n)
            keys += "D" + QByteArray::number(n) + "-Active=1\r\n";
        write(QStringLiteral("Panasonic.ini"), keys);
    }
};

// The whole list as a signal-table rebuild makes it, settings read included; items are signals.
void BM_PanasonicSignals(benchmark::State& state)
{
    Fixture f;
    orv::shell::SignalTable table;
    for (auto _ : state) {
        table.clear();
        orv::gw::panasonic::Carga_Senyales(f.services, table);
        if (table.NumSenyales() != 1935)
            state.SkipWithError("wrong signal count");
    }
    state.SetItemsProcessed(state.iterations() * 1935);
}
BENCHMARK(BM_PanasonicSignals)->Unit(benchmark::kMillisecond);

// OK's save of every slot (one replacement of the file) and the load of the next opening.
void BM_PanasonicSaveAndReload(benchmark::State& state)
{
    Fixture f;
    const auto settings = orv::gw::panasonic::PanasonicSettings::load(f.services.settings);
    for (auto _ : state) {
        if (!settings.save(f.services.settings))
            state.SkipWithError("save failed");
        const auto again = orv::gw::panasonic::PanasonicSettings::load(f.services.settings);
        benchmark::DoNotOptimize(again.units.back().name);
    }
}
BENCHMARK(BM_PanasonicSaveAndReload)->Unit(benchmark::kMillisecond);

// The 711-byte file of 64 units, written to disk.
void BM_PanasonicGeneration(benchmark::State& state)
{
    Fixture f;
    const auto settings = orv::gw::panasonic::PanasonicSettings::load(f.services.settings);
    for (auto _ : state) {
        const orv::core::GeneratedFile file = orv::core::writeGatewayFile(
            f.services, f.dir.path(), QStringLiteral("Panasonic"), orv::gw::panasonic::panasonicFile(settings, f.clock.now()));
        if (!file.ok || file.size != 711)
            state.SkipWithError("generation failed");
    }
}
BENCHMARK(BM_PanasonicGeneration)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
