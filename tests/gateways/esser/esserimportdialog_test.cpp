#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/esser/esserform.h"
#include "gateways/esser/esserimportdialog.h"
#include "gateways/common/importfilechooser.h"
#include "gateways/common/importpointspanel.h"
#include "reportedlines.h"
#include "testenv.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::esser;

namespace {

// The importer over the Esser form, driven through its controls: a file loaded into the list,
// the chosen kinds imported, the summary, and the form marked changed only when points came.
TEST(EsserImportDialog, LoadsAFileAndImportsTheChosenKindsIntoTheForm)
{
    test::TestEnv env;
    core::Services& s = env.services();
    QDir(env.dir()).mkpath(QStringLiteral("proj"));
    QDir(env.dir()).mkpath(QStringLiteral("exports"));
    s.project.PathProyecto = env.path(QStringLiteral("proj"));
    test::writeAll(env.path(QStringLiteral("proj/Esser.dat")),
                   "PROTOCOLO=30-ESSER\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n");
    test::writeAll(env.path(QStringLiteral("exports/panel.csv")),
                   "Zn;Hall;G/4\r\nDet;Smoke;M/4/2\r\nOut;Siren;S/1\r\nheader;line\r\n");
    test::writeAll(env.path(QStringLiteral("exports/junk.csv")), "\x01\x02\x03 no point here\r\nnor;here\r\n");
    test::writeAll(env.path(QStringLiteral("exports/empty.csv")), "\r\n \t\r\n\x1A");

    EsserForm form(s);
    EsserImportDialog dialog(s, form);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import Esser 8xxx/IQ8 configuration files"));
    EXPECT_EQ(dialog.points()->lvwPro->headerItem()->text(3), QStringLiteral("Detect."));
    EXPECT_EQ(dialog.chkIDetectors->text(), QStringLiteral("Detectors/Inputs"));
    ASSERT_TRUE(dialog.chooser()->setFolder(env.path(QStringLiteral("exports"))));
    dialog.chooser()->selectFiles({QStringLiteral("panel.csv")});
    dialog.cmdCargar->click();
    QTreeWidget* list = dialog.points()->lvwPro;
    ASSERT_EQ(list->topLevelItemCount(), 3);
    QStringList first;
    for (int col = 1; col < list->columnCount(); ++col)
        first << list->topLevelItem(1)->text(col);
    EXPECT_EQ(first, (QStringList{QStringLiteral("0-D"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("Smoke"),
                                  QStringLiteral("Det")}));

    // Nothing selected: Import does nothing at all, not even the summary.
    ASSERT_TRUE(list->selectedItems().isEmpty());
    dialog.points()->cmdImportar->click();
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(form.mHayCambiosConexion);

    // Nothing taken: the summary with both counts 0, the form as it was.
    dialog.points()->cmdSelAll[0]->click();
    dialog.points()->chkNoExist->click();
    dialog.points()->chkUpdate->click();
    dialog.points()->cmdImportar->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("New points:0. Updated points: 0")});
    EXPECT_FALSE(form.mHayCambiosConexion);

    // Zones unticked: the detector and the control come in, numbered after the status rows.
    dialog.points()->chkNoExist->click();
    dialog.chkIZones->click();
    env.dialogs.shown.clear();
    dialog.points()->cmdImportar->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("New points:2. Updated points: 0")});
    EXPECT_TRUE(form.mHayCambiosConexion);
    EXPECT_FALSE(form.mHayCambiosGrid[0]);
    const core::GridModel& g = form.grid().grid();
    ASSERT_EQ(g.Rows(), 9);
    EXPECT_EQ(g.text(7, kEsserColDzc), QStringLiteral("0-D"));
    EXPECT_EQ(g.text(7, kEsserColAddMB), QStringLiteral("1"));
    EXPECT_EQ(g.text(8, kEsserColDescription), QStringLiteral("Siren"));
    EXPECT_EQ(g.text(8, kEsserColAddMB), QStringLiteral("2"));

    // A file in which nothing names a point says so, rather than an empty list and an Import
    // that does nothing: one box tells every line it could not read; a file without any text
    // says only that it holds no point.
    env.dialogs.shown.clear();
    dialog.chooser()->selectFiles({QStringLiteral("junk.csv")});
    dialog.cmdCargar->click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(env.dialogs.texts(), QStringList{test::noPointFileBox(s, env.path(QStringLiteral("exports/junk.csv")), 2,
                                                                    QStringLiteral("1: \\x01\\x02\\x03 no point here"))});
    env.dialogs.shown.clear();
    dialog.chooser()->selectFiles({QStringLiteral("empty.csv")});
    dialog.cmdCargar->click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(env.dialogs.texts(), QStringList{s.Traduce(QStringLiteral("FicheroSinPuntos")) + u'\r'
                                               + QDir::toNativeSeparators(env.path(QStringLiteral("exports/empty.csv")))});
    form.mHayCambiosConexion = false;
}

} // namespace
