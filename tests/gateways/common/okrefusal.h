#pragma once

#include "core/services.h"
#include "gateways/common/configform.h"
#include "formfixture.h"
#include "testenv.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A value put into a new project's settings file by hand that OK refuses, pressed with nothing
// typed: one box with the field's message, what the file held, the field's range and where the
// value is stored, the focus in the field that shows it, and no file of the project touched (the
// settings file as it was, no gateway file written). Salir then closes the form without a question:
// the user typed nothing, and what OK did before it refused (a grid's rows put right, say) is no
// change of the user's. Where the case gives a value to mend it with, that value typed into the
// field that took the focus (or picked in its list) lets the next OK save it instead.
namespace orv::test {

// Rows added to the type's template data file, so that the writer has a point to write, and the
// layout of the form opened.
struct DataRows {
    QByteArray rows;
    bool altLayout = false;        // the form of the type's other data-file layout
    const char* version = nullptr; // the data file's layout, where not the template's
};

// How a refused value is mended before the next OK: typed into the field the box put the focus
// in (or picked in the list it focused), given to the count button the box put the focus on (with nothing else changed, the count
// is saved at once and the form closes: it is opened anew), or written to the settings file where
// no field shows the value, the form opened anew.
enum class Mend { Typed, Count, File };

struct OkRefusalCase {
    const char* name;
    int type;
    std::vector<SettingsKey> stored;
    const char* section;
    const char* key;
    // "%D" the translated device label before the device number, "%K<key>" a translated key;
    // nullptr: the box names "[section] key" alone.
    const char* caption;
    const char* held; // what the box quotes of the stored value
    // The range the box gives: the field's own where a field shows the value, within what the
    // file stores; nullptr: none.
    const char* range;
    const char* also = nullptr;     // a further piece of the box
    const char* notShown = nullptr; // a text the box must not show
    bool focused = true;            // the field takes the focus (false: no field shows it)
    const char* unit = nullptr;     // the device the value belongs to, as its list shows it
    DataRows data = {};
    bool heldFirst = false;      // the box's first line holds `held`, the value the user is to mend
    const char* typed = nullptr; // then the value mended with, as `mend` says
    const char* saved = nullptr; // the line the settings file holds once the next OK saved it
    Mend mend = Mend::Typed;
    int icon = 2; // the box's icon: a check of the point rows gives its own (3)
};

// A new project of `type` in `folder`, with `stored` written to its settings file and `data`
// added to its data file, its form open and OK pressed with nothing typed, each question
// answered Yes: the form, with what OK showed in env.dialogs, and `before` the project's files
// as they were before OK.
inline std::unique_ptr<gw::ConfigForm> pressOkOnNewProject(TestEnv& env, int type, const QString& folder,
                                                           const std::vector<SettingsKey>& stored, const DataRows& data,
                                                           QMap<QString, QByteArray>& before)
{
    const auto prepare = [&] {
        EXPECT_TRUE(writeSettings(env, stored));
        if (!data.rows.isEmpty()) {
            const QString dat = QDir(folder).filePath(env.services().protocols.NombreProtocolo(type) + QStringLiteral(".dat"));
            QByteArray bytes = readAll(dat) + data.rows;
            if (data.version)
                bytes.replace("VERSION=RUZ.2.0", QByteArray("VERSION=") + data.version);
            writeAll(dat, bytes);
        }
        before = folderFiles(folder);
    };
    std::unique_ptr<gw::ConfigForm> form = openNewProjectForm(env, type, folder, prepare, data.altLayout);
    if (!form)
        return form;
    form->cmdAceptar()->setFocus();
    env.dialogs.shown.clear();
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    form->cmdAceptar()->click();
    return form;
}

// OK on a new project of `type` with `stored` written to its settings file and `data` added to
// its data file, nothing typed, refused in one box with every file of the project as it was: the
// box's text, the form left open in `form`.
inline QString refusedOkBox(TestEnv& env, int type, const std::vector<SettingsKey>& stored, const DataRows& data,
                            std::unique_ptr<gw::ConfigForm>& form)
{
    const QString folder = env.path(QStringLiteral("p"));
    QMap<QString, QByteArray> before;
    form = pressOkOnNewProject(env, type, folder, stored, data, before);
    if (!form) {
        ADD_FAILURE() << "the form did not open";
        return {};
    }
    EXPECT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(folderFiles(folder), before);
    return env.dialogs.shown.empty() ? QString() : env.dialogs.shown[0].text;
}

// OK once more, the save question answered Yes and the generation's as `generate` says: what the
// project's settings file then holds.
inline QByteArray settingsAfterOk(TestEnv& env, gw::ConfigForm& form, int type, bool generate)
{
    env.dialogs.shown.clear();
    env.dialogs.answer(1);
    env.dialogs.answer(generate ? 1 : 2);
    form.cmdAceptar()->click();
    const QString name = env.services().protocols.NombreProtocolo(type);
    return readAll(QDir(env.path(QStringLiteral("p"))).filePath(name + QStringLiteral(".ini")));
}

inline void mendRefused(TestEnv& env, std::unique_ptr<gw::ConfigForm>& form, int type, Mend how, const SettingsKey& value)
{
    switch (how) {
    case Mend::Typed: {
        if (auto* list = qobject_cast<QComboBox*>(form->focusWidget())) {
            // Down from no entry picks the first, then each next one, as the keyboard does.
            for (int i = 0; i < list->count() && list->currentText() != QLatin1String(value.value); ++i)
                QTest::keyClick(list, Qt::Key_Down);
            EXPECT_EQ(list->currentText(), QLatin1String(value.value));
            break;
        }
        auto* edit = qobject_cast<QLineEdit*>(form->focusWidget());
        ASSERT_TRUE(edit);
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(value.value));
        break;
    }
    case Mend::Count: {
        auto* button = qobject_cast<QPushButton*>(form->focusWidget());
        ASSERT_TRUE(button);
        env.dialogs.answerInput(QString::fromLatin1(value.value));
        button->click();
        if (!form->isVisible())
            form = openProjectForm(env, type);
        break;
    }
    case Mend::File:
        form.reset();
        EXPECT_TRUE(writeSettings(env, {value}));
        form = openProjectForm(env, type);
        break;
    }
    ASSERT_TRUE(form);
}

