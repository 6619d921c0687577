#pragma once

#include "shell/model/foldercopy.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace orv::core {
class Services;
}

// The project store under PathProjects: which folders are projects, the folder tree and the
// project list, and every change the browser makes on disk (new, copy, edit, delete,
// folder commands, drops), each kept inside the store and followed by the open project.
namespace orv::shell {

// One row of the project list.
struct ProjectRow {
    QString name;         // folder name
    int protocol = 0;     // protocol number
    QString protocolName; // registry spelling of the type
    QString desc, modified, sent;
};

enum class ProjectMode { New, Copy, Edit };

// What the project dialog asks for when the user presses OK.
struct ProjectRequest {
    ProjectMode mode = ProjectMode::New;
    QString folderKey; // tree key of the folder that holds the project
    QString name;      // as typed, not trimmed
    QString desc;
    QString typeName;   // written into "Prot"
    QString sourceName; // copy: the project copied; edit: the project's current name
};

// A finished OK: the stamp written into "Modified" (empty in edit mode).
struct ProjectResult {
    bool done = false; // false: the dialog stays open
    QString modified;
};

class ProjectStore {
public:
    static constexpr const char* kProjectIni = "Project.ini";
    static constexpr const char* kSection = "Project";

    explicit ProjectStore(core::Services& services);

    // PathProjects without a trailing separator, the folder holding it (ending in "/"), and
    // the root's tree key.
    const QString& root() const { return m_root; }
    const QString& parentPath() const { return m_parent; }
    const QString& rootKey() const { return m_rootKey; }
    // The full path of a tree key, without a trailing separator.
    QString pathOfKey(const QString& key) const;
    // The key of a folder path under the parent of the store; empty when outside it.
    QString keyOfPath(const QString& path) const;
    // The key of the folder holding a project path, and the project's name.
    static QString parentKey(const QString& key);
    static QString lastLevel(const QString& key);

    // Creates the projects folder when it is missing; false (after telling the user) when it
    // cannot be created.
    bool ensureRoot() const;

    // The protocol number named by the folder's "Project.ini"; 0 for a plain folder.
    int LeeProtocoloProyecto(const QString& ruta) const;

    // Keys of every plain folder below the root, in the order the tree adds them: all
    // sub-folders of a folder (in name order) before any of them is explored.
    QStringList folderKeys() const;

    // The projects lying directly in the folder of `key`, in name order.
    std::vector<ProjectRow> CargaListaProyectos(const QString& key) const;

    // --- projects ---
    // The dialog's OK: checks the name, creates, copies or renames the folder and writes
    // "Project.ini". Every refusal and failure is told to the user.
    ProjectResult acceptProject(const ProjectRequest& request);

    enum class DeleteResult { Cancelled, Removed, Kept };
    // Deletes a project's files and folder, asking first unless `sinPreguntar`. Removed only
    // when the folder is really gone.
    DeleteResult BorraProyecto(const QString& folderKey, const QString& name, bool sinPreguntar);

    // --- folders ---
    // Name of a new folder: the translated "NewProjectFolder" and the first number from
    // `nodeCount` up whose key is not among `keys`.
    QString newFolderName(const QString& parentKey, int nodeCount, const QStringList& keys) const;
    // Creates the folder; false after telling the user.
    bool createFolder(const QString& parentKey, const QString& name);
    // Renames a folder; the new key, or an empty text when the rename was refused or failed
    // (silently, as the tree's edit is simply undone).
    QString renameFolder(const QString& key, const QString& newText);
    // Deletes an empty plain folder with its questions; true when it is gone.
    bool deleteFolder(const QString& key);

    // --- drops ---
    // Moves or copies the folder of `sourceKey` into the folder of `targetKey`; true when the
    // tree must be built again.
    bool dropFolder(const QString& sourceKey, const QString& targetKey, bool copy);
    // Moves or copies a project into the folder of `targetKey`; true when the source project
    // is gone (its row leaves the list).
    bool dropProject(const QString& sourceKey, const QString& name, const QString& targetKey, bool copy);

    FolderCopy& copier() { return m_copy; }

    // Called with true before and false after a long file operation (the hourglass).
    std::function<void(bool)> busy;

private:
    QString iniPathOf(const QString& projectFolder) const;
    QString readKey(const QString& iniPath, const char* key) const;
    bool ask(const QString& text) const;
    void warn(const QString& text, bool error = false) const;
    // Follows the open (or preselected) project after its folder, or one above it, was
    // renamed, moved or deleted: `openBefore` and `fromCanonical` were taken before the change.
    DeleteResult deleteProjectAt(const QString& folderKey, const QString& name, const QString& movedTo);
    void followOpenProject(const QString& openBefore, const QString& fromCanonical, const QString& to);

    core::Services& m_s;
    FolderCopy m_copy;
    QString m_root;
    QString m_parent;
    QString m_rootKey;
};

} // namespace orv::shell
