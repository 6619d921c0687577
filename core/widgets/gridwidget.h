#pragma once

#include "core/columns.h"
#include "core/gridedit.h"
#include "core/gridmodel.h"
#include "core/loadreport.h"

#include <QBrush>
#include <QLineEdit>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

class QMenu;

// The point grid on screen: a table view over a GridModel with its in-place cell editor and the
// editing pattern of the configuration forms wired in.
namespace orv::core {

class GridTableModel;
class Services;
class TypedLength;

// The borderless text box laid over the current cell (txtEdit).
class GridCellEditor final : public QLineEdit, public EditBox {
    Q_OBJECT
public:
    explicit GridCellEditor(QWidget* parent);

    bool isShown() const override { return !isHidden(); }
    void hideBox() override;
    QString boxText() const override { return text(); }
    void setBoxText(const QString& t) override { setText(t); }
    // Puts `text` in whole; typing then stops at `typedLength` characters (0: no limit).
    void startText(const QString& text, int typedLength);
    // The editor's one validator: the typed-length limit, to which a further rule on the
    // whole text may be added.
    TypedLength& validatorOfText() { return *m_limit; }

    // Keys typed in the box: navigation keys, then characters through the column's filter.
    std::function<bool(int keyCode)> onKeyDown;  // true: the key was handled
    std::function<int(int keyAscii)> onKeyPress; // the key that goes on, 0 to swallow it

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TypedLength* m_limit = nullptr;
};

// The copy command of a grid: empties the clipboard and puts gridText(grid) there; a grid
// with the title row alone leaves the clipboard empty.
void CopiaGridPortapapeles(const GridModel& grid);

class GridWidget final : public QTableView {
    Q_OBJECT
public:
    explicit GridWidget(QWidget* parent = nullptr);
    ~GridWidget() override;

    GridModel& grid() { return m_grid; }
    const GridModel& grid() const { return m_grid; }
    GridCellEditor& txtEdit() { return *m_editor; }

    // The form's column descriptors and changed flag; both must outlive the widget's use.
    void setColumnTable(const Columnas* gridColumns) { m_columns = gridColumns; }
    void setModified(bool* modified) { m_modified = modified; }
    bool& modified() { return *m_modified; }

    // Set while the editor's Up and Down keys move the current row: the grid's focus,
    // leave-cell and scroll handling then leave a pending edit alone.
    bool GridOcupado() const { return m_busy; }

    // The form's own checks of a key typed on the grid, run before the common handling; false
    // stops it (the form handled or refused the key). The key may be changed.
    std::function<bool(int& keyAscii)> onGridKey;
    // The form's own rule for a double click; by default every data cell of a free-entry column.
    std::function<bool(int row, int col)> canEdit;

    // The form's own handling of the grid's events, run before the widget's; unset, the widget
    // does what it does without them.
    // A mouse button pressed on the grid: `row` is 0 on the title row (header presses come
    // here too), `row` and `col` are -1 off the cells, `pos` is in the widget's coordinates.
    // The current cell has not moved yet; true swallows the press. A right press never moves
    // the current cell: a form that wants the clicked cell makes it current itself.
    std::function<bool(Qt::MouseButton button, int row, int col, QPoint pos)> onMouseDown;
    // A double click on a cell; true: handled, no editor opens.
    std::function<bool(int row, int col)> onDoubleClick;
    // A key pressed on the grid, before the view moves anything (Alt+Up would); true swallows it.
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> onKeyDown;
    // A pending edit was written into `row`: the grid got the focus, the cell was left, the view
    // scrolled or Enter was typed. Never while GridOcupado.
    std::function<void(int row)> onEditEnded;
    // The editor's Up or Down is moving the current row away from `row` (GridOcupado is set).
    std::function<void(int row)> onRowLeftByEditor;
    // The current cell is leaving a cell of `row`, whether or not an edit was open (a pending one
    // has been written first). Never while GridOcupado.
    std::function<void(int row)> onCellLeft;
    // The view scrolled; firstVisibleRow() and visibleRowCount() tell what is in view.
    std::function<void()> onScroll;

    // The grid row at the top of the view (-1 without data rows) and the rows from it to the
    // bottom of the view, hidden ones included.
    int firstVisibleRow() const;
    int visibleRowCount() const;

    // A read-only grid: every column locked, typed keys ignored, no editor, nothing marked
    // changed; the current cell and the column help still follow.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }

