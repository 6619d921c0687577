/*
 * Keeps a headless grid's rows (texts, lazily allocated backgrounds, height, per-row data), its
 * column settings, the current cell and the selection, and reports changes to one optional
 * GridObserver. Text, background and current-cell edits are not reported one by one: touch,
 * touchBackground and touchCurrent widen a pending rectangle or set a flag, and flush delivers
 * them. Outside a Batch each edit flushes at once; inside one, the outermost Batch's destructor
 * flushes. Row insertions and removals flush before telling the observer, so pending rectangles
 * are reported in the row indices they were recorded with.
 */
#include "core/gridmodel.h"

#include <algorithm>

namespace orv::core {

namespace {
// Gives text() something to return by reference for any cell outside the grid.
const QString kEmpty;
}

GridModel::GridModel(int rows, int cols)
{
    // Columns are sized first, so the rows that setRows adds already have one cell per column;
    // with no rows yet, clampCurrent leaves the current cell at 0,0.
    setCols(cols);
    setRows(rows);
}

// The observer, the batch depth and any pending notifications are not copied: the copy starts with
// no observer and nothing pending.
GridModel::GridModel(const GridModel& other)
    : m_rows(other.m_rows), m_columns(other.m_columns), m_cols(other.m_cols), m_fixedCols(other.m_fixedCols),
      m_mergeCols(other.m_mergeCols), m_row(other.m_row), m_col(other.m_col), m_rowSel(other.m_rowSel), m_colSel(other.m_colSel)
{
}

// The target keeps its own observer, which sees the whole assignment as one reset; notifications
// pending for the old contents are dropped rather than delivered.
GridModel& GridModel::operator=(const GridModel& other)
{
    if (this == &other)
        return *this;
    if (m_observer)
        m_observer->aboutToReset();
    m_rows = other.m_rows;
    m_columns = other.m_columns;
    m_cols = other.m_cols;
    m_fixedCols = other.m_fixedCols;
    m_mergeCols = other.m_mergeCols;
    m_row = other.m_row;
    m_col = other.m_col;
    m_rowSel = other.m_rowSel;
    m_colSel = other.m_colSel;
    m_dirty = false;
    m_currentDirty = false;
    m_backgroundDirty = false;
    if (m_observer)
        m_observer->reset();
    return *this;
}

void GridModel::setRows(int rows)
{
    // Example: from 5 rows, setRows(3) removes rows 3 and 4, and setRows(0) is treated as 1 and
    // keeps only the title row.
    rows = std::max(rows, 1);
    const int old = Rows();
    if (rows > old)
        insertRows(old, rows - old);
    else if (rows < old)
        removeRows(rows, old - rows);
}

void GridModel::setCols(int cols)
{
    cols = std::max(cols, 1);
    if (cols == m_cols)
        return;
    if (m_observer)
        m_observer->aboutToReset();
    m_cols = cols;
    // New columns get the default ColumnData; the merge count is recounted because cut columns may
    // have been merge columns.
    m_columns.resize(static_cast<std::size_t>(cols));
    m_mergeCols =
        static_cast<int>(std::count_if(m_columns.begin(), m_columns.end(), [](const ColumnData& c) { return c.merge; }));
    for (RowData& r : m_rows) {
        r.cells.resize(static_cast<std::size_t>(cols));
        if (!r.backgrounds.empty())
            r.backgrounds.resize(static_cast<std::size_t>(cols), kNoBackground);
    }
    clampCurrent();
    if (m_observer)
        m_observer->reset();
    // Delivers the currentChanged that clampCurrent may have queued when the current cell fell off
    // a cut column.
    flush();
}

const QString& GridModel::text(int row, int col) const
{
    if (!validCell(row, col))
        return kEmpty;
    return m_rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)];
}

void GridModel::setText(int row, int col, const QString& text)
{
    if (!validCell(row, col))
        return;
    QString& cell = m_rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)];
    // An unchanged text records nothing, so the observer hears of no change.
    if (cell == text)
        return;
    cell = text;
    touch(row, col, row, col);
}

int GridModel::rowHeight(int row) const
{
    return row >= 0 && row < Rows() ? m_rows[static_cast<std::size_t>(row)].height : -1;
}

