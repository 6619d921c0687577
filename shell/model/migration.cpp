/*
 * Offers, once, to copy or move the project folders of an older installation into an "Old
 * Projects" folder of the project store. The early false returns, taken when there is no old
 * folder or the target already exists, show nothing; after two yes/no questions the tree is copied
 * and the user is told where it went.
 */
#include "shell/model/migration.h"

#include "core/services.h"
#include "shell/model/foldercopy.h"
#include "shell/model/storepaths.h"

#include <QDir>
#include <QFileInfo>

namespace orv::shell {

namespace {

const QString kOldProjects = QStringLiteral("Old Projects");

} // namespace

QString oldProjectsFolder(const QString& programFiles, const QString& title, const QString& carpeta)
{
    return joinPath(joinPath(joinPath(programFiles, QString::fromLatin1(kOldInstallFolder)), title), carpeta);
}

bool OldProjectsMigration::MigraProyectosAntiguos(const QString& carpeta)
{
    const QString programFiles = DirProgramFiles();
    if (programFiles.isEmpty())
        return false;
    const QString old = oldProjectsFolder(programFiles, m_s.app.title, carpeta);
    if (!QFileInfo::exists(old))
        return false;
    const QString projects = QDir::cleanPath(m_s.project.PathProjects);
    const QString target = joinPath(projects, kOldProjects);
    // An existing target means the offer was already taken, so it is not made again.
    if (QFileInfo::exists(target))
        return false;
    // A store lying inside the old folder would be copied into itself.
    if (isWithin(target, old, true))
        return false;

    const auto question = [this](const char* key) {
        return m_s.dialogs.systemBox(m_s.Traduce(QString::fromLatin1(key)), m_s.app.title, core::SysIcon::Question,
                                     core::SysButtons::YesNo)
               == 1;
    };
    // A reply of 1 counts as yes; the second question chooses moving over copying.
    if (!question("X153"))
        return false;
    const bool mover = question("X154");
    if (!QDir().mkpath(projects) || !QDir().mkdir(target))
        return false;

    // The report is not read: the user is informed the same way whatever failed, and failed files
    // were already shown by FolderCopy.
    FolderCopy(m_s).CopiaArbolDirectorios(old, target, mover);

    const auto inform = [this](const QString& text) {
        m_s.dialogs.systemBox(text, m_s.app.title, core::SysIcon::Information, core::SysButtons::Ok);
    };
    inform(m_s.Traduce(QStringLiteral("X155")) + QStringLiteral(" \"") + kOldProjects + QStringLiteral("\" ")
           + m_s.Traduce(QStringLiteral("X156")));
    // rmdir removes the old folder only when the move left it empty; files lying directly in it
    // are not carried by the tree copy.
    if (mover)
        QDir().rmdir(old);
    else
        inform(m_s.Traduce(QStringLiteral("X157")) + QStringLiteral("\r\n") + QDir::toNativeSeparators(old));
    return true;
}

} // namespace orv::shell
