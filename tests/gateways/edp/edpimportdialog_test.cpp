/*
 * Drives EdpImportDialog over an EdpForm through its own controls, from choosing files to closing.
 * The environment gets a project folder whose EDP.dat holds only its header and title lines, and
 * an exports folder with one .csv and one .txt file. Loading fills the points tree with the
 * recognised lines, header clicks sort it, and the All and Add all boxes enable or disable other
 * boxes. Importing writes the selected kinds into the form's grid, shows the counts through the
 * recorded dialogs and marks the form changed; closing stores the chosen folder in the project
 * settings.
 */
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/importfilechooser.h"
#include "gateways/common/importpointspanel.h"
#include "gateways/edp/edpform.h"
#include "gateways/edp/edpimportdialog.h"
#include "testenv.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The importer over the EDP form, driven through its controls: load, sort, select, import,
// and the folder kept on closing.
TEST(EdpImportDialog, LoadsSortsAndImportsIntoTheForm)
{
    test::TestEnv env;
    core::Services& s = env.services();
    // The form loads this header-only EDP.dat, so its grid holds only its three starting rows
    // before the import, which the total of five rows after it bears out.
    QDir(env.dir()).mkpath(QStringLiteral("proj"));
    QDir(env.dir()).mkpath(QStringLiteral("exports"));
    s.project.PathProyecto = env.path(QStringLiteral("proj"));
    test::writeAll(env.path(QStringLiteral("proj/EDP.dat")), "PROTOCOLO=91-EDP\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n");
    test::writeAll(env.path(QStringLiteral("exports/panel.csv")),
                   "Comp;Panel one;Z/1\r\nDet;Smoke 3;M/12/3\r\nZn;Area;G/4\r\nnot a point\r\n");
    test::writeAll(env.path(QStringLiteral("exports/notes.txt")), "x");

    gw::edp::EdpForm form(s);
    gw::edp::EdpImportDialog dialog(s, form);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import EDP configuration files"));
    ASSERT_TRUE(dialog.chooser()->setFolder(env.path(QStringLiteral("exports"))));
    // Only the .csv file is listed; notes.txt is left out.
    EXPECT_EQ(dialog.chooser()->files(), QStringList{QStringLiteral("panel.csv")});
    dialog.chooser()->selectFiles({QStringLiteral("panel.csv")});
    dialog.cmdCargar->click();
    QTreeWidget* list = dialog.points()->lvwPro;
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const auto column = [list](int col) {
        QStringList l;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            l << list->topLevelItem(i)->text(col);
        return l;
    };
    // Column 1 holds the type and column 5 the description, both still in file order.
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("1-P"), QStringLiteral("5-D"), QStringLiteral("4-Z")}));
    EXPECT_EQ(column(5), (QStringList{QStringLiteral("Panel one"), QStringLiteral("Smoke 3"), QStringLiteral("Area")}));

    // Each click on a title reverses the order, whichever column.
    const auto clickTitle = [list](int col) {
        QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                          QPoint(list->header()->sectionViewportPosition(col) + 5, 5));
    };
    // The first click sorts ascending by type; the next click, on another column, sorts descending
    // by description.
    clickTitle(1);
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("1-P"), QStringLiteral("4-Z"), QStringLiteral("5-D")}));
    clickTitle(5);
    EXPECT_EQ(column(5), (QStringList{QStringLiteral("Smoke 3"), QStringLiteral("Panel one"), QStringLiteral("Area")}));

    // The boxes that only count while All and Add all are clear.
    dialog.points()->chkIAll->click();
    EXPECT_FALSE(dialog.chkIZones->isEnabled());
    dialog.points()->chkIAll->click();
    EXPECT_TRUE(dialog.chkIZones->isEnabled());
    dialog.points()->chkAll->click();
    EXPECT_FALSE(dialog.points()->chkNoExist->isEnabled());
    EXPECT_FALSE(dialog.points()->chkUpdate->isEnabled());
    dialog.points()->chkAll->click();

    // cmdSelAll[0] selects every item and cmdSelAll[1] clears the selection.
    dialog.points()->cmdSelAll[0]->click();
    EXPECT_EQ(list->selectedItems().size(), 3);
    dialog.points()->cmdSelAll[1]->click();
    EXPECT_TRUE(list->selectedItems().isEmpty());
    dialog.points()->cmdSelAll[0]->click();
    // Clicking the panels box leaves the panel out of the import, so two of the three selected
    // points are added.
    dialog.chkIPanels->click();
    EXPECT_FALSE(form.mHayCambiosConexion);
    dialog.points()->cmdImportar->click();
    // env.dialogs records each message box text instead of showing it.
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("New points:2. Updated points: 0")});
    EXPECT_TRUE(form.mHayCambiosConexion);
    const core::GridModel& g = form.grid().grid();
    ASSERT_EQ(g.Rows(), 5);
    // In the order shown: the sorted list puts the detector first.
    EXPECT_EQ(g.text(3, 5), QStringLiteral("5-D"));
    // Column 8 is the address; the first new point gets 1, as the table had no point addresses.
    EXPECT_EQ(g.text(3, 8), QStringLiteral("1"));
    EXPECT_EQ(g.text(4, 5), QStringLiteral("4-Z"));

    dialog.points()->cmdSalir->click();
    EXPECT_FALSE(dialog.isVisible());
    // The folder is stored as an absolute path under Import/Path in the project settings.
    EXPECT_EQ(s.settings.LeeIniProyecto(QStringLiteral("Import"), QStringLiteral("Path"), QString()),
              QDir(env.path(QStringLiteral("exports"))).absolutePath());
    // Leaves the form with no recorded changes when it is destroyed at the end of the scope.
    form.mHayCambiosConexion = false;
    form.mHayCambiosGrid.clear();
}

} // namespace
