/*
 * Drives the CC11 import dialog over a CerberusForm in the W layout, reading files written into a
 * temporary folder. The chooser picks files from a folder, and Load (cmdCargar) lists each file's
 * heading and points. The points panel then selects entries, and Import merges them into the
 * form's grid under the station typed in txtDMS and reports the counts in a box. The form must
 * exist before the dialog, which is built over it, and the project folder with its .dat file is
 * set up first for the form. Message boxes are collected in env.dialogs, which the tests clear
 * before the step they check.
 */
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/cerberus/cerberuscc11importdialog.h"
#include "gateways/cerberus/cerberuscodes.h"
#include "gateways/cerberus/cerberusform.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "gateways/common/importfilechooser.h"
#include "gateways/common/importpointspanel.h"
#include "reportedlines.h"
#include "testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using namespace orv::gw::cerberus;

namespace {

// Two CC11 exports, one of them with a line that is no point, and a text that is no export.
const QByteArray kFileA = "\"u\";\"u\";\"u\";\"1501\";\"u\";\"u\";\"ELEM\";\"DS11\";\"Hall\";\"A\";\"0001\";\"u\";\"u\";\"1\"\r\n"
                          "\"u\";\"u\";\"u\";\"1601\";\"u\";\"u\";\"ZONE\";\"Z\";\"Floor\";\"B\";\"0002\";\"u\";\"u\"\r\n";
// kFileA's second line has only 13 fields and is no point. kFileB's field 9 holds two bytes above
// 127, which the list and the grid widget display through the form's CharSet.
const QByteArray kFileB =
    "\"u\";\"u\";\"u\";\"1801\";\"u\";\"u\";\"AREA\";\"A\";\"\xcf\xf0\";\"C\";\"00CC\";\"u\";\"u\";\"2\"\r\n";

class Cc11Dialog : public ::testing::Test {
protected:
    test::TestEnv env;
    // Declared before dialog, so the dialog, which is built over the form, is destroyed first;
    // openForm must run before openDialog.
    std::unique_ptr<CerberusForm> form;
    std::unique_ptr<Cc11ImportDialog> dialog;

