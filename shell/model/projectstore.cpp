/*
 * Maps the project store's folders to keys and carries out its project and folder operations:
 * create, copy, rename, delete, and drag-move or drag-copy, asking and warning through the dialogs
 * service. A key is a path relative to the folder holding the store root and ends in "/", so the
 * root's key is its last name plus "/". Paths from keys are checked against the root with isWithin
 * before anything changes, and operations that move or remove a project pass the open project's
 * canonical path, taken beforehand, to followOpenProject. Long copies and deletions run inside a
 * BusyScope.
 */
#include "shell/model/projectstore.h"

#include "core/files.h"
#include "core/services.h"
#include "shell/model/storepaths.h"

#include <QDir>
#include <QFileInfo>

namespace orv::shell {

namespace {

const QString kSlash = QStringLiteral("/");

// Runs the busy hook around a long step.
class BusyScope {
public:
    // Holds only a reference, so the hook, here the store's busy member, must outlive the scope;
    // hook(false) runs in the destructor, so every exit from the scope ends the busy state.
    explicit BusyScope(const std::function<void(bool)>& hook) : m_hook(hook)
    {
        if (m_hook)
            m_hook(true);
    }
    ~BusyScope()
    {
        if (m_hook)
            m_hook(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    const std::function<void(bool)>& m_hook;
};

bool hasEntries(const QString& dir, QDir::Filters filters)
{
    return !QDir(dir).entryList(filters | QDir::NoDotAndDotDot).isEmpty();
}

} // namespace

ProjectStore::ProjectStore(core::Services& services) : m_s(services), m_copy(services)
{
    const QString configured = m_s.project.PathProjects;
    // Example: PathProjects "/home/u/Projects" gives m_root "/home/u/Projects", m_parent
    // "/home/u/" and m_rootKey "Projects/"; an empty setting leaves root and parent empty and the
    // root key "/".
    m_root = configured.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(configured).absoluteFilePath());
    m_parent = m_root.left(m_root.lastIndexOf(QLatin1Char('/')) + 1);
    m_rootKey = m_root.mid(m_parent.size()) + kSlash;
}

QString ProjectStore::pathOfKey(const QString& key) const
{
    // "Projects/Sub/" becomes "/home/u/Projects/Sub", its trailing slash chopped unless the path
    // is just "/".
    QString path = m_parent + key;
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString ProjectStore::keyOfPath(const QString& path) const
{
    const QString clean = QDir::cleanPath(path);
    // A path outside m_parent, or m_parent itself, has no key; the prefix test follows kPathCase.
    if (m_parent.isEmpty() || !clean.startsWith(m_parent, kPathCase) || clean.size() == m_parent.size())
        return {};
    return clean.mid(m_parent.size()) + kSlash;
}

// "Projects/Sub/" gives "Projects/"; the root key "Projects/" gives an empty key.
QString ProjectStore::parentKey(const QString& key)
{
    const QString trimmed = key.endsWith(QLatin1Char('/')) ? key.chopped(1) : key;
    return trimmed.left(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

// "Projects/Sub/" gives "Sub".
QString ProjectStore::lastLevel(const QString& key)
{
    const QString trimmed = key.endsWith(QLatin1Char('/')) ? key.chopped(1) : key;
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

bool ProjectStore::ask(const QString& text) const
{
    return m_s.dialogs.systemBox(text, m_s.app.title, core::SysIcon::Question, core::SysButtons::YesNo) == 1;
}

void ProjectStore::warn(const QString& text, bool error) const
{
    m_s.dialogs.systemBox(text, m_s.app.title, error ? core::SysIcon::Critical : core::SysIcon::Exclamation,
                          core::SysButtons::Ok);
}

bool ProjectStore::ensureRoot() const
{
    // isDir is checked again after mkpath so that a path existing as a file still fails; the
    // warning shows the setting as configured, not the cleaned root.
    if (!m_root.isEmpty() && (QFileInfo(m_root).isDir() || (QDir().mkpath(m_root) && QFileInfo(m_root).isDir())))
        return true;
    warn(m_s.Traduce(QStringLiteral("ErrDirPro")) + QLatin1Char('\r') + QDir::toNativeSeparators(m_s.project.PathProjects), true);
    return false;
}

QString ProjectStore::iniPathOf(const QString& projectFolder) const
{
    return core::pathNoCase(projectFolder, QString::fromLatin1(kProjectIni));
}

QString ProjectStore::readKey(const QString& iniPath, const char* key) const
{
    return m_s.settings.LeeIniFichero(QString::fromLatin1(kSection), QString::fromLatin1(key), QString(), iniPath);
}

int ProjectStore::LeeProtocoloProyecto(const QString& ruta) const
{
    const QString ini = core::findFileNoCase(ruta, QString::fromLatin1(kProjectIni));
    if (ini.isEmpty())
        return 0;
    // 0 means not a project: no ini found, or a Prot text the protocol service does not know.
    return m_s.protocols.NumeroProtocolo(readKey(ini, "Prot")).value_or(0);
}

QStringList ProjectStore::folderKeys() const
{
    QStringList keys;
    // Every sub-folder of a folder is added before any of them is explored.
    const std::function<void(const QString&)> explore = [&](const QString& ruta) {
        const QStringList names =
            QDir(ruta).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
        QStringList remembered;
        for (const QString& name : names) {
            const QString full = joinPath(ruta, name);
            // A folder with a known protocol is a project, so it is neither listed nor searched
            // for sub-folders.
            if (LeeProtocoloProyecto(full) != 0)
                continue;
            keys << keyOfPath(full);
            remembered << full;
        }
        for (const QString& folder : remembered)
            explore(folder);
    };
    // Example: a root holding A and B, with C inside A, yields "Projects/A/", "Projects/B/",
    // "Projects/A/C/"; links are skipped and the root itself gets no key.
    if (!m_root.isEmpty())
        explore(m_root);
    return keys;
}

std::vector<ProjectRow> ProjectStore::CargaListaProyectos(const QString& key) const
{
    std::vector<ProjectRow> rows;
    const QString folder = pathOfKey(key);
    const QStringList names =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    // Rows follow entryList's name order with case ignored; a missing ini key reads as empty text.
    for (const QString& name : names) {
        const QString full = joinPath(folder, name);
        const int number = LeeProtocoloProyecto(full);
        if (number == 0)
            continue;
        const QString ini = iniPathOf(full);
        rows.push_back({name, number, m_s.protocols.NombreProtocolo(number), readKey(ini, "Desc"), readKey(ini, "Modified"),
                        readKey(ini, "Sent")});
    }
    return rows;
}

void ProjectStore::followOpenProject(const QString& openBefore, const QString& fromCanonical, const QString& to)
{
    // Acts only when the open project is fromCanonical or lies under it; the appended slash keeps
    // "/r/AB" from matching "/r/A".
    if (openBefore.isEmpty() || fromCanonical.isEmpty())
        return;
    if (openBefore.compare(fromCanonical, kPathCase) != 0 && !openBefore.startsWith(fromCanonical + kSlash, kPathCase))
        return;
    if (LeeProtocoloProyecto(openBefore) != 0)
        return; // still where it was
    core::ProjectState& state = m_s.project;
    // Example: open "/r/A/P", from "/r/A", to "/r/B/A" gives the candidate "/r/B/A/P"; an empty
    // `to`, as a deletion passes, always ends in clearing the state.
    const QString candidate = to.isEmpty() ? QString() : to + openBefore.mid(fromCanonical.size());
    if (!candidate.isEmpty() && LeeProtocoloProyecto(candidate) != 0) {
        // The name is refreshed only while state.isOpen() holds.
        state.PathProyecto = QDir::cleanPath(candidate);
        if (state.isOpen())
            state.NombreProyecto = QFileInfo(state.PathProyecto).fileName();
        return;
    }
    // Neither the old nor the new place holds the project, so each field naming it is reset and
    // the protocol set to 0.
    state.PathProyecto.clear();
    state.NombreProyecto.clear();
    state.DescProyecto.clear();
    state.FicheroConfProyecto.clear();
    state.ProtocoloActual = 0;
}

ProjectResult ProjectStore::acceptProject(const ProjectRequest& r)
{
    ProjectResult result;
    const QString target = pathOfKey(r.folderKey);
    const QString folder = joinPath(target, r.name);
    // One path component, and no full stop at all in a project's name.
    const bool nameOk = isSingleComponent(r.name) && !r.name.contains(QLatin1Char('.'));
    // Checked before any mode, so a bad name creates, copies or renames nothing.
    if (!nameOk || !isWithin(folder, m_root, false)) {
        warn(m_s.Traduce(QStringLiteral("ErrNomPro")));
        return result;
    }

    if (r.mode == ProjectMode::Edit) {
        if (r.name != r.sourceName) {
            const QString old = joinPath(target, r.sourceName);
            const QString oldCanonical = canonicalOf(old);
            // Taken before the rename, while the old path still exists.
            const QString openBefore = canonicalOf(m_s.project.PathProyecto);
            // An existing folder that resolves to the old one itself is not counted as taken, so a
            // rename changing only letter case can go ahead where both names reach one folder.
            const bool taken = QFileInfo::exists(folder) && canonicalOf(folder).compare(oldCanonical, kPathCase) != 0;
            if (taken || !isSingleComponent(r.sourceName) || !isWithin(old, m_root, false) || !QDir().rename(old, folder)) {
                warn(m_s.Traduce(QStringLiteral("ErrNomPro")), true);
                return result;
            }
            followOpenProject(openBefore, oldCanonical, folder);
        }
    } else {
        // mkdir fails on an existing folder, so a new or copied project never lands in one.
        if (!QDir().mkdir(folder)) {
            warn(m_s.Traduce(QStringLiteral("ProErr")), true);
            return result;
        }
        BusyScope hourglass(busy);
        if (r.mode == ProjectMode::Copy) {
            const QString source = joinPath(target, r.sourceName);
            const bool sourceOk = isSingleComponent(r.sourceName) && isWithin(source, m_root, false);
            // Copy failures only warn: the folder stays, its ini is still written below and done
            // is set.
            if (!sourceOk || !m_copy.CopiaFicheros(source, folder).complete())
                warn(m_s.Traduce(QStringLiteral("ErrCopPro")));
        } else if (!m_copy.CopiaFicheros(m_s.project.PathTemplates, folder, r.typeName + QStringLiteral(".*")).complete()) {
            warn(m_s.Traduce(QStringLiteral("ErrCopFilPla")));
        }
    }

    const QString ini = iniPathOf(folder);
    const QString section = QString::fromLatin1(kSection);
    m_s.settings.EscribeIniFichero(section, QStringLiteral("Desc"), r.desc, ini);
    // Prot stores the type name, which LeeProtocoloProyecto reads back through NumeroProtocolo.
    m_s.settings.EscribeIniFichero(section, QStringLiteral("Prot"), r.typeName, ini);
    // Created and copied projects get a fresh Modified stamp, also returned to the caller.
    if (r.mode != ProjectMode::Edit) {
        result.modified = core::stamp(m_s.clock.now());
        m_s.settings.EscribeIniFichero(section, QStringLiteral("Modified"), result.modified, ini);
        m_s.settings.EscribeIniFichero(section, QStringLiteral("ModifiedVersion"), m_s.app.versionText(), ini);
        if (r.mode == ProjectMode::Copy) {
            // The copy has never been sent: its row shows no stamp, and a reload must not find
            // the source's.
            m_s.settings.EscribeIniFichero(section, QStringLiteral("Sent"), QString(), ini);
            m_s.settings.EscribeIniFichero(section, QStringLiteral("SentVersion"), QString(), ini);
        }
    } else if (m_s.project.isOpen() && canonicalOf(m_s.project.PathProyecto).compare(canonicalOf(folder), kPathCase) == 0) {
        m_s.project.DescProyecto = r.desc;
    }
    result.done = true;
    return result;
}

ProjectStore::DeleteResult ProjectStore::BorraProyecto(const QString& folderKey, const QString& name, bool sinPreguntar)
{
    // sinPreguntar skips the question; the empty movedTo makes followOpenProject clear the state
    // if this was the open project.
    if (!sinPreguntar && !ask(m_s.Traduce(QStringLiteral("BorrarPro")) + name + QStringLiteral(" ?")))
        return DeleteResult::Cancelled;
    return deleteProjectAt(folderKey, name, QString());
}

ProjectStore::DeleteResult ProjectStore::deleteProjectAt(const QString& folderKey, const QString& name, const QString& movedTo)
{
    const QString path = joinPath(pathOfKey(folderKey), name);
    if (!isSingleComponent(name) || !isWithin(path, m_root, false)) {
        warn(m_s.Traduce(QStringLiteral("ErrBCa")), true);
        return DeleteResult::Kept;
    }
    // Both canonical paths are taken before deletion, while the folder still exists.
    const QString openBefore = canonicalOf(m_s.project.PathProyecto);
    const QString canonical = canonicalOf(path);
    {
        BusyScope hourglass(busy);
        // ErrBFi is shown when the folder has no files or one could not be deleted; rmdir is tried
        // either way and fails while anything remains.
        if (!hasEntries(path, QDir::Files) || !deleteFilesIn(path))
            warn(m_s.Traduce(QStringLiteral("ErrBFi")), true);
        if (!QDir().rmdir(path))
            warn(m_s.Traduce(QStringLiteral("ErrBCa")), true);
    }
    followOpenProject(openBefore, canonical, movedTo);
    // The result is read from disk, so a failed rmdir gives Kept.
    return QFileInfo::exists(path) ? DeleteResult::Kept : DeleteResult::Removed;
}

QString ProjectStore::newFolderName(const QString& parentKey, int nodeCount, const QStringList& keys) const
{
    const QString base = m_s.Traduce(QStringLiteral("NewProjectFolder")) + QLatin1Char(' ');
    // Numbering starts at nodeCount and climbs past taken keys: with nodeCount 3 and base plus
    // "3/" already a key under the parent, the name ends in 4.
    int n = nodeCount;
    while (keys.contains(parentKey + base + QString::number(n) + kSlash, kPathCase))
        ++n;
    return base + QString::number(n);
}

bool ProjectStore::createFolder(const QString& parentKey, const QString& name)
{
    const QString path = joinPath(pathOfKey(parentKey), name);
    // mkdir fails when the folder exists or its parent is missing; the user is warned with the
    // path either way.
    if (isSingleComponent(name) && isWithin(path, m_root, false) && QDir().mkdir(path))
        return true;
    warn(m_s.Traduce(QStringLiteral("X145")) + QLatin1Char('\r') + QDir::toNativeSeparators(path));
    return false;
}

QString ProjectStore::renameFolder(const QString& key, const QString& newText)
{
    // Returns the new key, or empty when refused or failed; the root cannot be renamed.
    if (key == m_rootKey || !isSingleComponent(newText))
        return {};
    const QString old = pathOfKey(key);
    const QString parent = parentKey(key);
    const QString renamed = joinPath(pathOfKey(parent), newText);
    if (!isWithin(old, m_root, false) || !isWithin(renamed, m_root, false))
        return {};
    const QString oldCanonical = canonicalOf(old);
    // As for a project rename, only a different existing folder blocks the new name.
    if (QFileInfo::exists(renamed) && canonicalOf(renamed).compare(oldCanonical, kPathCase) != 0)
        return {};
    const QString openBefore = canonicalOf(m_s.project.PathProyecto);
    if (!QDir().rename(old, renamed))
        return {};
    followOpenProject(openBefore, oldCanonical, renamed);
    return parent + newText + kSlash;
}

bool ProjectStore::deleteFolder(const QString& key)
{
    if (key == m_rootKey)
        return false;
    const QString path = pathOfKey(key);
    // Sub-folders, project folders among them, block deletion before the user is asked; links to
    // folders are not counted.
    if (hasEntries(path, QDir::Dirs | QDir::NoSymLinks)) {
        warn(m_s.Traduce(QStringLiteral("X140")));
        return false;
    }
    if (!ask(m_s.Traduce(QStringLiteral("X141")) + QLatin1Char(' ') + lastLevel(key) + QStringLiteral(" ?")))
        return false;
    if (!isWithin(path, m_root, false)) {
        warn(m_s.Traduce(QStringLiteral("X142")));
        return false;
    }
    bool filesTried = false;
    // At most two rmdir attempts: after the first failure the user may agree once to deleting the
    // files, and rmdir is then tried again.
    for (;;) {
        if (QDir().rmdir(path))
            return true;
        warn(m_s.Traduce(QStringLiteral("X142")));
        if (filesTried || !ask(m_s.Traduce(QStringLiteral("X143"))))
            return false;
        filesTried = true;
        if (!deleteFilesIn(path)) {
            warn(m_s.Traduce(QStringLiteral("ErrBFi")));
            return false;
        }
    }
}

bool ProjectStore::dropFolder(const QString& sourceKey, const QString& targetKey, bool copy)
{
    // Dropping onto the same folder or moving the root is refused without a message.
    if (sourceKey == targetKey || sourceKey == m_rootKey)
        return false;
    const QString source = pathOfKey(sourceKey);
    const QString target = pathOfKey(targetKey);
    const QString destination = joinPath(target, lastLevel(sourceKey));
    if (!ask(m_s.Traduce(QLatin1String(copy ? "X147" : "X146"))))
        return false;
    // destination is inside the target, so dropping into a folder below the source would copy the
    // tree into itself.
    if (isWithin(destination, source, false)) {
        warn(core::Language::TextoSinTraducir(QStringLiteral("A folder cannot be moved/copied into its own subfolder")));
        return false;
    }
    if (!isWithin(source, m_root, false) || !isWithin(target, m_root, true)) {
        warn(m_s.Traduce(QStringLiteral("X149")));
        return false;
    }
    // An existing folder of that name stops the drop, though true is still returned.
    if (!QDir().mkdir(destination)) {
        warn(m_s.Traduce(QStringLiteral("X148")));
        return true;
    }
    const QString openBefore = canonicalOf(m_s.project.PathProyecto);
    const QString sourceCanonical = canonicalOf(source);
    bool failed = false;
    {
        BusyScope hourglass(busy);
        // A move deletes copied files and sub-folders as it goes; the source's rmdir succeeds only
        // when nothing is left in it, files lying directly in it included.
        failed = !m_copy.CopiaArbolDirectorios(source, destination, !copy).complete();
        if (!copy && !QDir().rmdir(source))
            failed = true;
    }
    if (failed)
        warn(m_s.Traduce(QStringLiteral("X149")));
    // Followed even after a failure; the open project keeps its place while it still loads from
    // there.
    if (!copy)
        followOpenProject(openBefore, sourceCanonical, destination);
    return true;
}

bool ProjectStore::dropProject(const QString& sourceKey, const QString& name, const QString& targetKey, bool copy)
{
    if (sourceKey == targetKey)
        return false;
    const QString source = joinPath(pathOfKey(sourceKey), name);
    const QString destination = joinPath(pathOfKey(targetKey), name);
    if (!ask(m_s.Traduce(QLatin1String(copy ? "X151" : "X150"))))
        return false;
    const bool inside = isSingleComponent(name) && isWithin(source, m_root, false) && isWithin(destination, m_root, false);
    // mkdir fails on an existing project of that name in the target, so nothing is overwritten.
    if (!inside || !QDir().mkdir(destination)) {
        warn(m_s.Traduce(QStringLiteral("X152")));
        return false;
    }
    bool complete = false;
    {
        BusyScope hourglass(busy);
        complete = m_copy.CopiaFicheros(source, destination).complete();
    }
    // A partial copy stays in the destination and the source is untouched.
    if (!complete) {
        warn(m_s.Traduce(QStringLiteral("ErrCopPro")));
        return false;
    }
    // True only when a move removed the source; a copy, even a complete one, returns false.
    if (copy)
        return false;
    // deleteProjectAt does not ask again, and passing destination lets the open project follow the
    // move.
    return deleteProjectAt(sourceKey, name, destination) == DeleteResult::Removed;
}

} // namespace orv::shell
