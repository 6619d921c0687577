#include "core/widgets/windowplace.h"
#include "testenv.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

using namespace orv::core;

namespace {

class WindowPlace : public ::testing::Test {
protected:
    orv::test::TestEnv env;
    const Settings& settings() { return env.services().settings; }
    QString gui(const char* key) { return settings().LeeIniApp(QStringLiteral("GUI"), QString::fromLatin1(key), QStringLiteral("-")); }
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

} // namespace
