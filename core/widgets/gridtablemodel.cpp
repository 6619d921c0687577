/*
 * Adapts a GridModel to Qt's item model. While this model lives it is registered as the grid's
 * observer, and it turns the grid's change notices into Qt's row insert and remove, reset and
 * dataChanged signals. Grid rows are shifted by FixedRows, so the title row becomes the header.
 * Notices that Qt has no signal for (row heights, column formats, the current cell, a row to show,
 * leaving a cell) go to the view through the on... hooks, and each is skipped when its hook is
 * unset. Each rowsAboutTo... call must be followed by its matching rows... call, because
 * m_resetting carries the choice between them.
 */
#include "core/widgets/gridtablemodel.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QPalette>

namespace orv::core {

namespace {

// True only for a non-empty text made of digits, signs, points and commas: "1,5" and "-" both
// count, "1e3" does not.
bool looksNumeric(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar ch : text) {
        if (!ch.isDigit() && ch != QLatin1Char('-') && ch != QLatin1Char('+') && ch != QLatin1Char('.') && ch != QLatin1Char(','))
            return false;
    }
    return true;
}

// Codes 0 to 8 take the horizontal alignment from code / 3 and the vertical from code % 3: code 5
// gives h 1 and v 2, centred at the bottom. Any other code uses the general alignment, centred
// vertically.
Qt::Alignment alignmentOf(int code, const QString& text)
{
    Qt::Alignment vertical = Qt::AlignVCenter;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (code >= 0 && code <= 8) {
        const int h = code / 3;
        const int v = code % 3;
        horizontal = h == 0 ? Qt::AlignLeft : h == 1 ? Qt::AlignHCenter : Qt::AlignRight;
        vertical = v == 0 ? Qt::AlignTop : v == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    } else if (looksNumeric(text)) {
        horizontal = Qt::AlignRight; // the general alignment: numbers right, text left
    }
    return horizontal | vertical;
}

} // namespace

// `color` holds red in its low byte, green in the next and blue in the third. kButtonFace is
// tested before the negative check, so it takes the palette's button brush whatever its value; any
// other negative value means no background.
QVariant backgroundBrush(std::int32_t color)
{
    if (color == GridModel::kButtonFace)
        return QApplication::palette().button();
    if (color < 0)
        return {};
    return QBrush(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
}

// Registers as the grid's observer, and the destructor clears that again, so the grid must outlive
// this model.
GridTableModel::GridTableModel(GridModel& grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid)
{
    m_grid.setObserver(this);
}

GridTableModel::~GridTableModel()
{
    m_grid.setObserver(nullptr);
}

int GridTableModel::rowCount(const QModelIndex& parent) const
{
    // The grid's fixed rows are left out of the count because they show as the header; a valid
    // parent has no child rows, as in any flat table.
    return parent.isValid() ? 0 : m_grid.Rows() - GridModel::FixedRows;
}

int GridTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid.Cols();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // A view row maps back to its grid row by adding FixedRows.
    const int row = gridRow(index.row());
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole: return m_grid.text(row, col);
    case Qt::TextAlignmentRole: return QVariant::fromValue(alignmentOf(m_grid.colAlignment(col), m_grid.text(row, col)));
    case Qt::BackgroundRole:
        // Fixed columns always draw with the button brush, whatever background the grid holds for
        // them.
        if (col < m_grid.fixedCols())
            return QApplication::palette().button();
        return backgroundBrush(m_grid.background(row, col));
    default: return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal header texts come from grid row 0; the vertical header and the other roles fall
    // to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_grid.text(0, section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Fixed columns are enabled but not selectable, so a selection never covers them.
    if (index.column() < m_grid.fixedCols())
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// A change that touches the title row starts the view over instead.
void GridTableModel::rowsAboutToBeInserted(int first, int last)
{
    // Inserting rows cannot express a change to the header. m_resetting records which path was
    // chosen, so that rowsInserted() ends with the matching call. With FixedRows 1, grid rows 3 to
    // 4 become view rows 2 to 3.
    m_resetting = first < GridModel::FixedRows;
    if (m_resetting)
        beginResetModel();
    else
        beginInsertRows({}, viewRow(first), viewRow(last));
}

// Must follow rowsAboutToBeInserted(): it ends the reset or the insert that call began.
void GridTableModel::rowsInserted()
{
    if (m_resetting)
        reset();
    else
        endInsertRows();
}

void GridTableModel::rowsAboutToBeRemoved(int first, int last)
{
    m_resetting = first < GridModel::FixedRows;
    if (m_resetting)
        beginResetModel();
    else
        beginRemoveRows({}, viewRow(first), viewRow(last));
}

// Must follow rowsAboutToBeRemoved(): it ends the reset or the removal that call began.
void GridTableModel::rowsRemoved()
{
    if (m_resetting)
        reset();
    else
        endRemoveRows();
}

void GridTableModel::aboutToReset()
{
    beginResetModel();
}

// Ends a reset begun by aboutToReset() or by a row change reaching the fixed rows. onReset runs
// only after the view has taken the new rows, so heights and columns are applied to them.
void GridTableModel::reset()
{
    endResetModel();
    if (onReset)
        onReset();
}

void GridTableModel::cellsChanged(int top, int left, int bottom, int right)
{
    // A range that starts in the fixed rows refreshes those header columns. The rest, clipped to
    // data rows, becomes dataChanged for DisplayRole only. With FixedRows 1, top 0 and bottom 0
    // send only the header signal, since first becomes 1, which is past bottom 0.
    if (top < GridModel::FixedRows)
        emit headerDataChanged(Qt::Horizontal, left, right);
    const int first = std::max(top, GridModel::FixedRows);
    if (first <= bottom)
        emit dataChanged(index(viewRow(first), left), index(viewRow(bottom), right), {Qt::DisplayRole});
    if (onCellsChanged)
        onCellsChanged(left, right);
}

void GridTableModel::backgroundsChanged(int top, int left, int bottom, int right)
{
    // The range is passed on as given, without the fixed-row clipping that cellsChanged does, and
    // only the background role is named.
    emit dataChanged(index(viewRow(top), left), index(viewRow(bottom), right), {Qt::BackgroundRole});
}

// This and the forwarders below pass the notice to the view's hook, and do nothing when that hook
// is unset.
void GridTableModel::rowHeightChanged(int row)
{
    if (onRowHeight)
        onRowHeight(row);
}

void GridTableModel::columnFormatChanged(int col)
{
    if (onColumnFormat)
        onColumnFormat(col);
}

void GridTableModel::currentChanged()
{
    if (onCurrentChanged)
        onCurrentChanged();
}

void GridTableModel::showRow(int row)
{
    if (onShowRow)
        onShowRow(row);
}

void GridTableModel::leavingCell()
{
    if (onLeavingCell)
        onLeavingCell();
}

} // namespace orv::core
