#include "bench/projectfixture.h"
#include "bench/widgetmain.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/iec/iecform.h"

#include <benchmark/benchmark.h>

// The IEC form's register map at its largest: a map file of 5,000 register lines read into the
// map tab's grid as the form does when it opens. Items are lines.
namespace {

constexpr int kLines = 5000;

void BM_IecMapIntoGrid(benchmark::State& state)
{
    orv::bench::ProjectFixture f;
    QByteArray map = "ModBus Address\tCoding of data\tDescription\tValues in modbus registers\r\n";
    for (int r = 0; r < kLines; ++r)
        map += QByteArray::number(r) + "\tUINT32\tActive energy import of tariff " + QByteArray::number(r % 9)
               + "\tkWh, scaled by 10\r\n";
    f.write(QStringLiteral("IEC8705102.dat"), map);
    orv::gw::iec::IecForm form(f.services);
    form.show();
    orv::core::GridModel& grid = form.map()->grid().grid();
    for (auto _ : state) {
        grid.setRows(1);
        form.map()->loadFile(QStringLiteral("IEC8705102.dat"));
        if (grid.Rows() != kLines + 1)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_IecMapIntoGrid)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithWidgets(argc, argv);
}