    void SetUp() override
    {
        core::Services& s = env.services();
        QDir(env.dir()).mkpath(QStringLiteral("proj"));
        QDir(env.dir()).mkpath(QStringLiteral("cc11"));
        // proj is where the form's .dat file and any .ini file are written.
        s.project.PathProyecto = env.path(QStringLiteral("proj"));
        test::writeAll(env.path(QStringLiteral("proj/CerberusMK7022.dat")),
                       "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.2.0\r\nCAMPOS=10\r\ntitles\t\r\n");
        test::writeAll(env.path(QStringLiteral("cc11/a.txt")), kFileA);
        test::writeAll(env.path(QStringLiteral("cc11/b.txt")), kFileB);
        // notes.csv is no .txt file; loadBoth expects the chooser to leave it out.
        test::writeAll(env.path(QStringLiteral("cc11/notes.csv")), "x");
    }
    // An ini, when given, is written before the form is built, so it is already on disk when the
    // form is constructed.
    void openForm(const QByteArray& ini = {})
    {
        if (!ini.isEmpty())
            test::writeAll(env.path(QStringLiteral("proj/CerberusMK7022.ini")), ini);
        form = std::make_unique<CerberusForm>(env.services(), Variant::W);
    }
    void openDialog()
    {
        dialog = std::make_unique<Cc11ImportDialog>(env.services(), *form);
        dialog->show();
        // Waits until the window is exposed, so the clicks and focus changes that follow act on a
        // shown window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void loadBoth()
    {
        // The folder must be accepted and must list only a.txt and b.txt before both are selected
        // and loaded.
        ASSERT_TRUE(dialog->chooser()->setFolder(env.path(QStringLiteral("cc11"))));
        EXPECT_EQ(dialog->chooser()->files(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        dialog->chooser()->selectFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        dialog->cmdCargar->click();
    }
    QStringList column(int col) const
    {
        QStringList l;
        // lvwPro holds one top-level item for each heading and each point, in file order.
        for (int i = 0; i < dialog->points()->lvwPro->topLevelItemCount(); ++i)
            l << dialog->points()->lvwPro->topLevelItem(i)->text(col);
        return l;
    }
    void typeDms(const QString& text)
    {
        // Replaces the whole field by selecting it, deleting and typing, then moves focus to
        // Import as a user would before clicking it.
        dialog->txtDMS->setFocus();
        dialog->txtDMS->selectAll();
        QTest::keyClick(dialog->txtDMS, Qt::Key_Delete);
        QTest::keyClicks(dialog->txtDMS, text);
        dialog->points()->cmdImportar->setFocus();
    }
    // The [Import] Path entry of the project settings, with an empty default.
    QString storedPath() { return env.services().settings.LeeIniProyecto(QStringLiteral("Import"), QStringLiteral("Path"), {}); }
};

// A file in which nothing is a point says so once the list is shown, rather than leaving its
// heading alone and an Import that does nothing; the other file's points are listed.
TEST_F(Cc11Dialog, AFileWithoutPointsSaysSo)
{
    // Both lines of junk.txt have fewer than 14 fields, and the first begins with two control
    // bytes.
    test::writeAll(env.path(QStringLiteral("cc11/junk.txt")), "\x01\x02 no point\r\nnor here\r\n");
    openForm();
    openDialog();
    env.dialogs.shown.clear();
    ASSERT_TRUE(dialog->chooser()->setFolder(env.path(QStringLiteral("cc11"))));
    dialog->chooser()->selectFiles({QStringLiteral("a.txt"), QStringLiteral("junk.txt")});
    dialog->cmdCargar->click();
    // More than one item means a.txt's heading and its point are still listed.
    EXPECT_GT(dialog->points()->lvwPro->topLevelItemCount(), 1);
    // Exactly one box, for junk.txt, built by the test helper from its path, 2, and its first line
    // numbered 1 with the control bytes written as \x escapes.
    EXPECT_EQ(env.dialogs.texts(), QStringList{test::noPointFileBox(env.services(), env.path(QStringLiteral("cc11/junk.txt")), 2,
                                                                    QStringLiteral("1: \\x01\\x02 no point"))});
}

// Two files loaded, everything selected with "+", imported into the open W form under DMS 7.
TEST_F(Cc11Dialog, LoadsTwoFilesAndImportsIntoTheForm)
{
    // CharSet 204 decides how b.txt's high bytes appear in the list and in the grid widget's shown
    // text.
    openForm("[CerberusMK7022]\r\nCharSet=204\r\n");
    openDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import CC11 configuration files"));
    loadBoth();
    // Headings show a blank code; a.txt's 13-field second line gives no entry, so only 1501 and
    // 1801 are points.
    EXPECT_EQ(column(1), (QStringList{" ", "1501", " ", "1801"}));
    EXPECT_EQ(column(4),
              (QStringList{"<<a.txt>>\"", "ELEM - DS11 - Hall - 1", "<<b.txt>>\"", QStringLiteral("AREA - A - Пр - 2")}));

    // The kind boxes count unless All; the two add modes unless Add all.
    dialog->points()->chkIAll->click();
    EXPECT_FALSE(dialog->chkiZones->isEnabled());
    // Each box is clicked twice, so its state is back where it began before the import.
    dialog->points()->chkIAll->click();
    EXPECT_TRUE(dialog->chkiZones->isEnabled());
    dialog->points()->chkAll->click();
    EXPECT_FALSE(dialog->points()->chkNoExist->isEnabled() || dialog->points()->chkUpdate->isEnabled());
    dialog->points()->chkAll->click();
    EXPECT_TRUE(dialog->points()->chkNoExist->isEnabled() && dialog->points()->chkUpdate->isEnabled());

    // The ParameterSet sentence ticks its box like a caption.
    QLabel* sentence = nullptr;
    for (QLabel* l : dialog->findChildren<QLabel*>()) {
        if (l->text().startsWith(QStringLiteral("Add an extra point")))
            sentence = l;
    }
    ASSERT_NE(sentence, nullptr);
    // Clicking the label toggles chkParSet, and the second click unticks it again, so ParameterSet
    // is off for the import.
    QTest::mouseClick(sentence, Qt::LeftButton);
    EXPECT_TRUE(dialog->chkParSet->isChecked());
    QTest::mouseClick(sentence, Qt::LeftButton);
    EXPECT_FALSE(dialog->chkParSet->isChecked());

    // The station is the number the field begins with.
    typeDms(QStringLiteral("7x"));
    // Only the leading number stays after the edit; the field takes at most three characters and
    // is right-aligned.
    EXPECT_EQ(dialog->txtDMS->text(), QStringLiteral("7"));
    EXPECT_EQ(dialog->txtDMS->maxLength(), 3);
    EXPECT_TRUE(dialog->txtDMS->alignment() & Qt::AlignRight);

    // cmdSelAll[0] selects all four items, the two headings among them; the counts below show that
    // headings are not imported.
    dialog->points()->cmdSelAll[0]->click();
    EXPECT_EQ(dialog->points()->lvwPro->selectedItems().size(), 4);
    env.dialogs.shown.clear();
    dialog->points()->cmdImportar->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("New points:2. Updated points: 0")});
    // A grid changed by the import sets the form's change flag.
    EXPECT_TRUE(form->mHayCambiosConexion);
    const core::GridModel& g = form->grid()->grid();
    ASSERT_EQ(g.Rows(), 1 + 2 + 2);
    // Row 3 is the first row after the starting 1 + 2, and its CSX text includes both sector and
    // element.
    EXPECT_EQ(g.text(3, kColCSX), DameCSX(Variant::W, 1501, u"A", u"0001"));
    EXPECT_EQ(g.text(3, kColDMS), QStringLiteral("7"));
    // Address 8, as in the fixture tests. ES and Active hold the translations of 0-Ent and 1-Si,
    // while AD holds 0-Ana as written.
    EXPECT_EQ(g.text(3, kColAddMB), QStringLiteral("8"));
    EXPECT_EQ(g.text(3, kColES), env.services().Traduce(QStringLiteral("0-Ent")));
    EXPECT_EQ(g.text(3, kColAD), QStringLiteral("0-Ana"));
    EXPECT_EQ(g.text(3, kColActive), env.services().Traduce(QStringLiteral("1-Si")));
    // The grid stores b.txt's bytes, one character each; only the grid widget's shown text applies
    // the CharSet, matching the list.
    EXPECT_EQ(g.text(4, kColDescription), QStringLiteral("AREA - A - \u00cf\u00f0 - 2")); // the file's bytes
    EXPECT_EQ(form->grid()->shownText(4, kColDescription), QStringLiteral("AREA - A - Пр - 2"));

    // Again: both are known now, their descriptions updated.
    env.dialogs.shown.clear();
    dialog->points()->cmdImportar->click();
    // Both points now match rows 3 and 4, so the default options update them rather than add them.
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("New points:0. Updated points: 2")});

