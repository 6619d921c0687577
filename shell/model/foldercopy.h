#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace orv::core {
class Services;
}

// Copies the files of a folder and copies or moves whole folder trees of the project
// store, reporting each failure to the user and to the caller.
namespace orv::shell {

// What a copy did; the caller decides from it whether a source may be deleted.
struct CopyReport {
    bool listed = true;      // false: a source folder was missing or could not be listed
    QStringList copied;      // source files copied, full paths
    QStringList failedFiles; // target files that could not be written, full paths
    QStringList problems;    // tree copies: folders not created or not removed, files not deleted

    bool complete() const { return listed && failedFiles.isEmpty() && problems.isEmpty(); }
    void merge(const CopyReport& other);
};

class FolderCopy {
public:
    explicit FolderCopy(core::Services& services) : m_s(services) { }

    // Copies the ordinary files of `origen` whose names match `patron` (wildcards "*" and
    // "?", any letter case; all files when empty) into the existing `destino`, replacing
    // files of the same name. `listed` is whether the folder could be read at all.
    CopyReport CopiaFicheros(const QString& origen, const QString& destino, const QString& patron = {});

    // Recreates every sub-folder of `origen`, at any depth and with its files, under the
    // existing `destino`; with `mover` removes what was copied from `origen`, but leaves
    // every file of a folder in which any file failed to copy. Files lying directly in `origen` are not touched. Refuses (and
    // reports as not listed) a destination inside the source.
    CopyReport CopiaArbolDirectorios(const QString& origen, const QString& destino, bool mover);

    // Copies one file over any file of that name; replaceable so tests can make a copy fail.
    std::function<bool(const QString& from, const QString& to)> copyFile = replaceFile;
    static bool replaceFile(const QString& from, const QString& to);

private:
    void reportAccess(const QString& path);

    core::Services& m_s;
};

} // namespace orv::shell
