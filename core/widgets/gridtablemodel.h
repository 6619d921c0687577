#pragma once

#include "core/gridmodel.h"

#include <QAbstractTableModel>
#include <functional>

// Shows a GridModel to a QTableView: data rows are the view's rows, row 0 is the header.
namespace orv::core {

// The brush of a cell background (GridModel::background); no value for none.
QVariant backgroundBrush(std::int32_t color);

class GridTableModel final : public QAbstractTableModel, public GridObserver {
    Q_OBJECT
public:
    explicit GridTableModel(GridModel& grid, QObject* parent = nullptr);
    ~GridTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Grid row of a view row and back.
    static int gridRow(int viewRow) { return viewRow + GridModel::FixedRows; }
    static int viewRow(int gridRow) { return gridRow - GridModel::FixedRows; }

    // What the view does beyond the item signals.
    std::function<void()> onCurrentChanged;
    std::function<void()> onLeavingCell;
    std::function<void(int row)> onRowHeight;
    std::function<void(int col)> onColumnFormat;
    std::function<void(int row)> onShowRow;
    std::function<void()> onReset;                           // rows, heights and columns are all to be applied again
    std::function<void(int left, int right)> onCellsChanged; // texts of these columns changed

private:
    void rowsAboutToBeInserted(int first, int last) override;
    void rowsInserted() override;
    void rowsAboutToBeRemoved(int first, int last) override;
    void rowsRemoved() override;
    void aboutToReset() override;
    void reset() override;
    void cellsChanged(int top, int left, int bottom, int right) override;
    void rowHeightChanged(int row) override;
    void columnFormatChanged(int col) override;
    void currentChanged() override;
    void showRow(int row) override;
    void leavingCell() override;
    void backgroundsChanged(int top, int left, int bottom, int right) override;

    GridModel& m_grid;
    bool m_resetting = false;
};

} // namespace orv::core
