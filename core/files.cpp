/*
 * Finds a file name in a folder regardless of case: the exact path first, then the first folder
 * entry that matches without case.
 */
#include "core/files.h"

#include <QDir>
#include <QFileInfo>

namespace orv::core {

QString findFileNoCase(const QString& dir, const QString& name)
{
    if (name.isEmpty())
        return {};
    const QDir d(dir);
    if (QFileInfo::exists(d.filePath(name)))
        return d.filePath(name);
    // Folders and hidden entries match as well.
    const QStringList entries = d.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(entry);
    }
    return {};
}

QString pathNoCase(const QString& dir, const QString& name)
{
    const QString found = findFileNoCase(dir, name);
    // With no match, the name is joined as given, for a file yet to be written.
    return found.isEmpty() ? QDir(dir).filePath(name) : found;
}

} // namespace orv::core
