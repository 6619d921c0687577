// Loads side tables made of arbitrary bytes into grids of any shape: every line after the
// title becomes one row of its TAB-separated fields, except the lines no row can hold, which are
// left out and told in one box; a table written back reads the same.
#include "core/ansi.h"
#include "core/gridmodel.h"
#include "core/loadreport.h"
#include "core/sidetable.h"
#include "core/text.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <fuzzer/FuzzedDataProvider.h>

using namespace orv::core;

namespace {

// A grid as a form prepares it before loading: its columns, titles and maybe some rows.
GridModel preparedGrid(int rows, int cols)
{
    GridModel grid(rows, cols);
    for (int c = 0; c < cols; ++c)
        grid.setText(0, c, QStringLiteral("T%1").arg(c));
    for (int r = 1; r < rows; ++r)
        grid.setText(r, 0, QString::number(r));
    return grid;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program env;
    FuzzedDataProvider in(data, size);
    const int cols = in.ConsumeIntegralInRange(1, 12);
    const int rows = in.ConsumeIntegralInRange(1, 3);
    const std::vector<std::uint8_t> rest = in.ConsumeRemainingBytes<std::uint8_t>();
    const QByteArray bytes(reinterpret_cast<const char*>(rest.data()), static_cast<qsizetype>(rest.size()));
    orv::fuzz::writeFile(orv::fuzz::scratchPath(QStringLiteral("Fuzz.sts")), bytes);
    env.dialogs.shown.clear();

    GridModel grid = preparedGrid(rows, cols);
    FUZZ_CHECK(CargaGridFichero(QStringLiteral("Fuzz.sts"), grid, env.services));
    // One box tells of the lines no row of a table of two columns or more can hold; none
    // otherwise.
    const QStringList lines = splitLines(fromAnsi(bytes));
    QStringList kept; // the lines after the first that a row can hold
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (cols < 2 || !noTableRow(lines[i]))
            kept << lines[i];
    }
    const bool damaged = kept.size() < std::max<qsizetype>(lines.size() - 1, 0);
    FUZZ_CHECK(env.systemBoxes() == 0);
    const auto reports = std::count_if(env.dialogs.shown.begin(), env.dialogs.shown.end(),
                                       [](const auto& box) { return box.text.contains(QStringLiteral("Fuzz.sts")); });
    FUZZ_CHECK(reports == (damaged ? 1 : 0));
    env.dialogs.shown.clear();

    // Every line kept is one new row, in file order; its fields fill the columns from column 0.
    FUZZ_CHECK(grid.Rows() == rows + kept.size());
    FUZZ_CHECK(grid.Cols() == cols);
    for (qsizetype i = 0; i < kept.size() && i < 64; ++i) {
        const QStringList fields = kept[i].split(QLatin1Char('\t'));
        for (int c = 0; c < cols; ++c)
            FUZZ_CHECK(grid.text(rows + static_cast<int>(i), c) == (c < fields.size() ? fields[c] : QString()));
    }

    // Written back and read into a fresh grid, the rows come back with their cells trimmed.
    GrabaGridFichero(QStringLiteral("Copy.sts"), grid, env.services);
    FUZZ_CHECK(env.dialogs.shown.empty());
    GridModel copy = preparedGrid(1, cols);
    FUZZ_CHECK(CargaGridFichero(QStringLiteral("Copy.sts"), copy, env.services));
    FUZZ_CHECK(copy.Rows() == grid.Rows());
    for (int r = 1; r < grid.Rows() && r < 64; ++r) {
        for (int c = 0; c < cols; ++c)
            FUZZ_CHECK(copy.text(r, c) == trimBlanks(grid.text(r, c)));
    }
    return 0;
}
