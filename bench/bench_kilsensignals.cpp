#include "core/services.h"
#include "gateways/kilsen/kilsenmap.h"
#include "shell/model/signaltable.h"
#include "projectfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A Kilsen project whose settings file names the firmware of 3 or 7 panels.
struct Fixture : orv::bench::ProjectFixture {

    explicit Fixture(int panels)
    {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("Kilsen.ini")));
        if (f.open(QIODevice::WriteOnly))
            f.write(panels == 3 ? "[MODBUS]\r\nFwVersion=V.42.0.x\r\n" : "[MODBUS]\r\nFwVersion=V.42.1.x\r\n");
    }
};

// The whole list as a signal-table rebuild makes it, settings read included; items are signals.
void BM_KilsenSignals(benchmark::State& state)
{
    const int panels = static_cast<int>(state.range(0));
    Fixture f(panels);
    const int expected = orv::gw::kilsen::kilsenSignalCount(panels);
    orv::shell::SignalTable table;
    for (auto _ : state) {
        table.clear();
        orv::gw::kilsen::Carga_Senyales(f.services, table);
        if (table.NumSenyales() != expected)
            state.SkipWithError("wrong signal count");
    }
    state.SetItemsProcessed(state.iterations() * expected);
}
BENCHMARK(BM_KilsenSignals)->Arg(3)->Arg(7)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
