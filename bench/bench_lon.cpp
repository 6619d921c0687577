#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/lon/lonfile.h"
#include "gateways/lon/lonpoints.h"
#include "gateways/lon/lonsettings.h"
#include "gateways/lon/lonsignals.h"
#include "shell/model/signaltable.h"

#include "lonpoints.h"
#include "steadyheap.h"
#include "linear.h"
#include "projectfixture.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// LON points tables of 300 and 3,000 rows with 128 devices (their 129 error rows included):
// loading, checking and saving keep their rows per second as the table grows tenfold; the
// settings save of 128 devices is one replacement of LON.ini. The gateway file of the largest
// version ("B-Extended", every device in use, up to 3,000 points) and the signal list built from
// LON.dat also stay linear; the signal list's time does not grow with a hand-edited device count.
namespace {

using orv::gw::lon::LonPoints;
constexpr int kDevices = 128;

struct Fixture : orv::bench::ProjectFixture {

    // Writes LON.dat with the error rows and `rows` - 129 active 16-bit points at distinct
    // addresses 1.., spread over the devices.
    explicit Fixture(int rows)
    {
        services.project.FicheroConfProyecto = QStringLiteral("LON");
        writeLonPoints(services, kDevices, rows);
    }
    orv::core::GridModel loaded()
    {
        orv::core::GridModel grid;
        bool changed = false;
        LonPoints points(grid, changed, services);
        points.ConfigGrid(kDevices, 3000);
        points.CargaDat();
        return grid;
    }
};

using orv::bench::finish;

void BM_LonOpen(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const orv::core::GridModel grid = f.loaded();
        if (grid.Rows() != state.range(0) + 1)
            state.SkipWithError("wrong row count");
    }
    finish(state);
}
BENCHMARK(BM_LonOpen)->Arg(300)->Arg(900)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_LonValidate(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    orv::core::GridModel grid = f.loaded();
    bool changed = false;
    LonPoints points(grid, changed, f.services);
    for (auto _ : state) {
        if (points.ValidaDatos(kDevices, 3000))
            state.SkipWithError("the table should pass");
    }
    finish(state);
}
BENCHMARK(BM_LonValidate)->Arg(300)->Arg(900)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_LonSave(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    orv::core::GridModel grid = f.loaded();
    bool changed = false;
    const LonPoints points(grid, changed, f.services);
    for (auto _ : state)
        benchmark::DoNotOptimize(points.GrabaDat());
    finish(state);
}
BENCHMARK(BM_LonSave)->Arg(300)->Arg(900)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The settings save by device count: 8 and 128 devices, one file replacement each.
void BM_LonSettingsSave(benchmark::State& state)
{
    Fixture f(0);
    orv::gw::lon::LonSettings settings = orv::gw::lon::LonSettings::load(f.services.settings);
    settings.devices.resize(static_cast<int>(state.range(0)), 4);
    for (auto _ : state) {
        if (!settings.save(f.services.settings))
            state.SkipWithError("the save failed");
    }
    finish(state);
}
BENCHMARK(BM_LonSettingsSave)->Arg(8)->Arg(30)->Arg(128)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Every device in use, saved so that the signal list finds them.
orv::gw::lon::LonSettings allDevicesInUse(Fixture& f)
{
    // The activation texts the loaded grid shows (the benchmark loads no language file).
    f.services.language.insert(QStringLiteral("0-No"), QStringLiteral("0-No"));
    f.services.language.insert(QStringLiteral("1-Si"), QStringLiteral("1-Si"));
    orv::gw::lon::LonSettings settings = orv::gw::lon::LonSettings::load(f.services.settings);
    settings.gatewayVersion = QStringLiteral("B-Extended");
    settings.devices.resize(kDevices, 4);
    for (int n = 1; n <= kDevices; ++n)
        settings.devices.setOn(n, true);
    settings.save(f.services.settings);
    return settings;
}

void BM_LonFile(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    const orv::gw::lon::LonSettings settings = allDevicesInUse(f);
    const orv::core::GridModel grid = f.loaded();
    const orv::gw::lon::LonTuning tuning;
    for (auto _ : state) {
        const orv::gw::lon::LonFileResult r =
            orv::gw::lon::GeneraFicheroLon(settings, tuning, grid, 3000, QDateTime::currentDateTime(), f.services.language);
        if (!r.refusal.isEmpty() || r.content.failed())
            state.SkipWithError(("the file should be written: " + r.refusal + r.content.failedFields().join(QLatin1Char(',')))
                                    .toStdString()
                                    .c_str());
    }
    finish(state);
}
BENCHMARK(BM_LonFile)->Arg(300)->Arg(900)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_LonSignals(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    allDevicesInUse(f);
    for (auto _ : state) {
        orv::shell::SignalTable table;
        orv::gw::lon::Carga_Senyales(f.services, table);
        if (table.NumSenyales() != state.range(0) - kDevices - 1)
            state.SkipWithError("wrong signal count");
    }
    finish(state);
}
BENCHMARK(BM_LonSignals)->Arg(300)->Arg(900)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The signal list of 900 rows by the device count LON.ini holds: 128, and hand-edited counts far
// beyond the list's capacity. The list reads the count as the form does, so its time stays that
// of 128 devices whatever the file holds; items are signals.
void BM_LonSignalsStoredCount(benchmark::State& state)
{
    constexpr int kRows = 900;
    Fixture f(kRows);
    allDevicesInUse(f);
    f.services.settings.EscribeIniProyecto(QStringLiteral("LON"), QStringLiteral("NDevs"), QString::number(state.range(0)));
    const int expected = kRows - kDevices - 1;
    for (auto _ : state) {
        orv::shell::SignalTable table;
        orv::gw::lon::Carga_Senyales(f.services, table);
        if (table.NumSenyales() != expected)
            state.SkipWithError("wrong signal count");
    }
    state.SetItemsProcessed(state.iterations() * expected);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LonSignalsStoredCount)
    ->Arg(kDevices)
    ->Arg(1000000)
    ->Arg(2000000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::o1);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithSteadyHeap(argc, argv);
}
