/*
 * Builds the DALI configuration tab: a button row and a GridWidget over a DaliTable, plus popup
 * menus whose entries write into the column recorded in mColPopup at the last right click. Mouse,
 * double-click and Alt+arrow events on the grid are routed to grid_MouseDown, grid_DblClick and
 * the row-move commands. ConfigGrid builds the table, and CargaDat fills it from the data file and
 * reports any values the ballasts must not receive. Each change made through this tab sets flag 0
 * of the form's mHayCambiosGrid.
 */
#include "gateways/dali/daliconfigtab.h"

#include "core/gridops.h"
#include "core/services.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "gateways/dali/daliform.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::gw::dali {

namespace {

bool isLevelColumn(int col)
{
    // The level columns must stay contiguous, running from kColMinLv to kColSfLv.
    return col >= kColMinLv && col <= kColSfLv;
}

} // namespace

QPushButton* tabButton(const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setAutoDefault(false);
    return b;
}

DaliConfigTab::DaliConfigTab(DaliForm& form, QWidget* parent) : QWidget(parent), m_form(form), m_table(form.services())
{
    cmdDevReceive = tabButton("Read from DALI", this);
    cmdDevSend = tabButton("Save to DALI", this);
    cmdDevReload = tabButton("Read from file", this);
    cmdDevSave = tabButton("Save to file", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDevReceive);
    buttons->addWidget(cmdDevSend);
    lblMsgCom = new QLabel(this);
    buttons->addWidget(lblMsgCom, 1);
    buttons->addWidget(cmdDevReload);
    buttons->addWidget(cmdDevSave);

    m_grid = new core::GridWidget(this);
    m_grid->setColumnTable(&m_table.gridColumns());
    // The grid's own edits report through the same flag 0 that the menu entries and row moves set.
    m_grid->setModified(m_form.mHayCambiosGrid.flag(0));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);

    // The popup menus, filled before the table is built.
    popmnuDev = new QMenu(this);
    mnuCfgDaliRead = popmnuDev->addAction(QStringLiteral("Read from DALI"));
    mnuCfgDaliWrite = popmnuDev->addAction(QStringLiteral("Write to DALI"));
    popmnuDev->addSeparator();
    popmnuRefresh = new QMenu(this);
    mnuRefresh = popmnuRefresh->addAction(QStringLiteral("Refresh"));
    popmnuEnum = new QMenu(this);
    mnuClear = popmnuEnum->addAction(QStringLiteral("Erase"));
    mnuEnum = popmnuEnum->addAction(m_form.Traduce(QStringLiteral("Setvalue")) + QStringLiteral("..."));
    popmnuGroup = new QMenu(this);
    // Both group entries start without a caption. The first one keeps its empty text, so choosing
    // it empties the cell. The second one gets the group number at each right click.
    mnuGroup << popmnuGroup->addAction(QString()) << popmnuGroup->addAction(QString());
    popmnuFRate = new QMenu(this);
    for (const char* caption : kFadeRates)
        mnuFRate << popmnuFRate->addAction(QString::fromLatin1(caption));
    popmnuFTime = new QMenu(this);
    for (const char* caption : kFadeTimes)
        mnuFTime << popmnuFTime->addAction(QString::fromLatin1(caption));
    // popup returns at once, so grid_MouseDown finishes before an entry is chosen. mColPopup is
    // what tells the chosen entry which column to write.
    showMenu = [](QMenu* menu, const QPoint& at) { menu->popup(at); };

    // Each assigning entry writes its caption into the right-clicked column of the selection.
    for (const QList<QAction*>* items : {&mnuFRate, &mnuFTime, &mnuGroup}) {
        for (QAction* a : *items)
            connect(a, &QAction::triggered, this, [this, a] { assign(a->text()); });
    }
    connect(mnuClear, &QAction::triggered, this, [this] { assign(QString()); });
    connect(mnuEnum, &QAction::triggered, this, [this] {
        // This passes the title cell of the clicked column (row 0) and the bounds 100 and 0, and
        // marks the change through flag 0.
        core::AsignaValorLimitado(m_grid->grid(), mColPopup, m_grid->grid().text(0, mColPopup), m_form.mHayCambiosGrid[0], 100.0f,
                                  0.0f, m_form.services());
    });

    m_grid->onMouseDown = [this](Qt::MouseButton b, int row, int col, QPoint pos) { return grid_MouseDown(b, row, col, pos); };
    m_grid->onDoubleClick = [this](int row, int col) { return grid_DblClick(row, col); };
    // Alt+Up and Alt+Down call this tab's own move commands; every other key or modifier is left
    // to the grid.
    m_grid->onKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        if (modifiers != Qt::AltModifier || (key != Qt::Key_Up && key != Qt::Key_Down))
            return false;
        if (key == Qt::Key_Up)
            cmdUp_Click();
        else
            cmdDown_Click();
        return true;
    };
    connect(m_grid, &core::GridWidget::cellEntered, this,
            [this](int, int, const QString& helpText) { m_form.setHelp(helpText); });
    connect(cmdDevReload, &QPushButton::clicked, this, &DaliConfigTab::CargaDat);
    // "Save to file" runs the form's accept handler rather than calling GrabaDat directly.
    connect(cmdDevSave, &QPushButton::clicked, &m_form, &DaliForm::cmdAceptar_Click);
}

void DaliConfigTab::ConfigGrid()
{
    core::GridModel& g = m_grid->grid();
    m_table.ConfigGrid(g);
    g.setCurrent(1, kColStatus);
}

void DaliConfigTab::CargaDat()
{
    m_table.CargaDat(m_grid->grid());
    showFaultyValues();
}

