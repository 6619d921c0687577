/*
 * Benchmarks the Ziton ZP3 gateway on a large groups table: checking it, saving it as
 * ZitonZP3.grp, building the gateway file from its groups, and rebuilding the signal list from a
 * saved table. groupsTable() builds the same 10,000-row grid for the first three benchmarks, and
 * the file and signal benchmarks each write their own ZitonZP3.ini through the fixture before
 * timing.
 */
#include "core/gridmodel.h"
#include "core/sidetable.h"
#include "gateways/ziton/ziton.h"
#include "gateways/ziton/zitonmap.h"
#include "projectfixture.h"
#include "shell/model/signaltable.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;

struct Fixture : bench::ProjectFixture {
    Fixture() { services.project.FicheroConfProyecto = QStringLiteral("ZitonZP3"); }
};

// 10,000 rows of which 360 are in use (group ids above 0), the rest with an empty group id.
core::GridModel groupsTable()
{
    core::GridModel g(1, 4);
    g.setRows(10001);
    for (int r = 1; r <= 10000; ++r) {
        // Rows 27, 54, … 9,720 are used and i runs 0 to 359: row 27 gets group 640 with 1 and 1 in
        // columns 1 and 2, row 3,456 (i = 127) gets group 767 with 2 and 1. Columns 1 to 3 are
        // filled on unused rows as well.
        const bool used = r % 27 == 0 && r / 27 <= 360;
        const int i = r / 27 - 1;
        g.setText(r, 0, used ? QString::number(640 + i % 361) : QString());
        g.setText(r, 1, QString::number(i / 127 + 1));
        g.setText(r, 2, QString::number(i % 127 + 1));
        g.setText(r, 3, QStringLiteral("Point %1").arg(r));
    }
    return g;
}

void BM_ZitonCheck(benchmark::State& state)
{
    Fixture f;
    const core::GridModel g = groupsTable();
    for (auto _ : state) {
        // A true result is treated as a failure, so the table is expected to pass the check.
        if (gw::ziton::validateGroups(g, f.services.language))
            state.SkipWithError("the table should pass");
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ZitonCheck)->Unit(benchmark::kMillisecond);

void BM_ZitonSaveTable(benchmark::State& state)
{
    Fixture f;
    const core::GridModel g = groupsTable();
    for (auto _ : state) {
        if (!core::GrabaGridFichero(QStringLiteral("ZitonZP3.grp"), g, f.services))
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_ZitonSaveTable)->Unit(benchmark::kMillisecond);

// The largest file: 255 states and 360 groups, from the 10,000-row table.
void BM_ZitonFile(benchmark::State& state)
{
    Fixture f;
    QByteArray ini = "[DeviceStatus]\r\nNum=255\r\n";
    for (int i = 1; i <= 255; ++i)
        ini += "T" + QByteArray::number(i) + "=" + QByteArray::number(i) + "-State\r\n";
    f.write(QStringLiteral("ZitonZP3.ini"), ini);
    const gw::ziton::ZitonSettings z = gw::ziton::ZitonSettings::load(f.services.settings);
    // Group rows are taken from the grid once, outside the loop, so only the file build is timed.
    const std::vector<gw::ziton::ZitonGroupRow> rows = gw::ziton::zitonGroupRows(groupsTable());
    for (auto _ : state) {
        const core::FrameBytes file = gw::ziton::zitonFile(z, rows, f.clock.now());
        // For this input the expected size is 186 + 255 + 4 × 360 = 1,881 bytes.
        if (file.size() != 186 + 255 + 4 * 360)
            state.SkipWithError("wrong file size");
        benchmark::DoNotOptimize(file.bytes().data());
    }
}
BENCHMARK(BM_ZitonFile)->Unit(benchmark::kMicrosecond);

// The whole list over a saved groups table of 10,000 lines.
void BM_ZitonSignals(benchmark::State& state)
{
    Fixture f;
    f.write(QStringLiteral("ZitonZP3.ini"), "[PanelFault]\r\nNum=10\r\n");
    QByteArray grp = "Grupo\tLazo\tPunto\tDescripcion\r\n";
    for (int i = 0; i < 10000; ++i)
        grp += QByteArray::number(640 + i % 361) + "\t1\t1\tPoint\r\n";
    f.write(QStringLiteral("ZitonZP3.grp"), grp);
    shell::SignalTable table;
    for (auto _ : state) {
        table.clear();
        gw::ziton::Carga_Senyales(f.services, table);
        if (table.NumSenyales() != 4 + 10 + 508 + 361)
            state.SkipWithError("wrong signal count");
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ZitonSignals)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
