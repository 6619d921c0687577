/*
 * Writes a settings file and a register map into the fixture's project, then times Carga_Senyales
 * reading them back into a reused table. The settings describe two ports, P0 and P1, each in meter
 * mode with three devices, all of them switched on.
 */
#include "bench/projectfixture.h"
#include "gateways/iec/iecsignals.h"
#include "shell/model/signaltable.h"

#include <benchmark/benchmark.h>

namespace {

// A project with all six meters polled and a register map of `rows` rows.
struct Fixture : orv::bench::ProjectFixture {
    explicit Fixture(int rows)
    {
        QByteArray ini = "[IEC8705102]\r\n";
        for (int p = 0; p < 2; ++p) {
            ini += "P" + QByteArray::number(p) + "-Mode=2 (IEC8705102 Meters)\r\nP" + QByteArray::number(p) + "-NDevs=3\r\n";
            for (int slot = 1; slot <= 3; ++slot) {
                // Slot keys read P<port>-D<slot>; both the name number and the slave number are 3
                // * p + slot, running from 1 to 6, so P1-D2 gives 5.
                const QByteArray key = "P" + QByteArray::number(p) + "-D" + QByteArray::number(slot);
                ini += key + "-On=1\r\n" + key + "-Name=Meter of feeder " + QByteArray::number(3 * p + slot) + "\r\n" + key
                       + "-Slv=" + QByteArray::number(3 * p + slot) + "\r\n";
            }
        }
        write(QStringLiteral("IEC8705102.ini"), ini);
        // One title line, then rows register lines at addresses 0 to rows - 1.
        QByteArray map = "ModBus Address\tCoding of data\tDescription\tValues in modbus registers\r\n";
        for (int r = 0; r < rows; ++r)
            map += QByteArray::number(r) + "\tUINT16\tRegister " + QByteArray::number(r) + " of the meter\tunits\r\n";
        write(QStringLiteral("IEC8705102.dat"), map);
    }
};

// Builds the signal list of six meters over a map of state.range(0) rows; items are entries.
void BM_IecSignals(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    orv::shell::SignalTable table;
    for (auto _ : state) {
        table.clear();
        orv::gw::iec::Carga_Senyales(f.services, table);
        // Every meter takes every map row, so 2,000 rows give 12,000 entries.
        if (table.NumSenyales() != 6 * state.range(0))
            state.SkipWithError("wrong entry count");
    }
    state.SetItemsProcessed(state.iterations() * 6 * state.range(0));
}
BENCHMARK(BM_IecSignals)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
