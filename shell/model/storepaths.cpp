/*
 * Helpers that the store's operations use to check names and containment and to delete files.
 * canonicalOf resolves the longest existing part of a path and appends the rest, which lets
 * isWithin compare paths that do not exist yet.
 */
#include "shell/model/storepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace orv::shell {

bool isSingleComponent(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString canonicalOf(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(clean);
    // isSymLink lets a dangling link reach canonicalFilePath; when that gives nothing, the path is
    // resolved through its parent instead.
    if (info.exists() || info.isSymLink()) {
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
    }
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return clean;
    // For /a/b/new where only /a/b exists, /a/b is resolved through any links and "new" is
    // appended unchanged.
    const QString parent = canonicalOf(clean.left(slash));
    return joinPath(parent, clean.mid(slash + 1));
}

bool isWithin(const QString& path, const QString& root, bool allowRoot)
{
    const QString p = canonicalOf(path);
    const QString r = canonicalOf(root);
    if (p.isEmpty() || r.isEmpty())
        return false;
    if (p.compare(r, kPathCase) == 0)
        return allowRoot;
    // The trailing separator stops a sibling with a longer name, such as /p/ab against the root
    // /p/a, from counting as inside.
    const QString prefix = r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/');
    return p.startsWith(prefix, kPathCase);
}

QString joinPath(const QString& dir, const QString& name)
{
    if (dir.endsWith(QLatin1Char('/')))
        return dir + name;
    return dir + QLatin1Char('/') + name;
}

bool isReadOnlyFile(const QString& path)
{
    return !(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
}

bool deleteFilesIn(const QString& dir, const QStringList* only)
{
    const QDir d(dir);
    if (!d.exists())
        return false;
    bool all = true;
    const QStringList files = d.entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& name : files) {
        if (only && !only->contains(name))
            continue;
        const QString path = d.filePath(name);
        if (isReadOnlyFile(path) || !QFile::remove(path))
            all = false;
    }
    return all;
}

} // namespace orv::shell
