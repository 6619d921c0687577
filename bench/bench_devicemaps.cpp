#include "bench/projectfixture.h"
#include "bench/widgetmain.h"
#include "core/widgets/gridwidget.h"
#include "gateways/atersa/atersamap.h"
#include "gateways/evsege/evsegemap.h"
#include "shell/model/signaltable.h"

#include <benchmark/benchmark.h>

// The register maps the device types take from their templates, at their largest: shown in
// the form's map grid and built into the signal list. Items are map lines or entries.
namespace {

using Fixture = orv::bench::ProjectFixture;

constexpr int kEvsegeLines = 10000;
constexpr int kAtersaLines = 5000;

// An EVSEGE.dat of 10,000 register lines.
void writeEvsegeMap(const Fixture& f)
{
    QByteArray map = "Address\tR/W\tSignal\tCoding of data\r\n";
    for (int r = 1; r <= kEvsegeLines; ++r)
        map += QByteArray::number(r) + "\tR/W\tCharger " + QByteArray::number(r / 10 + 1) + " register "
               + QByteArray::number(r % 10) + "\tUINT16\r\n";
    f.write(QStringLiteral("EVSEGE.dat"), map);
}

// An Atersa.dat of 5,000 lines (the grid shows every line, blocks or not).
void writeLongAtersaMap(const Fixture& f)
{
    QByteArray map = "ModBus Address\tCoding of data\tDescription\tValues in modbus registers\r\n";
    for (int r = 1; r < kAtersaLines; ++r)
        map += QByteArray::number(r) + "\tUINT16\tRegister " + QByteArray::number(r) + " (reg. " + QByteArray::number(r)
               + ")\tHow to read the value\r\n";
    f.write(QStringLiteral("Atersa.dat"), map);
}

// The map file `name` of `lines` lines (the title included) into a four-column grid.
void mapIntoGrid(benchmark::State& state, Fixture& f, const QString& name, int lines)
{
    orv::core::GridWidget grid;
    grid.resize(800, 600);
    grid.show();
    for (auto _ : state) {
        grid.grid().setCols(4);
        grid.grid().setRows(1);
        grid.CargaGridFichero(name, f.services);
        if (grid.grid().Rows() != lines)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * (lines - 1));
}

void BM_AtersaMapIntoGrid(benchmark::State& state)
{
    Fixture f;
    writeLongAtersaMap(f);
    mapIntoGrid(state, f, QStringLiteral("Atersa.dat"), kAtersaLines);
}
BENCHMARK(BM_AtersaMapIntoGrid)->Unit(benchmark::kMillisecond);

void BM_EvsegeMapIntoGrid(benchmark::State& state)
{
    Fixture f;
    writeEvsegeMap(f);
    mapIntoGrid(state, f, QStringLiteral("EVSEGE.dat"), kEvsegeLines + 1);
}
BENCHMARK(BM_EvsegeMapIntoGrid)->Unit(benchmark::kMillisecond);

// 99 ticked devices of the four types over four blocks of 50 rows: 4,950 entries.
void BM_AtersaSignals(benchmark::State& state)
{
    Fixture f;
    const char* const types[] = {"CICLO", "MET", "SIEL", "CSP"};
    QByteArray ini = "[Atersa]\r\nNDevs=99\r\n";
    for (int n = 1; n <= 99; ++n) {
        const QByteArray d = "D" + QByteArray::number(n);
        ini += d + "-Active=1\r\n" + d + "-Type=" + types[n % 4] + "\r\n" + d + "-Name=Device " + QByteArray::number(n) + "\r\n";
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
        orv::gw::atersa::Carga_Senyales(f.services, table);
        if (table.NumSenyales() != 4950)
            state.SkipWithError("wrong entry count");
    }
    state.SetItemsProcessed(state.iterations() * 4950);
}
BENCHMARK(BM_AtersaSignals)->Unit(benchmark::kMillisecond);

// One entry per line of the 10,000-line EVSEGE.dat.
void BM_EvsegeSignals(benchmark::State& state)
{
    Fixture f;
    writeEvsegeMap(f);
    orv::shell::SignalTable table;
    for (auto _ : state) {
        table.clear();
        orv::gw::evsege::Carga_Senyales(f.services, table);
        if (table.NumSenyales() != kEvsegeLines)
            state.SkipWithError("wrong entry count");
    }
    state.SetItemsProcessed(state.iterations() * kEvsegeLines);
}
BENCHMARK(BM_EvsegeSignals)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithWidgets(argc, argv);
}
