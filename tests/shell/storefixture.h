/*
 * Gives project-store tests a TestEnv whose project and templates paths point at fresh folders,
 * and a ProjectStore built on those services. Helpers map a relative name to a full path under the
 * projects folder or to the store's key form. Tests lay folders, files and Project.ini files out
 * with folder, file and project, then check the result with exists, entries and ini. openProject
 * marks a project as the current one in the services.
 */
#pragma once

#include "core/inifile.h"
#include "shell/model/projectstore.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <ostream>

// Readable QString values in failed expectations.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A temporary program folder with an empty store "ProjectsMB" and a templates folder, and
// helpers that lay out projects and read them back.
namespace orv::test {

class StoreFixture {
public:
    // The paths are set in the services before the store is made, so the store is built with the
    // temporary folders.
    StoreFixture()
    {
        projects = env.path(QStringLiteral("ProjectsMB"));
        templates = env.path(QStringLiteral("TemplatesMB"));
        env.services().project.PathProjects = projects;
        env.services().project.PathTemplates = templates;
        QDir().mkpath(projects);
        QDir().mkpath(templates);
        store = std::make_unique<shell::ProjectStore>(env.services());
    }

    // An empty rel means the projects folder itself, here and in key; key("A/B") gives
    // "ProjectsMB/A/B/".
    QString at(const QString& rel) const { return rel.isEmpty() ? projects : projects + QLatin1Char('/') + rel; }
    static QString key(const QString& rel)
    {
        return rel.isEmpty() ? QStringLiteral("ProjectsMB/") : QStringLiteral("ProjectsMB/") + rel + QLatin1Char('/');
    }
    void folder(const QString& rel) const { QDir().mkpath(at(rel)); }
    void file(const QString& rel, const QByteArray& content = "x") const
    {
        // Parent folders are made first, since writeAll does not create them.
        QDir().mkpath(QFileInfo(at(rel)).path());
        writeAll(at(rel), content);
    }
    // A project folder whose Project.ini holds Prot and the given further lines.
    void project(const QString& rel, const QString& prot, const QByteArray& more = {},
                 const QString& iniName = QStringLiteral("Project.ini")) const
    {
        folder(rel);
        // Lines end in CR LF; `more` is appended as given, so it must bring its own line ends.
        writeAll(at(rel) + QLatin1Char('/') + iniName, "[Project]\r\nProt=" + prot.toLatin1() + "\r\n" + more);
    }
    QString ini(const QString& rel, const QString& k) const
    {
        return core::IniFile(at(rel) + QStringLiteral("/Project.ini"))
            .read(QStringLiteral("Project"), k, QStringLiteral("<none>"));
    }
    bool exists(const QString& rel) const { return QFileInfo::exists(at(rel)); }
    QStringList entries(const QString& rel) const
    {
        return QDir(at(rel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    QString tr(const char* k) { return env.services().Traduce(QString::fromLatin1(k)); }
    QStringList shown() const { return env.dialogs.texts(); }
    // Sets the services' current-project fields as if rel were open under protocol prot; nothing
    // on disk changes.
    void openProject(const QString& rel, int prot)
    {
        auto& st = env.services().project;
        st.PathProyecto = at(rel);
        st.NombreProyecto = QFileInfo(at(rel)).fileName();
        st.ProtocoloActual = prot;
        st.DescProyecto = QStringLiteral("open one");
        st.FicheroConfProyecto = env.services().protocols.NombreProtocolo(prot);
    }

    TestEnv env;
    QString projects;
    QString templates;
    std::unique_ptr<shell::ProjectStore> store;
};

} // namespace orv::test
