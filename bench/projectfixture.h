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

    // The list texts of the activity and E/S columns as their keys: without them every row
    // would read inactive.
    void listWords()
    {
        for (const char* key : {"0-No", "1-Si", "0-Ent", "1-Sal", "2-E/S"})
            services.language.insert(QString::fromLatin1(key), QString::fromLatin1(key));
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
