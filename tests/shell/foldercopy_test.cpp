/*
 * Tests FolderCopy and OldProjectsMigration in a scratch folder from StoreFixture, whose file,
 * folder, at, entries, exists and shown helpers create files, resolve paths, list folders and read
 * the messages shown. CopiaFicheros copies the matching files of one folder and returns a report
 * with listed, copied, failedFiles and complete(). CopiaArbolDirectorios copies or moves a whole
 * tree. The migration tests lay out an older installation under a ProgramFiles folder and call
 * MigraProyectosAntiguos, steering its questions with queued dialog answers. It copies or moves
 * the old projects into an "Old Projects" folder.
 */
#include "shell/model/foldercopy.h"
#include "shell/model/migration.h"
#include "storefixture.h"

#include <gtest/gtest.h>

using orv::shell::FolderCopy;
using orv::shell::OldProjectsMigration;

namespace {

class FolderCopyTest : public ::testing::Test, protected orv::test::StoreFixture {
protected:
    // StoreFixture is a base class, so its env exists before this member is built from
    // env.services().
    FolderCopy copy{env.services()};
};

TEST_F(FolderCopyTest, CopiesMatchingFilesOnlyReplacingSameNames)
{
    file(QStringLiteral("src/KNX.ini"), "new");
    file(QStringLiteral("src/knx.DAT"), "dat");
    file(QStringLiteral("src/Other.ini"), "other");
    file(QStringLiteral("src/sub/KNX.ini"), "deep");
    file(QStringLiteral("dst/KNX.ini"), "old");

    // The pattern "KNX.*" matches case-insensitively, so knx.DAT is taken, while Other.ini and the
    // file in sub are not. dst/KNX.ini is overwritten with "new".
    const auto report = copy.CopiaFicheros(at(QStringLiteral("src")), at(QStringLiteral("dst")), QStringLiteral("KNX.*"));
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(report.copied.size(), 2);
    EXPECT_EQ(entries(QStringLiteral("dst")), (QStringList{QStringLiteral("KNX.ini"), QStringLiteral("knx.DAT")}));
    EXPECT_EQ(orv::test::readAll(at(QStringLiteral("dst/KNX.ini"))), QByteArray("new"));

    // A pattern with no matches still gives a complete report and shows no message.
    const auto none = copy.CopiaFicheros(at(QStringLiteral("src")), at(QStringLiteral("dst")), QStringLiteral("LON.*"));
    EXPECT_TRUE(none.complete());
    EXPECT_TRUE(none.copied.isEmpty());
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(FolderCopyTest, MissingSourceIsNotListedAndSaysSo)
{
    folder(QStringLiteral("dst"));
    const auto report = copy.CopiaFicheros(at(QStringLiteral("nowhere")), at(QStringLiteral("dst")));
    // An unreadable source leaves listed false and shows the translated text, a CR, and the source
    // path.
    EXPECT_FALSE(report.listed);
    EXPECT_EQ(shown(), QStringList{tr("Erroralacc") + QLatin1Char('\r') + at(QStringLiteral("nowhere"))});
}

TEST_F(FolderCopyTest, AFileThatCannotBeWrittenIsReportedAndTheRestCopied)
{
    file(QStringLiteral("src/a.ini"), "a");
    file(QStringLiteral("src/b.ini"), "b");
    // A folder named like the target file makes that single copy fail. The report lists the
    // destination path, and b.ini is still copied.
    folder(QStringLiteral("dst/a.ini")); // a folder stands where the file should go
    const auto report = copy.CopiaFicheros(at(QStringLiteral("src")), at(QStringLiteral("dst")));
    EXPECT_TRUE(report.listed);
    EXPECT_FALSE(report.complete());
    EXPECT_EQ(report.failedFiles, QStringList{at(QStringLiteral("dst/a.ini"))});
    EXPECT_EQ(orv::test::readAll(at(QStringLiteral("dst/b.ini"))), QByteArray("b"));
    EXPECT_EQ(shown(), QStringList{tr("Erroralcopy") + QLatin1Char('\r') + at(QStringLiteral("dst/a.ini"))});
}

TEST_F(FolderCopyTest, TreeMoveKeepsEveryFileOfAFolderThatDidNotCopyWhole)
{
    file(QStringLiteral("old/Site/P/Modbus.ini"), "ini");
    file(QStringLiteral("old/Site/P/Modbus.dat"), "dat");
    file(QStringLiteral("old/Q/KNX.ini"), "knx");
    file(QStringLiteral("old/loose.txt"));
    folder(QStringLiteral("new"));
    // The copy hook is replaced so that every .dat file fails while other files go through
    // FolderCopy::replaceFile.
    copy.copyFile = [](const QString& from, const QString& to) {
        return !from.endsWith(QLatin1String(".dat")) && FolderCopy::replaceFile(from, to);
    };
    // With move set to true, Site/P loses its .dat copy, so the whole folder stays in old:
    // Modbus.ini is copied but not deleted. Q copies whole and is removed from old. loose.txt sits
    // at the root, so it is neither copied nor removed.
    const auto report = copy.CopiaArbolDirectorios(at(QStringLiteral("old")), at(QStringLiteral("new")), true);
    EXPECT_FALSE(report.complete());
    EXPECT_EQ(entries(QStringLiteral("old")), (QStringList{QStringLiteral("Site"), QStringLiteral("loose.txt")}));
    EXPECT_EQ(entries(QStringLiteral("old/Site/P")), (QStringList{QStringLiteral("Modbus.dat"), QStringLiteral("Modbus.ini")}));
    EXPECT_EQ(orv::test::readAll(at(QStringLiteral("new/Site/P/Modbus.ini"))), QByteArray("ini"));
    EXPECT_EQ(orv::test::readAll(at(QStringLiteral("new/Q/KNX.ini"))), QByteArray("knx"));
    EXPECT_FALSE(exists(QStringLiteral("new/loose.txt")));
}

TEST_F(FolderCopyTest, TreeIsNeverCopiedIntoItself)
{
    folder(QStringLiteral("a/b"));
    // The destination lies inside the source, so the report is incomplete and nothing is written
    // into a/b.
    const auto report = copy.CopiaArbolDirectorios(at(QStringLiteral("a")), at(QStringLiteral("a/b")), false);
    EXPECT_FALSE(report.complete());
    EXPECT_EQ(entries(QStringLiteral("a/b")), QStringList{});
}

// ---- migration of an older installation ----

class MigrationTest : public FolderCopyTest {
protected:
    QString programFiles = env.path(QStringLiteral("ProgramFiles"));
    QString old = orv::shell::oldProjectsFolder(programFiles, QStringLiteral("Orvanta"), QStringLiteral("ProjectsMB"));
    // The migration finds the Program Files location through this function; here it returns the
    // scratch programFiles folder.
    OldProjectsMigration migration{env.services(), [this] { return programFiles; }};

    void SetUp() override
    {
        // Each file's content is its own relative path, so a copied file can be traced by content.
        // The comma expression creates the parent folder before writing.
        for (const char* rel : {"/Plant/Hall/P1/Project.ini", "/Plant/Hall/P1/KNX.ini", "/P2/Project.ini"})
            orv::test::writeAll((QDir().mkpath(QFileInfo(old + QString::fromLatin1(rel)).path()), old + QString::fromLatin1(rel)),
                                rel);
    }
};

TEST_F(MigrationTest, OldFolderSitsUnderTheNeutralMakerFolder)
{
    EXPECT_EQ(old, programFiles + QStringLiteral("/") + QString::fromLatin1(orv::shell::kOldInstallFolder)
                       + QStringLiteral("/Orvanta/ProjectsMB"));
}

TEST_F(MigrationTest, NothingIsOfferedWithoutAnOlderInstallation)
{
    // An empty location function means there is no older installation to look in, so nothing is
    // offered.
    OldProjectsMigration none(env.services(), {});
    EXPECT_FALSE(none.MigraProyectosAntiguos(QStringLiteral("ProjectsMB")));
    QDir(programFiles).removeRecursively();
    EXPECT_FALSE(migration.MigraProyectosAntiguos(QStringLiteral("ProjectsMB")));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(MigrationTest, DeclinedOfferComesBackAndAcceptedCopyIsOfferedOnce)
{
    // Answer 2 to the first question declines. Nothing is copied, and a later call asks again.
    env.dialogs.answer(2);
    EXPECT_FALSE(migration.MigraProyectosAntiguos(QStringLiteral("ProjectsMB")));
    EXPECT_EQ(shown(), QStringList{tr("X153")});
    EXPECT_FALSE(exists(QStringLiteral("Old Projects")));

    env.dialogs.shown.clear();
    // Answer 1 accepts and answer 2 then picks copy. Four messages are shown, the projects land
    // under Old Projects, and the old folder stays in place.
    env.dialogs.answer(1); // take them over
    env.dialogs.answer(2); // copy, not move
    EXPECT_TRUE(migration.MigraProyectosAntiguos(QStringLiteral("ProjectsMB")));
    EXPECT_EQ(shown(), (QStringList{tr("X153"), tr("X154"), tr("X155") + QStringLiteral(" \"Old Projects\" ") + tr("X156"),
                                    tr("X157") + QStringLiteral("\r\n") + old}));
    EXPECT_EQ(orv::test::readAll(at(QStringLiteral("Old Projects/Plant/Hall/P1/KNX.ini"))), QByteArray("/Plant/Hall/P1/KNX.ini"));
    EXPECT_TRUE(exists(QStringLiteral("Old Projects/P2/Project.ini")));
    EXPECT_TRUE(QFileInfo::exists(old + QStringLiteral("/P2/Project.ini")));

    env.dialogs.shown.clear();
    // After an accepted copy, a third call offers nothing and shows nothing.
    EXPECT_FALSE(migration.MigraProyectosAntiguos(QStringLiteral("ProjectsMB")));
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(MigrationTest, MoveEmptiesTheOldFolderButLeavesLooseFiles)
{
    // With no answers queued, the dialogs' default replies take the move path: three messages are
    // shown and the old folder is removed.
    EXPECT_TRUE(migration.MigraProyectosAntiguos(QStringLiteral("ProjectsMB")));
    EXPECT_EQ(shown().size(), 3);
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(exists(QStringLiteral("Old Projects/Plant/Hall/P1/Project.ini")));

    // A new project and a loose file appear in the old folder, and Old Projects is deleted so the
    // offer returns. The move takes P3 but leaves readme.txt and the folder that holds it.
    orv::test::writeAll((QDir().mkpath(old + QStringLiteral("/P3")), old + QStringLiteral("/P3/Project.ini")), "p3");
    orv::test::writeAll(old + QStringLiteral("/readme.txt"), "loose");
    QDir(at(QStringLiteral("Old Projects"))).removeRecursively();
    EXPECT_TRUE(migration.MigraProyectosAntiguos(QStringLiteral("ProjectsMB")));
    EXPECT_TRUE(QFileInfo::exists(old + QStringLiteral("/readme.txt")));
    EXPECT_FALSE(QFileInfo::exists(old + QStringLiteral("/P3")));
}

TEST_F(MigrationTest, AStoreInsideTheOldFolderIsNeverCopiedIntoItself)
{
    // The store lies inside the old folder, so nothing is offered and no Old Projects folder is
    // made inside the source.
    env.services().project.PathProjects = old + QStringLiteral("/Plant");
    EXPECT_FALSE(migration.MigraProyectosAntiguos(QStringLiteral("ProjectsMB")));
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(old + QStringLiteral("/Plant/Old Projects")));
}

} // namespace
