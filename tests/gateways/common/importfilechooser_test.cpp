/*
 * Tests a chooser placed in a dialog. It lists the current folder's files that match a pattern,
 * selects several without loading, and emits loadRequested on a double click. It walks into
 * subfolders and back through the parent, and writes the folder to the project settings under
 * [Import] Path when the dialog is accepted or rejected. SetUp builds the file tree once per test.
 * Each open() replaces the dialog, so a later open() reads what the previous dialog saved on
 * closing.
 */
#include "gateways/common/importfilechooser.h"
#include "testenv.h"

#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using orv::gw::ImportFileChooser;
using orv::test::TestEnv;

namespace {

class Chooser : public ::testing::Test {
protected:
    // The project folder P and the name LON are set before any test reads or writes project
    // settings through saved() or EscribeIniProyecto.
    void SetUp() override
    {
        auto& p = env.services().project;
        QDir(env.dir()).mkpath(QStringLiteral("P"));
        p.PathProyecto = env.path(QStringLiteral("P"));
        p.FicheroConfProyecto = QStringLiteral("LON");
        QDir(env.dir()).mkpath(QStringLiteral("imports/sub"));
        QDir(env.dir()).mkpath(QStringLiteral("other"));
        // A.XIF and b.xif both match "*.xif" and notes.txt does not. sub/c.xif appears only after
        // entering sub, and other/d.xif only after a folder switch.
        for (const char* name : {"imports/b.xif", "imports/A.XIF", "imports/notes.txt", "imports/sub/c.xif", "other/d.xif"})
            orv::test::writeAll(env.path(QString::fromLatin1(name)), "x");
    }

    // A dialog holding the chooser, shown as an import dialog is.
    ImportFileChooser* open(const QString& pattern = QStringLiteral("*.xif"))
    {
        // Replacing the dialog destroys the previous one and the chooser it parents, so a pointer
        // from an earlier open() must not be used after the next.
        dialog = std::make_unique<QDialog>();
        auto* chooser = new ImportFileChooser(
            env.services(),
            {pattern, QStringLiteral("Import"), QStringLiteral("Path"), env.path(QStringLiteral("imports")), true}, dialog.get());
        (new QVBoxLayout(dialog.get()))->addWidget(chooser);
        dialog->resize(400, 500);
        dialog->show();
        // Clicks land at visualItemRect centres, which are only meaningful once the window is
        // exposed and laid out.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return chooser;
    }

    QString saved()
    {
        // "none" is returned only when no Path key has been written, so it shows that nothing was
        // saved yet.
        return env.services().settings.LeeIniProyecto(QStringLiteral("Import"), QStringLiteral("Path"), QStringLiteral("none"));
    }

    static void click(QListWidget* list, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Items are matched by how their text ends, and exactly one match is required so the click
        // cannot hit the wrong row. A failed ASSERT here returns only from this helper.
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchEndsWith);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualItemRect(found[0]).center());
    }
    static void doubleClick(QListWidget* list, const QString& text)
    {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchEndsWith);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QPoint at = list->visualItemRect(found[0]).center();
        // The single click first selects the item, as a real mouse does before its double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    TestEnv env{false};
    std::unique_ptr<QDialog> dialog;
};

TEST_F(Chooser, ListsThePatternChoosesSeveralAndLoadsOnADoubleClick)
{
    struct Case {
        const char* pattern;
        QStringList files;
    };
    const Case cases[] = {
        {"*.xif", {QStringLiteral("A.XIF"), QStringLiteral("b.xif")}},
        {"*.txt", {QStringLiteral("notes.txt")}},
        {"*.csv", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        ImportFileChooser* chooser = open(QString::fromLatin1(c.pattern));
        EXPECT_EQ(chooser->folder(), env.path(QStringLiteral("imports")));
        EXPECT_EQ(chooser->files(), c.files);
    }

    ImportFileChooser* chooser = open();
    int loads = 0;
    QObject::connect(chooser, &ImportFileChooser::loadRequested, [&] { ++loads; });
    click(chooser->fileList(), QStringLiteral("A.XIF"));
    // With Ctrl held, b.xif joins the selection instead of replacing A.XIF, and selecting alone
    // emits no load.
    click(chooser->fileList(), QStringLiteral("b.xif"), Qt::ControlModifier);
    EXPECT_EQ(chooser->selectedFiles(), (QStringList{QStringLiteral("A.XIF"), QStringLiteral("b.xif")}));
    EXPECT_EQ(loads, 0);
    doubleClick(chooser->fileList(), QStringLiteral("b.xif"));
    EXPECT_EQ(loads, 1);

    // Into a subfolder and back up through its parent.
    doubleClick(chooser->folderList(), QStringLiteral("sub"));
    EXPECT_EQ(chooser->folder(), env.path(QStringLiteral("imports/sub")));
    EXPECT_EQ(chooser->files(), QStringList{QStringLiteral("c.xif")});
    // The parent entry is found by its text ending in "imports".
    doubleClick(chooser->folderList(), QStringLiteral("imports"));
    EXPECT_EQ(chooser->folder(), env.path(QStringLiteral("imports")));
}

TEST_F(Chooser, KeepsTheFolderOnEveryCloseAndShowsItNextTime)
{
    ImportFileChooser* chooser = open();
    // While the dialog is open, nothing has been saved.
    EXPECT_EQ(saved(), QStringLiteral("none"));
    ASSERT_TRUE(chooser->setFolder(env.path(QStringLiteral("other"))));
    dialog->accept();
    EXPECT_EQ(saved(), env.path(QStringLiteral("other")));

    chooser = open();
    EXPECT_EQ(chooser->folder(), env.path(QStringLiteral("other")));
    EXPECT_EQ(chooser->files(), QStringList{QStringLiteral("d.xif")});
    ASSERT_TRUE(chooser->setFolder(env.path(QStringLiteral("imports/sub"))));
    // Rejecting saves the folder just as accepting did.
    dialog->reject();
    EXPECT_EQ(saved(), env.path(QStringLiteral("imports/sub")));
}

TEST_F(Chooser, AFolderThatIsGoneLeavesTheView)
{
    // The kept folder was removed: the caller's default is shown.
    env.services().settings.EscribeIniProyecto(QStringLiteral("Import"), QStringLiteral("Path"),
                                               env.path(QStringLiteral("gone")));
    // The stored folder no longer exists, so the constructor's default folder is shown instead.
    ImportFileChooser* chooser = open();
    EXPECT_EQ(chooser->folder(), env.path(QStringLiteral("imports")));

    // A listed subfolder removed before it is chosen: the view stays, without it.
    ASSERT_TRUE(QDir(env.path(QStringLiteral("imports/sub"))).removeRecursively());
    // The entry is still listed, but its folder is gone: the chooser stays in imports and
    // refreshes both lists.
    doubleClick(chooser->folderList(), QStringLiteral("sub"));
    EXPECT_EQ(chooser->folder(), env.path(QStringLiteral("imports")));
    EXPECT_TRUE(chooser->folderList()->findItems(QStringLiteral("sub"), Qt::MatchEndsWith).isEmpty());
    EXPECT_EQ(chooser->files(), (QStringList{QStringLiteral("A.XIF"), QStringLiteral("b.xif")}));
}

} // namespace
