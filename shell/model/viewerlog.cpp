/*
 * Holds one log file for a viewer, opened for appending, and writes time-stamped lines into it.
 * opens() must succeed before write() has any effect. Each write stays in QFile's buffer until
 * flush() or close().
 */
#include "shell/model/viewerlog.h"

#include "core/ansi.h"
#include "core/files.h"
#include "core/services.h"

#include <QDir>

namespace orv::shell {

QString ViewerLog::startLine()
{
    return QStringLiteral("********************* START REGISTER *********************");
}

QString ViewerLog::stopLine()
{
    return QStringLiteral("********************* STOP REGISTER *********************");
}

bool ViewerLog::opens(core::Services& services, const QString& name)
{
    // A file already open is closed first, even when the new one then fails to open.
    close();
    const QString folder = services.project.PathProyecto;
    if (folder.isEmpty() || !services.project.isOpen())
        return false;
    m_file.setFileName(core::pathNoCase(folder, name));
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        return true;
    const QString cr = QStringLiteral("\r");
    services.dialogs.systemBox(services.Traduce(QStringLiteral("ErrorAlAbrirFichero")) + cr
                                   + QDir::toNativeSeparators(m_file.fileName()) + cr + core::errorLine(m_file.errorString()),
                               services.app.title, core::SysIcon::Critical, core::SysButtons::Ok);
    return false;
}

void ViewerLog::write(const QString& line)
{
    if (!m_file.isOpen())
        return;
    // The stamp comes first, then room is reserved so the blank, the line and CR LF are appended
    // without regrowing.
    QString text = core::stamp(m_clock.now());
    text.reserve(text.size() + line.size() + 3);
    text += QLatin1Char(' ');
    text += line;
    text += QLatin1String("\r\n");
    m_file.write(core::toAnsi(text));
}

void ViewerLog::flush()
{
    if (m_file.isOpen())
        m_file.flush();
}

void ViewerLog::close()
{
    if (m_file.isOpen())
        m_file.close();
}

} // namespace orv::shell
