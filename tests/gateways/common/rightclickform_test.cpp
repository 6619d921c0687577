#include "core/widgets/gridwidget.h"
#include "gateways/bacnet/bacnetpoints.h"
#include "gateways/common/configform.h"
#include "gateways/knx/knxtable.h"
#include "gateways/mbus/mbuspoints.h"
#include "formfixture.h"
#include "testenv.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using orv::test::TestEnv;

namespace {

// A new project's form of `type` on its points tab, clicked and typed into as the window
// system delivers it: an open menu sees a click first.
struct PointsForm {
    PointsForm(TestEnv& env, int type) : form(orv::test::openNewProjectForm(env, type, env.path(QStringLiteral("p%1").arg(type))))
    {
        form->TabStrip1()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        grid = form->TabStrip1()->currentWidget()->findChild<orv::core::GridWidget*>();
    }
    ~PointsForm()
    {
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        form->mHayCambiosConexion = false;
        form->mHayCambiosGrid.clear();
    }

    // The cell in view, in the form's window.
    QPoint cell(int row, int col)
    {
        const QModelIndex idx = grid->model()->index(row - 1, col);
        grid->scrollTo(idx);
        return grid->viewport()->mapTo(form.get(), grid->visualRect(idx).center());
    }
    void click(int row, int col, Qt::MouseButton button)
    {
        QTest::mouseClick(form->windowHandle(), button, {}, cell(row, col));
        QCoreApplication::processEvents();
    }
    void insertRow() { form->typeButton(orv::gw::TypeButton::Insert)->click(); }
    // Types `text` into the editor (opening it on the current cell first when `open`) and ends
    // the edit with Enter.
    void typeAndEnter(const char* text, bool open)
    {
        if (open)
            QTest::keyClicks(grid, QString::fromLatin1(text));
        else
            QTest::keyClicks(&grid->txtEdit(), QString::fromLatin1(text));
        QTest::keyClick(&grid->txtEdit(), Qt::Key_Return);
    }

    std::unique_ptr<orv::gw::ConfigForm> form;
    orv::core::GridWidget* grid = nullptr;
};

// After an edit ended with Enter, a right click in the column of a value menu opens it on the
// row clicked, and the next right click, beside that open menu, opens it again on its own row:
// no click is lost to closing the menu.
TEST(RightClickAfterAnEdit, OpensTheMenuOfTheCellClickedEveryTime)
{
    struct Case {
        const char* name;
        int type;
        std::function<void(PointsForm&)> edit; // leaves the current cell in column `col`
        int col;
        int firstRow, secondRow;
    };
    const Case cases[] = {
        {"KNX, after typing a Modbus address", 47,
         [](PointsForm& f) {
             for (int i = 0; i < 3; ++i)
                 f.insertRow();
             f.click(2, orv::gw::knx::kColAddMB, Qt::LeftButton);
             f.typeAndEnter("7", true);
         },
         orv::gw::knx::kColAddMB, 3, 1},
        {"M-Bus, after typing a Modbus address", 22,
         [](PointsForm& f) {
             f.click(3, orv::gw::mbus::kColAddMB, Qt::LeftButton);
             f.typeAndEnter("7", true);
         },
         orv::gw::mbus::kColAddMB, 4, 6},
        {"BACnet, after typing the device of a new point", 38,
         [](PointsForm& f) {
             for (int i = 0; i < 3; ++i) {
                 f.insertRow(); // opens the editor on the new row's device
                 f.typeAndEnter("1", false);
             }
         },
         orv::gw::bacnet::kColDisp, 2, 3},
    };
    TestEnv env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointsForm f(env, c.type);
        ASSERT_TRUE(f.grid);
        c.edit(f);
        ASSERT_FALSE(f.grid->txtEdit().isShown());
        ASSERT_EQ(f.grid->grid().Col(), c.col);
        for (const int row : {c.firstRow, c.secondRow}) {
            SCOPED_TRACE(row);
            f.click(row, c.col, Qt::RightButton);
            EXPECT_TRUE(qobject_cast<QMenu*>(QApplication::activePopupWidget())) << "no menu";
            EXPECT_EQ(f.grid->grid().Row(), row);
        }
    }
}

} // namespace