void GridModel::setRowHeight(int row, int height)
{
    if (row < 0 || row >= Rows())
        return;
    int& h = m_rows[static_cast<std::size_t>(row)].height;
    if (h == height)
        return;
    h = height;
    if (m_observer)
        m_observer->rowHeightChanged(row);
}

int GridModel::rowData(int row) const
{
    return row >= 0 && row < Rows() ? m_rows[static_cast<std::size_t>(row)].data : 0;
}

void GridModel::setRowData(int row, int data)
{
    if (row >= 0 && row < Rows())
        m_rows[static_cast<std::size_t>(row)].data = data;
}

int GridModel::colWidth(int col) const
{
    return validCol(col) ? m_columns[static_cast<std::size_t>(col)].width : -1;
}

void GridModel::setColWidth(int col, int twips)
{
    if (!validCol(col))
        return;
    m_columns[static_cast<std::size_t>(col)].width = twips;
    if (m_observer)
        m_observer->columnFormatChanged(col);
}

int GridModel::colAlignment(int col) const
{
    return validCol(col) ? m_columns[static_cast<std::size_t>(col)].alignment : General;
}

void GridModel::setColAlignment(int col, int code)
{
    if (!validCol(col))
        return;
    m_columns[static_cast<std::size_t>(col)].alignment = code;
    if (m_observer)
        m_observer->columnFormatChanged(col);
}

int GridModel::colData(int col) const
{
    return validCol(col) ? m_columns[static_cast<std::size_t>(col)].data : 0;
}

void GridModel::setColData(int col, int code)
{
    if (validCol(col))
        m_columns[static_cast<std::size_t>(col)].data = code;
}

void GridModel::setFixedCols(int cols)
{
    cols = std::max(cols, 0);
    if (cols == m_fixedCols)
        return;
    if (m_observer)
        m_observer->aboutToReset();
    m_fixedCols = cols;
    if (m_observer)
        m_observer->reset();
}

std::int32_t GridModel::background(int row, int col) const
{
    if (!validCell(row, col))
        return kNoBackground;
    const std::vector<std::int32_t>& bg = m_rows[static_cast<std::size_t>(row)].backgrounds;
    return bg.empty() ? kNoBackground : bg[static_cast<std::size_t>(col)];
}

void GridModel::setBackground(int row1, int col1, int row2, int col2, std::int32_t color)
{
    // The rectangle is normalised and clipped, and its top is never above the first data row, so
    // the title row never gets a background. Example: corners (5,3) and (2,1) cover rows 2..5,
    // columns 1..3.
    const int top = std::max(std::min(row1, row2), static_cast<int>(FixedRows));
    const int bottom = std::min(std::max(row1, row2), Rows() - 1);
    const int left = std::max(std::min(col1, col2), 0);
    const int right = std::min(std::max(col1, col2), m_cols - 1);
    if (top > bottom || left > right)
        return;
    for (int r = top; r <= bottom; ++r) {
        std::vector<std::int32_t>& bg = m_rows[static_cast<std::size_t>(r)].backgrounds;
        // A row's vector is allocated only when a real colour is set in it; clearing a row that
        // has none leaves it unallocated.
        if (bg.empty()) {
            if (color == kNoBackground)
                continue;
            bg.assign(static_cast<std::size_t>(m_cols), kNoBackground);
        }
        std::fill(bg.begin() + left, bg.begin() + right + 1, color);
    }
    touchBackground(top, left, bottom, right);
}

bool GridModel::isMergeCol(int col) const
{
    return validCol(col) && m_columns[static_cast<std::size_t>(col)].merge;
}

void GridModel::setMergeCol(int col, bool merge)
{
    // Returns when the flag is unchanged, so m_mergeCols, which hasMergeCols reads, stays a true
    // count.
    if (!validCol(col) || m_columns[static_cast<std::size_t>(col)].merge == merge)
        return;
    m_columns[static_cast<std::size_t>(col)].merge = merge;
    m_mergeCols += merge ? 1 : -1;
    if (Rows() > FixedRows)
        touch(FixedRows, col, Rows() - 1, col); // the view lays out the column's cells again
}