    // Nothing to do with no option: the counts say so and the flag stays as it was.
    form->mHayCambiosConexion = false;
    // Unticks add new and update; with add all also off, no option is left on.
    for (QCheckBox* b : {dialog->points()->chkNoExist, dialog->points()->chkUpdate})
        b->click();
    env.dialogs.shown.clear();
    dialog->points()->cmdImportar->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("New points:0. Updated points: 0")});
    // No row changes, so the flag is not set again.
    EXPECT_FALSE(form->mHayCambiosConexion);
    EXPECT_EQ(g.Rows(), 1 + 2 + 2);
}

// An empty or 0 station is refused with its message; no current entry does nothing at all.
TEST_F(Cc11Dialog, ImportNeedsAnEntryAndAStation)
{
    openForm();
    openDialog();
    env.dialogs.shown.clear();
    typeDms(QStringLiteral("5"));
    dialog->points()->cmdImportar->click();
    // With no files loaded, Import shows no box at all, not even the station check.
    EXPECT_TRUE(env.dialogs.shown.empty());

    loadBoth();
    dialog->points()->cmdSelAll[0]->click();
    // An empty field and 0 are each refused before anything is written: no rows are added and the
    // flag is unchanged.
    for (const char* dms : {"", "0"}) {
        SCOPED_TRACE(dms);
        typeDms(QString::fromLatin1(dms));
        env.dialogs.shown.clear();
        dialog->points()->cmdImportar->click();
        EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("DMS not valid.")});
        EXPECT_EQ(form->grid()->grid().Rows(), 1 + 2);
        EXPECT_FALSE(form->mHayCambiosConexion);
    }
}

// The folder shown is kept under [Import] Path whichever way the dialog closes, and found there
// the next time.
TEST_F(Cc11Dialog, TheFolderIsKeptOnEveryClose)
{
    openForm();
    env.services().app.programDir = env.dir();
    // One pass closes with Salir and one with the close box, each with a different folder, so the
    // second pass checks a value that was overwritten on close.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Salir");
        openDialog();
        const QString folder = closeBox ? env.path(QStringLiteral("proj")) : env.path(QStringLiteral("cc11"));
        ASSERT_TRUE(dialog->chooser()->setFolder(folder));
        if (closeBox)
            dialog->close();
        else
            dialog->points()->cmdSalir->click();
        EXPECT_FALSE(dialog->isVisible());
        // QDir equality compares the cleaned paths, not the raw strings.
        EXPECT_EQ(QDir(storedPath()), QDir(folder));
        dialog.reset();
        // A new dialog opens in the stored folder.
        openDialog();
        EXPECT_EQ(QDir(dialog->chooser()->folder()), QDir(folder));
        dialog.reset();
    }
}

// Right-to-left sets put the descriptions to the right; the W form's Import button opens the
// dialog over it.
TEST_F(Cc11Dialog, HebrewDescriptionsAlignRightAndTheFormOpensIt)
{
    // This test takes CharSet 177 as a right-to-left set.
    openForm("[CerberusMK7022]\r\nCharSet=177\r\n");
    openDialog();
    loadBoth();
    // Item 1 is a.txt's point, and its description column is right-aligned.
    EXPECT_TRUE(dialog->points()->lvwPro->topLevelItem(1)->textAlignment(4) & Qt::AlignRight);
    dialog.reset();

    bool opened = false;
    // The queued call runs once the form's modal dialog has started its event loop. It records
    // whether that modal widget is the import dialog and closes it with Salir, so the click below
    // can return.
    QTimer::singleShot(0, [&] {
        auto* importer = qobject_cast<Cc11ImportDialog*>(QApplication::activeModalWidget());
        opened = importer != nullptr;
        if (importer)
            importer->points()->cmdSalir->click();
    });
    form->show();
    // Switches the form to its tab at index 1 before the Import type button is clicked.
    form->TabStrip1()->setCurrentIndex(1);
    form->typeButton(gw::TypeButton::Import)->click();
    EXPECT_TRUE(opened);
}

} // namespace
