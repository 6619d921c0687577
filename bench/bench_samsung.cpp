/*
 * Benchmarks the Samsung gateway over a project with 128 active slots: the signal-list rebuild, a
 * save followed by a reload of the settings, and the generation of the gateway file. The fixture
 * writes Samsung.ini into a temporary folder set as the project path, and every benchmark reads
 * its settings back from there through the services. The expected counts and sizes are fixed
 * numbers for this fixture, so changing its keys means changing them too.
 */
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/samsung/samsung.h"
#include "gateways/samsung/samsungmap.h"
#include "shell/model/signaltable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A Samsung project with all 128 slots in use, spread over 16 MIMs (8 units each).
struct Fixture {
    QTemporaryDir dir;
    orv::core::ScriptedDialogs dialogs;
    orv::core::FixedClock clock{QDateTime::currentDateTime()};
    // Declared after dialogs and clock, which it uses, so those are constructed first; the clock
    // is frozen at the moment the fixture is created.
    orv::core::Services services{orv::core::AppInfo{}, dialogs, clock};

    Fixture()
    {
        services.protocols.CargaProtocolos();
        services.project.PathProyecto = dir.path();
        services.project.FicheroConfProyecto = QStringLiteral("Samsung");
        QByteArray keys = "[MODBUS]\r\nGatewayVersion=128AC\r\n[Samsung]\r\n";
        for (int n = 1; n <= 128; ++n) {
            const QByteArray d = "D" + QByteArray::number(n);
            // Each slot gets four keys; MIM is (n - 1) / 8 and AC is (n - 1) % 8, so slot 9 lands
            // on MIM 1, AC 0 and slot 128 on MIM 15, AC 7.
            keys += d + "-Active=1\r\n" + d + "-MIM=" + QByteArray::number((n - 1) / 8) + "\r\n" + d + "-AC="
                    + QByteArray::number((n - 1) % 8) + "\r\n" + d + "-Name=Indoor unit " + QByteArray::number(n) + "\r\n";
        }
        QFile f(QDir(dir.path()).filePath(QStringLiteral("Samsung.ini")));
        if (f.open(QIODevice::WriteOnly))
            f.write(keys);
    }
};

// The whole list as a signal-table rebuild makes it, settings read included; items are signals.
void BM_SamsungSignals(benchmark::State& state)
{
    Fixture f;
    orv::shell::SignalTable table;
    for (auto _ : state) {
        // Cleared on each pass so the count checked is that of a single rebuild.
        table.clear();
        orv::gw::samsung::Carga_Senyales(f.services, table);
        if (table.NumSenyales() != 3218)
            state.SkipWithError("wrong signal count");
    }
    state.SetItemsProcessed(state.iterations() * 3218);
}
BENCHMARK(BM_SamsungSignals)->Unit(benchmark::kMillisecond);

// OK's save of every slot (one replacement of the file) and the load of the next opening.
void BM_SamsungSaveAndReload(benchmark::State& state)
{
    Fixture f;
    const orv::gw::samsung::SamsungSettings settings = orv::gw::samsung::SamsungSettings::load(f.services.settings);
    for (auto _ : state) {
        if (!settings.save(f.services.settings))
            state.SkipWithError("save failed");
        const auto again = orv::gw::samsung::SamsungSettings::load(f.services.settings);
        // Reading the last unit's name keeps the reload from being optimized away.
        benchmark::DoNotOptimize(again.units.back().name);
    }
}
BENCHMARK(BM_SamsungSaveAndReload)->Unit(benchmark::kMillisecond);

// The 622-byte file of 128 units, written to disk.
void BM_SamsungGeneration(benchmark::State& state)
{
    Fixture f;
    const orv::gw::samsung::SamsungSettings settings = orv::gw::samsung::SamsungSettings::load(f.services.settings);
    for (auto _ : state) {
        const orv::core::GeneratedFile file = orv::core::writeGatewayFile(f.services, f.dir.path(), QStringLiteral("Samsung"),
                                                                          orv::gw::samsung::samsungFile(settings, f.clock.now()));
        if (!file.ok || file.size != 622)
            state.SkipWithError("generation failed");
    }
}
BENCHMARK(BM_SamsungGeneration)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
