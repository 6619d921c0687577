/*
 * Resolves the program and configuration INI files and reads them through a fresh IniFile on each
 * call. Every write goes through write(), which shows a translated error box naming the file. The
 * object keeps references to the app info, project, language and dialogs, so those must outlive
 * it. Reads of the configuration file are first passed to the optional read log.
 */
#include "core/settings.h"

#include "core/appinfo.h"
#include "core/dialogs.h"
#include "core/files.h"
#include "core/inifile.h"
#include "core/language.h"
#include "core/projectstate.h"

#include <QDir>
#include <QPair>
#include <algorithm>

namespace orv::core {

namespace {

QString baseNameFor(const ProjectState& project, const QString& section)
{
    // With no configuration name, section "Modbus" maps to "Modbus.ini"; with the name "Conf1",
    // every section maps to "Conf1.ini".
    return project.FicheroConfProyecto.isEmpty() ? section : project.FicheroConfProyecto;
}

} // namespace

QString Settings::appIniPath() const
{
    return pathNoCase(m_app.programDir, m_app.title + QStringLiteral(".ini"));
}

QString Settings::projectIniPath(const QString& section) const
{
    return pathNoCase(m_project.PathProyecto, baseNameFor(m_project, section) + QStringLiteral(".ini"));
}

QString Settings::LeeIniApp(const QString& section, const QString& key, const QString& def) const
{
    // The file is opened and parsed again on every call; projectValues serves loads of many keys.
    return IniFile(appIniPath()).read(section, key, def);
}

int Settings::LeeIniAppEntero(const QString& section, const QString& key, int def) const
{
    return IniFile(appIniPath()).readInt(section, key, def);
}

bool Settings::EscribeIniApp(const QString& section, const QString& key, const QString& value) const
{
    return write(appIniPath(), {{section, key, value}}, m_app.title + QStringLiteral(".ini"));
}

QString Settings::LeeIniProyecto(const QString& section, const QString& key, const QString& def) const
{
    // The log receives the default as given, before the read, whether or not the key exists.
    if (m_readLog)
        m_readLog(section, key, def);
    return IniFile(projectIniPath(section)).read(section, key, def);
}

int Settings::LeeIniProyectoEntero(const QString& section, const QString& key, int def) const
{
    // The integer default is logged as its decimal text.
    if (m_readLog)
        m_readLog(section, key, QString::number(def));
    return IniFile(projectIniPath(section)).readInt(section, key, def);
}

bool Settings::EscribeIniProyecto(const QString& section, const QString& key, const QString& value) const
{
    return EscribeIniProyecto(QList<IniEntry>{{section, key, value}});
}

bool Settings::EscribeIniProyecto(const QList<IniEntry>& entries) const
{
    // Keys go to the file their section names when no configuration name is set: one edit per
    // file, in the order the files are first named.
    QList<QPair<QString, QList<IniEntry>>> files;
    // Entries for sections A, B, A with no configuration name give two writes: A.ini with both A
    // entries first, then B.ini.
    for (const IniEntry& e : entries) {
        const QString name = baseNameFor(m_project, e.section);
        auto it = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
        if (it == files.end())
            it = files.insert(files.end(), {name, {}});
        it->second.append(e);
    }
    // The first failing file stops the loop. Files written before it stay written, and later files
    // are not tried.
    for (const auto& [name, edits] : std::as_const(files)) {
        if (!write(pathNoCase(m_project.PathProyecto, name + QStringLiteral(".ini")), edits, name + QStringLiteral(".ini")))
            return false;
    }
    return true;
}

IniValues Settings::projectValues(const QString& section) const
{
    IniValues values = IniFile(projectIniPath(section)).values();
    // The read log is handed on, so the reads made through the returned values can be told too.
    values.setReadLog(m_readLog);
    return values;
}

QString Settings::LeeIniFichero(const QString& section, const QString& key, const QString& def, const QString& path) const
{
    return IniFile(path).read(section, key, def);
}

bool Settings::EscribeIniFichero(const QString& section, const QString& key, const QString& value, const QString& path) const
{
    // The box names the file by its path in native separators.
    return write(path, {{section, key, value}}, QDir::toNativeSeparators(path));
}

bool Settings::write(const QString& path, const QList<IniEntry>& entries, const QString& reportedName) const
{
    // An empty error text means the write succeeded.
    const QString error = IniFile(path).write(entries);
    if (error.isEmpty())
        return true;
    // The reported name is appended directly to the translated message, and the box shows no icon
    // and only OK.
    m_dialogs.systemBox(m_language.Traduce(QStringLiteral("ErrorAlEscribirEn")) + reportedName, m_app.title, SysIcon::None,
                        SysButtons::Ok);
    return false;
}

} // namespace orv::core
