/*
 * Times the writing and reading of a project data file through Datos_Graba and Datos_Lee, over a
 * generated 12-column table of 2,000, 6,000 and 20,000 data rows. The read benchmark writes the
 * file once before timing and checks every read. Main runs both under runWithSteadyHeap.
 */
#include "core/datafile.h"
#include "core/services.h"
#include "bench/projectfixture.h"

#include "steadyheap.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A KNX-like point table of `rows` rows and 12 columns, title row first.
orv::core::DataRows pointTable(int rows)
{
    orv::core::DataRows grid;
    // One slot more than `rows` for the title row.
    grid.reserve(rows + 1);
    QStringList title{QStringLiteral("N")};
    for (int c = 1; c < 12; ++c)
        title << QStringLiteral("Column %1").arg(c);
    grid << title;
    for (int r = 1; r <= rows; ++r) {
        // Cells vary with the row number: row 300 gives "1/2/44", 300, 12 and "Floor 3".
        grid << QStringList{QString::number(r),
                            QStringLiteral("Point %1 of the building").arg(r),
                            QStringLiteral("1/2/%1").arg(r % 256),
                            QStringLiteral("1-Si"),
                            QString::number(r % 65536),
                            QStringLiteral("2-Lectura"),
                            QStringLiteral("4-Bit"),
                            QString::number(r % 16),
                            QStringLiteral("Floor %1").arg(r / 100),
                            QString(),
                            QStringLiteral(" 12 "),
                            QStringLiteral("1")};
    }
    return grid;
}

using Fixture = orv::bench::ProjectFixture;

// Writes the data file of a table of state.range(0) rows; items are rows.
void BM_DataFileWrite(benchmark::State& state)
{
    Fixture f;
    const auto grid = pointTable(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(orv::core::Datos_Graba(f.services, 47, QStringLiteral("RUZ.2.0"), grid));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DataFileWrite)->Arg(2000)->Arg(6000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Reads it back; rows per second must stay the same from 2,000 to 20,000 rows (linear reading).
void BM_DataFileRead(benchmark::State& state)
{
    Fixture f;
    // Written once, outside the timed loop, so only reading is measured.
    orv::core::Datos_Graba(f.services, 47, QStringLiteral("RUZ.2.0"), pointTable(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // A fresh container each iteration, so reads never add to earlier rows.
        orv::core::DataRows rows;
        benchmark::DoNotOptimize(orv::core::Datos_Lee(f.services, 47, QStringLiteral("RUZ.2.0"), rows));
        // The expected count is the data rows alone, one fewer than the table written with its
        // title.
        if (rows.size() != state.range(0))
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DataFileRead)->Arg(2000)->Arg(6000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithSteadyHeap(argc, argv);
}
