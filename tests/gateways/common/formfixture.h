#pragma once

#include "core/services.h"
#include "gateways/common/configform.h"
#include "gateways/registry.h"
#include "shell/model/foldercopy.h"
#include "testenv.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A type's form over a project folder of its own: opened over a settings file, typed into as
// the user types, OK answered from a script.
namespace orv::test {

template <class Form> class FormFixture : public ::testing::Test {
protected:
    TestEnv env;
    std::unique_ptr<Form> form;

    // `iniName`: the type's settings file; none where the fixture serves several types.
    explicit FormFixture(QString iniName = {}) : m_iniName(std::move(iniName)) { }

    void SetUp() override
    {
        QDir(env.dir()).mkdir(QStringLiteral("proj"));
        env.services().project.PathProyecto = env.path(QStringLiteral("proj"));
    }
    QString projectFile(const QString& name) const { return QDir(env.path(QStringLiteral("proj"))).filePath(name); }
    QString tr(const char* key) { return env.services().Traduce(QString::fromUtf8(key)); }
    // The type's settings file: its path, and its bytes.
    QString iniPath() const { return projectFile(m_iniName); }
    QByteArray ini() const { return readAll(iniPath()); }
    // A new project's file: the shipped one of the templates folder, unless the project has its own.
    void shipped(const QString& name)
    {
        if (!QFile::exists(projectFile(name)))
            QFile::copy(QDir(resourcesDir()).filePath(QStringLiteral("TemplatesMB/") + name), projectFile(name));
    }

    // Opens a new form, over `settings` when given (else over what the folder holds).
    void open(const QByteArray& settings = {})
    {
        form.reset();
        if (!settings.isEmpty())
            writeAll(iniPath(), settings);
        openMade([this] { return new Form(env.services()); });
    }
    // Opens a new form that `make` builds (the type's factory), shown and active.
    template <class Make> void openMade(Make make)
    {
        form.reset();
        form.reset(make());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Types into a field as the user does (an empty text deletes what it holds), then moves
    // the focus on, to `next` when given; gives what the field shows then.
    QString typeAndLeave(QLineEdit* edit, const QString& text, QWidget* next = nullptr)
    {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        (next ? next : form->cmdCancelar())->setFocus();
        return edit->text();
    }
    // OK with the answers to its two questions (0: the question is not expected).
    void ok(int save, int generate)
    {
        env.dialogs.answer(save);
        if (generate)
            env.dialogs.answer(generate);
        form->cmdAceptar()->click();
    }

private:
    QString m_iniName;
};

// A new project as the new-project dialog makes it: the type's template files copied by the
// program's own copier into the existing `folder`, which becomes the open project. True when
// every file was copied.
inline bool newProject(TestEnv& env, int type, const QString& folder)
{
    const QString name = env.services().protocols.NombreProtocolo(type);
    const QString templates = QDir(resourcesDir()).filePath(QStringLiteral("TemplatesMB"));
    const bool copied =
        shell::FolderCopy(env.services()).CopiaFicheros(templates, folder, name + QStringLiteral(".*")).complete();
    auto& p = env.services().project;
    p.ProtocoloActual = type;
    p.PathProyecto = folder;
    p.NombreProyecto = QStringLiteral("P");
    p.FicheroConfProyecto = name;
    return copied;
}

// A key of the open project's settings file, as a hand edit or a test leaves it.
struct SettingsKey {
    const char* section;
    const char* key;
    const char* value;
};

// Writes `keys` into the open project's settings file, in order; true when every write took.
inline bool writeSettings(TestEnv& env, const std::vector<SettingsKey>& keys)
{
    bool written = true;
    for (const SettingsKey& k : keys)
        written = env.services().settings.EscribeIniProyecto(QString::fromLatin1(k.section), QString::fromLatin1(k.key),
                                                             QString::fromLatin1(k.value))
                  && written;
    return written;
}

// The form of gateway type `type` over the open project as its files stand, shown and active.
inline std::unique_ptr<gw::ConfigForm> openProjectForm(TestEnv& env, int type, bool altLayout = false)
{
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType& row = *types.find(type);
    std::unique_ptr<gw::ConfigForm> form(
        dynamic_cast<gw::ConfigForm*>((altLayout ? row.createAltForm : row.createForm)(shell::GatewayContext(env.services()))));
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
}

// The form of gateway type `type` over a new project in `folder` (created when missing): the
// type's template files, then whatever `prepare` writes or changes; shown and active. `altLayout`
// opens the form the type keeps for its other data-file layout (the Cerberus W layout).
inline std::unique_ptr<gw::ConfigForm> openNewProjectForm(TestEnv& env, int type, const QString& folder,
                                                          const std::function<void()>& prepare = {}, bool altLayout = false)
{
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(newProject(env, type, folder));
    if (prepare)
        prepare();
    return openProjectForm(env, type, altLayout);
}

// Every file of a folder by name, with its bytes.
inline QMap<QString, QByteArray> folderFiles(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
        files.insert(f.fileName(), readAll(f.filePath()));
    return files;
}

// A new project's form over a settings file edited by hand: the type's template files, then the
// keys `stored`; `before` gets the project's files as they are then. The focus is on OK, as when
// the mouse presses it.
inline std::unique_ptr<gw::ConfigForm> openHandEditedForm(TestEnv& env, int type, const QString& folder,
                                                          const std::vector<SettingsKey>& stored,
                                                          QMap<QString, QByteArray>& before)
{
    std::unique_ptr<gw::ConfigForm> form = openNewProjectForm(env, type, folder, [&] {
        EXPECT_TRUE(writeSettings(env, stored));
        before = folderFiles(folder);
    });
    form->cmdAceptar()->setFocus();
    env.dialogs.shown.clear();
    return form;
}

// A text of a test table as the program shows it: "%K<key>" is the key's text, and "%D" in any
// other text the translated device label.
inline QString shownText(TestEnv& env, const char* text)
{
    if (QByteArray(text).startsWith("%K"))
        return env.services().Traduce(QString::fromUtf8(text + 2));
    return QString::fromUtf8(text).replace(QStringLiteral("%D"), env.services().Traduce(QStringLiteral("Dispositivo")));
}

// Where a box says a value is stored: "[section] key", the caption in quotes and, for a value of
// a list's unit, the unit as the list shows it (texts as shownText reads them).
inline QString storedPlace(TestEnv& env, const char* section, const char* key, const char* caption, const char* unit = nullptr)
{
    QString place = QLatin1Char('[') + QString::fromLatin1(section) + QStringLiteral("] ") + QString::fromLatin1(key)
                    + QStringLiteral(", \"") + shownText(env, caption) + QLatin1Char('"');
    if (unit)
        place += QStringLiteral(", ") + shownText(env, unit);
    return place;
}

} // namespace orv::test