void DaliConfigTab::showFaultyValues()
{
    QStringList faults;
    int firstRow = 0;
    int firstCol = 0;
    // Ballast a sits in grid row a+1, because row 0 holds the titles. Only the first fault found
    // sets the current cell: with faults in ballasts 3 and 7, the cursor goes to row 4.
    for (int a = 0; a < kBallasts; ++a) {
        for (const BallastFault& fault : DALI_BallastFaults(m_form.ballastRow(a), false)) {
            if (faults.isEmpty()) {
                firstRow = a + 1;
                firstCol = fault.col;
            }
            faults << ballastFaultLine(a, fault);
        }
    }
    // When no fault is found, the current cell stays where ConfigGrid or the user left it, and no
    // box is shown.
    if (faults.isEmpty())
        return;
    m_grid->grid().setCurrent(firstRow, firstCol);
    core::Services& s = m_form.services();
    s.dialogs.notice(QStringLiteral("The data file holds values the ballasts must not receive; \"Save to "
                                    "DALI\" limits the levels to 0..100 % and refuses the others until they "
                                    "are mended:\r\n")
                         + faults.join(QStringLiteral("\r\n")),
                     2, s.app.title);
}

bool DaliConfigTab::GrabaDat()
{
    return m_table.GrabaDat(m_grid->grid());
}

void DaliConfigTab::FinEdicionCelda()
{
    m_grid->FinEdicionCelda();
}

void DaliConfigTab::EditaCelda(int key)
{
    // The editor opens only while this tab's grid is the form's current grid and the current
    // column takes free entry; list columns keep their lists.
    if (m_form.mGridActual() != 0 || m_grid->conLista(m_grid->grid().Col()) != core::kFreeEntry)
        return;
    m_grid->Celda_Editar(key);
}

void DaliConfigTab::cmdUp_Click()
{
    // A status belongs to its short address, as its colour does: only the ballast's own cells
    // move with the rows.
    core::moveGridRowsFrom(m_grid->grid(), true, kColName);
    // The change flag is set after every move command, whatever moveGridRowsFrom did.
    m_form.mHayCambiosGrid[0] = true;
}

void DaliConfigTab::cmdDown_Click()
{
    core::moveGridRowsFrom(m_grid->grid(), false, kColName);
    m_form.mHayCambiosGrid[0] = true;
}

void DaliConfigTab::assign(const QString& value)
{
    core::AsignaColumnaSeleccion(m_grid->grid(), mColPopup, value, m_form.mHayCambiosGrid[0]);
}

void DaliConfigTab::openMenu(QMenu* menu, const QPoint& pos, int dxTwips)
{
    // The menu opens dxTwips to the right of and 100 twips below the pointer, converted to pixels
    // and mapped from grid coordinates to the screen.
    const QPoint offset(core::twipsToPixels(dxTwips), core::twipsToPixels(100));
    if (showMenu)
        showMenu(menu, m_grid->mapToGlobal(pos + offset));
}

bool DaliConfigTab::grid_MouseDown(Qt::MouseButton button, int row, int col, const QPoint& pos)
{
    if (button != Qt::RightButton)
        return false;
    core::GridModel& g = m_grid->grid();
    // A right click on the title row or off the cells is consumed, but it neither records a column
    // nor moves anything.
    if (row < 1 || col < 0)
        return true;
    // The column that was current before the click decides the menu, not the clicked column.
    mColPopup = g.Col();
    // Whatever column was current, a click on the short-address column selects that row's cells
    // from status to the last column and opens the device menu.
    if (col == kColShort) {
        g.setSelection(row, kColStatus, row, kColumnCount - 1);
        openMenu(popmnuDev, pos, 100);
    } else if (mColPopup == kColName || mColPopup == kColPhyMinLv) {
        g.setCurrent(row, col);
    } else if (col == mColPopup) {
        // The current cell moves only while the selection is a single row, so a multi-row
        // selection that the menu will fill stays intact.
        if (g.Row() == g.RowSel())
            g.setCurrent(row, col);
        QMenu* menu = nullptr;
        if (col == kColStatus) {
            menu = popmnuRefresh;
        } else if (isLevelColumn(col) || DaliTable::isSceneColumn(col)) {
            // Erase is shown only in scene columns, where an empty cell is a valid value.
            mnuClear->setVisible(DaliTable::isSceneColumn(col));
            menu = popmnuEnum;
        } else if (col == kColFadeRate) {
            menu = popmnuFRate;
        } else if (col == kColFadeTime) {
            menu = popmnuFTime;
        } else if (DaliTable::isGroupColumn(col)) {
            // Group column kColGroup0+5, for example, shows "5", and choosing that entry writes
            // "5" into the cell.
            mnuGroup[1]->setText(QString::number(col - kColGroup0));
            menu = popmnuGroup;
        }
        if (menu)
            openMenu(menu, pos, 500);
    }
    // After any right click on the data cells, an open editor moves to whichever cell is now
    // current.
    if (m_grid->txtEdit().isShown())
        EditaCelda(core::kEnter);
    return true;
}

bool DaliConfigTab::grid_DblClick(int row, int col)
{
    // Besides the title row, column 0 is also excluded, so a double click there does nothing.
    if (row < 1 || col < 1)
        return true;
    core::GridModel& g = m_grid->grid();
    if (g.Row() != row || g.Col() != col)
        g.setCurrent(row, col);
    // When DALI_ToggleGroupCell returns false, the double click opens the editor as Enter would,
    // still subject to EditaCelda's checks.
    if (!DaliTable::DALI_ToggleGroupCell(m_grid->grid(), m_form.mHayCambiosGrid[0]))
        EditaCelda(core::kEnter);
    return true;
}

} // namespace orv::gw::dali
