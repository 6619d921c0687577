/*
 * Sets up a project by hand and times only the list build. Services run over scripted dialogs and
 * a fixed clock, protocols are loaded and the project path points at a temporary directory. A
 * settings file that switches on four devices is written there, along with a points table saved
 * straight after its columns are configured. Each round rebuilds the list from those files into
 * one reused table.
 */
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/g50/g50points.h"
#include "gateways/g50/g50signals.h"
#include "shell/model/signaltable.h"

#include "steadyheap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The Mitsubishi G50 signal list for four controllers, the largest the type lists (5,408
// signals), built from the saved settings and points table.
namespace {

void BM_G50Signals(benchmark::State& state)
{
    QTemporaryDir dir;
    orv::core::ScriptedDialogs dialogs;
    orv::core::FixedClock clock{QDateTime::currentDateTime()};
    orv::core::Services services{orv::core::AppInfo{}, dialogs, clock};
    services.protocols.CargaProtocolos();
    services.project.PathProyecto = dir.path();
    QFile ini(QDir(dir.path()).filePath(QStringLiteral("MitsubishiG50.ini")));
    // The settings must be on disk before any round reads them; a failed open or write ends the
    // benchmark with an error rather than timing a build from missing settings.
    if (!ini.open(QIODevice::WriteOnly)
        || ini.write("[MitsubishiG50]\r\nDevices=4\r\nD1-Active=1\r\nD2-Active=1\r\nD3-Active=1\r\nD4-Active=1\r\n") < 0) {
        state.SkipWithError("cannot write the settings");
        return;
    }
    ini.close();
    orv::core::GridModel grid;
    orv::core::Columnas gridColumns;
    orv::gw::g50::g50ConfigGrid(grid, gridColumns, services.language, false);
    orv::gw::g50::g50GrabaDat(services, grid);
    orv::shell::SignalTable table;
    for (auto _ : state) {
        // Cleared each round so the count check sees one build only.
        table.clear();
        orv::gw::g50::Carga_Senyales(services, table, 4);
        if (table.NumSenyales() != 5408)
            state.SkipWithError("wrong signal count");
    }
    // Items are signals, 5,408 per round, the same count the loop checks.
    state.SetItemsProcessed(state.iterations() * 5408);
}
BENCHMARK(BM_G50Signals)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithSteadyHeap(argc, argv);
}
