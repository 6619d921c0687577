/*
 * Drives the Algorex import dialog through its widgets over a real AlgorexPrnForm, with the
 * project and export files laid out in a temporary folder. The first test loads two export files
 * and checks how the list shows file rows and point rows. It then exercises the merge panel's
 * selection and the Add all box, imports into the form's grid, and checks the folder stored on
 * closing. The second test checks that a file holding no point still gets its file row and raises
 * one message box, read back from env.dialogs.
 */
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/algorexprn/algorexprnform.h"
#include "gateways/algorexprn/algorexprnimportdialog.h"
#include "gateways/common/importfilechooser.h"
#include "gateways/common/importmergepanel.h"
#include "reportedlines.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A project folder "proj" holding the Algorex data file with these rows and an empty identifiers
// table, and an "exports" folder beside it.
void layOut(test::TestEnv& env, const QByteArray& rows)
{
    QDir(env.dir()).mkpath(QStringLiteral("proj"));
    QDir(env.dir()).mkpath(QStringLiteral("exports"));
    // Points the project at proj, so the form and the dialog read AlgorexPrn.dat, .ids and .ini
    // from there.
    env.services().project.PathProyecto = env.path(QStringLiteral("proj"));
    test::writeAll(env.path(QStringLiteral("proj/AlgorexPrn.dat")),
                   "PROTOCOLO=63-ALGOREXPRN\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n" + rows);
    test::writeAll(env.path(QStringLiteral("proj/AlgorexPrn.ids")), "title\r\n");
}

// The importer over the Algorex form, driven through its controls: two files loaded under
// their file rows, a selection imported, the form marked changed, the folder kept on closing.
TEST(AlgorexImportDialog, LoadsTwoFilesAndImportsTheSelectedPoints)
{
    test::TestEnv env;
    core::Services& s = env.services();
    layOut(env, "1\t2-Dialer\t-\t-\t-\t-\tDialer\t120\t0\t0\t1\t\r\n"
                "4\t1-Element\t1\t2\t3\t4\tOld\t7\t0\t0\t1\t\r\n");
    // The list column below shows the export's high bytes converted under this CharSet, while the
    // grid later keeps them one character per byte.
    test::writeAll(env.path(QStringLiteral("proj/AlgorexPrn.ini")), "[AlgorexPrn]\r\nCharSet=177\r\n");
    // a.txt holds a heading that is no point, then a three-part line whose description is shared
    // by the two four-part lines under it, which are the points; the third field x does not reach
    // the list.
    test::writeAll(env.path(QStringLiteral("exports/a.txt")),
                   "Panel export\r\n001.002.003\tHall \xF9\xEC\tx\r\n001.002.003.004\ty\r\n001.002.003.005\t\r\n");
    // b.txt uses bare CR line ends and a description in double angle brackets, which comes through
    // unchanged.
    test::writeAll(env.path(QStringLiteral("exports/b.txt")), "009.000.000\t<<Store>>\r009.000.000.001\t\r");
    // The chooser does not list this file; only the two .txt files are offered.
    test::writeAll(env.path(QStringLiteral("exports/c.csv")), "x");

    gw::algorexprn::AlgorexPrnForm form(s);
    gw::algorexprn::AlgorexImportDialog dialog(s, form);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import Algorex EP5 & EP7 files"));
    EXPECT_EQ(dialog.cboTipo->currentText(), QStringLiteral("EP7"));
    // With no Import/Path stored yet, the chooser starts in the program folder.
    EXPECT_EQ(dialog.chooser()->folder(), QDir(s.app.programDir).absolutePath());
    ASSERT_TRUE(dialog.chooser()->setFolder(env.path(QStringLiteral("exports"))));
    EXPECT_EQ(dialog.chooser()->files(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    dialog.chooser()->selectFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    dialog.cmdCargar->click();
    QTreeWidget* list = dialog.lvwPro;
    const auto column = [list](int col) {
        QStringList l;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            l << list->topLevelItem(i)->text(col);
        return l;
    };
    // Column 1 holds <<name>>" on a file row and the inherited description on a point row. Column
    // 5 holds the point's last number part (004 gives 4), and a blank on file rows.
    EXPECT_EQ(column(1),
              (QStringList{QStringLiteral("<<a.txt>>\""), QStringLiteral("Hall \u05E9\u05DC"),
                           QStringLiteral("Hall \u05E9\u05DC"), QStringLiteral("<<b.txt>>\""), QStringLiteral("<<Store>>")}));
    EXPECT_EQ(column(5), (QStringList{QStringLiteral(" "), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral(" "),
                                      QStringLiteral("1")}));
    // Row 1 is the first point of a.txt; point rows are right-aligned in the description column.
    EXPECT_TRUE(list->topLevelItem(1)->textAlignment(1) & Qt::AlignRight);

    // Nothing selected: no message, nothing changes.
    dialog.merge().cmdSelAll[1]->click();
    dialog.merge().cmdImportar->click();
    EXPECT_TRUE(env.dialogs.texts().isEmpty());
    EXPECT_FALSE(form.mHayCambiosConexion);

    // Add all disables the two boxes it overrides.
    dialog.merge().chkAll->click();
    EXPECT_FALSE(dialog.merge().chkNoExist->isEnabled());
    // Clearing Add all enables both boxes again.
    dialog.merge().chkAll->click();
    EXPECT_TRUE(dialog.merge().chkUpdate->isEnabled());

    dialog.merge().cmdSelAll[0]->click();
    dialog.merge().cmdImportar->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("New points:2. Updated points: 1")});
    EXPECT_TRUE(form.mHayCambiosConexion);
    const core::GridModel& g = form.grid(0).grid();
    // Seven rows: the title, the three fixed rows, the updated element in row 4 and the two new
    // points in rows 5 and 6.
    ASSERT_EQ(g.Rows(), 7);
    EXPECT_EQ(g.text(4, 6), QStringLiteral("Hall \u00F9\u00EC")); // the export's bytes, as cells keep them
    EXPECT_EQ(g.text(5, 6), QStringLiteral("Hall \u00F9\u00EC"));
    // New points take the next addresses above the table's highest, which is 120 on the Dialer
    // row, so they get 121 and 122.
    EXPECT_EQ(g.text(5, 7), QStringLiteral("121"));
    EXPECT_EQ(g.text(6, 6), QStringLiteral("<<Store>>"));
    EXPECT_EQ(g.text(6, 7), QStringLiteral("122"));

    // Closing through the merge panel stores the chooser's folder under Import/Path in the project
    // settings.
    dialog.merge().cmdSalir->click();
    EXPECT_EQ(s.settings.LeeIniProyecto(QStringLiteral("Import"), QStringLiteral("Path"), QString()), dialog.chooser()->folder());
    form.mHayCambiosConexion = false;
}

