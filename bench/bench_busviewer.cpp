/*
 * Measures how fast a shown BusViewer absorbs frame lines. Program builds Services over a
 * temporary project. feed() creates a viewer on each iteration, passes it kLines frames through
 * VerTramas in batches set by the benchmark argument, and runs the event loop after every batch.
 * Building and closing the viewer are kept out of the timing.
 */
#include "bench/widgetmain.h"
#include "core/services.h"
#include "shell/busviewer.h"
#include "shell/model/framelines.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>

// 100,000 frame lines fed to an open, shown bus viewer, a given number per event-loop turn
// (one per turn when each datagram carries one frame, all of them in one turn at worst).
// Reports lines per second and the longest turn, which is what the user feels as the
// window's response.
namespace {

using namespace orv;

constexpr int kLines = 100000;

// Services is held by unique_ptr so it can be built after info is filled in. As the last member it
// is destroyed before the clock, dialogs and directory it was given.
struct Program {
    Program()
    {
        core::AppInfo info;
        info.programDir = dir.path();
        services = std::make_unique<core::Services>(info, dialogs, clock);
        services->protocols.CargaProtocolos();
        services->protocols.setNombreProtocolo0(QStringLiteral("MODBUS"));
        QDir(dir.path()).mkdir(QStringLiteral("P"));
        services->project.PathProyecto = QDir(dir.path()).filePath(QStringLiteral("P"));
        services->project.NombreProyecto = QStringLiteral("P");
        services->project.ProtocoloActual = 5;
    }
    QTemporaryDir dir;
    core::ScriptedDialogs dialogs;
    core::SystemClock clock;
    std::unique_ptr<core::Services> services;
};

void feed(benchmark::State& state, shell::BusSide side, bool logged)
{
    const int perTurn = static_cast<int>(state.range(0));
    Program program;
    shell::ViewerFlags flags;
    QStringList frames;
    for (int i = 0; i < 64; ++i)
        frames.append(QStringLiteral("01 03 00 %1 00 0A C5 CD 01 03 14 00 00 00 01 00 02 00 03 00 04 00 05 00 06 00 07")
                          .arg(i, 2, 16, QLatin1Char('0')));
    qint64 longestTurn = 0;
    for (auto _ : state) {
        // Building, showing and settling the viewer, and clicking the log checkbox when asked,
        // stay outside the timing.
        state.PauseTiming();
        shell::BusViewer viewer(side, *program.services, flags, nullptr, {});
        viewer.resize(900, 600);
        viewer.show();
        if (logged)
            viewer.chkLog()->click();
        QApplication::processEvents();
        state.ResumeTiming();

        QElapsedTimer turn;
        // Lines go out in batches of min(perTurn, lines left): 1 gives 100,000 event-loop turns,
        // 50 gives 2,000, and 100000 gives a single turn.
        for (int sent = 0; sent < kLines;) {
            const int n = std::min(perTurn, kLines - sent);
            for (int i = 0; i < n; ++i)
                viewer.VerTramas(frames[(sent + i) & 63]);
            sent += n;
            // The turn timer starts after the batch is queued, so it measures only the event
            // loop's handling. longestTurn is never reset, so it holds the longest turn over all
            // iterations.
            turn.start();
            QApplication::processEvents();
            longestTurn = std::max(longestTurn, turn.nsecsElapsed());
        }
        viewer.textLines().commit(); // the last batch is shown too
        benchmark::DoNotOptimize(viewer.textLines().rowCount());
        state.PauseTiming();
        viewer.close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.counters["lines_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kLines, benchmark::Counter::kIsRate);
    state.counters["longest_turn_ms"] = static_cast<double>(longestTurn) / 1e6;
}

void BM_ExternalViewer(benchmark::State& state)
{
    feed(state, shell::BusSide::External, false);
}
void BM_ExternalViewerLogged(benchmark::State& state)
{
    feed(state, shell::BusSide::External, true);
}
void BM_InternalViewer(benchmark::State& state)
{
    feed(state, shell::BusSide::Internal, false);
}

// Lines per event-loop turn.
#define TURNS ->Arg(1)->Arg(50)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ExternalViewer) TURNS;
BENCHMARK(BM_ExternalViewerLogged) TURNS;
BENCHMARK(BM_InternalViewer) TURNS;

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithWidgets(argc, argv);
}
