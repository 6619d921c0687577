// The link against the simulated gateway: short commands per second on each transport, and a
// 64 KiB gateway file sent in acknowledged blocks.
#include "shell/link/linkhost.h"
#include "simlink.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace orv;

class CountingHost final : public shell::QuietLinkHost {
public:
    void VerTramas(const QString&, const QString&) override { ++lines; }
    qint64 lines = 0;
};

using bench::spinUntil;

// A Modbus project, a link and a simulated gateway on one transport.
struct Rig : bench::SimLink<CountingHost> {
    explicit Rig(bool udp) : SimLink(udp, 5) { ok = goOnline(); }
    bool ok = false;
};

void Commands(benchmark::State& state)
{
    Rig rig(state.range(0) == 1);
    if (!rig.ok) {
        state.SkipWithError("the simulated gateway did not come online");
        return;
    }
    constexpr int kCommands = 10000;
    for (auto _ : state) {
        rig.sim.clearRecord();
        for (int i = 0; i < kCommands; ++i) {
            rig.link->TransmitOrvanta(QStringLiteral("MVA00001?"), false);
            // Let both ends read now and then, as the program's event loop would.
            if (i % 32 == 31)
                QCoreApplication::processEvents();
        }
        if (!spinUntil([&] { return rig.sim.commands().size() >= kCommands; })) {
            state.SkipWithError("commands were lost");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kCommands);
    state.SetLabel(state.range(0) == 1 ? "UDP loopback, items = commands" : "pseudo-terminal, items = commands");
}
BENCHMARK(Commands)->Arg(1)->Arg(0)->ArgName("udp")->Unit(benchmark::kMillisecond)->UseRealTime();

// A round trip of one short command, in seconds.
double roundTrip(Rig& rig)
{
    QElapsedTimer t;
    t.start();
    constexpr int kTrips = 50;
    for (int i = 0; i < kTrips; ++i) {
        const qint64 before = rig.host.lines;
        rig.link->TransmitOrvanta(QStringLiteral("TIME?"), false);
        spinUntil([&] { return rig.host.lines >= before + 2; }); // the echo and the reply
    }
    return static_cast<double>(t.nsecsElapsed()) / 1e9 / kTrips;
}

void Transfer64K(benchmark::State& state)
{
    const bool udp = state.range(0) == 1;
    Rig rig(udp);
    if (!rig.ok) {
        state.SkipWithError("the simulated gateway did not come online");
        return;
    }
    constexpr int kSize = 64 * 1024;
    QByteArray file(kSize, '\0');
    quint32 sum = 0;
    for (int i = 4; i < kSize; ++i) {
        file[i] = static_cast<char>(i * 31);
        sum += static_cast<quint8>(file[i]);
    }
    for (int i = 0; i < 4; ++i)
        file[i] = static_cast<char>(sum >> (8 * i));
    QFile f(QDir(rig.dir.path()).filePath(QStringLiteral("MODBUS.ORVN")));
    f.open(QIODevice::WriteOnly);
    f.write(file);
    f.close();

    const double rtt = roundTrip(rig);
    QElapsedTimer elapsed;
    elapsed.start();
    for (auto _ : state) {
        const int before = rig.sim.filesAccepted();
        rig.link->EnviaFichero();
        if (!spinUntil([&] { return rig.sim.filesAccepted() > before && rig.link->EstadoEnlace() == shell::EnlaceOnline; })) {
            state.SkipWithError("the transfer did not finish");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * kSize);
    // The limit: one 128-byte block per round trip; on a real line 57,600 baud carry 5,760 bytes/s.
    state.counters["round_trip_us"] = rtt * 1e6;
    state.counters["limit_Bps"] = udp ? 128.0 / rtt : 5760.0;
    const double rate = static_cast<double>(kSize) * static_cast<double>(state.iterations())
                        / (static_cast<double>(elapsed.nsecsElapsed()) / 1e9);
    state.counters["ratio_to_limit"] = rate / (udp ? 128.0 / rtt : 5760.0);
    state.SetLabel(udp ? "UDP loopback" : "pseudo-terminal");
}
BENCHMARK(Transfer64K)->Arg(1)->Arg(0)->ArgName("udp")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
