#pragma once

#include <QString>
#include <functional>

namespace orv::core {
class Services;
}

// Offers to bring the projects of an older installation into "Old Projects" of the store.
namespace orv::shell {

// The folder under Program Files in which the older installation kept its own folder.
inline constexpr char kOldInstallFolder[] = "QuenderlinTools";

// Where the projects of the older installation lay: the Program Files folder,
// kOldInstallFolder, the program's title and `carpeta`.
QString oldProjectsFolder(const QString& programFiles, const QString& title, const QString& carpeta);

class OldProjectsMigration {
public:
    // `programFilesDir` gives the platform's Program Files folder; empty (or a provider that
    // answers "") means there is no older installation and nothing is offered.
    OldProjectsMigration(core::Services& services, std::function<QString()> programFilesDir)
        : m_s(services), m_programFiles(std::move(programFilesDir))
    {
    }

    // The offer, made while "Old Projects" does not exist; true when it copied or moved.
    bool MigraProyectosAntiguos(const QString& carpeta);

    QString DirProgramFiles() const { return m_programFiles ? m_programFiles() : QString(); }

private:
    core::Services& m_s;
    std::function<QString()> m_programFiles;
};

} // namespace orv::shell
