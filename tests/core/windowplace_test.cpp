#include "core/widgets/windowplace.h"
#include "testenv.h"

#include <QFile>
#include <QWidget>
#include <utility>
#include <gtest/gtest.h>

using namespace orv::core;

namespace {

class WindowPlace : public ::testing::Test {
protected:
    orv::test::TestEnv env;
    const Settings& settings() { return env.services().settings; }
    QString gui(const char* key)
    {
        return settings().LeeIniApp(QStringLiteral("GUI"), QString::fromLatin1(key), QStringLiteral("-"));
    }
};

TEST_F(WindowPlace, RestoreWithoutStoredValuesUsesTheDefaults)
{
    QWidget w;
    RestauraVentana(w, QStringLiteral("wConsole"), settings());
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    EXPECT_EQ(w.size(), QSize(533, 533)); // 8000 twips
}

TEST_F(WindowPlace, StoresInTwipsAndRestoresThePlace)
{
    QWidget w;
    w.move(20, 30);
    w.resize(400, 300);
    ASSERT_TRUE(GuardaVentana(w, QStringLiteral("wBusInt"), settings()));
    EXPECT_EQ(gui("wBusInt.left"), QStringLiteral("300"));
    EXPECT_EQ(gui("wBusInt.top"), QStringLiteral("450"));
    EXPECT_EQ(gui("wBusInt.width"), QStringLiteral("6000"));
    EXPECT_EQ(gui("wBusInt.height"), QStringLiteral("4500"));

    QWidget again;
    RestauraVentana(again, QStringLiteral("WBUSINT"), settings());
    EXPECT_EQ(again.pos(), QPoint(20, 30));
    EXPECT_EQ(again.size(), QSize(400, 300));
}

TEST_F(WindowPlace, AMinimisedOrMaximisedWindowStoresNothing)
{
    for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowMinimized}) {
        QWidget w;
        w.setWindowState(state);
        EXPECT_FALSE(GuardaVentana(w, QStringLiteral("wSignals"), settings()));
        EXPECT_EQ(gui("wSignals.left"), QStringLiteral("-"));
    }
}

TEST_F(WindowPlace, AFailedWriteIsReportedOnceAndReturned)
{
    // A folder where the settings file should be: no write can replace it.
    ASSERT_TRUE(QDir(env.dir()).mkdir(QStringLiteral("Orvanta.ini")));
    QWidget w;
    w.resize(100, 100);
    EXPECT_FALSE(GuardaVentana(w, QStringLiteral("wConsole"), settings()));
    EXPECT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(u'|').toStdString();
}

TEST(KeptInside, MovesAPlaceIntoTheBoundsAndCutsWhatIsLarger)
{
    const QRect bounds(10, 20, 1000, 600);
    const struct {
        const char* name;
        QRect place;
        QRect kept;
    } cases[] = {
        {"a place inside stays", {100, 100, 400, 300}, {100, 100, 400, 300}},
        {"one that fills the bounds exactly stays", bounds, bounds},
        {"beyond the far corner it moves back to it", {2500, 1600, 400, 300}, {610, 320, 400, 300}},
        {"over the right edge it moves left", {800, 100, 400, 300}, {610, 100, 400, 300}},
        {"above and left it moves to the near corner", {-900, -700, 400, 300}, {10, 20, 400, 300}},
        {"wider than the bounds it is cut to their width", {300, 100, 3000, 300}, {10, 100, 1000, 300}},
        {"taller than the bounds it is cut to their height", {300, 100, 400, 2000}, {300, 20, 400, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keptInside(c.place, bounds), c.kept);
    }
}

// A window placed in an area over another window: centred over it, moved and made smaller to
// lie inside the area with its frame, never below its least size.
TEST(PlaceWithin, CentresOverTheWindowInsideTheAreaFrameIncluded)
{
    const QRect area(0, 80, 1600, 900);
    const QRect over(100, 60, 1200, 800);
    const struct {
        const char* name;
        QSize size;
        QSize least;
        int height; // the window's, frame included
    } cases[] = {
        {"a window the area holds keeps its size", {600, 400}, {}, 0},
        {"a window taller than the area is made as tall as the area", {900, 1200}, {}, 900},
        {"its least size holds, from the area's top", {900, 1200}, {900, 1000}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget w;
        w.setMinimumSize(c.least);
        w.resize(c.size);
        const QMargins frame = frameOf(w);
        placeWithin(w, area, over);
        const QRect framed(w.pos(), w.size().grownBy(frame));
        EXPECT_EQ(framed.width(), c.size.width() + frame.left() + frame.right());
        EXPECT_LE(std::abs(framed.center().x() - over.center().x()), 1);
        EXPECT_GE(framed.top(), area.top());
        EXPECT_GE(w.height(), c.least.height());
        if (c.height > 0) {
            EXPECT_EQ(framed.height(), c.height);
        }
        if (c.height == 0 && c.least.isEmpty()) {
            EXPECT_EQ(w.size(), c.size);
            EXPECT_LE(std::abs(framed.center().y() - over.center().y()), 1);
        }
    }
}

TEST_F(WindowPlace, AChildWindowWithoutAStoredPlaceOpensCascadedFromTheOneShownLast)
{
    const QSize area(1200, 800);
    const struct {
        const char* name;
        bool previous;
        QPoint previousAt;
        bool stored;   // wBusInt stored at 100, 50 (1500, 750 twips), 400 by 300
        bool cascades; // else at the stored place, or at 0, 0
    } cases[] = {
        {"the first child window opens at 0, 0", false, {}, false, false},
        {"the next one steps down and right from the one shown last", true, {30, 40}, false, true},
        {"a step that would leave the area starts again at 0, 0", true, {1180, 780}, false, false},
        {"a stored place still wins", true, {30, 40}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orv::test::TestEnv fresh;
        const Settings& s = fresh.services().settings;
        if (c.stored) {
            for (const auto& [measure, twips] :
                 {std::pair{".left", "1500"}, {".top", "750"}, {".width", "6000"}, {".height", "4500"}})
                s.EscribeIniApp(QStringLiteral("GUI"), QStringLiteral("wBusInt") + QLatin1String(measure), QLatin1String(twips));
        }
        EXPECT_EQ(hasStoredPlace(QStringLiteral("wBusInt"), s), c.stored);
        QWidget previous;
        previous.move(c.previousAt);
        QWidget w;
        placeChildWindow(w, QStringLiteral("wBusInt"), s, c.previous ? &previous : nullptr, area);
        if (c.stored) {
            EXPECT_EQ(w.geometry(), QRect(100, 50, 400, 300));
        } else if (c.cascades) {
            const QPoint step = w.pos() - c.previousAt;
            EXPECT_GT(step.x(), 0);
            EXPECT_EQ(step.x(), step.y());
            EXPECT_EQ(w.size(), QSize(533, 533));
        } else {
            EXPECT_EQ(w.pos(), QPoint(0, 0));
            EXPECT_EQ(w.size(), QSize(533, 533));
        }
    }
}

} // namespace
