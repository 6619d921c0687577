#pragma once

#include "core/services.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

// A temporary program folder with its own services, scripted boxes and a fixed clock.
namespace orv::test {

class TestEnv {
public:
    // `withLanguage`: copy the shipped language file into the program folder and load it.
    explicit TestEnv(bool withLanguage = true);

    // Lays the program folder out as the build does (language file, templates folder) and
    // loads nothing: for tests of the start-up itself.
    void layOutProgramFolder() const;

    // Loads the shipped language file in language `index` (0 Spanish, 1 English), as the
    // program does at start with that choice saved.
    void chooseLanguage(int index);

    QString dir() const { return m_dir.path(); }
    QString path(const QString& name) const;
    core::Services& services() { return *m_services; }
    core::ScriptedDialogs dialogs;
    core::FixedClock clock;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<core::Services> m_services;
};

// Whole-file helpers for fixtures.
QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);

// An expected gateway file with the bytes of `hex` put at content offset `at` (after the
// 4-byte checksum), its checksum summed again.
QByteArray patchedGatewayFile(QByteArray file, int at, const char* hex);

// A table row's behaviour text as a test name ("clamps 70000" -> "clamps_70000").
std::string caseName(const char* text);

// The shipped resources folder of the source tree.
QString resourcesDir();

} // namespace orv::test
