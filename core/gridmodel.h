#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// The point grid's state without a screen: cell texts and backgrounds, rows, columns, current
// cell and selection, hidden rows, per-column data codes and merging, per-row data.
namespace orv::core {

// What a view of a GridModel is told; every call arrives once per operation, not per row.
class GridObserver {
public:
    virtual ~GridObserver() = default;
    virtual void rowsAboutToBeInserted(int first, int last) = 0;
    virtual void rowsInserted() = 0;
    virtual void rowsAboutToBeRemoved(int first, int last) = 0;
    virtual void rowsRemoved() = 0;
    virtual void aboutToReset() = 0; // columns or scattered rows change: the view starts over
    virtual void reset() = 0;
    // Texts of the rectangle changed (row 0 included: titles).
    virtual void cellsChanged(int top, int left, int bottom, int right) = 0;
    virtual void rowHeightChanged(int row) = 0;
    virtual void columnFormatChanged(int col) = 0; // width or alignment
    virtual void currentChanged() = 0;             // Row, Col, RowSel or ColSel
    // Scroll so that the row is the top visible row when it is out of view, and focus the grid
    // when it is shown.
    virtual void showRow(int row) = 0;
    virtual void leavingCell() { } // the current cell is about to change (an open edit ends in it)
    // Backgrounds of the rectangle changed (data rows only).
    virtual void backgroundsChanged(int /*top*/, int /*left*/, int /*bottom*/, int /*right*/) { }
};

class GridModel {
public:
    // Column alignment codes: 0..2 left, 3..5 centred, 6..8 right (top, centre, bottom each), 9 general.
    enum Alignment {
        LeftTop = 0,
        LeftCenter = 1,
        LeftBottom = 2,
        CenterTop = 3,
        CenterCenter = 4,
        CenterBottom = 5,
        RightTop = 6,
        RightCenter = 7,
        RightBottom = 8,
        General = 9
    };

    explicit GridModel(int rows = 2, int cols = 2);
    // A copy holds the cells and the current cell; it has no observer of its own.
    GridModel(const GridModel& other);
    GridModel& operator=(const GridModel& other);

    void setObserver(GridObserver* observer) { m_observer = observer; }

    // The fixed title row.
    static constexpr int FixedRows = 1;

    // The fixed columns at the left (the row-number column): shown in the button face, never
    // selected. 1 unless the grid says otherwise; 0 lets column 0 take the current cell.
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    // A cell's background: a colour 0x00BBGGRR, or one of these.
    static constexpr std::int32_t kNoBackground = -1; // the grid's own
    static constexpr std::int32_t kButtonFace = -2;   // the colour of button faces

    int Rows() const { return static_cast<int>(m_rows.size()); }
    int Cols() const { return m_cols; }
    void setRows(int rows); // at least 1: rows are cut from or added at the end
    void setCols(int cols); // at least 1

    // Out-of-range reads give the empty text; out-of-range writes are ignored.
    const QString& text(int row, int col) const;
    void setText(int row, int col, const QString& text);

    // Row height in twips; -1 is the grid's default height, 0 hides the row.
    int rowHeight(int row) const;
    void setRowHeight(int row, int height);
    bool isRowVisible(int row) const { return rowHeight(row) != 0; }
    int rowData(int row) const;
    void setRowData(int row, int data);

    int colWidth(int col) const; // twips; 0 hides the column
    void setColWidth(int col, int twips);
    int colAlignment(int col) const;
    void setColAlignment(int col, int code);
    int colData(int col) const; // the cell editor's data code
    void setColData(int col, int code);

    std::int32_t background(int row, int col) const;
    // Sets the background of every cell of the rectangle (corners in any order, clipped to the
    // data rows); the observer hears of it once. A background belongs to its row: it goes with
    // the row when rows are inserted or removed, but stays where it is when texts move.
    void setBackground(int row1, int col1, int row2, int col2, std::int32_t color);

    // Merge columns: equal neighbouring texts of such a column show as one cell.
    bool isMergeCol(int col) const;
    void setMergeCol(int col, bool merge);
    bool hasMergeCols() const { return m_mergeCols > 0; }
    // The runs of two or more equal neighbouring data-row texts of a column: first row, count.
    std::vector<std::pair<int, int>> mergeRuns(int col) const;

    // Current cell and selection. Setting the current cell collapses the selection onto it.
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    int RowSel() const { return m_rowSel; }
    int ColSel() const { return m_colSel; }
    void setCurrent(int row, int col);
    void setRow(int row) { setCurrent(row, m_col); }
    void setCol(int col) { setCurrent(m_row, col); }
    void setSelection(int row, int col, int rowSel, int colSel);
    int selTop() const { return m_row < m_rowSel ? m_row : m_rowSel; }
    int selBottom() const { return m_row < m_rowSel ? m_rowSel : m_row; }

    // Structural edits; indices are checked by the caller.
    void insertRows(int at, int count);
    void removeRows(int at, int count);
    // Removes every row whose flag is set (row 0 never), in one pass.
    void removeRowsMarked(const std::vector<char>& marked);
    void showRow(int row);

    // Groups the edits of one operation so that an observer hears of them once.
    class Batch {
    public:
        explicit Batch(GridModel& model);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        GridModel& m_model;
    };

private:
    struct RowData {
        std::vector<QString> cells;
        std::vector<std::int32_t> backgrounds; // empty until a cell of the row gets one
        int height = -1;
        int data = 0;
    };
    struct ColumnData {
        int width = -1;
        int alignment = General;
        int data = 0;
        bool merge = false;
    };

    bool validCell(int row, int col) const { return row >= 0 && row < Rows() && col >= 0 && col < m_cols; }
    bool validCol(int col) const { return col >= 0 && col < m_cols; }
    void touch(int top, int left, int bottom, int right);
    void touchCurrent();
    void touchBackground(int top, int left, int bottom, int right);
    void flush();
    void clampCurrent();

    std::vector<RowData> m_rows;
    std::vector<ColumnData> m_columns;
    int m_cols = 0;
    int m_fixedCols = 1;
    int m_mergeCols = 0;
    int m_row = 0, m_col = 0, m_rowSel = 0, m_colSel = 0;

    GridObserver* m_observer = nullptr;
    int m_batchDepth = 0;
    bool m_dirty = false;
    int m_dirtyTop = 0, m_dirtyLeft = 0, m_dirtyBottom = 0, m_dirtyRight = 0;
    bool m_currentDirty = false;
    bool m_backgroundDirty = false;
    int m_bgTop = 0, m_bgLeft = 0, m_bgBottom = 0, m_bgRight = 0;
};

} // namespace orv::core
