#include "core/settings.h"

#include "core/appinfo.h"
#include "core/dialogs.h"
#include "core/files.h"
#include "core/inifile.h"
#include "core/language.h"
#include "core/projectstate.h"

#include <QDir>

namespace orv::core {

namespace {

QString baseNameFor(const ProjectState& project, const QString& section)
{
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
    return IniFile(appIniPath()).read(section, key, def);
}

int Settings::LeeIniAppEntero(const QString& section, const QString& key, int def) const
{
    return IniFile(appIniPath()).readInt(section, key, def);
}

bool Settings::EscribeIniApp(const QString& section, const QString& key, const QString& value) const
{
    return write(appIniPath(), section, key, value, m_app.title + QStringLiteral(".ini"));
}

QString Settings::LeeIniProyecto(const QString& section, const QString& key, const QString& def) const
{
    return IniFile(projectIniPath(section)).read(section, key, def);
}

int Settings::LeeIniProyectoEntero(const QString& section, const QString& key, int def) const
{
    return IniFile(projectIniPath(section)).readInt(section, key, def);
}

bool Settings::EscribeIniProyecto(const QString& section, const QString& key, const QString& value) const
{
    return write(projectIniPath(section), section, key, value, baseNameFor(m_project, section) + QStringLiteral(".ini"));
}

QString Settings::LeeIniFichero(const QString& section, const QString& key, const QString& def,
                                const QString& path) const
{
    return IniFile(path).read(section, key, def);
}

bool Settings::EscribeIniFichero(const QString& section, const QString& key, const QString& value,
                                 const QString& path) const
{
    return write(path, section, key, value, QDir::toNativeSeparators(path));
}

bool Settings::write(const QString& path, const QString& section, const QString& key, const QString& value,
                     const QString& reportedName) const
{
    const QString error = IniFile(path).write(section, key, value);
    if (error.isEmpty())
        return true;
    m_dialogs.systemBox(m_language.Traduce(QStringLiteral("ErrorAlEscribirEn")) + reportedName, m_app.title,
                        SysIcon::None, SysButtons::Ok);
    return false;
}

} // namespace orv::core
