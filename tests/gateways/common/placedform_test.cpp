#include "formfixture.h"
#include "core/widgets/windowplace.h"
#include "mainwindowrig.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// A configuration form opens over the main window's area, below its menus and toolbar, and
// within the screen as far as its least size allows; a form taller than the room there is made
// shorter rather than laid over the toolbar.
TEST(FormPlace, OpensBelowTheToolbarWithinTheScreen)
{
    struct Case {
        const char* name;
        int type;
    };
    const Case cases[] = {
        {"IEC 870-5-102, taller than the room below the toolbar", 80},
        {"KNX", 47},
        {"DALI, whose form runs beside the main window", 83},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orv::test::MainWindowRig rig(true, c.type);
        orv::test::newProject(rig.env, c.type, rig.env.services().project.PathProyecto);
        rig.w->setGeometry(screen);
        rig.w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(rig.w.get()));
        const QToolBar* toolbar = rig.w->findChild<QToolBar*>(QStringLiteral("tlbMain"));
        ASSERT_TRUE(toolbar);
        const int below = toolbar->mapToGlobal(QPoint(0, toolbar->height())).y();

        QRect frame;
        QSize least;
        const auto look = [&](QWidget& form) {
            frame = form.frameGeometry();
            least = form.minimumSize().grownBy(orv::core::frameOf(form));
        };
        if (c.type == 83) {
            rig.w->tlbMain_ButtonClick(QStringLiteral("Config"));
            ASSERT_TRUE(rig.w->openedForm());
            look(*rig.w->openedForm());
            rig.w->openedForm()->close();
        } else {
            ASSERT_TRUE(rig.configure<orv::gw::ConfigForm>([&](orv::gw::ConfigForm& form) { look(form); }));
        }
        EXPECT_GE(frame.top(), below) << "over the toolbar";
        EXPECT_LE(frame.bottom(), screen.bottom());
        if (least.width() <= screen.width()) {
            EXPECT_GE(frame.left(), screen.left());
            EXPECT_LE(frame.right(), screen.right());
        }
    }
}

} // namespace
