/*
 * Benchmarks the SIA gateway's settings save and load, and its signal list, when SIA.ini is padded
 * with unrelated sections.
 */
#include "gateways/sia/sia.h"
#include "gateways/sia/siamap.h"
#include "projectfixture.h"
#include "shell/model/signaltable.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;

// An SIA project whose settings file also holds 5,000 lines of other sections.
struct Fixture : bench::ProjectFixture {
    Fixture()
    {
        services.project.FicheroConfProyecto = QStringLiteral("SIA");
        QByteArray ini;
        // 100 sections of one header line and 49 keys each make the 5,000 lines.
        for (int s = 0; s < 100; ++s) {
            ini += "[Other" + QByteArray::number(s) + "]\r\n";
            for (int k = 0; k < 49; ++k)
                ini += "Key" + QByteArray::number(k) + "=value " + QByteArray::number(k) + "\r\n";
        }
        write(QStringLiteral("SIA.ini"), ini);
    }
};

// Saving every key (over 530) and reading them back through the settings struct.
void BM_SiaSaveLoad(benchmark::State& state)
{
    Fixture f;
    gw::sia::SiaSettings z = gw::sia::SiaSettings::load(f.services.settings);
    // Zone 1 is set before saving so the reload can show that the SIA keys survived being written
    // among the other sections.
    z.zones[0] = true;
    for (auto _ : state) {
        if (!z.save(f.services.settings))
            state.SkipWithError("not saved");
        const gw::sia::SiaSettings again = gw::sia::SiaSettings::load(f.services.settings);
        if (!again.zones[0])
            state.SkipWithError("zone 1 lost");
    }
}
BENCHMARK(BM_SiaSaveLoad)->Unit(benchmark::kMillisecond);

void BM_SiaSignals(benchmark::State& state)
{
    Fixture f;
    shell::SignalTable table;
    for (auto _ : state) {
        // Cleared on each pass so only one rebuild is counted.
        table.clear();
        gw::sia::Carga_Senyales(f.services, table);
        // The expected count is the gateway's own constant, so it follows the signal list without
        // an edit here.
        if (table.NumSenyales() != gw::sia::kSiaSignals)
            state.SkipWithError("wrong signal count");
    }
    state.SetItemsProcessed(state.iterations() * gw::sia::kSiaSignals);
}
BENCHMARK(BM_SiaSignals)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
