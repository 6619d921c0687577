#pragma once

#include "core/columns.h"
#include "shell/model/shellstate.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QToolButton;

namespace orv::core {
class GridWidget;
class Services;
} // namespace orv::core

// The signal viewer (fVerDatos): lists the signal table of the open project in the layout of its
// type, shows the values the gateway reported once a second, polls the gateway one row per tick,
// writes a value the user types, and copies the grid.
namespace orv::shell {

class GatewayLink;
class SignalTable;
struct SignalLayout;

class SignalViewer : public QWidget {
    Q_OBJECT
public:
    // What the main window hands over besides the link: the rebuild of the signal table
    // (Carga_DatosMFAOrvanta(0)) and the layout of the open project's type.
    struct Hooks {
        std::function<void()> loadData;
        std::function<const SignalLayout&()> layout;
    };

    // Opening is the window's load: the table is rebuilt unless the link is online (the table
    // the gateway's type confirmation built stays), the grid is filled and the open flag set.
    SignalViewer(core::Services& services, ViewerFlags& flags, SignalTable& signalTable, GatewayLink& link, Hooks hooks,
                 QWidget* parent = nullptr);
    ~SignalViewer() override;

    // Refills the grid from the signal table in the layout of the project's type. Faulty rows are
    // reported in one box once the caller has returned.
    void Datos_Carga();
    // Edits the value of the signal the popup was opened on, or of the current row (as a double
    // click does); nothing when the signal table was rebuilt while the popup was open.
    void mnuEdit_Click();
    // Polls the selected rows once.
    void mnuRefresh_Click();

    // The one-second value refresh of the visible rows (Timer1) and the poll tick (Timer2).
    void Timer1_Timer();
    void Timer2_Timer();
    void RefrescaValoresVisibles();
    void RefrescaValoresTodos();

    QMdiSubWindow* showIn(QMdiArea& area);
    void closeViewer();

    core::GridWidget& grid() const { return *m_grid; }
    const core::Columnas& gridColumns() const { return m_columns; }
    int colValue() const { return m_valueColumn; }
    QToolButton* chkRefrescar() const { return m_chkRefresh; }
    QToolButton* cmdCopy() const { return m_cmdCopy; }
    QCheckBox* chkHex() const { return m_chkHex; }
    QLabel* lblHelp() const { return m_lblHelp; }
    QTimer* timer1() const { return m_timer1; }
    QTimer* timer2() const { return m_timer2; }

signals:
    // A right click on a data cell of the current column asks for the main window's popup menu
    // ("Refresh", "Edit...") at this place.
    void popupRequested(const QPoint& globalPos);
    // The viewer has closed: the main window releases its toolbar button.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void chkRefrescar_Click(bool pressed);
    void DetieneRefresco(bool desmarca);
    bool online() const;
    void editValue(int row);
    void editSignal(int s);
    bool gridMouseDown(Qt::MouseButton button, int row, int col, QPoint pos);
    void applyFont(int charSet);
    void reportFaultyRows(const std::vector<int>& rows);
    QWidget& placed();

    core::Services& m_s;
    ViewerFlags& m_flags;
    SignalTable& m_signals;
    GatewayLink& m_link;
    Hooks m_hooks;

    core::Columnas m_columns;
    int m_valueColumn = 0;
    bool m_hex = false;
    int m_refreshRow = 0;
    int m_lastRefreshRow = 0;
    // The row and signal the last popup was opened on, as the table stood then, and whether
    // the grid was refilled since.
    struct MenuTarget {
        int row = 0;
        int signal = 0;
        int generation = 0;
        bool refilled = false;
    };
    std::optional<MenuTarget> m_menuTarget;
    bool m_markingRefresh = false;
    bool m_closed = false;

    QToolButton* m_chkRefresh = nullptr;
    QToolButton* m_cmdCopy = nullptr;
    QCheckBox* m_chkHex = nullptr;
    QLabel* m_lblHelp = nullptr;
    core::GridWidget* m_grid = nullptr;
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
};

} // namespace orv::shell
