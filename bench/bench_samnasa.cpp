#include "core/framefile.h"
#include "projectfixture.h"
#include "gateways/samnasa/samnasa.h"
#include "gateways/samnasa/samnasamap.h"
#include "shell/model/signaltable.h"

#include <benchmark/benchmark.h>

namespace {

// A Samsung NASA project with all 64 slots in use as indoor units.
struct Fixture : orv::bench::ProjectFixture {
    Fixture()
    {
        services.project.FicheroConfProyecto = QStringLiteral("SamNASA");
        QByteArray keys = "[MODBUS]\r\nGatewayVersion=64AC\r\n[SamNASA]\r\n";
        for (int n = 1; n <= 64; ++n) {
            const QByteArray d = "D" + QByteArray::number(n);
            keys += d + "-Active=1\r\n" + d + "-OU=" + QByteArray::number((n - 1) / 16) + "\r\n" + d
                    + "-IU=" + QByteArray::number((n - 1) % 16) + "\r\n" + d + "-Type=1-IU\r\n" + d + "-Name=Indoor unit "
                    + QByteArray::number(n) + "\r\n";
        }
        write(QStringLiteral("SamNASA.ini"), keys);
    }
};

// The whole list as a signal-table rebuild makes it, settings read included; items are signals.
void BM_SamNasaSignals(benchmark::State& state)
{
    Fixture f;
    orv::shell::SignalTable table;
    for (auto _ : state) {
        table.clear();
        orv::gw::samnasa::Carga_Senyales(f.services, table);
        if (table.NumSenyales() != 1041)
            state.SkipWithError("wrong signal count");
    }
    state.SetItemsProcessed(state.iterations() * 1041);
}
BENCHMARK(BM_SamNasaSignals)->Unit(benchmark::kMillisecond);

// OK's save of every slot (one replacement of the file) and the load of the next opening.
void BM_SamNasaSaveAndReload(benchmark::State& state)
{
    Fixture f;
    const auto settings = orv::gw::samnasa::SamNasaSettings::load(f.services.settings);
    for (auto _ : state) {
        if (!settings.save(f.services.settings))
            state.SkipWithError("save failed");
        const auto again = orv::gw::samnasa::SamNasaSettings::load(f.services.settings);
        benchmark::DoNotOptimize(again.units.back().name);
    }
}
BENCHMARK(BM_SamNasaSaveAndReload)->Unit(benchmark::kMillisecond);

// The 506-byte file of 64 units, written to disk.
void BM_SamNasaGeneration(benchmark::State& state)
{
    Fixture f;
    const auto settings = orv::gw::samnasa::SamNasaSettings::load(f.services.settings);
    for (auto _ : state) {
        const orv::core::GeneratedFile file = orv::core::writeGatewayFile(f.services, f.dir.path(), QStringLiteral("SamNASA"),
                                                                          orv::gw::samnasa::samNasaFile(settings, f.clock.now()));
        if (!file.ok || file.size != 506)
            state.SkipWithError("generation failed");
    }
}
BENCHMARK(BM_SamNasaGeneration)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
