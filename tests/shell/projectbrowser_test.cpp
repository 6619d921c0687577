/*
 * Tests ProjectBrowser and ProjectDialog on a project store laid out on disk by StoreFixture. A
 * folder tree sits on the left and the current folder's projects are listed on the right, in
 * columns for name, type, description, modified stamp and sent stamp. The injected type table and
 * folder opener replace the program's own. Modal dialogs are driven through whenModal, which
 * queues a callback that runs inside the dialog's event loop. The last tests open the browser
 * through MainWindow::showProjectExplorer and check what it puts into the project state.
 */
#include "shell/gatewaytype.h"
#include "shell/mainwindow.h"
#include "shell/projectbrowser.h"
#include "shell/projectdialog.h"
#include "storefixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using orv::shell::BrowserEnv;
using orv::shell::ProjectBrowser;
using orv::shell::ProjectDialog;

namespace {

// The type rows as the program's table has them: every type, ADAM not offered for new projects.
orv::shell::GatewayTypeTable typeTable()
{
    // 29 type numbers. Every one except 79 is offered for new projects, so the dialog's combo
    // lists 28.
    std::vector<orv::shell::GatewayType> rows;
    for (int n :
         {5, 13, 16, 22, 23, 30, 33, 35, 38, 39, 47, 53, 54, 59, 60, 63, 76, 79, 80, 81, 82, 83, 88, 89, 90, 91, 92, 93, 94}) {
        rows.push_back({});
        rows.back().number = n;
        rows.back().offeredForNew = n != 79;
    }
    return orv::shell::GatewayTypeTable(std::move(rows));
}

// Runs `fn` on the modal window of type W once it is open.
template <class W> void whenModal(std::function<void(W*)> fn)
{
    // A zero-delay shot runs once the event loop spins, which happens inside the modal exec() of
    // the window about to open. If the active modal is not a W, a failure is recorded and any
    // dialog is rejected so exec() returns instead of hanging.
    QTimer::singleShot(0, [fn] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w) {
            ADD_FAILURE() << "no modal window";
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
            return;
        }
        fn(w);
    });
}

QStringList rowTexts(const QTreeWidget* list, int column = 0)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// The browser gets the test's type table and a folder opener that records each path in `opened`
// instead of opening it.
class BrowserTest : public ::testing::Test, protected orv::test::StoreFixture {
protected:
    orv::shell::GatewayTypeTable types = typeTable();
    QStringList opened;

    std::unique_ptr<ProjectBrowser> makeBrowser()
    {
        return std::make_unique<ProjectBrowser>(env.services(),
                                                BrowserEnv{&types, [this](const QString& p) { opened << p; }, {}});
    }
    void layOut()
    {
        // P1 has a description and both stamps, P2 only a description, Site/Other and Archive are
        // empty folders, and Root is a project in the store's root.
        project(QStringLiteral("Site/Hall/P1"), QStringLiteral("Modbus"),
                "Desc=Boilers\r\nModified=2025/11/02 10:00:00\r\nSent=2025/11/03 08:30:00\r\n");
        project(QStringLiteral("Site/Hall/P2"), QStringLiteral("KNX"), "Desc=Lights\r\n");
        folder(QStringLiteral("Site/Other"));
        folder(QStringLiteral("Archive"));
        project(QStringLiteral("Root"), QStringLiteral("4Slave"));
    }
    // Exactly one row of that name must exist; it becomes the list's current item.
    static void selectRow(ProjectBrowser& b, const QString& name)
    {
        const auto items = b.list()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        b.list()->setCurrentItem(items[0]);
    }
};