std::vector<std::pair<int, int>> GridModel::mergeRuns(int col) const
{
    std::vector<std::pair<int, int>> runs;
    if (!isMergeCol(col))
        return runs;
    const std::size_t c = static_cast<std::size_t>(col);
    int first = FixedRows;
    // r runs one past the last row; that step always closes the open run. Example: data rows 1..6
    // holding A,A,B,B,B,C give (1,2) and (3,3), and the lone C at row 6 makes no run.
    for (int r = FixedRows + 1; r <= Rows(); ++r) {
        if (r < Rows() && m_rows[static_cast<std::size_t>(r)].cells[c] == m_rows[static_cast<std::size_t>(first)].cells[c])
            continue;
        if (r - first > 1)
            runs.emplace_back(first, r - first);
        first = r;
    }
    return runs;
}

void GridModel::setCurrent(int row, int col)
{
    setSelection(row, col, row, col);
}

void GridModel::setSelection(int row, int col, int rowSel, int colSel)
{
    const int maxRow = Rows() - 1;
    const int maxCol = m_cols - 1;
    row = std::clamp(row, 0, maxRow);
    rowSel = std::clamp(rowSel, 0, maxRow);
    col = std::clamp(col, 0, maxCol);
    colSel = std::clamp(colSel, 0, maxCol);
    // When the clamped values equal the current ones, nothing changes and nothing is reported.
    if (row == m_row && col == m_col && rowSel == m_rowSel && colSel == m_colSel)
        return;
    // leavingCell is sent only when the current cell itself moves, not when only the selection's
    // far corner does. It is sent before the fields change, so the observer still sees the old
    // cell.
    if ((row != m_row || col != m_col) && m_observer)
        m_observer->leavingCell();
    m_row = row;
    m_col = col;
    m_rowSel = rowSel;
    m_colSel = colSel;
    touchCurrent();
}

void GridModel::insertRows(int at, int count)
{
    if (count <= 0 || at < 0 || at > Rows())
        return;
    // Pending rectangles are reported before the rows below shift, while their indices still hold.
    flush();
    if (m_observer)
        m_observer->rowsAboutToBeInserted(at, at + count - 1);
    // Inserted rows have empty texts, default height -1, data 0 and no backgrounds; the current
    // cell's indices are not moved.
    RowData blank;
    blank.cells.resize(static_cast<std::size_t>(m_cols));
    m_rows.insert(m_rows.begin() + at, static_cast<std::size_t>(count), blank);
    if (m_observer)
        m_observer->rowsInserted();
}

void GridModel::removeRows(int at, int count)
{
    if (at < 0 || at >= Rows())
        return;
    // count is cut to the rows left from at, so removeRows(3, 100) on 5 rows removes rows 3 and 4.
    count = std::min(count, Rows() - at);
    if (count <= 0)
        return;
    flush();
    if (m_observer)
        m_observer->rowsAboutToBeRemoved(at, at + count - 1);
    m_rows.erase(m_rows.begin() + at, m_rows.begin() + at + count);
    // When every row goes, title included, one empty row is put back, so Rows() is never 0.
    if (m_rows.empty()) {
        RowData title;
        title.cells.resize(static_cast<std::size_t>(m_cols));
        m_rows.push_back(title);
    }
    clampCurrent();
    if (m_observer)
        m_observer->rowsRemoved();
    flush();
}

void GridModel::removeRowsMarked(const std::vector<char>& marked)
{
    const int n = std::min(Rows(), static_cast<int>(marked.size()));
    int runs = 0, first = -1, count = 0;
    // A run starts at a marked row whose upper neighbour is unmarked or is the title; row 0's flag
    // is never read. Example: flags on rows 2 and 3 make one run, flags on rows 2 and 5 make two.
    for (int r = 1; r < n; ++r) {
        if (marked[static_cast<std::size_t>(r)] && !(r > 1 && marked[static_cast<std::size_t>(r - 1)]))
            ++runs;
        if (marked[static_cast<std::size_t>(r)]) {
            if (first < 0)
                first = r;
            ++count;
        }
    }
    if (runs == 0)
        return;
    // A single run goes through removeRows, so the observer gets exact remove notices rather than
    // a reset.
    if (runs == 1) {
        removeRows(first, count);
        return;
    }
    flush();
    if (m_observer)
        m_observer->aboutToReset();
    // Row 0 stays in place, survivors move down over the gaps in order, and rows past the end of
    // marked are kept.
    std::size_t out = 1;
    for (std::size_t r = 1; r < m_rows.size(); ++r) {
        if (static_cast<int>(r) < n && marked[r])
            continue;
        if (out != r)
            m_rows[out] = std::move(m_rows[r]);
        ++out;
    }
    m_rows.resize(out);
    clampCurrent();
    if (m_observer)
        m_observer->reset();
    flush();
}