    // Opens the editor over the current cell, or for Tab moves the current cell.
    void Celda_Editar(int KeyAscii);
    // Handles Tab, Esc, Enter, Up and Down typed in the editor; false for other keys.
    bool Edicion_KeyDown(int KeyCode);
    // Writes a pending edit into the current cell (unless the row is being moved by the editor).
    void FinEdicionCelda();
    // The column descriptor's kind; free entry when the form keeps none, locked when read-only.
    int conLista(int col) const;
    // The column descriptor's typed-length limit; 0 for none.
    int maxLength(int col) const;

    // Opens a right-click menu of the grid at `pos` (the widget's coordinates) moved `dxTwips`
    // to the right and 100 twips down, clear of the pointer.
    void popupMenu(QMenu* menu, QPoint pos, int dxTwips);

    // Side tables with the hourglass pointer; messages as the core functions give them. The
    // write is false after a failure; `damaged` names the lines the table's own rule refuses, and
    // `leftOut` how the box tells them (readSideTable).
    bool GrabaGridFichero(const QString& fichero, Services& services);
    bool CargaGridFichero(const QString& fichero, Services& services, const LineCheck& damaged = {},
                          LoadReport::LeftOut leftOut = LoadReport::LeftOut::OfTableAndFile);

    // Widths are given in twips for the small dialog font the tables were laid out with; they
    // grow with the grid's own font so that the same texts fit.
    int twipsToPixels(int twips) const;

    // Columns are never narrower than their given width, their title or a text of up to
    // kTextWidthKept; with room to spare they widen for their widest cell up to a ceiling, and
    // they share whatever width the view has beyond that. A longer cell ends in an ellipsis and
    // shows its whole text in its tooltip, so that one long cell (a description, a command's list
    // of codes) never pushes the other columns out of sight. A column the user drags keeps the
    // width given to it. Both limits are in twips of the dialog font, like the given widths.
    static constexpr int kTextWidthKept = 3000;
    static constexpr int kTextWidthCeiling = 7500;
    // The width that shows every column and its texts up to the ceiling, frame and vertical
    // scroll bar included.
    int neededWidth() const;
    QSize sizeHint() const override;

    // The character set the cells' bytes are shown and typed in (core/charset); -1, the default,
    // shows the cells as they are. The cells keep their bytes: only an edited cell changes, and
    // the editor refuses a character the set lacks.
    void setCharSet(int number);
    int charSet() const { return m_charSet; }
    // A cell as the grid shows it.
    QString shownText(int row, int col) const;

signals:
    // A cell became current (EnterCell); `helpText` is its column's help text.
    void cellEntered(int row, int col, const QString& helpText);

protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The form's hook for a press on the cells or on the title row (`where`, at `pos`); true
    // when it handled the press.
    bool pressHook(Qt::MouseButton button, QWidget& where, QPoint pos);
    void PreparaEditorGrid();
    void syncFromView();
    void syncToView();
    void applyRowHeight(int row);
    void applyColumnFormat(int col);
    void applyAll();
    void revealRow(int row);
    void enterCell();
    QModelIndex viewIndex(int row, int col) const;
    void leavingCell();
    void applySpans();
    QBrush editorBackground() const;
    // A column's least width and the width its widest text wants, up to the ceiling; a dragged
    // width is both.
    struct ColumnNeed {
        int least;
        int wanted;
    };
    ColumnNeed columnNeed(int col) const;
    int textMargin() const; // a cell's width beside its text
    void changedTexts(int left, int right);
    void requestColumnFit();
    void fitColumns();

    GridModel m_grid;
    GridTableModel* m_table = nullptr;
    GridCellEditor* m_editor = nullptr;
    const Columnas* m_columns = nullptr;
    bool m_ownFlag = false;
    bool* m_modified = &m_ownFlag;
    bool m_busy = false;
    bool m_syncing = false;
    int m_enteredRow = -1, m_enteredCol = -1;
    bool m_readOnly = false;
    bool m_hasSpans = false;
    std::vector<char> m_spanCols; // the columns that hold spans
    int m_charSet = -1;
    mutable std::vector<int> m_textWidth; // widest text per column in pixels; -1: to be measured
    std::vector<int> m_userWidth;         // width the user dragged a column to; 0: none
    bool m_adjustPending = false;
    bool m_adjusting = false;
};

} // namespace orv::core
