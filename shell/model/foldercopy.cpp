/*
 * Copies the files of one folder, or every sub-folder of a tree with its files, and gathers the
 * outcome in a CopyReport that callers test with complete(). CopiaArbolDirectorios makes each
 * level's target folders, copies each folder's files through CopiaFicheros, then recurses and
 * merges every report into its own. Each file goes through the replaceable copyFile hook, and
 * unreadable folders and failed files are also shown in a dialog.
 */
#include "shell/model/foldercopy.h"

#include "core/helpers.h"
#include "core/services.h"
#include "shell/model/storepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orv::shell {

// A single false listed anywhere in a tree makes the merged report incomplete; the lists are
// appended in call order.
void CopyReport::merge(const CopyReport& other)
{
    listed = listed && other.listed;
    copied += other.copied;
    failedFiles += other.failedFiles;
    problems += other.problems;
}

void FolderCopy::reportAccess(const QString& path)
{
    m_s.dialogs.systemBox(m_s.Traduce(QStringLiteral("Erroralacc")) + QLatin1Char('\r') + QDir::toNativeSeparators(path),
                          m_s.app.title, core::SysIcon::Critical, core::SysButtons::Ok);
}

bool FolderCopy::replaceFile(const QString& from, const QString& to)
{
    // QFile::copy does not overwrite an existing file, so a file in the way is removed first; a
    // folder of that name stays and the copy fails.
    if (QFileInfo(to).isFile())
        QFile::remove(to);
    return QFile::copy(from, to);
}

CopyReport FolderCopy::CopiaFicheros(const QString& origen, const QString& destino, const QString& patron)
{
    CopyReport report;
    // A missing source is reported to the caller only, with no dialog.
    if (!core::ExisteDirectorio(m_s, origen)) {
        report.listed = false;
        return report;
    }
    QDir source(origen);
    if (!patron.isEmpty())
        source.setNameFilters({patron}); // name filters match without regard to case
    // Unreadable files are not listed, so they appear in neither copied nor failedFiles.
    source.setFilter(QDir::Files | QDir::NoDotAndDotDot | QDir::Readable);
    source.setSorting(QDir::Name | QDir::IgnoreCase);
    if (!QFileInfo(origen).isDir() || !source.isReadable()) {
        reportAccess(origen);
        report.listed = false;
        return report;
    }
    const QStringList files = source.entryList();
    for (const QString& name : files) {
        const QString from = source.filePath(name);
        const QString to = joinPath(destino, name);
        // A failure shows one dialog per file and the loop goes on, so later files are still
        // copied.
        if (copyFile(from, to)) {
            report.copied << from;
            continue;
        }
        report.failedFiles << to;
        m_s.dialogs.systemBox(m_s.Traduce(QStringLiteral("Erroralcopy")) + QLatin1Char('\r') + QDir::toNativeSeparators(to),
                              m_s.app.title, core::SysIcon::Exclamation, core::SysButtons::Ok);
    }
    return report;
}

CopyReport FolderCopy::CopiaArbolDirectorios(const QString& origen, const QString& destino, bool mover)
{
    CopyReport report;
    // A tree copied into itself would never end.
    if (isWithin(destino, origen, true)) {
        report.listed = false;
        report.problems << destino;
        return report;
    }
    const QDir source(origen);
    // Links are not followed: a moved tree must never reach outside itself.
    const QStringList folders =
        source.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    struct Pair {
        QString from, to;
    };
    std::vector<Pair> pairs;
    // All target folders of a level are made before any file is copied; a folder that could not be
    // made is still paired, so its files then fail and land in failedFiles.
    for (const QString& name : folders) {
        const QString to = joinPath(destino, name);
        if (!QFileInfo(to).isDir() && !QDir().mkdir(to))
            report.problems << to;
        pairs.push_back({source.filePath(name), to});
    }
    for (const Pair& pair : pairs) {
        const CopyReport files = CopiaFicheros(pair.from, pair.to);
        report.merge(files);
        // A folder whose files did not all copy keeps every file: it stays a whole project.
        if (mover && files.complete()) {
            QStringList copiedNames;
            for (const QString& path : files.copied)
                copiedNames << QFileInfo(path).fileName();
            if (!deleteFilesIn(pair.from, &copiedNames))
                report.problems << pair.from;
        }
        // Deeper levels are handled before this folder's rmdir, which succeeds only once
        // everything below it is gone.
        report.merge(CopiaArbolDirectorios(pair.from, pair.to, mover));
        if (mover && !QDir().rmdir(pair.from))
            report.problems << pair.from;
    }
    return report;
}

} // namespace orv::shell
