/*
 * Drives XifImportDialog on top of a LON form with three devices. The fixture writes a template
 * table in which SNVT 81 has two fields, an XIF file with three variables and a non-XIF file, then
 * opens the form and the dialog. Tests choose files through the dialog's chooser, press Load to
 * fill the variable list, select entries and a device range, and press Import. The checks cover
 * the recorded boxes, the appended grid rows, the form's connection-change flag and the import
 * folder kept in the project settings.
 */
#include "core/gridmodel.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/importfilechooser.h"
#include "gateways/lon/lonform.h"
#include "gateways/lon/lonpoints.h"
#include "gateways/lon/lontype.h"
#include "gateways/lon/lonxifimportdialog.h"
#include "testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using namespace orv::gw::lon;

namespace {

// SNVT 81 has two rows, .value and .state, so one variable of that type lists two entries whose
// descriptions carry those suffixes.
const QByteArray kSnvt = "the installation's table\r\n\tC1\tIndex\tC3\tName\tType\tOffset\ta\tb\tc\tFilter\tC11\tRow\tImp\t\r\n"
                         "x\t1\t105\t0\tSNVT_temp_p\t2\t0\t1\t-2\t0\t0\t0\t1\t1\r\n"
                         "x\t1\t81\t0\tSNVT_switch.value\t1\t0\t1\t0\t0\t0\t0\t1\t1\r\n"
                         "x\t1\t81\t0\tSNVT_switch.state\t0\t1\t1\t0\t0\t0\t0\t1\t1\r\n";

class XifImportDialogTest : public ::testing::Test {
protected:
    test::TestEnv env;
    std::unique_ptr<LonForm> form;
    std::unique_ptr<XifImportDialog> dialog;

