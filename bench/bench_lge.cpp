#include "core/framefile.h"
#include "projectfixture.h"
#include "gateways/lge/lge.h"
#include "gateways/lge/lgemap.h"
#include "shell/model/signaltable.h"

#include <benchmark/benchmark.h>

namespace {

// An LG project with all 64 slots in use as DX units, PDI on: the longest list (18 each).
struct Fixture : orv::bench::ProjectFixture {
    Fixture()
    {
        services.project.FicheroConfProyecto = QStringLiteral("LGE");
        QByteArray keys = "[MODBUS]\r\nGatewayVersion=64AC\r\n[LGE]\r\nPDI=1\r\n";
        for (int n = 1; n <= 64; ++n) {
            const QByteArray d = "D" + QByteArray::number(n);
            keys += d + "-Active=1\r\n" + d + "-IU=" + QByteArray::number(n - 1, 16).toUpper().rightJustified(2, '0') + "\r\n" + d
                    + "-TP=DX\r\n" + d + "-Name=Indoor unit " + QByteArray::number(n) + "\r\n";
        }
        write(QStringLiteral("LGE.ini"), keys);
    }
};

// The whole list as a signal-table rebuild makes it, settings read included; items are signals.
void BM_LgeSignals(benchmark::State& state)
{
    Fixture f;
    orv::shell::SignalTable table;
    for (auto _ : state) {
        table.clear();
        orv::gw::lge::Carga_Senyales(f.services, table);
        if (table.NumSenyales() != 1152)
            state.SkipWithError("wrong signal count");
    }
    state.SetItemsProcessed(state.iterations() * 1152);
}
BENCHMARK(BM_LgeSignals)->Unit(benchmark::kMillisecond);

// OK's save of every slot (one replacement of the file) and the load of the next opening.
void BM_LgeSaveAndReload(benchmark::State& state)
{
    Fixture f;
    const auto settings = orv::gw::lge::LgeSettings::load(f.services.settings);
    for (auto _ : state) {
        if (!settings.save(f.services.settings))
            state.SkipWithError("save failed");
        const auto again = orv::gw::lge::LgeSettings::load(f.services.settings);
        benchmark::DoNotOptimize(again.units.back().name);
    }
}
BENCHMARK(BM_LgeSaveAndReload)->Unit(benchmark::kMillisecond);

// The 453-byte file of 64 units, written to disk.
void BM_LgeGeneration(benchmark::State& state)
{
    Fixture f;
    const auto settings = orv::gw::lge::LgeSettings::load(f.services.settings);
    for (auto _ : state) {
        const orv::core::GeneratedFile file = orv::core::writeGatewayFile(f.services, f.dir.path(), QStringLiteral("LGE"),
                                                                          orv::gw::lge::lgeFile(settings, f.clock.now()));
        if (!file.ok || file.size != 453)
            state.SkipWithError("generation failed");
    }
}
BENCHMARK(BM_LgeGeneration)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
