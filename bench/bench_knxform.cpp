/*
 * Writes a KNX data file and a settings file into the fixture's project. The open benchmark times
 * building the form over them. The popup benchmark opens the form once, selects the whole format
 * column and opens the format menu with a right click, then times triggering the menu's entries.
 * The view's change signals are counted only during the timed loop.
 */
#include "bench/projectfixture.h"
#include "bench/widgetmain.h"
#include "core/widgets/gridwidget.h"
#include "gateways/knx/knxcatalog.h"
#include "gateways/knx/knxform.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

// The KNX form over a data file of 300, 900 and 3,000 points (the largest capacity): opening it, and
// one popup choice over every row selected. Items are points; each stays linear, and the choice
// reaches the view as one change (counted as "viewChanges").
namespace {

using namespace orv;
namespace knx = gw::knx;

struct KnxProject : bench::ProjectFixture {
    explicit KnxProject(int points)
    {
        // Title lines come first, then the communication-error row at address 1; data rows follow
        // at addresses 2 to points + 1, so 300 points end at 301.
        QByteArray dat = "PROTOCOLO=47-KNX\r\nVERSION=RUZ.2.0\r\nCAMPOS=15\r\ntitles\t\r\n"
                         "1\t0-Error com. KNX\tError\t\t\t\t\t\t\t\t1-16 bits unsigned\t1\t\t\t1-Si\t\r\n";
        for (int n = 2; n <= points + 1; ++n) {
            dat += QByteArray::number(n) + "\t1-Data\tPoint " + QByteArray::number(n) + "\t5 - Float (16 bit)\t"
                   + QByteArray::number(20000 + n) + "\t\t\tW\tT\t\t1-16 bits unsigned\t" + QByteArray::number(n)
                   + "\t\t1-RW\t0-No\t\r\n";
        }
        write(QStringLiteral("KNX.dat"), dat);
        write(QStringLiteral("KNX.ini"), "[MODBUS]\r\nGatewayVersion=B-Extended\r\nFwVersion=V.41.2.x\r\n");
    }
};

void BM_KnxFormOpen(benchmark::State& state)
{
    KnxProject p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The form is built and destroyed each round; only its row count is kept.
        knx::KnxForm form(p.services);
        benchmark::DoNotOptimize(form.grid()->grid().Rows());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_KnxFormOpen)->Arg(300)->Arg(900)->Arg(3000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_KnxPopupChoiceOverEveryRow(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    KnxProject p(points);
    knx::KnxForm form(p.services);
    form.show();
    form.TabStrip1()->setCurrentIndex(1);
    core::GridWidget& g = *form.grid();
    // Rows 2 to points + 1 of the format column, which is every data row.
    g.grid().setSelection(2, knx::kColFormat, points + 1, knx::kColFormat);
    // The press goes to the centre of row 0's cell in the format column.
    const QPoint at = g.visualRect(g.model()->index(0, knx::kColFormat)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, g.viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton, {});
    QCoreApplication::sendEvent(g.viewport(), &press);
    // If the format menu did not open, the choices below would not be the ones meant to be
    // measured, so the run stops.
    if (form.lastPopup() != form.popmnuFmt) {
        state.SkipWithError("the format menu did not open");
        return;
    }
    form.popmnuFmt->close();
    int changes = 0;
    // Connected after the setup, so only changes made by the timed choices are counted.
    QObject::connect(g.model(), &QAbstractItemModel::dataChanged, [&changes] { ++changes; });
    QObject::connect(g.model(), &QAbstractItemModel::modelReset, [&changes] { ++changes; });
    // Signed and unsigned in turn, so that every choice changes every row.
    int choice = 2;
    for (auto _ : state) {
        form.mnuFmt[static_cast<std::size_t>(choice)]->trigger();
        // Choice alternates 2, 1, 2, … between the two entries.
        choice = 3 - choice;
    }
    // Averaged over rounds: one per round when each choice reaches the view as one change.
    state.counters["viewChanges"] = benchmark::Counter(changes, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * points);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_KnxPopupChoiceOverEveryRow)->Arg(300)->Arg(900)->Arg(3000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithWidgets(argc, argv);
}
