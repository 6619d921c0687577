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

// A window placed over another window (the main window's area below its toolbar, from y 80)
// on a screen 980 high: centred over it and below its top when its least size fits there, made
// smaller down to that least size; otherwise moved up, over the toolbar, as far as the screen's
// bottom asks, and only as tall as its least size; and one larger than the screen made to fit
// it, least size included.
TEST(PlaceWithin, KeepsTheWindowWithFrameOnTheScreenBelowTheToolbarWhenItFits)
{
    const QRect screen(0, 0, 1600, 980);
    const QRect over(100, 80, 1200, 800);
    const int below = screen.bottom() + 1 - over.top(); // 900
    const struct {
        const char* name;
        QSize size;
        QSize least;
        int top;    // of the frame; -1: centred over the window below it
        int height; // of the frame; 0: the window's own size stays
    } cases[] = {
        {"a window the area holds keeps its size", {600, 400}, {}, -1, 0},
        {"a window taller than the area is made as tall as the area", {900, 1200}, {}, 80, below},
        {"a least size that fits below the toolbar holds there", {900, 1200}, {900, 850}, 80, below},
        // The row that once kept the least size from the area's top, past the screen's bottom.
        {"a least size taller than the room below the toolbar moves it up, its bottom on the screen's",
         {900, 1200},
         {900, 940},
         -2,
         0},
        {"a least size taller than the screen is cut to the screen", {900, 1200}, {900, 1000}, 0, 980},
        {"a least size wider than the screen is cut to the screen", {2000, 400}, {1800, 300}, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget w;
        if (c.least.isValid())
            w.setMinimumSize(c.least);
        w.resize(c.size);
        const QMargins frame = frameOf(w);
        placeWithin(w, screen, over);
        const QRect framed(w.pos(), w.size().grownBy(frame));
        EXPECT_TRUE(screen.contains(framed)) << framed.top() << " " << framed.bottom() << " " << framed.right();
        EXPECT_GE(w.height(), std::min(c.least.height(), screen.height() - frame.top() - frame.bottom()));
        EXPECT_EQ(framed.width(), std::min(c.size.width() + frame.left() + frame.right(), screen.width()));
        if (framed.width() < screen.width()) {
            EXPECT_LE(std::abs(framed.center().x() - over.center().x()), 1);
        }
        if (c.top == -1) {
            EXPECT_LE(std::abs(framed.center().y() - over.center().y()), 1);
        } else if (c.top == -2) {
            EXPECT_LT(framed.top(), over.top()) << "over the toolbar";
            EXPECT_EQ(framed.bottom(), screen.bottom());
        } else {
            EXPECT_EQ(framed.top(), c.top);
        }
        if (c.height > 0) {
            EXPECT_EQ(framed.height(), c.height);
        } else if (c.least.height() + frame.top() + frame.bottom() <= screen.height()) {
            EXPECT_EQ(w.height(), std::max(c.least.height(), std::min(c.size.height(), below - frame.top() - frame.bottom())));
        }
    }
}

// The main window dragged down: the room below its toolbar shrinks to nothing, or lies below
// the screen; a window still opens wholly on the screen, as low as it can and no taller than
// its least size.
TEST(PlaceWithin, AnOwnerBelowTheScreenStillGivesAPlaceOnTheScreen)
{
    const QRect screen(0, 0, 1024, 728);
    for (const int ownerTop : {728, 900, 5000}) {
        SCOPED_TRACE(ownerTop);
        QWidget w;
        w.setMinimumSize(400, 300);
        w.resize(500, 400);
        const QMargins frame = frameOf(w);
        placeWithin(w, screen, QRect(0, ownerTop, 1024, 600));
        const QRect framed(w.pos(), w.size().grownBy(frame));
        EXPECT_TRUE(screen.contains(framed));
        EXPECT_EQ(framed.bottom(), screen.bottom());
        EXPECT_EQ(w.size(), QSize(500, 300));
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
