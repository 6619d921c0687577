/*
 * Each benchmark builds a Table, fills it with a title row and numbered data rows, and may dress
 * it. It then repeats one command in the timed loop, restoring the table either outside the timing
 * or with a second command, so every round sees the same size. The Table owns either a bare
 * GridModel or a shown GridWidget and hands out its model and edit box, so the same helpers drive
 * both. The BM_ wrappers only fix helper arguments, and GRID_SIZES gives every registration the
 * same three sizes.
 */
#include "core/gridedit.h"
#include "core/gridops.h"
#include "bench/widgetmain.h"
#include "core/widgets/gridwidget.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

// Row commands on point tables of 2,000 and 20,000 rows, on the bare model and on the shown
// widget (whose view hears of each command once), plain and "dressed" (every row coloured and,
// on the widget, every hook of the form set). Times are per command.
namespace {

using namespace orv::core;

// Column 0 holds the row number and columns 1 to 9 hold text, the range that the colouring and
// backgrounds cover.
constexpr int kCols = 10;

void fill(GridModel& grid, int rows)
{
    grid.setCols(kCols);
    // Row 0 is the title row, so 2,000 data rows need 2,001 rows; data rows run from 1 to rows.
    grid.setRows(rows + 1);
    GridModel::Batch batch(grid);
    for (int c = 0; c < kCols; ++c)
        grid.setText(0, c, QStringLiteral("Col%1").arg(c));
    for (int r = 1; r <= rows; ++r) {
        grid.setText(r, 0, QString::number(r));
        for (int c = 1; c < kCols; ++c)
            grid.setText(r, c, QStringLiteral("cell %1.%2").arg(r).arg(c));
    }
}

// The model alone, or the model inside a widget; dressed: every row coloured, every hook set.
struct Table {
    explicit Table(bool widget, int rows, bool dressed = false)
    {
        if (widget) {
            view = std::make_unique<GridWidget>();
            view->resize(800, 600);
            view->show();
            QApplication::processEvents();
        } else {
            own = std::make_unique<GridModel>();
        }
        fill(grid(), rows);
        if (dressed) {
            for (int r = 1; r <= rows; ++r)
                grid().setBackground(r, 1, r, kCols - 1, r % 2 ? 0x00C0FF : 0xFFC000);
            if (view) {
                view->onMouseDown = [](Qt::MouseButton, int, int, QPoint) { return false; };
                view->onDoubleClick = [](int, int) { return false; };
                view->onKeyDown = [](int, Qt::KeyboardModifiers) { return false; };
                // These hooks capture this to count their calls in hookCalls, so they may only run
                // while the Table that owns the widget is alive.
                view->onEditEnded = [this](int row) { benchmark::DoNotOptimize(row + hookCalls++); };
                view->onRowLeftByEditor = [this](int row) { benchmark::DoNotOptimize(row + hookCalls++); };
                view->onScroll = [this] { benchmark::DoNotOptimize(hookCalls++); };
                view->onGridKey = [](int&) { return true; };
            }
        }
        // Events left by filling and dressing are handled here, before any timing starts.
        QApplication::processEvents();
    }
    // The constructor sets exactly one of own and view; grid() and editor() pick the one in use,
    // so the helpers work the same on both.
    GridModel& grid() { return view ? view->grid() : *own; }
    // The widget's own edit box when there is a widget, otherwise the standalone box.
    EditBox& editor() { return view ? static_cast<EditBox&>(view->txtEdit()) : box; }

