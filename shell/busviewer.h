#pragma once

#include "shell/model/shellstate.h"
#include "shell/model/viewerlog.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QListView;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;

namespace orv::core {
class Services;
}

// A bus-traffic viewer: shows the frames the gateway reports from one of its two sides
// (fTestMB, the Modbus side; fTestExterno, the other side), asks for those reports while it
// is open, and logs what it shows to the side's file in the project folder.
namespace orv::shell {

class FrameLines;
struct GatewayType;

enum class BusSide { Internal, External };

class BusViewer : public QWidget {
    Q_OBJECT
public:
    // The link's ControlaBusOrvanta(Prot, Estado), through the link controller: switches the side's monitor at the
    // gateway. Called when the viewer opens, when "Active" changes and when it closes.
    using ControlaBus = std::function<void(const QString& prot, bool state)>;

    // Opening is the window's load: the open flag and the wanted-on flag are set and the
    // monitor is asked for here. `type`: the open project's row (null: none), read here.
    BusViewer(BusSide side, core::Services& services, ViewerFlags& flags, const GatewayType* type, ControlaBus controlBus,
              QWidget* parent = nullptr);
    ~BusViewer() override;

    // Adds one frame line. `Tipo` is not read. The external viewer drops lines while its
    // monitor is not wanted on; the internal one never gets them then (the receive parser
    // holds them back).
    void VerTramas(const QString& trama, int Tipo = 0);

    // Adds the viewer to the area as a child window placed at its stored position (first use:
    // cascaded from the child window shown last).
    QMdiSubWindow* showIn(QMdiArea& area);
    // Closes the viewer's window (the child window when it is in an area), as its close box does.
    void closeViewer();

    // Closes the log with its STOP line.
    void CierraRegistro();

    BusSide side() const { return m_side; }
    // "INT" or "EXT": the side as ControlaBusOrvanta names it.
    QString prot() const;
    // The window-position key, "wBusInt" or "wBusExt".
    QString placeKey() const;
    // The main window's toolbar button of this viewer, "BusInt" or "BusExt".
    QString buttonKey() const;
    // Most lines kept in the list.
    int limit() const;
    // The name of the side's log file for the open project's type.
    QString registerName() const;

    FrameLines& textLines() const { return *m_lines; }
    bool logOpen() const { return m_log.isOpen(); }

    QToolButton* cmdClear() const { return m_cmdClear; }
    QToolButton* cmdCopy() const { return m_cmdCopy; }
    QCheckBox* chkBus() const { return m_chkBus; }
    QCheckBox* chkUltimo() const { return m_chkLast; }
    QCheckBox* chkLog() const { return m_chkLog; }
    QListView* lstTramas() const { return m_lstFrames; }

    // The list box's horizontal scroll extent, in pixels.
    static constexpr int kExtent = 4500;

signals:
    // The viewer has closed (its flags are down): the main window releases its toolbar button.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool wanted() const;
    void setWanted(bool on);
    void activeSwitched(bool on);
    void logSwitched(bool on);
    void follow();
    void copyAll();
    QWidget& placed();

    BusSide m_side;
    core::Services& m_s;
    ViewerFlags& m_flags;
    ControlaBus m_busControl;
    QString m_busLogName; // the other side's log named by the project's row; empty: by the type name
    ViewerLog m_log;
    bool m_follow = true;
    bool m_closed = false;

    FrameLines* m_lines = nullptr;
    QToolButton* m_cmdClear = nullptr;
    QToolButton* m_cmdCopy = nullptr;
    QCheckBox* m_chkBus = nullptr;
    QCheckBox* m_chkLast = nullptr;
    QCheckBox* m_chkLog = nullptr;
    QListView* m_lstFrames = nullptr;
};

} // namespace orv::shell