inline void expectOkRefuses(const OkRefusalCase& c)
{
    SCOPED_TRACE(c.name);
    TestEnv env;
    const QString folder = env.path(QStringLiteral("p"));
    QMap<QString, QByteArray> before;
    std::unique_ptr<gw::ConfigForm> form = pressOkOnNewProject(env, c.type, folder, c.stored, c.data, before);
    ASSERT_TRUE(form);
    ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    const QString box = env.dialogs.shown[0].text;
    const QString place = c.caption ? storedPlace(env, c.section, c.key, c.caption, c.unit)
                                    : QStringLiteral("[%1] %2").arg(QLatin1String(c.section), QLatin1String(c.key));
    EXPECT_TRUE(box.contains(place)) << box.toStdString();
    EXPECT_TRUE(box.contains(QString::fromLatin1(c.held))) << box.toStdString();
    for (const char* piece : {c.range, c.also})
        EXPECT_TRUE(!piece || box.contains(shownText(env, piece))) << box.toStdString();
    EXPECT_TRUE(!c.notShown || !box.contains(shownText(env, c.notShown))) << box.toStdString();
    EXPECT_TRUE(!c.heldFirst || box.section(QLatin1Char('\r'), 0, 0).contains(QString::fromLatin1(c.held))) << box.toStdString();
    EXPECT_EQ(env.dialogs.shown[0].icon, c.icon);
    if (c.focused) {
        QWidget* focused = form->focusWidget();
        ASSERT_TRUE(focused);
        EXPECT_TRUE(form->TabStrip1()->currentWidget()->isAncestorOf(focused));
    }
    EXPECT_EQ(folderFiles(folder), before);
    EXPECT_FALSE(env.services().project.ConfigModificada);
    env.dialogs.shown.clear();
    if (c.typed) {
        mendRefused(env, form, c.type, c.mend, {c.section, c.key, c.typed});
        const QByteArray ini = settingsAfterOk(env, *form, c.type, false);
        ASSERT_FALSE(env.dialogs.shown.empty());
        EXPECT_EQ(env.dialogs.shown[0].text, env.services().Traduce(form->okQuestionKey))
            << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(ini.contains(QByteArray(c.saved) + "\r\n")) << ini.toStdString();
        EXPECT_TRUE(env.services().project.ConfigModificada);
        return;
    }
    QTest::mouseClick(form->cmdCancelar(), Qt::LeftButton);
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(folderFiles(folder), before);
}

} // namespace orv::test
