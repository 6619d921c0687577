// Loads DALI.dat files made of arbitrary bytes into a built ballast table: nothing may crash,
// the table keeps its 64 rows with their short addresses and statuses, a damaged line is
// reported once at most, and what a save makes of a loaded table loads the same again (on one
// input in eight).
#include "../core/grid/gridtext.h"
#include "core/gridmodel.h"
#include "fuzzsupport.h"
#include "gateways/dali/dalitable.h"

using namespace orv::gw::dali;
using orv::core::GridModel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program program;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    orv::fuzz::writeFile(orv::fuzz::dataFilePath(QStringLiteral("DALI")), bytes);
    program.dialogs.shown.clear();

    DaliTable table(program.services);
    GridModel grid;
    table.ConfigGrid(grid);
    DaliTable::DALI_SetBallastStatus(grid, 7, 2);
    table.CargaDat(grid);
    FUZZ_CHECK(program.systemBoxes() <= 1);
    FUZZ_CHECK(grid.Rows() == kBallasts + 1 && grid.Cols() == kColumnCount);
    const QString fault = program.services.Traduce(QStringLiteral("AlgunDatoIncorrecto"));
    const auto faults = [&] {
        return std::count_if(program.dialogs.shown.begin(), program.dialogs.shown.end(),
                             [&](const auto& box) { return box.text.startsWith(fault); });
    };
    FUZZ_CHECK(faults() <= 1); // however many lines are damaged, one box tells of them
    for (int r = 1; r <= kBallasts; ++r) {
        FUZZ_CHECK(grid.text(r, kColShort) == QString::number(r - 1));
        FUZZ_CHECK(grid.text(r, kColStatus) == (r == 8 ? QStringLiteral("Online") : QStringLiteral("???")));
    }

    // A save and two loads again, on one input in eight: two saves and two loads of the whole
    // ballast table would otherwise take most of the run.
    if (orv::fuzz::sampled(data, size, 8)) {
        program.dialogs.shown.clear();
        FUZZ_CHECK(table.GrabaDat(grid));
        GridModel again;
        table.ConfigGrid(again);
        DaliTable::DALI_SetBallastStatus(again, 7, 2);
        table.CargaDat(again);
        FUZZ_CHECK(program.systemBoxes() == 0 && faults() == 0);
        // Cells are kept trimmed of blanks and cut at their line's end: a save keeps what loaded,
        // up to those two.
        GridModel once = again;
        FUZZ_CHECK(table.GrabaDat(again));
        table.ConfigGrid(again);
        DaliTable::DALI_SetBallastStatus(again, 7, 2);
        table.CargaDat(again);
        FUZZ_CHECK(orv::test::dump(again) == orv::test::dump(once));
    }
    return 0;
}
