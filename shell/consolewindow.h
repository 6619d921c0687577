#pragma once

#include "shell/model/shellstate.h"
#include "shell/model/viewerlog.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QListWidget;
class QToolButton;

namespace orv::core {
class Services;
}

// The gateway console (fTestOrvanta): shows every line sent to and received from the
// gateway, sends a typed or preset command, and logs what it shows to "Console.log".
namespace orv::shell {

class ConsoleWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLines = 500;

    ConsoleWindow(core::Services& services, ViewerFlags& flags, QWidget* parent = nullptr);
    ~ConsoleWindow() override;

    // Shows `n` + `trama` as the newest line and logs it; `type` is not read.
    void VerTramas(const QString& trama, const QString& n, int type = 0);

    // Closes the log with its STOP line.
    void CierraRegistro();

    // Empties the list; the log is not touched.
    void clear();

    // The main window's close: stores nothing here, closes the log, switches the console off.
    void unload();

    void setSendEnabled(bool on);
    QStringList lines() const;
    bool logOpen() const { return m_log.isOpen(); }

    QComboBox* cboCmd() const { return m_cboCmd; }
    QToolButton* cmdEnviar() const { return m_cmdSend; }
    QToolButton* cmdClear() const { return m_cmdClear; }
    QToolButton* cmdCopy() const { return m_cmdCopy; }
    QCheckBox* chkBus() const { return m_chkBus; }
    QCheckBox* chkUltimo() const { return m_chkLast; }
    QCheckBox* chkLog() const { return m_chkLog; }
    QListWidget* lstTramas() const { return m_lstFrames; }

    static QStringList presets();

signals:
    // The user asked to send this text (the send button or Enter in the command box).
    void sendRequested(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void logSwitched(bool on);
    void presetChosen(int index);
    void copyAll();

    core::Services& m_s;
    ViewerFlags& m_flags;
    bool m_follow = true;
    bool m_unloading = false;
    ViewerLog m_log;

    QComboBox* m_cboCmd = nullptr;
    QToolButton* m_cmdSend = nullptr;
    QToolButton* m_cmdClear = nullptr;
    QToolButton* m_cmdCopy = nullptr;
    QCheckBox* m_chkBus = nullptr;
    QCheckBox* m_chkLast = nullptr;
    QCheckBox* m_chkLog = nullptr;
    QListWidget* m_lstFrames = nullptr;
};

} // namespace orv::shell
