#pragma once

#include <QString>

// Path rules of the project store: one-component names, canonical containment, and the
// file deletions that keep read-only files, shared by every store operation.
namespace orv::shell {

// Letter case of paths as the platform's file system compares them.
#ifdef Q_OS_WIN
inline constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
inline constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

// True when `name` can only name an entry directly inside a folder: not blank, no "/" or
// "\", and neither "." nor "..".
bool isSingleComponent(const QString& name);

// The canonical form of a path that need not exist: its nearest existing ancestor resolved
// (links followed), the missing rest appended as written.
QString canonicalOf(const QString& path);

// True when `path` lies inside `root` (canonical comparison); `root` itself counts only
// when `allowRoot` is set.
bool isWithin(const QString& path, const QString& root, bool allowRoot);

// `dir` + "/" + `name`, `dir` taken without a trailing separator.
QString joinPath(const QString& dir, const QString& name);

// Deletes the ordinary files lying directly in `dir` (all of them, or only those named in
// `only` when it is given). A file without the owner's write permission is read-only and
// stays, as do files that cannot be removed. True when every file meant was deleted;
// false also when the folder cannot be listed.
bool deleteFilesIn(const QString& dir, const QStringList* only = nullptr);

// True when the file is marked read-only (no write permission for its owner).
bool isReadOnlyFile(const QString& path);

} // namespace orv::shell
