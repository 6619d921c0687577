/*
 * Times three operations on M-Bus project settings of a given device count: loading them, saving
 * them back, and constructing the configuration form over them. Project builds a temporary project
 * folder, points the services at it and writes MBus.ini there before any benchmark loop runs, so
 * every timed iteration reads or replaces that one file. Items and complexity N are both the
 * device count, so Google Benchmark fits a linear curve across the three sizes.
 */
#include "bench/widgetmain.h"
#include "core/services.h"
#include "gateways/mbus/mbusform.h"
#include "gateways/mbus/mbussettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The M-Bus settings of 50, 200 and 500 devices (the largest version's limit): loading them, saving
// them in one write, and opening the form over them. Items are devices; each stays linear.
namespace {

using namespace orv;

struct Project {
    QTemporaryDir dir;
    core::ScriptedDialogs dialogs;
    core::FixedClock clock{QDateTime::currentDateTime()};
    // Declared after dialogs and clock because Services is built from them, and members are
    // constructed in declaration order.
    core::Services services{core::AppInfo{}, dialogs, clock};

    explicit Project(int devices)
    {
        services.protocols.CargaProtocolos();
        services.project.PathProyecto = dir.path();
        services.project.FicheroConfProyecto = QStringLiteral("MBus");
        QByteArray ini = "[MBus]\r\nUseSecondAdd=1\r\nMaquinas=" + QByteArray::number(devices) + "\r\n";
        for (int n = 1; n <= devices; ++n) {
            const QByteArray m = "M" + QByteArray::number(n);
            // Primary addresses wrap into 1..250: device 1 gets 2, device 249 gets 250, device 250
            // gets 1; the secondary address 10000000 + n differs for every device.
            ini += m + "-Activada=1\r\n" + m + "-Nombre=Heat meter of flat " + QByteArray::number(n) + "\r\n" + m
                   + "-Pri=" + QByteArray::number(n % 250 + 1) + "\r\n" + m + "-Add=" + QByteArray::number(10000000 + n)
                   + "-LSE-15-13\r\n" + m + "-NextTele=0\r\n";
        }
        ini += "[MODBUS]\r\nGatewayVersion=B-Extended\r\n";
        QFile f(QDir(dir.path()).filePath(QStringLiteral("MBus.ini")));
        if (f.open(QIODevice::WriteOnly))
            f.write(ini);
    }
};

void BM_MBusLoad(benchmark::State& state)
{
    Project p(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(gw::mbus::MBusSettings::load(p.services.settings));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MBusLoad)->Arg(50)->Arg(200)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_MBusSave(benchmark::State& state)
{
    Project p(static_cast<int>(state.range(0)));
    // Loaded once outside the loop, so only the save is timed.
    const gw::mbus::MBusSettings s = gw::mbus::MBusSettings::load(p.services.settings);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.save(p.services.settings));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MBusSave)->Arg(50)->Arg(200)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_MBusOpenForm(benchmark::State& state)
{
    Project p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Built inside the loop so each iteration pays for the form's full construction and
        // destruction.
        gw::mbus::MBusForm form(p.services);
        benchmark::DoNotOptimize(form.mNumMaquinas);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MBusOpenForm)->Arg(50)->Arg(200)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithWidgets(argc, argv);
}
