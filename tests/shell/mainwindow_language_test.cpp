/*
 * Loads the main window in a laid-out program folder and checks that its menus, toolbar captions
 * and tooltips follow the language stored in the program settings. Choosing a language from the
 * menu stores it, checks that item alone and asks for a restart, without retranslating what is
 * already on screen. It also checks that the about command raises the about box, and which error
 * boxes appear, in order, when the templates folder is absent.
 */
#include "shell/mainwindow.h"
#include "testenv.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using orv::core::ScriptedDialogs;
using orv::shell::MainWindow;
using orv::test::TestEnv;

namespace {

class MainWindowLanguage : public ::testing::Test {
protected:
    TestEnv env{false};
    void SetUp() override { env.layOutProgramFolder(); }
    // Reads the stored language from Configuracion; "-" means nothing was written.
    QString storedLanguage()
    {
        return env.services().settings.LeeIniApp(QStringLiteral("Configuracion"), QStringLiteral("Language"),
                                                 QStringLiteral("-"));
    }
    static QStringList menuTitles(MainWindow& w)
    {
        QStringList titles;
        for (QAction* a : w.menuBar()->actions())
            titles << a->text();
        return titles;
    }
};

TEST_F(MainWindowLanguage, CaptionsFollowTheStoredLanguage)
{
    struct Case {
        const char* language;
        QStringList menus;
        const char* exit;
        const char* exitTip;
    };
    const Case cases[] = {
        {"0", {"&Archivo", "&Opciones", "&Ventanas", "&?"}, "Salir", "Salir del programa"},
        {"1", {"&File", "&Options", "&Windows", "&?"}, "Exit", "Quit the program"},
    };
    // Each case writes the language first and builds a fresh window, because captions are chosen
    // when the window loads.
    for (const Case& c : cases) {
        env.services().settings.EscribeIniApp(QStringLiteral("Configuracion"), QStringLiteral("Language"),
                                              QString::fromLatin1(c.language));
        MainWindow w(env.services());
        ASSERT_TRUE(w.MDIForm_Load());
        EXPECT_EQ(menuTitles(w), c.menus) << c.language;
        EXPECT_EQ(w.button(QStringLiteral("Exit"))->text(), QString::fromLatin1(c.exit));
        EXPECT_EQ(w.button(QStringLiteral("Exit"))->toolTip(), QString::fromLatin1(c.exitTip));
        EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
    }
}

TEST_F(MainWindowLanguage, ChoosingALanguageStoresItAndAsksForARestart)
{
    MainWindow w(env.services());
    ASSERT_TRUE(w.MDIForm_Load());
    const QList<QAction*> items = w.languageMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Español"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("English"));

    // Choosing English stores 1 and raises one program box with the restart message.
    items[1]->trigger();
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_EQ(env.services().language.IdiomaActual, 1);
    EXPECT_EQ(storedLanguage(), QStringLiteral("1"));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].kind, ScriptedDialogs::Shown::Program);
    EXPECT_EQ(env.dialogs.shown[0].text, env.services().Traduce(QStringLiteral("CambiosTenganEfectosReiniciar")));
    EXPECT_EQ(env.dialogs.shown[0].icon, 2);
    EXPECT_EQ(env.dialogs.shown[0].buttons, 1);
    // What is on screen stays in the language it was loaded in until the next start.
    EXPECT_EQ(w.button(QStringLiteral("Exit"))->text(), QStringLiteral("Salir"));

    // The checked language chosen again is stored again and asks again.
    items[1]->trigger();
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_EQ(env.dialogs.shown.size(), 2u);
}

TEST_F(MainWindowLanguage, AboutCommandShowsTheAboutBox)
{
    MainWindow w(env.services());
    ASSERT_TRUE(w.MDIForm_Load());
    // The last menu on the bar must hold exactly one action, the translated about entry.
    QMenu* help = w.menuBar()->actions().last()->menu();
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->actions().size(), 1);
    EXPECT_EQ(help->actions()[0]->text(), env.services().Traduce(QStringLiteral("mnuAcercade")));
    help->actions()[0]->trigger();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].kind, ScriptedDialogs::Shown::About);
}

TEST_F(MainWindowLanguage, MissingTemplatesFolderShowsTheFolderCheckThenItsOwnBox)
{
    // Removing the folder must produce two boxes in order: the general access error with the
    // native path, then the templates-specific message with the same path.
    QDir(env.dir()).rmdir(QStringLiteral("TemplatesMB"));
    MainWindow w(env.services());
    ASSERT_TRUE(w.MDIForm_Load());
    const QString path = QDir::toNativeSeparators(env.path(QStringLiteral("TemplatesMB")));
    EXPECT_EQ(env.dialogs.texts(), QStringList({env.services().Traduce(QStringLiteral("Erroralacc")) + u'\r' + path,
                                                QStringLiteral("Error path Templates\r") + path}));
}

} // namespace
