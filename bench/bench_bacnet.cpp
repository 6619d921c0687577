/*
 * Benchmarks the BACnet points gateway. The fixture configures a grid for 16 devices, fills it,
 * writes it through BacnetPoints, and loaded() reads the saved table back into a new grid. The
 * open, validate and save benchmarks time those steps at three sizes. The file benchmark builds
 * the gateway image for 16 configured devices in each firmware layout, and the OPC benchmark
 * exports the same rows into the fixture's folder. BacnetPoints works on a grid and a change flag
 * passed by reference, so each benchmark builds its own over a grid it owns.
 */
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/bacnet/bacnetfile.h"
#include "gateways/bacnet/bacnetopc.h"
#include "gateways/bacnet/bacnetpoints.h"
#include "gateways/bacnet/bacnetsettings.h"

#include "steadyheap.h"
#include "linear.h"
#include "projectfixture.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// BACnet points tables of 300 and 3,000 rows with 16 devices (their 16 error rows included):
// opening, checking and saving keep their rows per second as the table grows tenfold; so does
// the gateway file of 16 active devices, in both firmware layouts.
namespace {

using orv::gw::bacnet::BacnetPoints;
constexpr int kDevices = 16;

struct Fixture : orv::bench::ProjectFixture {

    // Writes Bacnet.dat with the error rows and `rows` - 16 active 16-bit points at distinct
    // addresses 1.., spread over the devices.
    explicit Fixture(int rows)
    {
        services.project.FicheroConfProyecto = QStringLiteral("Bacnet");
        orv::core::GridModel grid;
        bool changed = false;
        BacnetPoints points(grid, changed, services);
        points.ConfigGrid(kDevices);
        // first is the row count that ConfigGrid(kDevices) leaves, so the points start right after
        // the rows it created and number rows - first + 1.
        const int first = grid.Rows();
        // Rows run 0..rows, so the last point sits in row rows and a loaded grid must report rows
        // + 1.
        grid.setRows(rows + 1);
        for (int r = first; r <= rows; ++r) {
            const int n = r - first;
            // The device n % 16 + 1 cycles through 1..16, n / 16 counts up within each device, and
            // the address n + 1 never repeats. n = 35 gives device 4, value 2 and address 36.
            const QString cells[] = {QString::number(r),
                                     QString::number(n % kDevices + 1),
                                     QStringLiteral("2-Analog Value"),
                                     QStringLiteral("85-Present Value"),
                                     QStringLiteral("Point %1").arg(n),
                                     QString::number(n / kDevices),
                                     QStringLiteral("1-16 bits unsigned"),
                                     QString::number(n + 1),
                                     QStringLiteral("2-RW"),
                                     QStringLiteral("1-Si")};
            for (int c = 0; c < orv::gw::bacnet::kNumColumns; ++c)
                grid.setText(r, c, cells[c]);
        }
        // The table is saved once here, and every benchmark reads this file back through loaded().
        points.GrabaDat();
    }
    orv::core::GridModel loaded()
    {
        orv::core::GridModel grid;
        bool changed = false;
        BacnetPoints points(grid, changed, services);
        points.ConfigGrid(kDevices);
        points.CargaDat();
        // Without a language file the activation reads back as no list text: the points are
        // made active again, so that checking and writing see every one.
        for (int r = kDevices + 1; r < grid.Rows(); ++r)
            grid.setText(r, orv::gw::bacnet::kColActive, QStringLiteral("1-Si"));
        return grid;
    }
};

using orv::bench::finish;

void BM_BacnetOpen(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const orv::core::GridModel grid = f.loaded();
        if (grid.Rows() != state.range(0) + 1)
            state.SkipWithError("wrong row count");
    }
    finish(state);
}
BENCHMARK(BM_BacnetOpen)->Arg(300)->Arg(900)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_BacnetValidate(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    orv::core::GridModel grid = f.loaded();
    bool changed = false;
    // This BacnetPoints wraps the fixture's loaded grid and a change flag of its own, separate
    // from the ones the fixture used for writing.
    BacnetPoints points(grid, changed, f.services);
    for (auto _ : state) {
        // A true result is treated as a failed check.
        if (points.ValidaDatos(kDevices, 3000))
            state.SkipWithError("the table should pass");
    }
    finish(state);
}
BENCHMARK(BM_BacnetValidate)->Arg(300)->Arg(900)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_BacnetSave(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    orv::core::GridModel grid = f.loaded();
    bool changed = false;
    const BacnetPoints points(grid, changed, f.services);
    for (auto _ : state)
        benchmark::DoNotOptimize(points.GrabaDat());
    finish(state);
}
BENCHMARK(BM_BacnetSave)->Arg(300)->Arg(900)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The gateway file by points (range 0) and firmware index (range 1).
void BM_BacnetFile(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    const orv::core::GridModel grid = f.loaded();
    orv::gw::bacnet::BacnetSettings settings = orv::gw::bacnet::BacnetSettings::load(f.services.settings);
    // Sixteen device entries are created, and each is switched on with its own IP 10.0.0.n,
    // instance n, port 47808 and COV reading, so the file covers every device the points refer to.
    settings.devices.resize(kDevices, 5);
    for (int n = 1; n <= kDevices; ++n) {
        settings.devices.setOn(n, true);
        settings.devices.setField(n, orv::gw::bacnet::kIp, QStringLiteral("10.0.0.%1").arg(n));
        settings.devices.setField(n, orv::gw::bacnet::kInstance, QString::number(n));
        settings.devices.setField(n, orv::gw::bacnet::kPort, QStringLiteral("47808"));
        settings.devices.setField(n, orv::gw::bacnet::kReadMode, QStringLiteral("1-COV"));
    }
    const orv::gw::bacnet::BacnetTimings timings{10000, 10000, 10000, 10000, 10000};
    const QDateTime when = QDateTime::currentDateTime();
    for (auto _ : state) {
        const orv::gw::bacnet::BacnetImage file =
            orv::gw::bacnet::bacnetFile(settings, static_cast<int>(state.range(1)), 3000, timings, grid, when);
        if (file.outcome != orv::gw::bacnet::BacnetImage::Ready || file.content.failed())
            state.SkipWithError("the file should be written");
    }
    finish(state);
}
BENCHMARK(BM_BacnetFile)->Args({300, 0})->Args({3000, 0})->Args({300, 1})->Args({3000, 1})->Unit(benchmark::kMillisecond);

// The OPC export of every point of the 16 devices: the three files written into a folder.
void BM_BacnetOpcExport(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    orv::gw::bacnet::OpcSource source;
    source.ip = QStringLiteral("192.168.0.2");
    source.port = QStringLiteral("502");
    // All 16 devices are selected, and the loaded rows are handed to the source once, outside the
    // timed loop.
    source.devices.assign(kDevices, true);
    source.takeRows(f.loaded());
    for (auto _ : state) {
        if (!orv::gw::bacnet::exportOpc(f.services, f.dir.path(), QStringLiteral("QN1"), source))
            state.SkipWithError("the files should be written");
        // shown is emptied on each iteration so that what exportOpc adds to it does not build up
        // across iterations.
        f.dialogs.shown.clear();
    }
    finish(state);
}
BENCHMARK(BM_BacnetOpcExport)->Arg(300)->Arg(900)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithSteadyHeap(argc, argv);
}
