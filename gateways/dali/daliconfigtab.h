#pragma once

#include "gateways/dali/dalitable.h"

#include <QList>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace orv::core {
class GridWidget;
}

// The "DALI Config" tab of the DALI form: the ballast table with its in-place editing, its
// popup menus by column, group toggling by double click, Alt+Up/Down row moves, and the
// buttons that read and write the table.
namespace orv::gw::dali {

class DaliForm;

// A button of one of the form's tabs (Enter does not press it).
QPushButton* tabButton(const char* caption, QWidget* parent);

class DaliConfigTab final : public QWidget {
    Q_OBJECT
public:
    DaliConfigTab(DaliForm& form, QWidget* parent = nullptr);

    core::GridWidget* grid() const { return m_grid; }
    DaliTable& table() { return m_table; }

    QPushButton* cmdDevReceive = nullptr; // "Read from DALI"
    QPushButton* cmdDevSend = nullptr;    // "Save to DALI"
    QPushButton* cmdDevReload = nullptr;  // "Read from file"
    QPushButton* cmdDevSave = nullptr;    // "Save to file"
    QLabel* lblMsgCom = nullptr;          // progress of the ballast commands

    // The popup menus and their entries.
    QMenu* popmnuDev = nullptr;
    QAction* mnuCfgDaliRead = nullptr;
    QAction* mnuCfgDaliWrite = nullptr;
    QMenu* popmnuRefresh = nullptr;
    QAction* mnuRefresh = nullptr;
    QMenu* popmnuEnum = nullptr;
    QAction* mnuClear = nullptr;
    QAction* mnuEnum = nullptr;
    QMenu* popmnuGroup = nullptr;
    QList<QAction*> mnuGroup;
    QMenu* popmnuFRate = nullptr;
    QList<QAction*> mnuFRate;
    QMenu* popmnuFTime = nullptr;
    QList<QAction*> mnuFTime;

    // The column of the current cell at the last right click: the menus write into it.
    int mColPopup = 0;

    // Builds the table and loads the data file (the form's loading). Every value loaded that the
    // ballasts must not receive is listed in one box, and the first of them becomes the current cell.
    void ConfigGrid();
    void CargaDat();
    bool GrabaDat();
    // Ends an open cell edit, keeping its text.
    void FinEdicionCelda();
    // Opens the cell editor on the current cell of a typed column.
    void EditaCelda(int key);

    void cmdUp_Click();
    void cmdDown_Click();

    // Where a popup menu opens; a test may watch instead of showing it.
    std::function<void(QMenu* menu, const QPoint& globalPos)> showMenu;

private:
    bool grid_MouseDown(Qt::MouseButton button, int row, int col, const QPoint& pos);
    bool grid_DblClick(int row, int col);
    void assign(const QString& value);
    void showFaultyValues();
    void openMenu(QMenu* menu, const QPoint& pos, int dxTwips);

    DaliForm& m_form;
    DaliTable m_table;
    core::GridWidget* m_grid = nullptr;
};

} // namespace orv::gw::dali
