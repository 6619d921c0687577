#include "core/gridmodel.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/configform.h"
#include "testenv.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace orv;
using gw::FaultTab;
using gw::GridFault;

namespace {

// A form with an empty first tab and a grid on its second.
class FaultForm final : public gw::ConfigForm {
public:
    explicit FaultForm(core::Services& services) : ConfigForm(services, 90, nullptr)
    {
        addTab(new QWidget(this), QStringLiteral("Conexion"), QString());
        auto* page = new QWidget(this);
        grid = pointsGrid(page);
        grid->grid().setCols(4);
        grid->grid().setRows(6);
        addTab(page, QStringLiteral("Points"), QString());
        Form_Load(QStringLiteral(" Faults"));
    }
    using ConfigForm::gridCheckPasses;
    using ConfigForm::runGridCheck;
    core::GridWidget* grid = nullptr;

    void CargaConfig() override { }
    bool GrabaConfig() override { return true; }
    void GeneraFichero() override { }
};

// What a check's fault does to the form: the box, the tab shown, the cell made current, and
// where the focus is. The forms differ in the tab only: the grid takes the focus when its tab is
// shown; behind another tab it does not, so the next key the user types goes where it went.
TEST(GridFaultForm, AFaultIsToldThenItsCellIsMadeCurrentAsTheFormWants)
{
    struct Case {
        const char* name;
        std::optional<GridFault> fault;
        FaultTab how;
        int tabBefore;
        bool passes;
        int tabAfter;
        int row, col; // the current cell after
        bool focused; // the grid has it; else it stays on the button that had it
    };
    const GridFault fault{QStringLiteral("Bad cell"), 4, 2};
    const Case cases[] = {
        {"no fault passes and moves nothing", std::nullopt, FaultTab::Show, 0, true, 0, 1, 3, false},
        {"the grid's tab comes to the front", fault, FaultTab::Show, 0, false, 1, 4, 2, true},
        {"a kept tab: the cell is made current behind it, the focus stays", fault, FaultTab::Keep, 0, false, 0, 4, 2, false},
        {"a kept tab that shows the grid", fault, FaultTab::Keep, 1, false, 1, 4, 2, true},
        {"a fault without a column keeps the row and takes column 1", GridFault{QStringLiteral("Too many"), 0, -1},
         FaultTab::Keep, 0, false, 0, 1, 1, false},
        {"a fault without a column on the grid's tab", GridFault{QStringLiteral("Too many"), 0, -1}, FaultTab::Keep, 1, false, 1,
         1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnv env;
        FaultForm form(env.services());
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.TabStrip1()->setCurrentIndex(c.tabBefore);
        form.grid->grid().setCurrent(1, 3);
        form.cmdCancelar()->setFocus();
        EXPECT_EQ(form.gridCheckPasses(c.fault, *form.grid, 1, c.how), c.passes);
        if (c.passes) {
            EXPECT_TRUE(env.dialogs.shown.empty());
        } else {
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(env.dialogs.shown[0].text, c.fault->message);
            EXPECT_EQ(env.dialogs.shown[0].icon, 3);
            EXPECT_EQ(env.dialogs.shown[0].buttons, 1);
        }
        EXPECT_EQ(form.TabStrip1()->currentIndex(), c.tabAfter);
        EXPECT_EQ(form.grid->grid().Row(), c.row);
        EXPECT_EQ(form.grid->grid().Col(), c.col);
        EXPECT_EQ(form.focusWidget(), c.focused ? static_cast<QWidget*>(form.grid) : form.cmdCancelar());
        EXPECT_EQ(QApplication::focusWidget(), form.focusWidget());
    }
}

// A check that takes a while runs with the hourglass pointer, which is gone before its fault is
// told; the fault then goes as any other.
TEST(GridFaultForm, ALongCheckRunsUnderTheHourglass)
{
    struct Case {
        const char* name;
        std::optional<GridFault> fault;
        bool passes;
    };
    const Case cases[] = {
        {"a check that passes", std::nullopt, true},
        {"a check that finds a fault", GridFault{QStringLiteral("Bad cell"), 4, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnv env;
        FaultForm form(env.services());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.TabStrip1()->setCurrentIndex(0);
        bool busy = false;
        const auto check = [&] {
            busy = QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
            return c.fault;
        };
        EXPECT_EQ(form.runGridCheck(check, *form.grid, 1), c.passes);
        EXPECT_TRUE(busy);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(env.dialogs.shown.size(), c.passes ? 0u : 1u);
        EXPECT_EQ(form.TabStrip1()->currentIndex(), c.passes ? 0 : 1);
    }
}

} // namespace
