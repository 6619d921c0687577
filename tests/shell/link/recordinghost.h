/*
 * A LinkHost test double that keeps each call from the link in public fields (console lines,
 * counters, flags, frames and form replies) for tests to inspect, and answers the link's queries
 * from fields the test sets beforehand.
 */
#pragma once

#include "shell/link/linkhost.h"

#include <QHash>
#include <QStringList>

// Records what the link shows, as the main window would show it.
namespace orv::test {

class RecordingHost : public shell::LinkHost {
public:
    // Each console entry is the direction marker n followed by the text, giving entries such as
    // "<HELP" and ">OK" that tests search for.
    void VerTramas(const QString& trama, const QString& n) override { console.append(n + trama); }
    void setConsoleCaption(const QString& c) override { caption = c; }
    void clearConsole() override
    {
        console.clear();
        ++consoleClears;
    }
    void setConnectPressed(bool p) override { connectPressed = p; }
    void HabilitaProyectos() override { ++projectsRefreshed; }
    // Sets the status picture to 14 when on and 12 when off, the two values the link controller
    // tests check.
    void HabilitaBotonesEnlace(bool on) override
    {
        buttonsOnline = on;
        statusImage = on ? 14 : 12;
    }
    void setStatusImage(int image) override { statusImage = image; }
    void setToolbarEnabled(bool on) override { toolbarEnabled = on; }
    void setBusyPointer(bool on) override { busy = on; }
    void setFileList(const QString& f) override { fileList = f; }
    void showTransferStrip(bool on) override { stripShown = on; }
    void setTransferProgress(double v, double m) override
    {
        progress = v;
        progressMax = m;
    }
    void toggleTransferPicture() override { ++pictureToggles; }
    void BorraValores() override { ++clears; }
    // Only keys in knownKeys are stored; any other key returns false and leaves values untouched,
    // so a test must fill knownKeys to see updates.
    bool updateSignal(const QString& key, double v) override
    {
        if (!knownKeys.contains(key))
            return false;
        values.insert(key, v);
        return true;
    }
    // Counts rebuilds and keeps the last licence; lic starts at -1 so a test can tell that no
    // rebuild has happened.
    void Carga_DatosMFAOrvanta(int l) override
    {
        ++rebuilds;
        lic = l;
    }
    void busIntFrame(const QString& f) override { intFrames.append(f); }
    void busExtFrame(const QString& f) override { extFrames.append(f); }
    void Datos_Carga() override { ++viewerRefills; }
    const shell::GatewayType* projectRow() const override { return row; }
    bool replyFormOpen() const override { return formOpen; }
    void formReply(const QString& r) override { formReplies.append(r); }
    void UpdateGUIOnline(bool on) override { onlineNotices.append(on); }

    QStringList console;
    int consoleClears = 0;
    QString caption;
    bool connectPressed = false;
    int projectsRefreshed = 0;
    bool buttonsOnline = false;
    int statusImage = 0;
    // Starts true so that a test can see the link turn the toolbar off during a transfer or
    // search.
    bool toolbarEnabled = true;
    bool busy = false;
    QString fileList;
    bool stripShown = false;
    double progress = 0;
    double progressMax = 0;
    int pictureToggles = 0;
    int clears = 0;
    QStringList knownKeys;
    QHash<QString, double> values;
    int rebuilds = 0;
    int lic = -1;
    QStringList intFrames, extFrames;
    int viewerRefills = 0;
    const shell::GatewayType* row = nullptr; // the project's row, the test's own
    bool formOpen = false;
    QStringList formReplies;
    QList<bool> onlineNotices;
};

} // namespace orv::test
