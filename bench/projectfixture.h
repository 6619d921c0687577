#pragma once

#include "core/services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A program with a project open in a temporary folder, for the benchmarks that read or write
// a project's files.
namespace orv::bench {

struct ProjectFixture {
    QTemporaryDir dir;
    core::ScriptedDialogs dialogs;
    core::FixedClock clock{QDateTime::currentDateTime()};
    core::Services services{core::AppInfo{}, dialogs, clock};

    ProjectFixture()
    {
        services.protocols.CargaProtocolos();
        services.project.PathProyecto = dir.path();
    }

    // A file of the project folder.
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(QDir(dir.path()).filePath(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
};

} // namespace orv::bench
