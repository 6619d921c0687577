#pragma once

#include <QString>

// What the link shows and asks of the program around it: console, toolbar, transfer strip,
// signal table, viewers and forms. The link controller implements it and hands what is not its
// own on to the main window's; tests record it.
namespace orv::shell {

struct GatewayType;

class LinkHost {
public:
    virtual ~LinkHost() = default;

    // Console: one line shown as `n` + `trama`; the window caption.
    virtual void VerTramas(const QString& trama, const QString& n) = 0;
    virtual void setConsoleCaption(const QString& caption) = 0;
    // Empties the console's list; its log is not touched.
    virtual void clearConsole() { }

    // Toolbar.
    virtual void setConnectPressed(bool pressed) = 0;
    virtual void HabilitaProyectos() = 0;
    virtual void HabilitaBotonesEnlace(bool online) = 0;
    virtual void setStatusImage(int image) = 0;
    virtual void setToolbarEnabled(bool on) = 0;
    virtual void setBusyPointer(bool busy) = 0;

    // Transfer strip: the file list (empty: no file), the strip, the progress, the blinker.
    virtual void setFileList(const QString& file) = 0;
    virtual void showTransferStrip(bool on) = 0;
    virtual void setTransferProgress(double value, double maximum) = 0;
    virtual void toggleTransferPicture() = 0;

    // Signal table: every value to "0"; one register's value (false: no such key, which is
    // the answer of an empty table); the rebuild for the open project's type.
    virtual void BorraValores() { }
    virtual bool updateSignal(const QString& key, double val)
    {
        Q_UNUSED(key);
        Q_UNUSED(val);
        return false;
    }
    virtual void Carga_DatosMFAOrvanta(int lic) { Q_UNUSED(lic); }

    // The row of the open project's type; null: no project, or a number without a row.
    virtual const GatewayType* projectRow() const { return nullptr; }

    // Viewers and forms.
    virtual void busIntFrame(const QString& frame) { Q_UNUSED(frame); }
    virtual void busExtFrame(const QString& frame) { Q_UNUSED(frame); }
    virtual void Datos_Carga() { } // the open signal viewer refills itself
    // Whether the project type's form is open and hears the gateway: the lines that begin
    // with its row's reply prefix (handed here with the prefix removed) and the link going
    // online or offline.
    virtual bool replyFormOpen() const { return false; }
    virtual void formReply(const QString& line) { Q_UNUSED(line); }
    virtual void UpdateGUIOnline(bool online) { Q_UNUSED(online); }
};

// A host that shows nothing: for programs that drive the link without a window (benchmarks,
// fuzzing), and for the window behind the link controller, which shows the console itself.
// Override what is to be watched or shown.
class QuietLinkHost : public LinkHost {
public:
    void VerTramas(const QString&, const QString&) override { }
    void setConsoleCaption(const QString&) override { }
    void setConnectPressed(bool) override { }
    void HabilitaProyectos() override { }
    void HabilitaBotonesEnlace(bool) override { }
    void setStatusImage(int) override { }
    void setToolbarEnabled(bool) override { }
    void setBusyPointer(bool) override { }
    void setFileList(const QString&) override { }
    void showTransferStrip(bool) override { }
    void setTransferProgress(double, double) override { }
    void toggleTransferPicture() override { }
};

} // namespace orv::shell
