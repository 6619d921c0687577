/*
 * Shows a fixed register map in a read-only GridWidget that shares this tab's column table.
 * setColumns resets the grid to a single title row and sets the column count. loadFile and addRows
 * then append data rows after it. Entering a cell sends its column's help to the form. copy, the
 * Copy button and the numbering menu all act on the same grid.
 */
#include "gateways/common/maptab.h"

#include "core/services.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/configform.h"

#include <QMenu>
#include <QVBoxLayout>

namespace orv::gw {

MapTab::MapTab(ConfigForm& form, QWidget* parent) : QWidget(parent), m_form(form), m_grid(new core::GridWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_grid->setReadOnly(true);
    // The grid keeps pointers to m_columns and m_modified, so both must live as long as this tab.
    m_grid->setColumnTable(&m_columns);
    m_grid->setModified(&m_modified);
    connect(m_grid, &core::GridWidget::cellEntered, this,
            [this](int, int, const QString& helpText) { m_form.setHelp(helpText); });
}

void MapTab::setColumns(std::span<const core::ColumnDef> specs, int fixedCols)
{
    core::GridModel& g = m_grid->grid();
    core::GridModel::Batch batch(g);
    // Row 0 is the title row; data rows are appended after it.
    g.setRows(1);
    g.setCols(static_cast<int>(specs.size()));
    g.setFixedCols(fixedCols);
    m_columns.clear();
    core::applyColumns(g, m_columns, specs, m_form.services().language);
    // Every column is locked after applyColumns, whatever list kind the specs gave.
    for (core::RegColumna& c : m_columns)
        c.ConLista = core::kLocked;
}

void MapTab::setColumnHelp(int col, const QString& help)
{
    // An out-of-range column index is ignored.
    if (col >= 0 && col < static_cast<int>(m_columns.size()))
        m_columns[static_cast<std::size_t>(col)].Ayuda = help;
}

bool MapTab::loadFile(const QString& fileName, const core::LineCheck& damaged)
{
    return m_grid->CargaGridFichero(fileName, m_form.services(), damaged, core::LoadReport::LeftOut::OfTable);
}

void MapTab::addRows(int rows, const std::function<QString(int row, int col)>& cell)
{
    // A count of zero or less adds nothing.
    if (rows <= 0)
        return;
    core::GridModel& g = m_grid->grid();
    core::GridModel::Batch batch(g);
    // cell gets the row index within the new block: with only the title row present, cell(0, c)
    // fills grid row 1.
    const int first = g.Rows();
    g.insertRows(first, rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < g.Cols(); ++c)
            g.setText(first + r, c, cell(r, c));
    }
}

void MapTab::copy() const
{
    core::CopiaGridPortapapeles(m_grid->grid());
}

QPushButton* MapTab::addCopyButton(int tab)
{
    return m_form.addTypeButton(TypeButton::Copy, QString(), {tab}, [this] { copy(); });
}

QMenu* MapTab::addNumberingMenu(std::function<bool(const core::GridModel&)> moveRow)
{
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Enumerar..."));
    m_grid->onMouseDown = [this, menu, moveRow = std::move(moveRow)](Qt::MouseButton button, int row, int col, QPoint pos) {
        core::GridModel& g = m_grid->grid();
        // The click is handled only when it is a right click on a data row of column 0 and column
        // 0 is current. Otherwise it returns false, so the click is not handled here.
        if (button != Qt::RightButton || row <= 0 || col != 0 || g.Col() != 0)
            return false;
        if (moveRow(g))
            g.setRow(row);
        // The 500 and 100 twip offsets are converted to pixels before being added to the pointer's
        // screen position.
        menu->popup(m_grid->mapToGlobal(pos) + QPoint(core::twipsToPixels(500), core::twipsToPixels(100)));
        return true;
    };
    return menu;
}

} // namespace orv::gw
