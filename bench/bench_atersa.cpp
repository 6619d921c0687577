#include "bench/projectfixture.h"
#include "bench/widgetmain.h"
#include "core/widgets/gridwidget.h"
#include "gateways/atersa/atersamap.h"
#include "shell/model/signaltable.h"

#include <benchmark/benchmark.h>

// The Atersa map file at its largest: the signal list of every device over four full blocks,
// and a long map file shown in the form's grid.
namespace {

using Fixture = orv::bench::ProjectFixture;

// 99 ticked devices of the four types over four blocks of 50 rows: 4,950 entries.
void BM_AtersaSignals(benchmark::State& state)
{
    Fixture f;
    const char* const types[] = {"CICLO", "MET", "SIEL", "CSP"};
    QByteArray ini = "[Atersa]\r\nNDevs=99\r\n";
    for (int n = 1; n <= 99; ++n) {
        const QByteArray d = "D" + QByteArray::number(n);
        ini += d + "-Active=1\r\n" + d + "-Type=" + types[n % 4] + "\r\n" + d + "-Name=Device " + QByteArray::number(n)
            + "\r\n";
    }
    f.write(QStringLiteral("Atersa.ini"), ini);
    QByteArray map = "ModBus Address\tCoding of data\tDescription\tValues in modbus registers\r\n";
    for (int b = 0; b < 4; ++b) {
        map += QByteArray("\t\t<<< ") + types[b] + "\t\r\n";
        for (int r = 1; r <= 50; ++r)
            map += QByteArray::number(100 * b + r) + "\tUINT16\tRegister " + QByteArray::number(r) + " (reg. "
                + QByteArray::number(r) + ")\t0..65535\r\n";
    }
    f.write(QStringLiteral("Atersa.dat"), map);
    orv::shell::SignalTable table;
    for (auto _ : state) {
        table.clear();
        orv::gw::atersa::atersaSignals(f.services, table);
        if (table.NumSenyales() != 4950)
            state.SkipWithError("wrong entry count");
    }
    state.SetItemsProcessed(state.iterations() * 4950);
}
BENCHMARK(BM_AtersaSignals)->Unit(benchmark::kMillisecond);

// A map file of 5,000 lines into the map tab's grid.
void BM_AtersaMapIntoGrid(benchmark::State& state)
{
    Fixture f;
    QByteArray map = "ModBus Address\tCoding of data\tDescription\tValues in modbus registers\r\n";
    for (int r = 1; r < 5000; ++r)
        map += QByteArray::number(r) + "\tUINT16\tRegister " + QByteArray::number(r) + " (reg. " + QByteArray::number(r)
            + ")\tHow to read the value\r\n";
    f.write(QStringLiteral("Atersa.dat"), map);
    orv::core::GridWidget grid;
    grid.resize(800, 600);
    grid.show();
    for (auto _ : state) {
        grid.grid().setCols(4);
        grid.grid().setRows(1);
        grid.CargaGridFichero(QStringLiteral("Atersa.dat"), f.services);
        if (grid.grid().Rows() != 5000)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * 4999);
}
BENCHMARK(BM_AtersaMapIntoGrid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithWidgets(argc, argv);
}
