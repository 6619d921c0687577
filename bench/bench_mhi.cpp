#include "core/framefile.h"
#include "gateways/mhi/mhifile.h"
#include "gateways/mhi/mhimap.h"
#include "projectfixture.h"
#include "shell/model/signaltable.h"

#include <benchmark/benchmark.h>

namespace {

// An MHI project with all 128 indoor units ticked and named: the largest file and list.
struct Fixture : orv::bench::ProjectFixture {
    Fixture()
    {
        services.project.FicheroConfProyecto = QStringLiteral("MHI");
        QByteArray keys = "[MODBUS]\r\nGatewayVersion=128AC\r\n[MHI]\r\n";
        for (int u = 0; u < 128; ++u) {
            const QByteArray d = "D" + QByteArray::number(u);
            keys += d + "-Active=1\r\n" + d + "-Name=Room " + QByteArray::number(u) + "\r\n";
        }
        write(QStringLiteral("MHI.ini"), keys);
    }
};

// The whole list as a signal-table rebuild makes it, settings read included; items are signals.
void BM_MhiSignals(benchmark::State& state)
{
    Fixture f;
    orv::shell::SignalTable table;
    for (auto _ : state) {
        table.clear();
        orv::gw::mhi::Carga_Senyales(f.services, table);
        if (table.NumSenyales() != 128 * 14 + 6)
            state.SkipWithError("wrong signal count");
    }
    state.SetItemsProcessed(state.iterations() * (128 * 14 + 6));
}
BENCHMARK(BM_MhiSignals)->Unit(benchmark::kMillisecond);

// OK's save of every unit (one replacement of the file) and the load of the next opening.
void BM_MhiSaveAndReload(benchmark::State& state)
{
    Fixture f;
    const auto settings = orv::gw::mhi::MhiSettings::load(f.services.settings);
    for (auto _ : state) {
        if (!settings.save(f.services.settings))
            state.SkipWithError("save failed");
        const auto again = orv::gw::mhi::MhiSettings::load(f.services.settings);
        benchmark::DoNotOptimize(again.units.back().name);
    }
}
BENCHMARK(BM_MhiSaveAndReload)->Unit(benchmark::kMillisecond);

// The 354-byte file of 128 units, written to disk.
void BM_MhiGeneration(benchmark::State& state)
{
    Fixture f;
    const auto settings = orv::gw::mhi::MhiSettings::load(f.services.settings);
    for (auto _ : state) {
        const orv::core::GeneratedFile file = orv::core::writeGatewayFile(f.services, f.dir.path(), QStringLiteral("MHI"),
                                                                          orv::gw::mhi::mhiFile(settings, f.clock.now()));
        if (!file.ok || file.size != 354)
            state.SkipWithError("generation failed");
    }
}
BENCHMARK(BM_MhiGeneration)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