    std::unique_ptr<GridModel> own;
    std::unique_ptr<GridWidget> view;
    PlainEditBox box;
    // Only the dressed widget's hooks add to it; DoNotOptimize keeps those calls from being
    // dropped.
    long hookCalls = 0;
};

// Inserts a row in the middle (renumbering every row below); the row is taken out again
// outside the timing.
void insertRow(benchmark::State& state, bool widget, bool dressed = false)
{
    const int rows = static_cast<int>(state.range(0));
    Table t(widget, rows, dressed);
    bool modified = false;
    for (auto _ : state) {
        // The current cell is set again each round, for example row 1,000 of 2,000, so the insert
        // always lands in the middle whatever the delete left current.
        t.grid().setCurrent(rows / 2, 1);
        InsertaFilaGrid(t.grid(), modified);
        state.PauseTiming();
        // Deleting the current row brings the table back to rows data rows before the next round.
        BorraFilaGrid(t.grid(), t.editor(), modified);
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
}

// Deletes a block of rows in the middle; the rows come back outside the timing.
void deleteRows(benchmark::State& state, bool widget, int block, bool dressed = false)
{
    const int rows = static_cast<int>(state.range(0));
    Table t(widget, rows, dressed);
    bool modified = false;
    for (auto _ : state) {
        // The block starts in the middle of column 1 and runs down; 2,000 rows with a block of
        // 1,000 give rows 1,000 to 1,999, still inside the data rows.
        t.grid().setSelection(rows / 2, 1, rows / 2 + block - 1, 1);
        BorraFilasGrid(t.grid(), t.editor(), modified, true);
        state.PauseTiming();
        // The block is put back at the same place, so each round deletes from a table of the same
        // size.
        t.grid().insertRows(rows / 2, block);
        state.ResumeTiming();
    }
    state.SetComplexityN(rows);
}

// Moves a block of rows down and up again: two commands per iteration.
void moveRows(benchmark::State& state, bool widget, int block, bool dressed = false)
{
    const int rows = static_cast<int>(state.range(0));
    Table t(widget, rows, dressed);
    // Set once: the two moves of each round return the block to where it started, so the same
    // selection serves every round.
    t.grid().setSelection(rows / 2, 1, rows / 2 + block - 1, 2);
    for (auto _ : state) {
        MueveFilasGrid(t.grid(), false, false);
        MueveFilasGrid(t.grid(), true, false);
    }
    // Two commands per round, so the item rate is per command.
    state.SetItemsProcessed(state.iterations() * 2);
    state.SetComplexityN(rows);
}

// One background over every data row, alternating between two colours: one observer call.
void backgroundAll(benchmark::State& state, bool widget)
{
    const int rows = static_cast<int>(state.range(0));
    Table t(widget, rows);
    std::int32_t colour = 0x0000FF;
    for (auto _ : state) {
        t.grid().setBackground(1, 1, rows, kCols - 1, colour);
        // XOR with 0x00FFFF switches 0x0000FF to 0x00FF00 and back again, so every call sets a
        // colour different from the one already there.
        colour ^= 0x00FFFF;
    }
    state.SetComplexityN(rows);
}

// Two merge columns holding groups of four equal texts; each iteration changes one text of a
// merge column, after which the widget lays the spans of both columns out again.
void mergeSpans(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    Table t(true, rows);
    GridModel& g = t.grid();
    {
        // Scoped so the batch ends before the merge columns are set.
        GridModel::Batch batch(g);
        for (int r = 1; r <= rows; ++r) {
            // Column 1 changes text every four rows (rows 1–4 "group 0", rows 5–8 "group 1");
            // column 3 changes every eight rows.
            g.setText(r, 1, QStringLiteral("group %1").arg((r - 1) / 4));
            g.setText(r, 3, QStringLiteral("zone %1").arg((r - 1) / 8));
        }
    }
    g.setMergeCol(1, true);
    g.setMergeCol(3, true);
    bool odd = false;
    for (auto _ : state) {
        // At 2,000 rows this is row 1,000, which starts as "group 249"; alternating between x and
        // y makes each write a real change.
        g.setText(rows / 2, 1, odd ? QStringLiteral("group x") : QStringLiteral("group y"));
        odd = !odd;
    }
    // Read once after the timing: the number of runs left in the two merge columns.
    state.counters["spans"] = static_cast<double>(g.mergeRuns(1).size() + g.mergeRuns(3).size());
    state.SetComplexityN(rows);
}

// Each wrapper fixes only the widget, block size and dressed arguments of one helper.
void BM_ModelInsert(benchmark::State& s)
{
    insertRow(s, false);
}
void BM_WidgetInsert(benchmark::State& s)
{
    insertRow(s, true);
}
void BM_ModelDeleteOne(benchmark::State& s)
{
    deleteRows(s, false, 1);
}
void BM_WidgetDeleteOne(benchmark::State& s)
{
    deleteRows(s, true, 1);
}
void BM_ModelDelete1000(benchmark::State& s)
{
    deleteRows(s, false, 1000);
}
void BM_WidgetDelete1000(benchmark::State& s)
{
    deleteRows(s, true, 1000);
}
void BM_ModelMove10(benchmark::State& s)
{
    moveRows(s, false, 10);
}
void BM_WidgetMove10(benchmark::State& s)
{
    moveRows(s, true, 10);
}
void BM_ModelMove1000(benchmark::State& s)
{
    moveRows(s, false, 1000);
}
void BM_WidgetMove1000(benchmark::State& s)
{
    moveRows(s, true, 1000);
}
void BM_ModelInsertColoured(benchmark::State& s)
{
    insertRow(s, false, true);
}
void BM_WidgetInsertDressed(benchmark::State& s)
{
    insertRow(s, true, true);
}
void BM_ModelDeleteOneColoured(benchmark::State& s)
{
    deleteRows(s, false, 1, true);
}
void BM_WidgetDeleteOneDressed(benchmark::State& s)
{
    deleteRows(s, true, 1, true);
}
void BM_ModelDelete1000Coloured(benchmark::State& s)
{
    deleteRows(s, false, 1000, true);
}
void BM_WidgetDelete1000Dressed(benchmark::State& s)
{
    deleteRows(s, true, 1000, true);
}
void BM_ModelMove10Coloured(benchmark::State& s)
{
    moveRows(s, false, 10, true);
}
void BM_WidgetMove10Dressed(benchmark::State& s)
{
    moveRows(s, true, 10, true);
}
void BM_ModelMove1000Coloured(benchmark::State& s)
{
    moveRows(s, false, 1000, true);
}
void BM_WidgetMove1000Dressed(benchmark::State& s)
{
    moveRows(s, true, 1000, true);
}
void BM_ModelBackgroundAll(benchmark::State& s)
{
    backgroundAll(s, false);
}
void BM_WidgetBackgroundAll(benchmark::State& s)
{
    backgroundAll(s, true);
}
void BM_WidgetMergeSpans(benchmark::State& s)
{
    mergeSpans(s);
}

// Appended to every registration below: 2,000, 6,000 and 20,000 data rows, with times in
// microseconds.
#define GRID_SIZES ->Arg(2000)->Arg(6000)->Arg(20000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_ModelInsert) GRID_SIZES;
BENCHMARK(BM_WidgetInsert) GRID_SIZES;
BENCHMARK(BM_ModelDeleteOne) GRID_SIZES;
BENCHMARK(BM_WidgetDeleteOne) GRID_SIZES;
BENCHMARK(BM_ModelDelete1000) GRID_SIZES;
BENCHMARK(BM_WidgetDelete1000) GRID_SIZES;
BENCHMARK(BM_ModelMove10) GRID_SIZES;
BENCHMARK(BM_WidgetMove10) GRID_SIZES;
BENCHMARK(BM_ModelMove1000) GRID_SIZES;
BENCHMARK(BM_WidgetMove1000) GRID_SIZES;
BENCHMARK(BM_ModelInsertColoured) GRID_SIZES;
BENCHMARK(BM_WidgetInsertDressed) GRID_SIZES;
BENCHMARK(BM_ModelDeleteOneColoured) GRID_SIZES;
BENCHMARK(BM_WidgetDeleteOneDressed) GRID_SIZES;
BENCHMARK(BM_ModelDelete1000Coloured) GRID_SIZES;
BENCHMARK(BM_WidgetDelete1000Dressed) GRID_SIZES;
BENCHMARK(BM_ModelMove10Coloured) GRID_SIZES;
BENCHMARK(BM_WidgetMove10Dressed) GRID_SIZES;
BENCHMARK(BM_ModelMove1000Coloured) GRID_SIZES;
BENCHMARK(BM_WidgetMove1000Dressed) GRID_SIZES;
BENCHMARK(BM_ModelBackgroundAll) GRID_SIZES;
BENCHMARK(BM_WidgetBackgroundAll) GRID_SIZES;
BENCHMARK(BM_WidgetMergeSpans) GRID_SIZES;

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runWithWidgets(argc, argv);
}
