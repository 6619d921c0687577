#pragma once

#include "core/inifile.h"

#include <QList>
#include <QString>

// Reads and writes the program settings file, the open configuration's settings file and
// named INI files; a failed write is reported to the user and returned to the caller.
namespace orv::core {

struct AppInfo;
struct ProjectState;
class Language;
class Dialogs;

class Settings {
public:
    Settings(const AppInfo& app, const ProjectState& project, const Language& language, Dialogs& dialogs)
        : m_app(app), m_project(project), m_language(language), m_dialogs(dialogs)
    {
    }

    QString appIniPath() const;
    // The open configuration's file: PathProyecto + FicheroConfProyecto (or the section) + ".ini",
    // found whatever the letter case.
    QString projectIniPath(const QString& section) const;

    QString LeeIniApp(const QString& section, const QString& key, const QString& def) const;
    int LeeIniAppEntero(const QString& section, const QString& key, int def) const;
    bool EscribeIniApp(const QString& section, const QString& key, const QString& value) const;

    QString LeeIniProyecto(const QString& section, const QString& key, const QString& def) const;
    int LeeIniProyectoEntero(const QString& section, const QString& key, int def) const;
    bool EscribeIniProyecto(const QString& section, const QString& key, const QString& value) const;
    // Saves many keys of the open configuration in one replacement of its file (several files
    // only when no configuration name is set and the sections differ). A failure is reported
    // once, as the single write reports it, and leaves the file as it was.
    bool EscribeIniProyecto(const QList<IniEntry>& entries) const;
    // The open configuration's file read once, for loads of many keys.
    IniValues projectValues(const QString& section) const;
    // Each later read of the open configuration's keys is told to `log` (empty: to nobody): the
    // keys a type's load and its gateway-file writer read, as a test asks them.
    void setProjectReadLog(IniReadLog log) { m_readLog = std::move(log); }

    QString LeeIniFichero(const QString& section, const QString& key, const QString& def, const QString& path) const;
    bool EscribeIniFichero(const QString& section, const QString& key, const QString& value, const QString& path) const;

private:
    bool write(const QString& path, const QList<IniEntry>& entries, const QString& reportedName) const;

    const AppInfo& m_app;
    const ProjectState& m_project;
    const Language& m_language;
    Dialogs& m_dialogs;
    IniReadLog m_readLog;
};

} // namespace orv::core
