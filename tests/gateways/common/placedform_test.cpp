#include "formfixture.h"
#include "core/widgets/windowplace.h"
#include "mainwindowrig.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Where a form opened through the Config command lies, and what a user can reach of it.
struct Opened {
    QRect frame;  // the window, frame included
    QRect client; // the window without its frame
    QSize least;  // its least size as it opens, without its frame
    // Save (which DALI's form has none of) and Exit, in screen co-ordinates, and whether each
    // is shown at no less than its least size.
    std::vector<std::pair<QRect, bool>> buttons;
};

QRect onScreen(const QWidget& w)
{
    return {w.mapToGlobal(QPoint(0, 0)), w.size()};
}

// Opens the project's form with the Config command and looks at it once it is up.
std::optional<Opened> openForm(orv::test::MainWindowRig& rig, int type)
{
    std::optional<Opened> seen;
    const auto look = [&](orv::gw::ConfigForm& form) {
        QCoreApplication::sendPostedEvents();
        Opened o;
        o.frame = form.frameGeometry();
        o.client = form.geometry();
        o.least = form.minimumSize();
        for (const QPushButton* b : {form.cmdAceptar(), form.cmdCancelar()}) {
            if (!b->isHidden())
                o.buttons.emplace_back(onScreen(*b), b->isVisible() && b->width() >= b->minimumSizeHint().width());
        }
        seen = o;
    };
    if (type == 83) { // DALI's form runs beside the main window
        rig.w->tlbMain_ButtonClick(QStringLiteral("Config"));
        auto* form = qobject_cast<orv::gw::ConfigForm*>(rig.w->openedForm());
        if (!form || !QTest::qWaitForWindowExposed(form))
            return std::nullopt;
        look(*form);
        form->close();
        return seen;
    }
    rig.configure<orv::gw::ConfigForm>(look);
    return seen;
}

// A form lies wholly within the screen's area with its Save and Exit buttons whole inside it:
// below the toolbar when its least size fits there, otherwise moved up, and no further than a
// form of its least size must. Before a form is shown its frame is what the style draws, and
// that is what the room is judged with; the window system may then draw another.
void expectWithin(const Opened& o, const QRect& area, int belowToolbar)
{
    EXPECT_TRUE(area.contains(o.frame)) << "frame " << o.frame.x() << "," << o.frame.y() << " " << o.frame.width() << "x"
                                        << o.frame.height();
    EXPECT_FALSE(o.buttons.empty());
    for (const auto& [button, whole] : o.buttons) {
        EXPECT_TRUE(o.client.contains(button)) << "a button outside the form at " << button.y();
        EXPECT_TRUE(area.contains(button)) << "a button off the screen at " << button.y();
        EXPECT_TRUE(whole) << "a button cut";
    }
    const int least = o.least.grownBy(orv::core::frameOf(QDialog())).height();
    const int room = area.bottom() + 1 - std::max(belowToolbar, area.top());
    if (least <= room) {
        EXPECT_GE(o.frame.top(), belowToolbar) << "over the toolbar although it fits below";
    } else {
        EXPECT_LT(o.frame.top(), belowToolbar);
        EXPECT_GE(o.frame.top(), area.bottom() + 1 - least) << "moved up further than it must";
    }
}

int belowToolbar(const orv::shell::MainWindow& w)
{
    const QToolBar* toolbar = w.findChild<QToolBar*>(QStringLiteral("tlbMain"));
    return toolbar ? toolbar->mapToGlobal(QPoint(0, toolbar->height())).y() : 0;
}

// The forms most likely not to fit, each on screens of several sizes with the main window
// where users leave it. The screen's available area is handed to the main window, as the
// screen itself cannot change here.
TEST(FormPlace, EveryFormLiesWithinTheScreenWithSaveAndExitInReach)
{
    struct Row {
        const char* name;
        QRect area; // the screen less its panels
        QRect main; // the main window
    };
    const Row rows[] = {
        {"1024x700, the main window filling it", {0, 0, 1024, 700}, {0, 0, 1024, 700}},
        {"1366x768 less a 40 px panel, maximised", {0, 0, 1366, 728}, {0, 0, 1366, 728}},
        {"1024x768, the main window low", {0, 0, 1024, 768}, {60, 420, 900, 600}},
        {"1024x768, the main window dragged below the bottom", {0, 0, 1024, 768}, {40, 790, 900, 600}},
        {"1366x728 under a 28 px top panel", {0, 28, 1366, 700}, {0, 28, 1366, 700}},
    };
    const struct {
        const char* name;
        int type;
    } forms[] = {{"IEC 870-5-102", 80}, {"LON", 60}, {"Samsung NASA", 93}, {"DALI", 83}};
    for (const auto& f : forms) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(f.name) + ", " + r.name);
            orv::test::MainWindowRig rig(true, f.type);
            orv::test::newProject(rig.env, f.type, rig.env.services().project.PathProyecto);
            rig.w->setScreenArea(r.area);
            rig.w->setGeometry(r.main);
            rig.w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(rig.w.get()));
            const std::optional<Opened> o = openForm(rig, f.type);
            ASSERT_TRUE(o) << "no form";
            expectWithin(*o, r.area, belowToolbar(*rig.w));
        }
    }
}

// Without an area handed over, the screen the main window is on gives it.
TEST(FormPlace, TheMainWindowsScreenGivesTheArea)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const int type : {80, 47}) {
        SCOPED_TRACE(type);
        orv::test::MainWindowRig rig(true, type);
        orv::test::newProject(rig.env, type, rig.env.services().project.PathProyecto);
        rig.w->setGeometry(screen);
        rig.w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(rig.w.get()));
        const std::optional<Opened> o = openForm(rig, type);
        ASSERT_TRUE(o) << "no form";
        expectWithin(*o, screen, belowToolbar(*rig.w));
    }
}

} // namespace
