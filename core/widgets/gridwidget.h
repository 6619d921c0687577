#pragma once

#include "core/columns.h"
#include "core/gridedit.h"
#include "core/gridmodel.h"

#include <QLineEdit>
#include <QTableView>
#include <functional>
#include <memory>

// The point grid on screen: a table view over a GridModel with its in-place cell editor and the
// editing pattern of the configuration forms wired in.
namespace orv::core {

class GridTableModel;
class Services;

// The borderless text box laid over the current cell (txtEdit).
class GridCellEditor final : public QLineEdit, public EditBox {
    Q_OBJECT
public:
    explicit GridCellEditor(QWidget* parent);

    bool isShown() const override { return !isHidden(); }
    void hideBox() override;
    QString boxText() const override { return text(); }
    void setBoxText(const QString& t) override { setText(t); }

    // Keys typed in the box: navigation keys, then characters through the column's filter.
    std::function<bool(int keyCode)> onKeyDown;   // true: the key was handled
    std::function<int(int keyAscii)> onKeyPress;  // the key that goes on, 0 to swallow it

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class GridWidget final : public QTableView {
    Q_OBJECT
public:
    explicit GridWidget(QWidget* parent = nullptr);
    ~GridWidget() override;

    GridModel& grid() { return m_grid; }
    const GridModel& grid() const { return m_grid; }
    GridCellEditor& txtEdit() { return *m_editor; }

    // The form's column descriptors and changed flag; both must outlive the widget's use.
    void setColumnas(const Columnas* columnas) { m_columnas = columnas; }
    void setModificado(bool* modificado) { m_modificado = modificado; }
    bool& modificado() { return *m_modificado; }

    // Set while the editor's Up and Down keys move the current row: the grid's focus,
    // leave-cell and scroll handling then leave a pending edit alone.
    bool GridOcupado() const { return m_ocupado; }

    // The form's own checks of a key typed on the grid, run before the common handling; false
    // stops it (the form handled or refused the key). The key may be changed.
    std::function<bool(int& keyAscii)> onGridKey;
    // The form's own rule for a double click; by default every data cell of a free-entry column.
    std::function<bool(int row, int col)> puedeEditar;

    // Opens the editor over the current cell, or for Tab moves the current cell.
    void Celda_Editar(int KeyAscii);
    // Handles Tab, Esc, Enter, Up and Down typed in the editor; false for other keys.
    bool Edicion_KeyDown(int KeyCode);
    // Writes a pending edit into the current cell (unless the row is being moved by the editor).
    void FinEdicionCelda();
    // The column descriptor's kind; free entry when the form keeps none.
    int conLista(int col) const;

    // Side tables with the hourglass pointer; messages as the core functions give them.
    void GrabaGridFichero(const QString& fichero, Services& services);
    bool CargaGridFichero(const QString& fichero, Services& services);

    // Widths are given in twips for the small dialog font the tables were laid out with; they
    // grow with the grid's own font so that the same texts fit.
    int twipsToPixels(int twips) const;

    // The character set the cells' bytes are shown and typed in (core/charset); -1, the default,
    // shows the cells as they are. The cells keep their bytes: only an edited cell changes, and
    // the editor refuses a character the set lacks.
    void setCharSet(int number);
    int charSet() const { return m_charSet; }
    // A cell as the grid shows it.
    QString textoMostrado(int row, int col) const;

signals:
    // A cell became current (EnterCell); `ayuda` is its column's help text.
    void celdaEntrada(int row, int col, const QString& ayuda);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void PreparaEditorGrid();
    void syncFromView();
    void syncToView();
    void applyRowHeight(int row);
    void applyColumnFormat(int col);
    void applyAll();
    void revealRow(int row);
    void enterCell();
    QModelIndex viewIndex(int row, int col) const;

    GridModel m_grid;
    GridTableModel* m_table = nullptr;
    GridCellEditor* m_editor = nullptr;
    const Columnas* m_columnas = nullptr;
    bool m_ownFlag = false;
    bool* m_modificado = &m_ownFlag;
    bool m_ocupado = false;
    bool m_syncing = false;
    int m_enteredRow = -1, m_enteredCol = -1;
    int m_charSet = -1;
};

} // namespace orv::core
