/*
 * Exercises ProjectStore against a real folder tree that StoreFixture builds on disk. Each test
 * lays out projects, folders and files under the projects root and calls one store command. It
 * then checks the disk, the messages the fake dialogs recorded through shown(), and the shared
 * project state in env.services().project. Dialog answers are queued with env.dialogs.answer
 * before the call that asks, so the expected message lists follow the order in which the store
 * raises them. Some tests replace the copier's copyFile hook so that one file fails, which shows
 * how a partial copy is reported and that a move then keeps its source.
 */
#include "storefixture.h"

#include <QFile>
#include <gtest/gtest.h>

using orv::shell::ProjectMode;
using orv::shell::ProjectRequest;
using orv::shell::ProjectStore;
using orv::test::caseName;

namespace {

// The members used below without a definition here come from StoreFixture or the test namespace.
// These include store, env, projects, templates, key, at, project, folder, file, entries, ini,
// shown, tr and openProject.
class StoreTest : public ::testing::Test, protected orv::test::StoreFixture {
protected:
    // Builds the dialog's input for one mode. folderRel is relative to the projects root and is
    // turned into a tree key by key(); left empty, it means the root. The fixed desc and typeName
    // are what later checks read back, e.g. Desc=Hall 2 boilers and Prot=Modbus in a new
    // Project.ini.
    ProjectRequest request(ProjectMode mode, const QString& name, const QString& folderRel = {})
    {
        ProjectRequest r;
        r.mode = mode;
        r.folderKey = key(folderRel);
        r.name = name;
        r.desc = QStringLiteral("Hall 2 boilers");
        r.typeName = QStringLiteral("Modbus");
        return r;
    }
    // Clears every write bit, so the store's attempt to remove this file fails and the delete
    // tests can see the Kept result.
    void makeReadOnly(const QString& rel)
    {
        QFile::setPermissions(at(rel), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
};

// ---- what the tree and the list show ----

TEST_F(StoreTest, ProjectsAreLeavesAndOnlyRegisteredTypesMakeProjects)
{
    // The third argument is extra ini text, and its Desc, Modified and Sent come back in the list
    // entry. The type is written in lower case but lists as Modbus with protocol 5, so the type
    // lookup ignores case.
    project(QStringLiteral("Alpha"), QStringLiteral("modbus"),
            "Desc=Boilers\r\nModified=2024/01/02 03:04:05\r\nSent=2024/02/03 04:05:06\r\n");
    folder(QStringLiteral("Alpha/Inner")); // inside a project: never shown
    // A project nested inside another project. The expected folderKeys has nothing under Alpha, so
    // nothing below a project is listed.
    project(QStringLiteral("Alpha/Inner/Deep"), QStringLiteral("KNX"));
    // The fourth argument names the ini file. An upper-case PROJECT.INI still makes a project,
    // since Site's list holds Knx 1.
    project(QStringLiteral("Site/Knx 1"), QStringLiteral("KNX"), {}, QStringLiteral("PROJECT.INI"));
    folder(QStringLiteral("Site/Hall"));
    // An unregistered type makes Unknown a plain folder: it appears in folderKeys together with
    // its Sub, and LeeProtocoloProyecto gives 0 for it.
    project(QStringLiteral("Unknown"), QStringLiteral("NoSuchType"));
    folder(QStringLiteral("Unknown/Sub"));
    // With no Prot value, NoProt is also listed as a folder rather than a project.
    project(QStringLiteral("NoProt"), QString());
    // A dot-led name and a loose file at the root appear in neither result.
    project(QStringLiteral(".hidden"), QStringLiteral("Modbus"));
    file(QStringLiteral("stray.txt"));

    // The keys come level by level: the sorted root-level folders first, then the second level
    // (Site/Hall, Unknown/Sub).
    EXPECT_EQ(store->folderKeys(),
              (QStringList{key(QStringLiteral("NoProt")), key(QStringLiteral("Site")), key(QStringLiteral("Unknown")),
                           key(QStringLiteral("Site/Hall")), key(QStringLiteral("Unknown/Sub"))}));

    // key({}) is the root key, and Alpha is the only entry there that qualifies as a project.
    const auto root = store->CargaListaProyectos(key({}));
    ASSERT_EQ(root.size(), 1u);
    EXPECT_EQ(root[0].name, QStringLiteral("Alpha"));
    EXPECT_EQ(root[0].protocol, 5);
    EXPECT_EQ(root[0].protocolName, QStringLiteral("Modbus"));
    EXPECT_EQ(root[0].desc, QStringLiteral("Boilers"));
    EXPECT_EQ(root[0].modified, QStringLiteral("2024/01/02 03:04:05"));
    EXPECT_EQ(root[0].sent, QStringLiteral("2024/02/03 04:05:06"));

    const auto site = store->CargaListaProyectos(key(QStringLiteral("Site")));
    ASSERT_EQ(site.size(), 1u);
    EXPECT_EQ(site[0].name, QStringLiteral("Knx 1"));
    EXPECT_EQ(site[0].protocol, 47);
    EXPECT_TRUE(site[0].desc.isEmpty());
    EXPECT_TRUE(site[0].sent.isEmpty());
    // Knx 1 had no Desc or Sent lines, so those fields come back empty rather than failing.
    EXPECT_EQ(store->LeeProtocoloProyecto(at(QStringLiteral("Unknown"))), 0);
    // None of these layouts raises a message.
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(StoreTest, KeysAndPathsOfTheTree)
{
    // The root key is the projects folder's name with a trailing slash, and parentPath is the
    // folder holding it plus a slash. pathOfKey and keyOfPath invert each other on A/B.
    EXPECT_EQ(store->rootKey(), QStringLiteral("ProjectsMB/"));
    EXPECT_EQ(store->parentPath(), env.dir() + QLatin1Char('/'));
    EXPECT_EQ(store->pathOfKey(key(QStringLiteral("A/B"))), at(QStringLiteral("A/B")));
    EXPECT_EQ(store->keyOfPath(at(QStringLiteral("A/B"))), key(QStringLiteral("A/B")));
    // parentKey and lastLevel are static and work on key text alone, without touching the disk.
    EXPECT_EQ(ProjectStore::parentKey(key(QStringLiteral("A/B"))), key(QStringLiteral("A")));
    EXPECT_EQ(ProjectStore::lastLevel(key(QStringLiteral("A/B"))), QStringLiteral("B"));
}

TEST_F(StoreTest, MissingProjectsFolderIsCreatedAndAnImpossibleOneReported)
{
    // With the root removed, ensureRoot makes it again and reports success.
    QDir(projects).removeRecursively();
    EXPECT_TRUE(store->ensureRoot());
    EXPECT_TRUE(QFileInfo(projects).isDir());

    // A plain file named blocker is placed beside the projects root, so blocker/ProjectsMB can
    // never become a folder.
    file(QStringLiteral("../blocker"));
    env.services().project.PathProjects = env.path(QStringLiteral("blocker/ProjectsMB"));
    // A second store is built on the redirected PathProjects; the first store's paths are left as
    // they were.
    ProjectStore impossible(env.services());
    EXPECT_FALSE(impossible.ensureRoot());
    ASSERT_EQ(shown().size(), 1);
    // The one message is ErrDirPro's text, a carriage return, then further detail.
    EXPECT_TRUE(shown()[0].startsWith(tr("ErrDirPro") + QLatin1Char('\r')));
}

// ---- the project dialog's OK ----

TEST_F(StoreTest, NewProjectTakesEveryTemplateOfItsTypeInAnyCase)
{
    // Each template's content is its own name. The expected copies show that matching is on the
    // type name before the extension, ignoring case: the three Modbus files are copied, while KNX,
    // Modbusx and Other are not.
    for (const char* name : {"Modbus.ini", "MODBUS.DAT", "modbus.Orvn", "KNX.ini", "Modbusx.ini", "Other.ini"})
        orv::test::writeAll(templates + QLatin1Char('/') + QString::fromLatin1(name), name);

    // Blanks around the name are kept, so the folder on disk is " Plant 1 ".
    const auto result = store->acceptProject(request(ProjectMode::New, QStringLiteral(" Plant 1 ")));
    ASSERT_TRUE(result.done);
    EXPECT_EQ(result.modified, QStringLiteral("2026/03/04 05:06:07"));
    // entries lists file names in sorted order. Project.ini is the one the store writes itself.
    EXPECT_EQ(entries(QStringLiteral(" Plant 1 ")), (QStringList{QStringLiteral("MODBUS.DAT"), QStringLiteral("Modbus.ini"),
                                                                 QStringLiteral("Project.ini"), QStringLiteral("modbus.Orvn")}));
    EXPECT_EQ(orv::test::readAll(at(QStringLiteral(" Plant 1 /MODBUS.DAT"))), QByteArray("MODBUS.DAT"));
    // Project.ini is written with CRLF line ends and the keys Desc, Prot, Modified and
    // ModifiedVersion in that order. A new project has no Sent key.
    EXPECT_EQ(orv::test::readAll(at(QStringLiteral(" Plant 1 /Project.ini"))),
              QByteArray("[Project]\r\nDesc=Hall 2 boilers\r\nProt=Modbus\r\nModified=2026/03/04 05:06:07\r\n"
                         "ModifiedVersion=Orvanta V.1.0.0\r\n"));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(StoreTest, NewProjectWithoutTemplatesFolderIsReportedButCompleted)
{
    // Without a templates folder the project is still made, holding only Project.ini. Two messages
    // follow: Erroralacc with detail after a carriage return, then ErrCopFilPla.
    QDir(templates).removeRecursively();
    ASSERT_TRUE(store->acceptProject(request(ProjectMode::New, QStringLiteral("P"))).done);
    EXPECT_EQ(entries(QStringLiteral("P")), QStringList{QStringLiteral("Project.ini")});
    ASSERT_EQ(shown().size(), 2);
    EXPECT_TRUE(shown()[0].startsWith(tr("Erroralacc") + QLatin1Char('\r')));
    EXPECT_EQ(shown()[1], tr("ErrCopFilPla"));
}

TEST_F(StoreTest, NewProjectWhoseTemplateFailsToCopyIsReportedAsIncomplete)
{
    orv::test::writeAll(templates + QStringLiteral("/Modbus.ini"), "a");
    orv::test::writeAll(templates + QStringLiteral("/Modbus.dat"), "b");
    // Makes every file ending in lower-case .dat fail, so Modbus.dat fails; the other files go
    // through FolderCopy::replaceFile.
    store->copier().copyFile = [](const QString& from, const QString& to) {
        return !from.endsWith(QLatin1String(".dat")) && orv::shell::FolderCopy::replaceFile(from, to);
    };
    ASSERT_TRUE(store->acceptProject(request(ProjectMode::New, QStringLiteral("P"))).done);
    // The copy error names the target path inside the new project, then ErrCopFilPla follows. The
    // call still reports done.
    EXPECT_EQ(shown(),
              (QStringList{tr("Erroralcopy") + QLatin1Char('\r') + at(QStringLiteral("P/Modbus.dat")), tr("ErrCopFilPla")}));
    // Project.ini is written even though a template failed.
    EXPECT_EQ(ini(QStringLiteral("P"), QStringLiteral("Prot")), QStringLiteral("Modbus"));
}

TEST_F(StoreTest, NewProjectOverAnExistingFolderIsRefused)
{
    project(QStringLiteral("P"), QStringLiteral("KNX"));
    // A folder already named P is left untouched, its Prot still KNX, and only ProErr is shown.
    EXPECT_FALSE(store->acceptProject(request(ProjectMode::New, QStringLiteral("P"))).done);
    EXPECT_EQ(shown(), QStringList{tr("ProErr")});
    EXPECT_EQ(ini(QStringLiteral("P"), QStringLiteral("Prot")), QStringLiteral("KNX"));
}

// behaviour is the case label turned into the test name; name is the text the store must refuse.
struct BadName {
    const char* behaviour;
    const char* name;
};

class StoreBadNames : public StoreTest, public ::testing::WithParamInterface<BadName> { };

TEST_P(StoreBadNames, ProjectNameIsRefusedAndNothingIsMade)
{
    // Both New and Edit must refuse each name. Src is recreated on each pass so that Edit has a
    // source to rename.
    for (ProjectMode mode : {ProjectMode::New, ProjectMode::Edit}) {
        // Cleared so that each mode's messages are checked on their own.
        env.dialogs.shown.clear();
        project(QStringLiteral("Src"), QStringLiteral("Modbus"));
        ProjectRequest r = request(mode, QString::fromLatin1(GetParam().name));
        r.sourceName = QStringLiteral("Src");
        EXPECT_FALSE(store->acceptProject(r).done);
        EXPECT_EQ(shown(), QStringList{tr("ErrNomPro")});
        EXPECT_EQ(entries({}), QStringList{QStringLiteral("Src")});
        // The environment folder still holds exactly its two folders, so names such as ../x or
        // /tmp/x made nothing outside the store.
        EXPECT_EQ(QDir(env.dir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2); // ProjectsMB, TemplatesMB
    }
}

TEST_P(StoreBadNames, FolderRenameIsRefusedAndNothingMoves)
{
    folder(QStringLiteral("Site/Hall"));
    // A refused rename returns an empty key and shows no message, unlike the project dialog, which
    // shows ErrNomPro.
    EXPECT_TRUE(store->renameFolder(key(QStringLiteral("Site/Hall")), QString::fromLatin1(GetParam().name)).isEmpty());
    EXPECT_TRUE(exists(QStringLiteral("Site/Hall")));
    EXPECT_EQ(entries(QStringLiteral("Site")), QStringList{QStringLiteral("Hall")});
    EXPECT_TRUE(shown().isEmpty());
}

// The refused names are empty or blank, dot names, anything with a slash or backslash, and
// absolute paths.
const BadName kBadNames[] = {
    {"empty", ""},          {"blanks only", "   "}, {"parent", ".."},      {"dot", "."}, {"escapes the store", "../x"},
    {"absolute", "/tmp/x"}, {"two levels", "a/b"},  {"backslash", "a\\b"},
};
INSTANTIATE_TEST_SUITE_P(Names, StoreBadNames, ::testing::ValuesIn(kBadNames),
                         [](const auto& row) { return caseName(row.param.behaviour); });

TEST_F(StoreTest, ProjectNameWithAFullStopIsRefused)
{
    // A full stop anywhere in a project name is refused as well, here v1.2, and no folder is made.
    EXPECT_FALSE(store->acceptProject(request(ProjectMode::New, QStringLiteral("v1.2"))).done);
    EXPECT_EQ(shown(), QStringList{tr("ErrNomPro")});
    EXPECT_FALSE(exists(QStringLiteral("v1.2")));
}

TEST_F(StoreTest, CopyTakesTheFilesNotTheSubfoldersAndIsNotSent)
{
    // The source carries Sent and SentVersion stamps, so the test can check that a copy does not
    // inherit them.
    project(QStringLiteral("Site/Src"), QStringLiteral("KNX"),
            "Desc=Old\r\nModified=2020/01/01 00:00:00\r\nSent=2021/05/06 07:08:09\r\nSentVersion=Orvanta V.0.9.0\r\n");
    file(QStringLiteral("Site/Src/KNX.ini"), "cfg");
    // A file inside a subfolder of the source; the expected entries of the copy show it is not
    // carried over.
    file(QStringLiteral("Site/Src/logs/Console.log"));
    // The copy goes into Site, beside its source, under the new name Copy.
    ProjectRequest r = request(ProjectMode::Copy, QStringLiteral("Copy"), QStringLiteral("Site"));
    r.typeName = QStringLiteral("KNX");
    r.sourceName = QStringLiteral("Src");
    ASSERT_TRUE(store->acceptProject(r).done);

    EXPECT_EQ(entries(QStringLiteral("Site/Copy")), (QStringList{QStringLiteral("KNX.ini"), QStringLiteral("Project.ini")}));
    EXPECT_EQ(ini(QStringLiteral("Site/Copy"), QStringLiteral("Desc")), QStringLiteral("Hall 2 boilers"));
    EXPECT_EQ(ini(QStringLiteral("Site/Copy"), QStringLiteral("Prot")), QStringLiteral("KNX"));
    // A copy gets a fresh Modified stamp and the dialog's Desc, not the source's values.
    EXPECT_EQ(ini(QStringLiteral("Site/Copy"), QStringLiteral("Modified")), QStringLiteral("2026/03/04 05:06:07"));
    // The copy was never sent; the source keeps its stamps.
    EXPECT_EQ(ini(QStringLiteral("Site/Copy"), QStringLiteral("Sent")), QString());
    EXPECT_EQ(ini(QStringLiteral("Site/Copy"), QStringLiteral("SentVersion")), QString());
    EXPECT_EQ(ini(QStringLiteral("Site/Src"), QStringLiteral("Desc")), QStringLiteral("Old"));
    EXPECT_EQ(ini(QStringLiteral("Site/Src"), QStringLiteral("Sent")), QStringLiteral("2021/05/06 07:08:09"));
    EXPECT_EQ(ini(QStringLiteral("Site/Src"), QStringLiteral("SentVersion")), QStringLiteral("Orvanta V.0.9.0"));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(StoreTest, CopyWithTheNameUnchangedIsRefused)
{
    project(QStringLiteral("Src"), QStringLiteral("KNX"));
    ProjectRequest r = request(ProjectMode::Copy, QStringLiteral("Src"));
    r.sourceName = QStringLiteral("Src");
    // Copying under the source's own name hits the existing folder and is refused with ProErr, as
    // New is.
    EXPECT_FALSE(store->acceptProject(r).done);
    EXPECT_EQ(shown(), QStringList{tr("ProErr")});
}

TEST_F(StoreTest, EditRenamesOnAnyExactTextDifference)
{
    project(QStringLiteral("plant"), QStringLiteral("Modbus"), "Modified=2020/01/01 00:00:00\r\n");
    // plant and Plant differ only in case, which is still treated as a rename; only Plant is left
    // at the root.
    ProjectRequest r = request(ProjectMode::Edit, QStringLiteral("Plant"));
    r.sourceName = QStringLiteral("plant");
    ASSERT_TRUE(store->acceptProject(r).done);
    EXPECT_EQ(entries({}), QStringList{QStringLiteral("Plant")});
    EXPECT_EQ(ini(QStringLiteral("Plant"), QStringLiteral("Desc")), QStringLiteral("Hall 2 boilers"));
    // Edit keeps the source's Modified stamp, where New and Copy write a fresh one.
    EXPECT_EQ(ini(QStringLiteral("Plant"), QStringLiteral("Modified")), QStringLiteral("2020/01/01 00:00:00"));
    EXPECT_EQ(ini(QStringLiteral("Plant"), QStringLiteral("ModifiedVersion")), QStringLiteral("<none>"));

    // When the name is unchanged, the same call only rewrites the description in place.
    r.sourceName = QStringLiteral("Plant");
    r.desc = QStringLiteral("same name");
    ASSERT_TRUE(store->acceptProject(r).done);
    EXPECT_EQ(ini(QStringLiteral("Plant"), QStringLiteral("Desc")), QStringLiteral("same name"));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(StoreTest, EditOntoAnExistingProjectIsRefused)
{
    project(QStringLiteral("A"), QStringLiteral("Modbus"), "Desc=a\r\n");
    project(QStringLiteral("B"), QStringLiteral("KNX"), "Desc=b\r\n");
    ProjectRequest r = request(ProjectMode::Edit, QStringLiteral("B"));
    r.sourceName = QStringLiteral("A");
    // Renaming onto an existing project is refused with ErrNomPro, and both A and B keep their ini
    // values.
    EXPECT_FALSE(store->acceptProject(r).done);
    EXPECT_EQ(shown(), QStringList{tr("ErrNomPro")});
    EXPECT_EQ(ini(QStringLiteral("A"), QStringLiteral("Desc")), QStringLiteral("a"));
    EXPECT_EQ(ini(QStringLiteral("B"), QStringLiteral("Prot")), QStringLiteral("KNX"));
}

TEST_F(StoreTest, RenamingTheOpenProjectFollowsIt)
{
    project(QStringLiteral("Site/Old"), QStringLiteral("Modbus"));
    // openProject fills the shared project state, which acceptProject then updates.
    openProject(QStringLiteral("Site/Old"), 5);
    ProjectRequest r = request(ProjectMode::Edit, QStringLiteral("New"), QStringLiteral("Site"));
    r.sourceName = QStringLiteral("Old");
    ASSERT_TRUE(store->acceptProject(r).done);
    const auto& st = env.services().project;
    // After the rename, path, name and description in the shared state follow the project;
    // ProtocoloActual keeps its 5.
    EXPECT_EQ(st.PathProyecto, at(QStringLiteral("Site/New")));
    EXPECT_EQ(st.NombreProyecto, QStringLiteral("New"));
    EXPECT_EQ(st.DescProyecto, QStringLiteral("Hall 2 boilers"));
    EXPECT_EQ(st.ProtocoloActual, 5);
}

// ---- delete ----

TEST_F(StoreTest, DeleteRemovesTheProjectAfterTheQuestion)
{
    project(QStringLiteral("Site/P"), QStringLiteral("Modbus"));
    file(QStringLiteral("Site/P/Modbus.ini"));
    // Queues answer 2 for the confirmation. With it the delete is Cancelled and the project's
    // files stay.
    env.dialogs.answer(2);
    EXPECT_EQ(store->BorraProyecto(key(QStringLiteral("Site")), QStringLiteral("P"), false),
              ProjectStore::DeleteResult::Cancelled);
    EXPECT_TRUE(exists(QStringLiteral("Site/P/Modbus.ini")));
    // The question text is BorrarPro's text, then the project name and " ?".
    EXPECT_EQ(shown(), QStringList{tr("BorrarPro") + QStringLiteral("P ?")});

    // No answer is queued this time, and the same call removes the project while its parent folder
    // Site stays.
    EXPECT_EQ(store->BorraProyecto(key(QStringLiteral("Site")), QStringLiteral("P"), false), ProjectStore::DeleteResult::Removed);
    EXPECT_FALSE(exists(QStringLiteral("Site/P")));
    EXPECT_TRUE(exists(QStringLiteral("Site")));
}

TEST_F(StoreTest, DeleteKeepsAReadOnlyFileAndSaysSo)
{
    project(QStringLiteral("P"), QStringLiteral("Modbus"));
    file(QStringLiteral("P/Modbus.ORVN"));
    makeReadOnly(QStringLiteral("P/Modbus.ORVN"));
    // true skips the question, since no BorrarPro text appears. ErrBFi and then ErrBCa are shown,
    // and the result is Kept.
    EXPECT_EQ(store->BorraProyecto(key({}), QStringLiteral("P"), true), ProjectStore::DeleteResult::Kept);
    EXPECT_EQ(shown(), (QStringList{tr("ErrBFi"), tr("ErrBCa")}));
    // Project.ini was removed and only the read-only file remains.
    EXPECT_EQ(entries(QStringLiteral("P")), QStringList{QStringLiteral("Modbus.ORVN")});
}

TEST_F(StoreTest, DeleteLeavesSubfoldersAndTheFolderStays)
{
    project(QStringLiteral("P"), QStringLiteral("Modbus"));
    file(QStringLiteral("P/backup/old.ini"));
    // A subfolder inside the project is not removed, so the folder stays and only ErrBCa is shown.
    EXPECT_EQ(store->BorraProyecto(key({}), QStringLiteral("P"), true), ProjectStore::DeleteResult::Kept);
    EXPECT_EQ(shown(), QStringList{tr("ErrBCa")});
    EXPECT_TRUE(exists(QStringLiteral("P/backup/old.ini")));
    // Once Project.ini is gone, P and its backup subfolder are listed as plain folders.
    EXPECT_EQ(store->folderKeys(), (QStringList{key(QStringLiteral("P")), key(QStringLiteral("P/backup"))}));
}

TEST_F(StoreTest, DeletingTheOpenProjectClearsTheProjectState)
{
    project(QStringLiteral("P"), QStringLiteral("Modbus"));
    openProject(QStringLiteral("P"), 5);
    // Deleting the open project clears ProtocoloActual to 0 and empties each path and name field
    // of the shared state.
    ASSERT_EQ(store->BorraProyecto(key({}), QStringLiteral("P"), true), ProjectStore::DeleteResult::Removed);
    const auto& st = env.services().project;
    EXPECT_EQ(st.ProtocoloActual, 0);
    EXPECT_TRUE(st.PathProyecto.isEmpty());
    EXPECT_TRUE(st.NombreProyecto.isEmpty());
    EXPECT_TRUE(st.DescProyecto.isEmpty());
    EXPECT_TRUE(st.FicheroConfProyecto.isEmpty());
}

TEST_F(StoreTest, DeleteNeverReachesThroughALinkOutOfTheStore)
{
    const QString outside = env.path(QStringLiteral("outside"));
    QDir().mkpath(outside);
    orv::test::writeAll(outside + QStringLiteral("/Project.ini"), "[Project]\r\nProt=Modbus\r\n");
    orv::test::writeAll(outside + QStringLiteral("/precious.dat"), "keep");
    // Linked is a symbolic link from inside the store to a folder outside it that holds a valid
    // Project.ini.
    ASSERT_TRUE(QFile::link(outside, at(QStringLiteral("Linked"))));

    // The link is not listed as a project, and deleting it through the link leaves the outside
    // files untouched, showing ErrBCa.
    EXPECT_TRUE(store->CargaListaProyectos(key({})).empty());
    EXPECT_EQ(store->BorraProyecto(key({}), QStringLiteral("Linked"), true), ProjectStore::DeleteResult::Kept);
    EXPECT_EQ(shown(), QStringList{tr("ErrBCa")});
    EXPECT_EQ(orv::test::readAll(outside + QStringLiteral("/precious.dat")), QByteArray("keep"));
}

// ---- folder commands ----

TEST_F(StoreTest, NewFolderNameSkipsNumbersTakenUnderTheSameFolder)
{
    // Candidate names are NewProjectFolder's text, a blank and a number, with counting starting
    // from the number passed in.
    const QString base = tr("NewProjectFolder") + QLatin1Char(' ');
    const QString parent = key(QStringLiteral("Site"));
    // Under Site, number 5 is taken, so 6 is returned. Under the root, the only numbered key is 6,
    // so 5 is free. Only direct children of the given parent count.
    const QStringList keys{key({}), parent, parent + base + QStringLiteral("5/"), key(base + QStringLiteral("6"))};
    EXPECT_EQ(store->newFolderName(parent, 5, keys), base + QStringLiteral("6"));
    EXPECT_EQ(store->newFolderName(key({}), 5, keys), base + QStringLiteral("5"));
}

TEST_F(StoreTest, NewFolderBesideAProjectOfThatNameFails)
{
    project(QStringLiteral("Name"), QStringLiteral("KNX"));
    // A folder cannot take the name of an existing project. The message is X145, a carriage
    // return, then the clashing path.
    EXPECT_FALSE(store->createFolder(key({}), QStringLiteral("Name")));
    EXPECT_EQ(shown(), QStringList{tr("X145") + QLatin1Char('\r') + at(QStringLiteral("Name"))});
    EXPECT_TRUE(store->createFolder(key({}), QStringLiteral("Other")));
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("Other"))).isDir());
}

TEST_F(StoreTest, RenameFolderOntoASiblingIsUndoneSilently)
{
    folder(QStringLiteral("Site"));
    folder(QStringLiteral("Other"));
    file(QStringLiteral("Site/keep.txt"));
    // Renaming onto an existing sibling returns an empty key and leaves Site and its file in
    // place. The root cannot be renamed either, and neither case shows a message.
    EXPECT_TRUE(store->renameFolder(key(QStringLiteral("Site")), QStringLiteral("Other")).isEmpty());
    EXPECT_TRUE(exists(QStringLiteral("Site/keep.txt")));
    EXPECT_TRUE(store->renameFolder(key({}), QStringLiteral("Renamed")).isEmpty());
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(StoreTest, RenameFolderCarriesTheOpenProjectAlong)
{
    project(QStringLiteral("Site/Hall/P"), QStringLiteral("Modbus"));
    openProject(QStringLiteral("Site/Hall/P"), 5);
    // On success the new key is returned, and the open project's path is rewritten beneath it
    // while its name stays P.
    EXPECT_EQ(store->renameFolder(key(QStringLiteral("Site")), QStringLiteral("Plant")), key(QStringLiteral("Plant")));
    EXPECT_EQ(env.services().project.PathProyecto, at(QStringLiteral("Plant/Hall/P")));
    EXPECT_EQ(env.services().project.NombreProyecto, QStringLiteral("P"));
}

TEST_F(StoreTest, DeleteFolderHoldingAProjectOrFolderIsRefused)
{
    project(QStringLiteral("A/P"), QStringLiteral("KNX"));
    folder(QStringLiteral("B/C"));
    // A folder holding a project or a subfolder is refused, with X140 for each attempt, and
    // nothing is removed.
    EXPECT_FALSE(store->deleteFolder(key(QStringLiteral("A"))));
    EXPECT_FALSE(store->deleteFolder(key(QStringLiteral("B"))));
    EXPECT_EQ(shown(), (QStringList{tr("X140"), tr("X140")}));
    EXPECT_TRUE(exists(QStringLiteral("A/P")));
    EXPECT_TRUE(exists(QStringLiteral("B/C")));
}

TEST_F(StoreTest, DeleteFolderWithAStrayFileAsksBeforeDeletingIt)
{
    file(QStringLiteral("A/stray.txt"));
    // Answers are used in order: 1 to the deletion question, 1 to X142, then 2 to the question
    // about deleting the folder's files, which stops the delete.
    env.dialogs.answer(1); // delete the folder?
    env.dialogs.answer(1); // X142
    env.dialogs.answer(2); // delete its files? No
    EXPECT_FALSE(store->deleteFolder(key(QStringLiteral("A"))));
    EXPECT_TRUE(exists(QStringLiteral("A/stray.txt")));

    env.dialogs.shown.clear();
    // With no answers queued, the same three messages appear and the folder and its file are
    // removed.
    EXPECT_TRUE(store->deleteFolder(key(QStringLiteral("A"))));
    EXPECT_EQ(shown(), (QStringList{tr("X141") + QStringLiteral(" A ?"), tr("X142"), tr("X143")}));
    EXPECT_FALSE(exists(QStringLiteral("A")));

    folder(QStringLiteral("Empty"));
    env.dialogs.shown.clear();
    // An empty folder needs just the one question before it is removed.
    EXPECT_TRUE(store->deleteFolder(key(QStringLiteral("Empty"))));
    EXPECT_EQ(shown().size(), 1);
}

// ---- drops ----

TEST_F(StoreTest, FolderDroppedIntoItsOwnSubfolderIsRefusedAfterTheQuestion)
{
    folder(QStringLiteral("Site/Hall/Bay"));
    // The question X146 comes first, then the refusal. Nothing moves, and Site stays the only root
    // entry.
    EXPECT_FALSE(store->dropFolder(key(QStringLiteral("Site")), key(QStringLiteral("Site/Hall/Bay")), false));
    EXPECT_EQ(shown(), (QStringList{tr("X146"), QStringLiteral("A folder cannot be moved/copied into its own subfolder")}));
    EXPECT_EQ(entries(QStringLiteral("Site/Hall/Bay")), QStringList{});
    EXPECT_EQ(entries({}), QStringList{QStringLiteral("Site")});
}

TEST_F(StoreTest, FolderDroppedOnItselfOrItsParent)
{
    folder(QStringLiteral("Site/Hall"));
    // Dropping a folder on itself is ignored: false is returned and nothing is shown.
    EXPECT_FALSE(store->dropFolder(key(QStringLiteral("Site/Hall")), key(QStringLiteral("Site/Hall")), false));
    EXPECT_TRUE(shown().isEmpty());
    // Dropping onto its current parent returns true after X146 and X148, yet Site/Hall stays where
    // it is.
    EXPECT_TRUE(store->dropFolder(key(QStringLiteral("Site/Hall")), key(QStringLiteral("Site")), false));
    EXPECT_EQ(shown(), (QStringList{tr("X146"), tr("X148")}));
    EXPECT_TRUE(exists(QStringLiteral("Site/Hall")));
}

TEST_F(StoreTest, FolderMovesIntoASiblingWhoseNameStartsTheSame)
{
    project(QStringLiteral("Site/A/P"), QStringLiteral("Modbus"));
    file(QStringLiteral("Site/A/P/Modbus.ini"), "cfg");
    folder(QStringLiteral("Site2"));
    openProject(QStringLiteral("Site/A/P"), 5);
    // Site2 begins with the text Site but is not inside it, so the move is allowed. The open
    // project's path follows the move.
    EXPECT_TRUE(store->dropFolder(key(QStringLiteral("Site")), key(QStringLiteral("Site2")), false));
    EXPECT_EQ(shown(), QStringList{tr("X146")});
    EXPECT_FALSE(exists(QStringLiteral("Site")));
    EXPECT_EQ(orv::test::readAll(at(QStringLiteral("Site2/Site/A/P/Modbus.ini"))), QByteArray("cfg"));
    EXPECT_EQ(env.services().project.PathProyecto, at(QStringLiteral("Site2/Site/A/P")));
}

TEST_F(StoreTest, CtrlDropCopiesTheFolderTree)
{
    project(QStringLiteral("Site/A/P"), QStringLiteral("Modbus"));
    file(QStringLiteral("Site/A/P/Modbus.ini"), "cfg");
    folder(QStringLiteral("Archive"));
    // true asks for a copy: X147 is shown, and the source tree stays beside the new one in
    // Archive.
    EXPECT_TRUE(store->dropFolder(key(QStringLiteral("Site")), key(QStringLiteral("Archive")), true));
    EXPECT_EQ(shown(), QStringList{tr("X147")});
    EXPECT_EQ(orv::test::readAll(at(QStringLiteral("Site/A/P/Modbus.ini"))), QByteArray("cfg"));
    EXPECT_EQ(orv::test::readAll(at(QStringLiteral("Archive/Site/A/P/Modbus.ini"))), QByteArray("cfg"));
}

TEST_F(StoreTest, FolderMoveWhoseCopyFailsKeepsTheSource)
{
    project(QStringLiteral("Site/P"), QStringLiteral("Modbus"));
    file(QStringLiteral("Site/P/Modbus.ini"), "cfg");
    file(QStringLiteral("Site/P/Modbus.dat"), "data");
    folder(QStringLiteral("Archive"));
    // Every lower-case .dat copy fails, so the move cannot be completed.
    store->copier().copyFile = [](const QString& from, const QString& to) {
        return !from.endsWith(QLatin1String(".dat")) && orv::shell::FolderCopy::replaceFile(from, to);
    };
    openProject(QStringLiteral("Site/P"), 5);
    EXPECT_TRUE(store->dropFolder(key(QStringLiteral("Site")), key(QStringLiteral("Archive")), false));
    // After a failed copy, X149 is the last message, the source keeps its data, and the open
    // project's path does not change.
    EXPECT_EQ(shown().last(), tr("X149"));
    EXPECT_EQ(orv::test::readAll(at(QStringLiteral("Site/P/Modbus.dat"))), QByteArray("data"));
    EXPECT_EQ(env.services().project.PathProyecto, at(QStringLiteral("Site/P")));
}

TEST_F(StoreTest, ProjectDropMovesOrCopiesItsFiles)
{
    project(QStringLiteral("Site/P"), QStringLiteral("Modbus"));
    file(QStringLiteral("Site/P/Modbus.ini"), "cfg");
    folder(QStringLiteral("Other"));
    // Dropping a project onto its own folder returns false silently.
    EXPECT_FALSE(store->dropProject(key(QStringLiteral("Site")), QStringLiteral("P"), key(QStringLiteral("Site")), false));
    EXPECT_TRUE(shown().isEmpty());

    // A copy returns false even though both copies now exist, after X151. In these cases true
    // comes only with a move that left the source.
    EXPECT_FALSE(store->dropProject(key(QStringLiteral("Site")), QStringLiteral("P"), key(QStringLiteral("Other")), true));
    EXPECT_EQ(shown(), QStringList{tr("X151")});
    EXPECT_TRUE(exists(QStringLiteral("Site/P/Modbus.ini")));
    EXPECT_TRUE(exists(QStringLiteral("Other/P/Modbus.ini")));

    openProject(QStringLiteral("Site/P"), 5);
    // Moving to the root carries the open project along and keeps its protocol.
    EXPECT_TRUE(store->dropProject(key(QStringLiteral("Site")), QStringLiteral("P"), key({}), false));
    EXPECT_FALSE(exists(QStringLiteral("Site/P")));
    EXPECT_EQ(orv::test::readAll(at(QStringLiteral("P/Modbus.ini"))), QByteArray("cfg"));
    EXPECT_EQ(env.services().project.PathProyecto, at(QStringLiteral("P")));
    EXPECT_EQ(env.services().project.ProtocoloActual, 5);

    env.dialogs.shown.clear();
    // Other/P already exists from the copy above, so the move is refused with X150 and then X152.
    EXPECT_FALSE(store->dropProject(key({}), QStringLiteral("P"), key(QStringLiteral("Other")), false));
    EXPECT_EQ(shown(), (QStringList{tr("X150"), tr("X152")}));
}

TEST_F(StoreTest, ProjectMoveWhoseCopyFailsKeepsTheSource)
{
    project(QStringLiteral("P"), QStringLiteral("Modbus"));
    file(QStringLiteral("P/Modbus.dat"), "data");
    folder(QStringLiteral("Other"));
    store->copier().copyFile = [](const QString& from, const QString& to) {
        return !from.endsWith(QLatin1String(".dat")) && orv::shell::FolderCopy::replaceFile(from, to);
    };
    EXPECT_FALSE(store->dropProject(key({}), QStringLiteral("P"), key(QStringLiteral("Other")), false));
    // The copy error names the target file, and ErrCopPro follows. The source folder keeps both of
    // its files.
    EXPECT_EQ(shown(), (QStringList{tr("X150"), tr("Erroralcopy") + QLatin1Char('\r') + at(QStringLiteral("Other/P/Modbus.dat")),
                                    tr("ErrCopPro")}));
    EXPECT_EQ(entries(QStringLiteral("P")), (QStringList{QStringLiteral("Modbus.dat"), QStringLiteral("Project.ini")}));
}

} // namespace
