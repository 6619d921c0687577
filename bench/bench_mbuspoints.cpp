#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/mbus/mbusfile.h"
#include "gateways/mbus/mbuspoints.h"
#include "gateways/mbus/mbussettings.h"
#include "gateways/mbus/mbussignals.h"
#include "shell/model/signaltable.h"
#include "linear.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The M-Bus point table of 500 meters (its 1,504 fixed rows and measurement rows up to the row
// count): loading and saving MBus.dat, the check, the signal list built from the file, and
// MBus.Orvn of the largest version ("B-Extended": 500 used meters, up to 2,000 counted rows).
// Items are rows; each keeps its rows per second as the table grows.
namespace {

using namespace orv;
using gw::mbus::MBusPoints;
constexpr int kDevices = 500;

struct Fixture {
    QTemporaryDir dir;
    core::ScriptedDialogs dialogs;
    core::FixedClock clock{QDateTime::currentDateTime()};
    core::Services services{core::AppInfo{}, dialogs, clock};
    core::GridModel grid;
    bool changed = false;
    MBusPoints points{grid, changed, services};

    // The table of `rows` rows: the fixed rows, then active 1-bit measurement rows at distinct
    // registers from 1 up (registers past the map's 10,000 stay empty), saved to MBus.dat.
    explicit Fixture(int rows)
    {
        services.protocols.CargaProtocolos();
        services.project.PathProyecto = dir.path();
        services.project.FicheroConfProyecto = QStringLiteral("MBus");
        QByteArray ini = "[MBus]\r\nMaquinas=" + QByteArray::number(kDevices) + "\r\n";
        for (int n = 1; n <= kDevices; ++n)
            ini += "M" + QByteArray::number(n) + "-Activada=1\r\n";
        QFile f(dir.filePath(QStringLiteral("MBus.ini")));
        if (f.open(QIODevice::WriteOnly))
            f.write(ini);
        f.close();
        points.ConfigGrid(kDevices, 10000);
        const int first = grid.Rows();
        grid.setRows(std::max(rows, first - 1) + 1);
        const QString code = gw::mbus::codeText(gw::mbus::kCodeMeasure, services.language);
        for (int r = first; r <= rows; ++r) {
            const int n = r - first;
            const QString cells[] = {QString::number(r),
                                     QString::number(n % kDevices + 1),
                                     code,
                                     QString::number(n / kDevices % 1000 + 1),
                                     QStringLiteral("Point %1").arg(n),
                                     QStringLiteral("1-1 bit"),
                                     n < 10000 ? QString::number(n + 1) : QString(),
                                     QStringLiteral("0-Ent"),
                                     QStringLiteral("0-Ana"),
                                     QStringLiteral("1-Si")};
            for (int c = 0; c < gw::mbus::kNumColumns; ++c)
                grid.setText(r, c, cells[c]);
        }
        points.GrabaDat();
    }
};

using orv::bench::finish;

void BM_MBusPointsLoad(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.points.ConfigGrid(kDevices, 10000);
        f.points.CargaDat();
        benchmark::DoNotOptimize(f.grid.Rows());
    }
    finish(state);
}
BENCHMARK(BM_MBusPointsLoad)->Arg(2000)->Arg(6000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_MBusPointsSave(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(f.points.GrabaDat());
    finish(state);
}
BENCHMARK(BM_MBusPointsSave)->Arg(2000)->Arg(6000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Every row passes: up to 10,000 rows, each with a register of its own.
void BM_MBusPointsCheck(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(f.points.ValidaDatos(kDevices, 10000));
    finish(state);
}
BENCHMARK(BM_MBusPointsCheck)->Arg(2000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_MBusSignals(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        shell::SignalTable table;
        gw::mbus::Carga_Senyales(f.services, table);
        benchmark::DoNotOptimize(table.NumSenyales());
    }
    finish(state);
}
BENCHMARK(BM_MBusSignals)->Arg(2000)->Arg(6000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The gateway file of 500 used meters: counted rows up to the version's 2,000.
void BM_MBusFile(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)) + 4 + 3 * kDevices);
    gw::mbus::MBusSettings settings;
    settings.devices.assign(kDevices, gw::mbus::MBusDevice{});
    for (gw::mbus::MBusDevice& d : settings.devices) {
        d.used = true;
        d.fields[gw::mbus::Primary] = QStringLiteral("1");
    }
    core::DataRows rows = core::gridRowsOf(f.grid);
    rows.removeFirst();
    const gw::mbus::VersionLimits limits = gw::mbus::versionLimits(1);
    for (auto _ : state) {
        const gw::mbus::MBusFile file = gw::mbus::mbusFile({settings, QStringLiteral("0"), rows, limits}, f.clock.now());
        if (file.outcome != gw::mbus::MBusFile::Ok)
            state.SkipWithError("the file was refused");
        benchmark::DoNotOptimize(file.content.size());
    }
    finish(state);
}
BENCHMARK(BM_MBusFile)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
