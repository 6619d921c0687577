#pragma once

#include "core/columns.h"
#include "core/loadreport.h"

#include <QWidget>

class QMenu;
class QPushButton;
#include <functional>
#include <span>

namespace orv::core {
class GridModel;
class GridWidget;
} // namespace orv::core

// A fixed register map shown on a tab of a configuration form: a read-only grid with its
// columns' titles and help, filled from a side table of the project or from the type's own
// constant table, and copied whole to the clipboard by the form's Copy button.
namespace orv::gw {

class ConfigForm;

class MapTab : public QWidget {
    Q_OBJECT
public:
    // Entering a cell shows its column's help in the form's help line.
    explicit MapTab(ConfigForm& form, QWidget* parent = nullptr);

    core::GridWidget& grid() const { return *m_grid; }

    // The grid becomes the title row with the table's columns (every one locked), with
    // `fixedCols` fixed columns at the left (none as a rule: column 0 takes the current cell).
    void setColumns(std::span<const core::ColumnDef> specs, int fixedCols = 0);
    // A help composed at run time (a translated title with a fixed tail) for column `col`.
    void setColumnHelp(int col, const QString& help);
    // Appends the rows of the side table `fileName` of the project folder, its first line
    // skipped; a missing or unreadable file is reported as CargaGridFichero does and adds no row.
    // Lines that no row can hold or that `damaged` refuses are left out and told in one box, each
    // time the form opens: the program never writes a map, so the box promises no save.
    bool loadFile(const QString& fileName, const core::LineCheck& damaged = {});
    // Appends `rows` rows from the type's constant table: `cell`(row, column) from column 0.
    void addRows(int rows, const std::function<QString(int row, int col)>& cell);

    // The copy command: the whole map, title row and hidden cells included, onto the
    // clipboard; a map without rows leaves the clipboard empty.
    void copy() const;
    // Adds the form's Copy button (a picture, tooltip "Clipboard") shown while tab `tab`, the
    // one this map is on, is shown; it runs the copy command.
    QPushButton* addCopyButton(int tab);
    // The numbering menu, whose one entry "Enumerar..." numbers nothing in a read-only map: a
    // right click on a data row of column 0 while column 0 is current opens it 500 twips right
    // of and 100 below the pointer, first making the clicked row current when `moveRow` holds.
    QMenu* addNumberingMenu(std::function<bool(const core::GridModel&)> moveRow);

private:
    ConfigForm& m_form;
    core::GridWidget* m_grid = nullptr;
    core::Columnas m_columns;
    bool m_modified = false; // a read-only grid never sets it
};

} // namespace orv::gw
