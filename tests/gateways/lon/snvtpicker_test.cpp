/*
 * Runs the LON form's SNVT picker end to end. Each test writes a template table and a one-device
 * point file into a temporary project, opens the form on its second tab, sets a grid selection and
 * then calls the picker. A zero-delay timer answers the picker's modal loop: it records which name
 * was preselected, chooses an item and presses OK or Cancel. The checks compare eight SNVT cells
 * per row before and after, along with the grid's change flag, to pin down which rows get written
 * and which stay as they were.
 */
#include "core/gridmodel.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/lon/lonform.h"
#include "gateways/lon/lonpoints.h"
#include "gateways/lon/lontype.h"
#include "gateways/lon/lonsnvtpicker.h"
#include "testenv.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using namespace orv::gw::lon;

namespace {

// A title line and the column-title line, then three rows with a nonzero Row column so each
// becomes a table row. SNVT_switch carries Filter 3 and Offset 1. SNVT_odd carries data type 9,
// which is used to reach a type with no text.
const QByteArray kSnvt = "the installation's table\r\n\tC1\tIndex\tC3\tName\tType\tOffset\ta\tb\tc\tFilter\tC11\tRow\tImp\t\r\n"
                         "x\t1\t105\t0\tSNVT_temp_p\t2\t0\t1\t-2\t0\t0\t0\t1\t1\r\n"
                         "x\t1\t81\t0\tSNVT_switch\t1\t1\t1\t0\t0\t3\t0\t1\t1\r\n"
                         "x\t1\t99\t0\tSNVT_odd\t9\t0\t1\t0\t0\t0\t0\t1\t1\r\n";

// Device 1 with eight points after the error rows (grid rows 3..10).
QByteArray dat()
{
    // The four header lines come before the point rows; the rows after them fill grid rows 3 to
    // 10.
    QByteArray d = "PROTOCOLO=60-LON\r\nVERSION=RUZ.1.0\r\nCAMPOS=17\r\ntitles\t\r\n";
    // Point n carries n as its point number, item index and column 15, so every row's original
    // content differs. Every row starts as SNVT_count (83), so a written row shows up as a changed
    // name.
    for (int n = 3; n <= 10; ++n)
        d += QByteArray::number(n) + "\t1\t83\tSNVT_count\t" + QByteArray::number(n)
             + "\t0\t3-16bit unsig\t1\t0\t0\t\tR\tP\t1-16 bits unsigned\t" + QByteArray::number(n) + "\t0-R\t1-Si\t\r\n";
    return d;
}

class SnvtPickerTest : public ::testing::Test {
protected:
    test::TestEnv env;
    std::unique_ptr<LonForm> form;