// A file in which nothing is a point says so once the list is shown; the other file's points
// are listed under their file row.
TEST(AlgorexImportDialog, AFileWithoutPointsSaysSo)
{
    test::TestEnv env;
    core::Services& s = env.services();
    // No data rows, so the form starts from its fixed rows only.
    layOut(env, {});
    test::writeAll(env.path(QStringLiteral("exports/a.txt")), "Panel export\r\n001.002.003\tHall\tx\r\n001.002.003.004\ty\r\n");
    // junk.txt has no dotted point line at all.
    test::writeAll(env.path(QStringLiteral("exports/junk.txt")), "\x01\x02 no point\r\nnor here\r\n");

    gw::algorexprn::AlgorexPrnForm form(s);
    gw::algorexprn::AlgorexImportDialog dialog(s, form);
    // Boxes raised while the form and dialog were built are dropped, so only the load's message is
    // compared.
    env.dialogs.shown.clear();
    ASSERT_TRUE(dialog.chooser()->setFolder(env.path(QStringLiteral("exports"))));
    dialog.chooser()->selectFiles({QStringLiteral("a.txt"), QStringLiteral("junk.txt")});
    dialog.cmdCargar->click();
    QStringList rows;
    for (int i = 0; i < dialog.lvwPro->topLevelItemCount(); ++i)
        rows << dialog.lvwPro->topLevelItem(i)->text(1);
    // junk.txt still gets its file row, with nothing under it.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("<<a.txt>>\""), QStringLiteral("Hall"), QStringLiteral("<<junk.txt>>\"")}));
    // One box names the empty file and quotes its first line under number 1, with its control
    // bytes written as \x escapes.
    EXPECT_EQ(env.dialogs.texts(), QStringList{test::noPointFileBox(s, env.path(QStringLiteral("exports/junk.txt")), 2,
                                                                    QStringLiteral("1: \\x01\\x02 no point"))});
    form.mHayCambiosConexion = false;
}

} // namespace