// Opening on Site/Hall/P2 selects its parent folder and P2's row. The tree has one root with
// Archive before Site. Project folders such as P1 get no tree node.
TEST_F(BrowserTest, ShowsTheNestedStoreAndPreselectsTheOpenProject)
{
    layOut();
    env.services().project.PathProyecto = at(QStringLiteral("Site/Hall/P2"));
    auto b = makeBrowser();

    EXPECT_EQ(b->windowTitle(), tr("Projects"));
    QTreeWidgetItem* root = b->nodeByKey(key({}));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(b->tree()->topLevelItemCount(), 1);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Archive"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("Site"));
    for (const char* rel : {"Site/Hall", "Site/Other"})
        EXPECT_NE(b->nodeByKey(key(QString::fromLatin1(rel))), nullptr) << rel;
    EXPECT_EQ(b->nodeByKey(key(QStringLiteral("Site/Hall/P1"))), nullptr);

    EXPECT_EQ(b->treeNode(), b->nodeByKey(key(QStringLiteral("Site/Hall"))));
    EXPECT_EQ(b->pathLabel(), at(QStringLiteral("Site/Hall/")));
    EXPECT_EQ(rowTexts(b->list()), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    EXPECT_EQ(b->list()->currentItem()->text(0), QStringLiteral("P2"));
    const QTreeWidgetItem* p1 = b->list()->topLevelItem(0);
    // Columns 1 to 4 show the type, the description and the two stamps read from P1's settings.
    EXPECT_EQ(p1->text(1), QStringLiteral("Modbus"));
    EXPECT_EQ(p1->text(2), QStringLiteral("Boilers"));
    EXPECT_EQ(p1->text(3), QStringLiteral("2025/11/02 10:00:00"));
    EXPECT_EQ(p1->text(4), QStringLiteral("2025/11/03 08:30:00"));
    EXPECT_EQ(b->list()->headerItem()->text(4), tr("X139"));
    EXPECT_TRUE(shown().isEmpty());
}

// With no project open, the root folder and its first row, Root, are selected.
TEST_F(BrowserTest, WithoutAnOpenProjectTheRootAndItsFirstRowAreSelected)
{
    layOut();
    auto b = makeBrowser();
    EXPECT_EQ(b->treeNode(), b->nodeByKey(key({})));
    EXPECT_EQ(b->list()->currentItem()->text(0), QStringLiteral("Root"));
}

// Return on a row accepts the browser and copies the row's name, path, type, description and
// configuration file name into the project state.
TEST_F(BrowserTest, EnterOpensTheSelectedProject)
{
    layOut();
    env.services().project.PathProyecto = at(QStringLiteral("Site/Hall/P1"));
    auto b = makeBrowser();
    selectRow(*b, QStringLiteral("P2"));
    QTest::keyClick(b->list(), Qt::Key_Return);
    EXPECT_EQ(b->result(), QDialog::Accepted);
    const auto& st = env.services().project;
    EXPECT_EQ(st.PathProyecto, at(QStringLiteral("Site/Hall/P2")));
    EXPECT_EQ(st.NombreProyecto, QStringLiteral("P2"));
    EXPECT_EQ(st.ProtocoloActual, 47);
    EXPECT_EQ(st.DescProyecto, QStringLiteral("Lights"));
    EXPECT_EQ(st.FicheroConfProyecto, QStringLiteral("KNX"));
}

// AbreProyecto with no row shows DebeSelPro once. Return on the empty list shows nothing more and
// does not accept, and the project type stays 0.
TEST_F(BrowserTest, OpenWithoutARowAsksForOneAndEnterOnAnEmptyListDoesNothing)
{
    folder(QStringLiteral("Empty"));
    auto b = makeBrowser();
    b->AbreProyecto();
    EXPECT_EQ(shown(), QStringList{tr("DebeSelPro")});
    QTest::keyClick(b->list(), Qt::Key_Return);
    EXPECT_EQ(shown().size(), 1);
    EXPECT_EQ(b->result(), QDialog::Rejected);
    EXPECT_EQ(env.services().project.ProtocoloActual, 0);
}

// A right click on an empty list leaves only the new-project item visible in the project menu.
TEST_F(BrowserTest, RightClickOnAnEmptyListOffersOnlyNewProject)
{
    auto b = makeBrowser();
    b->show();
    QTest::mouseClick(b->list()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QStringList visible;
    for (QAction* a : b->projectMenu()->actions()) {
        if (a->isVisible())
            visible << a->objectName();
    }
    b->projectMenu()->close();
    EXPECT_EQ(visible, QStringList{QStringLiteral("mnuPNew")});
}

// On the root folder the folder menu hides exactly the rename and delete items.
TEST_F(BrowserTest, FolderMenuOnTheRootHasNoRenameOrDelete)
{
    layOut();
    auto b = makeBrowser();
    b->tw_Nodo_Seleccionado(2, QPoint(10, 10));
    QStringList hidden;
    for (QAction* a : b->folderMenu()->actions()) {
        if (!a->isVisible())
            hidden << a->objectName();
    }
    b->folderMenu()->close();
    EXPECT_EQ(hidden, (QStringList{QStringLiteral("mnuFRename"), QStringLiteral("mnuFDelete")}));
}

// The dialog callback fills name and description and accepts. The new row shows the fixed creation
// stamp and an empty Sent column. A folder with the template's 4Slave.ini and a Prot entry is
// created on disk.
TEST_F(BrowserTest, NewProjectIsListedWithItsStampAndNoSentTime)
{
    layOut();
    orv::test::writeAll(templates + QStringLiteral("/4Slave.ini"), "[MODBUS]\r\n");
    auto b = makeBrowser();
    whenModal<ProjectDialog>([](ProjectDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("txtNom"))->setText(QStringLiteral("Pump room"));
        d->findChild<QLineEdit*>(QStringLiteral("txtDesc"))->setText(QStringLiteral("Pumps"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    });
    b->NuevoProyecto(false);
    QTreeWidgetItem* row = b->list()->currentItem();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(0), QStringLiteral("Pump room"));
    EXPECT_EQ(row->text(1), QStringLiteral("4Slave"));
    EXPECT_EQ(row->text(2), QStringLiteral("Pumps"));
    EXPECT_EQ(row->text(3), QStringLiteral("2026/03/04 05:06:07"));
    EXPECT_TRUE(row->text(4).isEmpty());
    EXPECT_TRUE(exists(QStringLiteral("Pump room/4Slave.ini")));
    EXPECT_EQ(ini(QStringLiteral("Pump room"), QStringLiteral("Prot")), QStringLiteral("4Slave"));
}

// Escape closes the dialog with no new row and no new store entry.
TEST_F(BrowserTest, CancelledDialogChangesNothing)
{
    layOut();
    auto b = makeBrowser();
    whenModal<ProjectDialog>([](ProjectDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    b->NuevoProyecto(false);
    EXPECT_EQ(rowTexts(b->list()), QStringList{QStringLiteral("Root")});
    EXPECT_EQ(entries({}), (QStringList{QStringLiteral("Archive"), QStringLiteral("Root"), QStringLiteral("Site")}));
}

// Editing keeps the type fixed (its combo is disabled) and both stamps. A new name renames the
// project's folder.
TEST_F(BrowserTest, EditChangesOnlyNameAndDescriptionOfTheRow)
{
    layOut();
    env.services().project.PathProyecto = at(QStringLiteral("Site/Hall/P1"));
    auto b = makeBrowser();
    whenModal<ProjectDialog>([](ProjectDialog* d) {
        EXPECT_FALSE(d->findChild<QComboBox*>(QStringLiteral("cboProt"))->isEnabled());
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtNom"))->text(), QStringLiteral("P1"));
        d->findChild<QLineEdit*>(QStringLiteral("txtNom"))->setText(QStringLiteral("Boiler room"));
        d->findChild<QLineEdit*>(QStringLiteral("txtDesc"))->setText(QStringLiteral("Two boilers"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    });
    b->EditaProyecto();
    const QTreeWidgetItem* row = b->list()->currentItem();
    EXPECT_EQ(row->text(0), QStringLiteral("Boiler room"));
    EXPECT_EQ(row->text(2), QStringLiteral("Two boilers"));
    EXPECT_EQ(row->text(3), QStringLiteral("2025/11/02 10:00:00"));
    EXPECT_EQ(row->text(4), QStringLiteral("2025/11/03 08:30:00"));
    EXPECT_TRUE(exists(QStringLiteral("Site/Hall/Boiler room/Project.ini")));
}

// Copying a project whose type is not offered for new projects keeps that type both in its
// settings and in the row's data.
TEST_F(BrowserTest, CopyOfATypeNotOfferedKeepsItsType)
{
    project(QStringLiteral("Adam"), QStringLiteral("ADAM"), "Desc=io\r\n");
    auto b = makeBrowser();
    whenModal<ProjectDialog>([](ProjectDialog* d) {
        auto* combo = d->findChild<QComboBox*>(QStringLiteral("cboProt"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("ADAM"));
        d->findChild<QLineEdit*>(QStringLiteral("txtNom"))->setText(QStringLiteral("Adam copy"));
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    });
    b->NuevoProyecto(true);
    EXPECT_EQ(ini(QStringLiteral("Adam copy"), QStringLiteral("Prot")), QStringLiteral("ADAM"));
    EXPECT_EQ(b->list()->currentItem()->text(1), QStringLiteral("ADAM"));
    EXPECT_EQ(b->list()->currentItem()->data(0, Qt::UserRole).toInt(), 79);
}

// Status 1 with the root folder yields a combo of the 28 offered types sorted by name, each
// carrying its number as item data. Return moves focus from name to description to type without
// accepting, so mStatus stays 1.
TEST_F(BrowserTest, DialogOffersTheCreatableTypesSortedAndMovesOnWithEnter)
{
    orv::shell::ProjectDialogVars vars;
    vars.mStatus = 1;
    vars.folderKey = key({});
    ProjectDialog d(env.services(), &types, *store, vars);
    auto* combo = d.findChild<QComboBox*>(QStringLiteral("cboProt"));
    QStringList names;
    for (int i = 0; i < combo->count(); ++i)
        names << combo->itemText(i);
    ASSERT_EQ(names.size(), 28);
    EXPECT_EQ(names.first(), QStringLiteral("4Slave"));
    EXPECT_EQ(names[10], QStringLiteral("EVSEGE"));
    EXPECT_EQ(names.last(), QStringLiteral("ZitonZP3"));
    EXPECT_FALSE(names.contains(QStringLiteral("ADAM")));
    EXPECT_EQ(combo->itemData(static_cast<int>(names.indexOf(QStringLiteral("Modbus")))).toInt(), 5);
    EXPECT_TRUE(combo->isEnabled());

    d.show();
    auto* nameText = d.findChild<QLineEdit*>(QStringLiteral("txtNom"));
    nameText->setFocus();
    QTest::keyClick(nameText, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.findChild<QLineEdit*>(QStringLiteral("txtDesc")));
    QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), combo);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(vars.mStatus, 1);
}

// With a read-only file in P, deleting shows the confirmation and then both error messages, and
// P's row stays. Deleting Q afterwards removes its row.
TEST_F(BrowserTest, DeleteWithAReadOnlyFileKeepsTheRow)
{
    project(QStringLiteral("P"), QStringLiteral("Modbus"));
    file(QStringLiteral("P/Modbus.ORVN"));
    QFile::setPermissions(at(QStringLiteral("P/Modbus.ORVN")), QFileDevice::ReadOwner);
    project(QStringLiteral("Q"), QStringLiteral("Modbus"));
    auto b = makeBrowser();

    selectRow(*b, QStringLiteral("P"));
    b->BorraProyecto();
    EXPECT_EQ(shown(), (QStringList{tr("BorrarPro") + QStringLiteral("P ?"), tr("ErrBFi"), tr("ErrBCa")}));
    EXPECT_EQ(rowTexts(b->list()), (QStringList{QStringLiteral("P"), QStringLiteral("Q")}));

    selectRow(*b, QStringLiteral("Q"));
    b->BorraProyecto();
    EXPECT_EQ(rowTexts(b->list()), QStringList{QStringLiteral("P")});
}

// Exploring passes the open project's folder and then the selected tree folder to the injected
// opener.
TEST_F(BrowserTest, ExploreOpensTheFolderThroughTheInjectedOpener)
{
    layOut();
    env.services().project.PathProyecto = at(QStringLiteral("Site/Hall/P1"));
    auto b = makeBrowser();
    b->ExploraProyecto();
    b->ExploraCarpeta();
    EXPECT_EQ(opened, (QStringList{at(QStringLiteral("Site/Hall/P1")), at(QStringLiteral("Site/Hall"))}));
}

// Only Ctrl, with or without the keypad flag, asks for a copy. Adding Shift or Alt makes it a
// move.
TEST_F(BrowserTest, CtrlAloneMakesADragCopy)
{
    EXPECT_TRUE(ProjectBrowser::copyWanted(Qt::ControlModifier));
    EXPECT_FALSE(ProjectBrowser::copyWanted(Qt::NoModifier));
    EXPECT_FALSE(ProjectBrowser::copyWanted(Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(ProjectBrowser::copyWanted(Qt::ControlModifier | Qt::AltModifier));
    EXPECT_TRUE(ProjectBrowser::copyWanted(Qt::ControlModifier | Qt::KeypadModifier));
}

// Dropping Site on Archive as a copy shows X147 and keeps Site/Hall while adding
// Archive/Site/Hall. The tree is rebuilt with the target selected.
TEST_F(BrowserTest, FolderDropRebuildsTheTreeAndSelectsTheTarget)
{
    layOut();
    auto b = makeBrowser();
    b->tree()->setCurrentItem(b->nodeByKey(key(QStringLiteral("Site"))));
    ASSERT_EQ(b->treeNode(), b->nodeByKey(key(QStringLiteral("Site"))));
    b->dropOnNode(b->nodeByKey(key(QStringLiteral("Archive"))), ProjectBrowser::FolderDrag,
                  ProjectBrowser::copyWanted(Qt::ControlModifier));
    EXPECT_EQ(shown(), QStringList{tr("X147")});
    EXPECT_NE(b->nodeByKey(key(QStringLiteral("Archive/Site/Hall"))), nullptr);
    EXPECT_NE(b->nodeByKey(key(QStringLiteral("Site/Hall"))), nullptr);
    EXPECT_EQ(b->treeNode(), b->nodeByKey(key(QStringLiteral("Archive"))));
}

// A move drop of the selected row (P1, the open project) takes it out of the list and into
// Archive.
TEST_F(BrowserTest, ProjectDropMovesTheRowOut)
{
    layOut();
    env.services().project.PathProyecto = at(QStringLiteral("Site/Hall/P1"));
    auto b = makeBrowser();
    b->dropOnNode(b->nodeByKey(key(QStringLiteral("Archive"))), ProjectBrowser::ProjectDrag, false);
    EXPECT_EQ(rowTexts(b->list()), QStringList{QStringLiteral("P2")});
    EXPECT_TRUE(exists(QStringLiteral("Archive/P1/Project.ini")));
}

// A name holding "../" is undone at once, and the folder stays. A plain name renames the folder
// once events run, and the node is re-keyed and selected.
TEST_F(BrowserTest, RenamingANodeRenamesTheFolderOrIsUndone)
{
    layOut();
    auto b = makeBrowser();
    QTreeWidgetItem* other = b->nodeByKey(key(QStringLiteral("Site/Other")));
    other->setText(0, QStringLiteral("../escape"));
    EXPECT_EQ(other->text(0), QStringLiteral("Other"));
    EXPECT_TRUE(exists(QStringLiteral("Site/Other")));

    b->nodeByKey(key(QStringLiteral("Site/Other")))->setText(0, QStringLiteral("Yard"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(exists(QStringLiteral("Site/Yard")));
    ASSERT_NE(b->nodeByKey(key(QStringLiteral("Site/Yard"))), nullptr);
    EXPECT_EQ(b->treeNode(), b->nodeByKey(key(QStringLiteral("Site/Yard"))));
    EXPECT_EQ(b->nodeByKey(key(QStringLiteral("Site/Other"))), nullptr);
}

TEST_F(BrowserTest, NewFolderIsCreatedSelectedAndOpenForItsName)
{
    layOut();
    auto b = makeBrowser();
    b->show();
    // Five nodes before the new one, so the new folder's name ends in " 5".
    const int nodes = 5; // root, Archive, Site, Hall, Other
    b->tree()->setCurrentItem(b->nodeByKey(key(QStringLiteral("Site"))));
    b->NuevaCarpeta();
    const QString name = tr("NewProjectFolder") + QLatin1Char(' ') + QString::number(nodes);
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("Site/") + name)).isDir());
    EXPECT_EQ(b->treeNode(), b->nodeByKey(key(QStringLiteral("Site/") + name)));
    auto* editor = b->tree()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), name);
}

// Deleting Site/Other removes it from disk and from the tree, and its parent Site becomes the
// selected node.
TEST_F(BrowserTest, DeletingAFolderSelectsItsParent)
{
    layOut();
    auto b = makeBrowser();
    b->tree()->setCurrentItem(b->nodeByKey(key(QStringLiteral("Site/Other"))));
    b->BorraCarpeta();
    EXPECT_FALSE(exists(QStringLiteral("Site/Other")));
    EXPECT_EQ(b->nodeByKey(key(QStringLiteral("Site/Other"))), nullptr);
    EXPECT_EQ(b->treeNode(), b->nodeByKey(key(QStringLiteral("Site"))));
}

// Modified stamps are 2024 for B, 2025 for A and 2023 for C. The first click on column 3 gives C,
// B, A in date order, the next on column 0 gives C, B, A again, and a second click on column 0
// reverses to A, B, C.
TEST_F(BrowserTest, HeaderClicksSortAndReverse)
{
    project(QStringLiteral("B"), QStringLiteral("KNX"), "Modified=2024/01/01 00:00:00\r\n");
    project(QStringLiteral("A"), QStringLiteral("Modbus"), "Modified=2025/01/01 00:00:00\r\n");
    project(QStringLiteral("C"), QStringLiteral("LON"), "Modified=2023/01/01 00:00:00\r\n");
    auto b = makeBrowser();
    b->show();
    QHeaderView* header = b->list()->header();
    const auto clickHeader = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    clickHeader(3);
    EXPECT_EQ(rowTexts(b->list()), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
    clickHeader(0);
    EXPECT_EQ(rowTexts(b->list()), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
    clickHeader(0);
    EXPECT_EQ(rowTexts(b->list()), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(BrowserTest, ProjectAndDescriptionGetTheRoomAndTheStampsWhatTheyNeed)
{
    layOut();
    auto b = makeBrowser();
    b->resize(1000, 500);
    b->show();
    const QHeaderView* header = b->list()->header();
    // The width a full stamp takes in the list's font, used as the lower bound of the Sent column.
    const int stamp = b->list()->fontMetrics().horizontalAdvance(QStringLiteral("2025/11/03 08:30:00"));
    const auto widths = [&] {
        QList<int> out;
        for (int c = 0; c < 5; ++c)
            out << header->sectionSize(c);
        return out;
    };
    // At width 1000 the Sent column fits a stamp but is narrower than 1.5 stamps.
    const QList<int> before = widths();
    EXPECT_GE(before[4], stamp) << "the Sent stamp shows whole";
    EXPECT_LT(before[4], stamp * 3 / 2) << "and gets no more than it needs";

    // Widening the browser to 1400 grows only Project and Description; type and both stamps keep
    // their widths.
    b->resize(1400, 500);
    QCoreApplication::processEvents();
    const QList<int> after = widths();
    EXPECT_GT(after[0], before[0]) << "a wider list widens Project";
    EXPECT_GT(after[2], before[2]) << "and Description";
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[3], before[3]);
    EXPECT_EQ(after[4], before[4]);
}

// Rejecting the browser makes showProjectExplorer return false with the type left at 0. Return on
// the preselected first row, Root, opens it and sets type 82.
TEST_F(BrowserTest, MainWindowReportsWhetherAProjectWasOpened)
{
    layOut();
    orv::shell::MainWindow w(env.services());
    w.setBrowserEnv({&types, {}, {}});
    whenModal<ProjectBrowser>([](ProjectBrowser* b) { b->reject(); });
    EXPECT_FALSE(w.showProjectExplorer());
    EXPECT_EQ(env.services().project.ProtocoloActual, 0);

    whenModal<ProjectBrowser>([](ProjectBrowser* b) { QTest::keyClick(b->list(), Qt::Key_Return); });
    EXPECT_TRUE(w.showProjectExplorer());
    EXPECT_EQ(env.services().project.NombreProyecto, QStringLiteral("Root"));
    EXPECT_EQ(env.services().project.ProtocoloActual, 82);
}

TEST_F(BrowserTest, ACopiedProjectShowsNoSentStampBeforeAndAfterAReload)
{
    layOut(); // P1 was sent
    env.services().project.PathProyecto = at(QStringLiteral("Site/Hall/P1"));
    orv::shell::MainWindow w(env.services());
    w.setBrowserEnv({&types, {}, {}});
    // The Sent column of each row, as the browser lists it; "<none>" for a missing row.
    const auto sentColumn = [](ProjectBrowser* b, const char* name) {
        const auto items = b->list()->findItems(QString::fromLatin1(name), Qt::MatchExactly);
        return items.size() == 1 ? items[0]->text(4) : QStringLiteral("<none>");
    };
    QString copyListed, copyReloaded, sourceReloaded;
    // Inside the browser's loop P1 is selected and copied through the nested dialog, whose
    // callback is queued before NuevoProyecto(true) opens it. The copy's Sent column is read
    // before the browser is rejected.
    whenModal<ProjectBrowser>([&](ProjectBrowser* b) {
        selectRow(*b, QStringLiteral("P1"));
        whenModal<ProjectDialog>([](ProjectDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("txtNom"))->setText(QStringLiteral("P1 copy"));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
        });
        b->NuevoProyecto(true);
        copyListed = sentColumn(b, "P1 copy");
        b->reject();
    });
    w.showProjectExplorer();
    EXPECT_EQ(copyListed, QString());
    // The copy's settings hold neither Sent nor SentVersion, although its source was sent.
    EXPECT_EQ(ini(QStringLiteral("Site/Hall/P1 copy"), QStringLiteral("Sent")), QString());
    EXPECT_EQ(ini(QStringLiteral("Site/Hall/P1 copy"), QStringLiteral("SentVersion")), QString());

    // Listed again from the disk, the copy still shows no stamp and the source still has its own.
    whenModal<ProjectBrowser>([&](ProjectBrowser* b) {
        copyReloaded = sentColumn(b, "P1 copy");
        sourceReloaded = sentColumn(b, "P1");
        b->reject();
    });
    w.showProjectExplorer();
    EXPECT_EQ(copyReloaded, QString());
    EXPECT_EQ(sourceReloaded, QStringLiteral("2025/11/03 08:30:00"));
}

} // namespace