    // Can be called twice in one test; the second call reopens the form over a different table.
    // Existing folders make mkdir fail harmlessly.
    void open(const QByteArray& snvt = kSnvt)
    {
        // The old form is destroyed before its files are rewritten, so the new form reads only the
        // new ones.
        form.reset();
        QDir(env.dir()).mkdir(QStringLiteral("proj"));
        QDir(env.dir()).mkdir(QStringLiteral("T"));
        env.services().project.PathProyecto = env.path(QStringLiteral("proj"));
        env.services().project.PathTemplates = env.path(QStringLiteral("T"));
        test::writeAll(env.path(QStringLiteral("T/LON.snvt")), snvt);
        test::writeAll(env.path(QStringLiteral("proj/LON.ini")), "[LON]\r\nNDevs=1\r\nD1-On=1\r\n");
        test::writeAll(env.path(QStringLiteral("proj/LON.dat")), dat());
        shell::GatewayContext context(env.services());
        // createForm returns a base pointer; the cast is what lets the tests reach LonForm's
        // members, and unique_ptr takes ownership.
        form.reset(static_cast<LonForm*>(lonType().createForm(context)));
        form->show();
        form->TabStrip1()->setCurrentIndex(1);
    }
    core::GridModel& grid() { return form->grid()->grid(); }
    // Opens the picker over the current row; once shown, chooses `name` (none when empty) and
    // presses OK or Cancel. Returns the name the list had selected when it opened.
    QString pick(const QString& name, bool ok)
    {
        QString preselected;
        // The lambda is queued before MuestraSNVT, so it runs inside the picker's modal loop while
        // the picker is visible. Capturing by reference depends on MuestraSNVT not returning until
        // the lambda has closed the picker, which is why preselected can be returned afterwards.
        QTimer::singleShot(0, form.get(), [&] {
            SnvtPicker* p = form->fSNVT();
            ASSERT_NE(p, nullptr);
            ASSERT_TRUE(p->isVisible());
            const QList<QTreeWidgetItem*> sel = p->lvwPro->selectedItems();
            // Column 0 of the list holds the SNVT name and column 1 its index.
            preselected = sel.isEmpty() ? QString() : sel.first()->text(0);
            if (!name.isEmpty()) {
                // Exactly one item must match, so a duplicated or missing name fails the test
                // here, not later.
                const QList<QTreeWidgetItem*> found = p->lvwPro->findItems(name, Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1);
                p->lvwPro->setCurrentItem(found.first());
            }
            (ok ? p->cmdAceptar : p->cmdCancelar)->click();
        });
        form->MuestraSNVT();
        return preselected;
    }
    QStringList cells(int row)
    {
        QStringList out;
        // These are the eight cells the picker may write; the point number and the other columns
        // are checked separately.
        for (int c : {kColSnvt, kColSnvtName, kColOffset, kColDataType, kColA, kColB, kColC, kColFilter})
            out << grid().text(row, c);
        return out;
    }
};

TEST_F(SnvtPickerTest, OkWritesTheChosenTypeIntoTheSelectedVisibleRows)
{
    open();
    const QStringList before = cells(5);
    // A height of 0 hides row 5, which lies outside this first selection but inside the next one.
    grid().setRowHeight(5, 0);
    grid().setSelection(9, kColSnvtName, 6, kColSnvtName); // made upwards: grid rows 9 to 6
    // Cleared so that only this pick can set the flag.
    form->mHayCambiosGrid[0] = false;
    pick(QStringLiteral("SNVT_temp_p"), true);
    // Worked from the table row: index 105, Offset 0, type 2 shown as "2-16bit sig", scale 1, -2
    // and 0. A Filter of 0 is written as an empty cell, not "0".
    const QStringList temp{
        QStringLiteral("105"), QStringLiteral("SNVT_temp_p"), QStringLiteral("0"), QStringLiteral("2-16bit sig"),
        QStringLiteral("1"),   QStringLiteral("-2"),          QStringLiteral("0"), QString()};
    for (int row : {6, 7, 8, 9})
        EXPECT_EQ(cells(row), temp) << row;
    // The point index column is not among the written cells and keeps the row's own value.
    EXPECT_EQ(grid().text(6, kColIdx), QStringLiteral("6"));
    // Row 10, just below the selection, still has its original type.
    EXPECT_EQ(cells(10).at(1), QStringLiteral("SNVT_count"));
    EXPECT_TRUE(form->mHayCambiosGrid[0]);

    // A hidden row in the selection is left as it was; a filter code is written.
    grid().setSelection(4, kColSnvtName, 6, kColSnvtName);
    // Rows 4 to 6 are selected, but hidden row 5 is skipped. Type 1 becomes "1-8bit unsig" and
    // Filter 3 is written as "3".
    pick(QStringLiteral("SNVT_switch"), true);
    EXPECT_EQ(cells(5), before);
    EXPECT_EQ(cells(4), QStringList({QStringLiteral("81"), QStringLiteral("SNVT_switch"), QStringLiteral("1"),
                                     QStringLiteral("1-8bit unsig"), QStringLiteral("1"), QStringLiteral("0"),
                                     QStringLiteral("0"), QStringLiteral("3")}));
    // A data type beyond the list leaves the cell empty.
    grid().setCurrent(4, kColSnvtName);
    pick(QStringLiteral("SNVT_odd"), true);
    EXPECT_EQ(grid().text(4, kColDataType), QString());
}

TEST_F(SnvtPickerTest, APaddedNamePreselectsAndCancelChangesNothing)
{
    open();
    // The padded name still preselects SNVT_switch, so the name is matched after trimming.
    grid().setText(4, kColSnvtName, QStringLiteral("  SNVT_switch "));
    grid().setCurrent(4, kColSnvtName);
    form->mHayCambiosGrid[0] = false;
    const QStringList before = cells(4);
    EXPECT_EQ(pick(QStringLiteral("SNVT_temp_p"), false), QStringLiteral("SNVT_switch"));
    EXPECT_EQ(cells(4), before);
    EXPECT_FALSE(form->mHayCambiosGrid[0]);
    // The list keeps the last choice when the cell names nothing listed.
    grid().setCurrent(6, kColSnvtName);
    // Row 6 names SNVT_count, which is not in the list. The selection left by the cancelled pick
    // is kept, which shows that the picker object outlives each opening.
    EXPECT_EQ(pick({}, false), QStringLiteral("SNVT_temp_p"));
    ASSERT_EQ(form->fSNVT()->lvwPro->topLevelItemCount(), 3);
    // The list keeps the file's order, not alphabetical order; sorted, SNVT_odd would come first.
    EXPECT_EQ(form->fSNVT()->lvwPro->topLevelItem(0)->text(0), QStringLiteral("SNVT_temp_p"));
    EXPECT_EQ(form->fSNVT()->lvwPro->topLevelItem(0)->text(1), QStringLiteral("105"));
}

TEST_F(SnvtPickerTest, ErrorRowsInTheSelectionAndAnEmptyTableStayUnchanged)
{
    open();
    const QStringList errorRow = cells(2);
    // The selection runs from row 2, above the point rows, down to row 3.
    grid().setSelection(2, kColSnvtName, 3, kColSnvtName);
    pick(QStringLiteral("SNVT_temp_p"), true);
    EXPECT_EQ(cells(2), errorRow);
    EXPECT_EQ(cells(3).at(1), QStringLiteral("SNVT_temp_p"));

    // Cutting before the first "x\t" keeps only the title and column-title lines, so the table has
    // no rows.
    open(kSnvt.left(kSnvt.indexOf("x\t")));
    grid().setCurrent(3, kColSnvtName);
    form->mHayCambiosGrid[0] = false;
    const QStringList before = cells(3);
    // With an empty list, pressing OK must neither write cells nor set the flag.
    pick({}, true);
    EXPECT_EQ(form->fSNVT()->lvwPro->topLevelItemCount(), 0);
    EXPECT_EQ(cells(3), before);
    EXPECT_FALSE(form->mHayCambiosGrid[0]);
}

} // namespace