    void SetUp() override
    {
        for (const char* d : {"proj", "T", "xif"})
            QDir(env.dir()).mkdir(QString::fromLatin1(d));
        env.services().project.PathProyecto = env.path(QStringLiteral("proj"));
        env.services().project.PathTemplates = env.path(QStringLiteral("T"));
        test::writeAll(env.path(QStringLiteral("T/LON.snvt")), kSnvt);
        test::writeAll(env.path(QStringLiteral("proj/LON.ini")), "[LON]\r\nNDevs=3\r\nD1-On=1\r\nD2-On=1\r\nD3-On=1\r\n");
        // Field 4 of each flags line gives the direction: 1 gives R (nvoTemp) and 0 gives W
        // (nviLamp). nvoCfg has type 0 and the configuration mark in field 13, so it lists as a
        // UCPT warning.
        test::writeAll(env.path(QStringLiteral("xif/room.xif")),
                       "File room.xif XIF Version 4.1\r\n"
                       "VAR nvoTemp 3 0 0 0 1\r\n0 0 0 1 0 0 0 0 0 0 0 0 0\r\n105 * 1\r\n"
                       "VAR nviLamp 4 0 0 0 1\r\n0 0 0 0 0 0 0 0 0 0 0 0 0\r\n81 * 1\r\n"
                       "VAR nvoCfg 5 0 0 0 1\r\n0 0 0 1 0 0 0 0 0 0 0 0 1\r\n0 * 1\r\n");
        test::writeAll(env.path(QStringLiteral("xif/other.txt")), "not listed");
        open();
    }
    void open()
    {
        // The dialog is a child of the form, so it must go first. Deleting the form first would
        // let Qt delete the dialog with it, and then the unique_ptr would delete it a second time.
        dialog.reset();
        form.reset();
        shell::GatewayContext context(env.services());
        form.reset(static_cast<LonForm*>(lonType().createForm(context)));
        form->show();
        // The form is passed both as the gateway whose grid is imported into and as the dialog's
        // parent.
        dialog = std::make_unique<XifImportDialog>(env.services(), *form, form.get());
        dialog->show();
    }
    core::GridModel& grid() { return form->grid()->grid(); }
    QStringList column(int col) const
    {
        QStringList out;
        // Collects one column's text from each list item, in list order.
        for (int i = 0; i < dialog->lvwPro->topLevelItemCount(); ++i)
            out << dialog->lvwPro->topLevelItem(i)->text(col);
        return out;
    }
    void load()
    {
        // Selecting and loading through the chooser's API takes the same path a user's choice
        // would.
        ASSERT_TRUE(dialog->chooser()->setFolder(env.path(QStringLiteral("xif"))));
        dialog->chooser()->selectFiles({QStringLiteral("room.xif")});
        dialog->cmdCargar->click();
    }
};

TEST_F(XifImportDialogTest, LoadsTheChosenFilesAndImportsTheSelectedVariables)
{
    // The project folder until another was kept.
    EXPECT_EQ(QDir(dialog->chooser()->folder()), QDir(env.path(QStringLiteral("proj"))));
    load();
    EXPECT_EQ(dialog->chooser()->files(), QStringList{QStringLiteral("room.xif")});
    // Column 2 holds the item name: header, version, the two 81 fields side by side, and the
    // warning. The file says 4.1, and the version is listed rounded as 4.0.
    EXPECT_EQ(column(2), QStringList({"<<room.xif>>\"", "XIF Version 4.0", "SNVT_temp_p", "SNVT_switch.value",
                                      "SNVT_switch.state", "!! UCPT defined found see inside the XIF file to configure !!!"}));
    // Column 5 holds the description; header and version entries have a single blank there.
    EXPECT_EQ(column(5), QStringList({" ", " ", "nvoTemp", "nviLamp.value", "nviLamp.state", "nvoCfg"}));

    // Devices 2 to 3, the three variables and the warning selected: six rows with the prefix.
    dialog->cmdSelAll[0]->click();
    // Item 0 is the header, which is deselected after selecting all.
    dialog->lvwPro->topLevelItem(0)->setSelected(false);
    dialog->chkNDevice->setChecked(true);
    // Combo entries list devices 1 to 3, so indices 1 and 2 give the range 2 to 3.
    dialog->cboDini->setCurrentIndex(1);
    dialog->cboDfin->setCurrentIndex(2);
    const int before = grid().Rows();
    // Cleared so that only this import can set the flag.
    form->mHayCambiosConexion = false;
    env.dialogs.shown.clear();
    dialog->cmdImportar->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("New points:6")});
    EXPECT_EQ(env.dialogs.shown[0].icon, 2);
    ASSERT_EQ(grid().Rows(), before + 6);
    QStringList descriptions;
    for (int r = before; r < grid().Rows(); ++r)
        descriptions << grid().text(r, kColDisp) + QLatin1Char(' ') + grid().text(r, kColDescription);
    EXPECT_EQ(descriptions, QStringList({"2 D2.nvoTemp", "2 D2.nviLamp.value", "2 D2.nviLamp.state", "3 D3.nvoTemp",
                                         "3 D3.nviLamp.value", "3 D3.nviLamp.state"}));
    // Filter 0 from the table is written here as "0".
    EXPECT_EQ(grid().text(before, kColFilter), QStringLiteral("0"));
    // Row before+1 is nviLamp.value, a W variable, so it gets "1-RW".
    EXPECT_EQ(grid().text(before + 1, kColRW), QStringLiteral("1-RW"));
    EXPECT_TRUE(form->mHayCambiosConexion);

    // Only header and warning entries: no row, "New points:0", the flag as it was.
    dialog->cmdSelAll[1]->click();
    // Item 1 is the version entry and item 5 the warning; neither makes a row.
    dialog->lvwPro->topLevelItem(1)->setSelected(true);
    dialog->lvwPro->topLevelItem(5)->setSelected(true);
    form->mHayCambiosConexion = false;
    env.dialogs.shown.clear();
    dialog->cmdImportar->click();
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("New points:0")});
    EXPECT_EQ(grid().Rows(), before + 6);
    // Importing no rows leaves the flag false even though a box is still shown.
    EXPECT_FALSE(form->mHayCambiosConexion);
    // Nothing selected: nothing at all.
    dialog->cmdSelAll[1]->click();
    env.dialogs.shown.clear();
    // With nothing selected, Import shows no box at all.
    dialog->cmdImportar->click();
    EXPECT_TRUE(env.dialogs.shown.empty());
}

// A warning wider than its column wraps onto the lines it needs: its row grows by those lines,
// so it reads whole beside the variable's name in the Description column.
TEST_F(XifImportDialogTest, AWarningWrapsOntoTheLinesItNeeds)
{
    load();
    QTreeWidget* list = dialog->lvwPro;
    ASSERT_EQ(list->topLevelItemCount(), 6);
    const QFontMetrics fm = list->fontMetrics();
    // Height of a one-line variable row, which includes the row's padding around one line of text.
    const int oneLine = list->visualItemRect(list->topLevelItem(2)).height();
    const QTreeWidgetItem* warning = list->topLevelItem(5);
    // The height of 65536 is large enough never to clip, so the rectangle gives the full wrapped
    // height at the column's width.
    const QRect needed = fm.boundingRect(QRect(0, 0, list->columnWidth(2), 1 << 16), Qt::TextWordWrap, warning->text(2));
    // Ensures the text actually wraps; otherwise the height check below would prove nothing.
    ASSERT_GT(needed.height(), fm.height()) << "the warning is wider than its column";
    // The row must be at least the padding of a one-line row plus the wrapped text's height.
    EXPECT_GE(list->visualItemRect(warning).height(), oneLine - fm.height() + needed.height());
    EXPECT_EQ(warning->text(5), QStringLiteral("nvoCfg"));
}

