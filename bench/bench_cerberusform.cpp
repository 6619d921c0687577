/*
 * Builds a temporary project holding a Cerberus data file of the chosen number of points, then
 * times building the W variant of the form, showing it and waiting until its window is exposed.
 * The file is written once per argument, outside the timed loop, while each iteration builds a
 * fresh form and so repeats its whole opening.
 */
#include "bench/projectfixture.h"
#include "bench/widgetmain.h"
#include "core/widgets/gridwidget.h"
#include "gateways/cerberus/cerberusform.h"

#include <QTest>
#include <benchmark/benchmark.h>

// The W form over a data file of 600 and 6,000 points: the time from Config until the form is
// on screen. Items are points; the opening stays linear.
namespace {

using namespace orv;
namespace cerberus = gw::cerberus;

struct CerberusProject : bench::ProjectFixture {
    explicit CerberusProject(int points)
    {
        QByteArray dat = "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.2.0\r\nCAMPOS=10\r\ntitles\t\r\n";
        for (int n = 0; n < points; ++n) {
            // The first field starts at 3, the fourth cycles 1..999, and the fifth is n / 999 + 1
            // as four uppercase hex digits: n = 1000 gives 2, then "0002".
            dat += QByteArray::number(n + 3) + "\t1501\tA\t" + QByteArray::number(n % 999 + 1) + '\t'
                   + QByteArray::number(n / 999 + 1, 16).rightJustified(4, '0').toUpper() + "\tPoint " + QByteArray::number(n)
                   + '\t' + QByteArray::number(n % 5993 + 8) + "\t0-Ent\t1-Dig\t1-Si\t\r\n";
        }
        write(QStringLiteral("CerberusMK7022.dat"), dat);
    }
};

void BM_CerberusWFormShown(benchmark::State& state)
{
    CerberusProject p(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        cerberus::CerberusForm form(p.services, cerberus::Variant::W);
        form.show();
        // A window that is never exposed ends the run with an error instead of timing nothing.
        if (!QTest::qWaitForWindowExposed(&form)) {
            state.SkipWithError("the form was not shown");
            return;
        }
        // Reading the grid's row count keeps the form's work from being optimised away.
        benchmark::DoNotOptimize(form.grid()->grid().Rows());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CerberusWFormShown)->Arg(600)->Arg(2000)->Arg(6000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithWidgets(argc, argv);
}