void GridModel::showRow(int row)
{
    if (m_observer)
        m_observer->showRow(row);
}

void GridModel::clampCurrent()
{
    // A model being built has no rows yet: the current cell stays on the title row.
    const int maxRow = std::max(Rows() - 1, 0);
    const int maxCol = std::max(m_cols - 1, 0);
    const int row = std::min(m_row, maxRow), rowSel = std::min(m_rowSel, maxRow);
    const int col = std::min(m_col, maxCol), colSel = std::min(m_colSel, maxCol);
    if (row != m_row || rowSel != m_rowSel || col != m_col || colSel != m_colSel) {
        m_row = row;
        m_rowSel = rowSel;
        m_col = col;
        m_colSel = colSel;
        m_currentDirty = true; // told after the structural change is complete
    }
}

void GridModel::touch(int top, int left, int bottom, int right)
{
    // Pending changes are held as one bounding rectangle: touching (2,1) and then (5,3) inside a
    // batch reports (2,1)-(5,3), which may include cells that did not change.
    if (!m_dirty) {
        m_dirty = true;
        m_dirtyTop = top;
        m_dirtyLeft = left;
        m_dirtyBottom = bottom;
        m_dirtyRight = right;
    } else {
        m_dirtyTop = std::min(m_dirtyTop, top);
        m_dirtyLeft = std::min(m_dirtyLeft, left);
        m_dirtyBottom = std::max(m_dirtyBottom, bottom);
        m_dirtyRight = std::max(m_dirtyRight, right);
    }
    if (m_batchDepth == 0)
        flush();
}

void GridModel::touchBackground(int top, int left, int bottom, int right)
{
    if (!m_backgroundDirty) {
        m_backgroundDirty = true;
        m_bgTop = top;
        m_bgLeft = left;
        m_bgBottom = bottom;
        m_bgRight = right;
    } else {
        m_bgTop = std::min(m_bgTop, top);
        m_bgLeft = std::min(m_bgLeft, left);
        m_bgBottom = std::max(m_bgBottom, bottom);
        m_bgRight = std::max(m_bgRight, right);
    }
    if (m_batchDepth == 0)
        flush();
}

void GridModel::touchCurrent()
{
    m_currentDirty = true;
    if (m_batchDepth == 0)
        flush();
}

void GridModel::flush()
{
    if (m_dirty) {
        m_dirty = false;
        if (m_observer)
            m_observer->cellsChanged(m_dirtyTop, m_dirtyLeft, m_dirtyBottom, m_dirtyRight);
    }
    if (m_backgroundDirty) {
        m_backgroundDirty = false;
        // Rows may have gone since: the rectangle is clipped to what is left.
        const int bottom = std::min(m_bgBottom, Rows() - 1);
        const int right = std::min(m_bgRight, m_cols - 1);
        if (m_observer && m_bgTop <= bottom && m_bgLeft <= right)
            m_observer->backgroundsChanged(m_bgTop, m_bgLeft, bottom, right);
    }
    // The current cell is reported only outside every Batch, even when a structural change calls
    // flush from inside one; any flush reports texts and backgrounds.
    if (m_currentDirty && m_batchDepth == 0) {
        m_currentDirty = false;
        if (m_observer)
            m_observer->currentChanged();
    }
}

GridModel::Batch::Batch(GridModel& model) : m_model(model)
{
    ++m_model.m_batchDepth;
}

GridModel::Batch::~Batch()
{
    // Nested batches only count: the outermost one to end delivers everything pending.
    if (--m_model.m_batchDepth == 0)
        m_model.flush();
}

} // namespace orv::core