// A chosen file that lists nothing but its name is told once the list is loaded, in one
// message: a file whose first line gives no XIF version as no XIF file, one whose version reads
// as 0 with that version and why it is not read; the names follow the text after a blank.
TEST_F(XifImportDialogTest, AFileThatIsNotReadIsToldWhy)
{
    // The first line has no version, so the VAR line below it does not make this an XIF file.
    test::writeAll(env.path(QStringLiteral("xif/garbage.xif")), "\x01\x02 random bytes\r\nVAR nvoX 1 0 0 0 1\r\n");
    // VersionXif reads this line as 0.4, which the load reports as VersionZero.
    test::writeAll(env.path(QStringLiteral("xif/zero.xif")), "XIF Version 0.4\r\n");
    test::writeAll(env.path(QStringLiteral("xif/empty.xif")), "");
    // Each text is followed by a blank, which is what the expected messages join the names with.
    const QString notXif = env.services().Traduce(QStringLiteral("NoEsFicheroXif")) + QLatin1Char(' ');
    const QString zero = env.services().Traduce(QStringLiteral("VersionXifCero")) + QLatin1Char(' ');
    struct Case {
        const char* name;
        QStringList files;
        QString told; // the message; empty: none
    };
    const Case cases[] = {
        {"an XIF file: no message", {QStringLiteral("room.xif")}, {}},
        {"a garbage file", {QStringLiteral("garbage.xif")}, notXif + QStringLiteral("garbage.xif")},
        {"a version that reads as 0, told with the version",
         {QStringLiteral("zero.xif")},
         zero + QStringLiteral("zero.xif (XIF Version 0.4)")},
        {"an empty file", {QStringLiteral("empty.xif")}, notXif + QStringLiteral("empty.xif")},
        {"among XIF files, the others in one message in the list's order, a line for each reason",
         {QStringLiteral("garbage.xif"), QStringLiteral("room.xif"), QStringLiteral("zero.xif"), QStringLiteral("empty.xif")},
         notXif + QStringLiteral("empty.xif, garbage.xif\n") + zero + QStringLiteral("zero.xif (XIF Version 0.4)")},
    };
    ASSERT_TRUE(dialog->chooser()->setFolder(env.path(QStringLiteral("xif"))));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        dialog->chooser()->selectFiles(c.files);
        dialog->cmdCargar->click();
        if (c.told.isEmpty()) {
            EXPECT_TRUE(env.dialogs.shown.empty());
        } else {
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(env.dialogs.shown[0].text.toStdString(), c.told.toStdString());
            // The icon matches the one the import dialog's result box uses.
            EXPECT_EQ(env.dialogs.shown[0].icon, 2);
        }
        // Each such file still lists its header, as every file does.
        for (const QString& file : c.files)
            EXPECT_TRUE(column(2).contains(QStringLiteral("<<") + file + QStringLiteral(">>\""))) << file.toStdString();
    }
    // Both texts end where the names begin, in every language of the file.
    for (const QString& text : {notXif, zero})
        EXPECT_TRUE(text.endsWith(QStringLiteral(": "))) << text.toStdString();
}

TEST_F(XifImportDialogTest, TheRangeStaysInOrderAndTheFolderIsKept)
{
    // One entry per device from LON.ini's NDevs.
    EXPECT_EQ(dialog->cboDini->count(), 3);
    dialog->cboDfin->setCurrentIndex(1);
    // Moving the start above the end pulls the end up to it.
    dialog->cboDini->setCurrentIndex(2);
    EXPECT_EQ(dialog->cboDfin->currentIndex(), 2);
    // Moving the end below the start pulls the start down to it.
    dialog->cboDfin->setCurrentIndex(0);
    EXPECT_EQ(dialog->cboDini->currentIndex(), 0);

    load();
    // Closing the dialog saves the chooser's folder under Import/Path in the project settings.
    dialog->cmdSalir->click();
    EXPECT_EQ(QDir(env.services().settings.LeeIniProyecto(QStringLiteral("Import"), QStringLiteral("Path"), {})),
              QDir(env.path(QStringLiteral("xif"))));
    // Reopening restores the saved folder instead of the project folder.
    open();
    EXPECT_EQ(QDir(dialog->chooser()->folder()), QDir(env.path(QStringLiteral("xif"))));
}

} // namespace
