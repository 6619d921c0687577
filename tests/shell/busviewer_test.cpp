/*
 * Exercises BusViewer, the window that shows and optionally logs the frames of the internal or
 * external bus, and FrameLines, the line model behind its list. The fixture creates a project
 * folder, a one-row type table in which type 5 names its external log, and open(), which builds a
 * viewer on the shared ViewerFlags with a callback recording each request to turn the bus monitor
 * on or off. Lines reach the list in batches, so shown() commits the pending batch before reading.
 * Cases cover line limits, the Active box and its flags, log files and their stamps, the stored
 * window position, captions, and Copy and Clear.
 */
#include "shell/busviewer.h"
#include "shell/gatewaytype.h"
#include "shell/model/framelines.h"
#include "failurebox.h"
#include "testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

using orv::shell::BusSide;
using orv::shell::BusViewer;
using orv::shell::ViewerFlags;
using orv::test::TestEnv;

namespace {

using Call = std::pair<QString, bool>;

class BusViewerTest : public ::testing::Test {
protected:
    TestEnv env;
    ViewerFlags flags;
    std::vector<Call> calls; // ControlaBusOrvanta as the viewer called it

    // Type 5 by default; tests needing another type call openProject again.
    void SetUp() override { openProject(5); }

    void openProject(int type)
    {
        // The project lives in a subfolder so its log files can be listed apart from anything else
        // in the test directory.
        QDir(env.dir()).mkpath(QStringLiteral("Projects/P"));
        auto& p = env.services().project;
        p.PathProyecto = env.path(QStringLiteral("Projects/P"));
        p.NombreProyecto = QStringLiteral("P");
        p.ProtocoloActual = type;
    }

    QString projectFile(const char* name)
    {
        return QDir(env.services().project.PathProyecto).filePath(QString::fromLatin1(name));
    }

    std::unique_ptr<BusViewer> open(BusSide side)
    {
        // Types other than 5 find no row in this table, yet the viewer still names their logs, as
        // the log-file cases show.
        return std::make_unique<BusViewer>(side, env.services(), flags, types.find(env.services().project.ProtocoloActual),
                                           [this](const QString& prot, bool on) { calls.emplace_back(prot, on); });
    }

    // The rows of the test's own: type 5 names its other side's log itself.
    static orv::shell::GatewayTypeTable ownRows()
    {
        orv::shell::GatewayType modbus;
        modbus.number = 5;
        modbus.busLogName = QStringLiteral("ModbusRTU.log");
        return orv::shell::GatewayTypeTable({modbus});
    }
    const orv::shell::GatewayTypeTable types = ownRows();

    // Shows the queued batch now rather than at the batch's time.
    static QStringList shown(BusViewer& v)
    {
        // Without the commit the lines still sit in the pending batch and lines() would not list
        // them.
        v.textLines().commit();
        return v.textLines().lines();
    }

    // These read the flags the viewer itself sets on open, on the Active box and on close.
    bool wanted(BusSide side) const { return side == BusSide::Internal ? flags.BusIntActivo : flags.BusExtActivo; }
    bool opened(BusSide side) const { return side == BusSide::Internal ? flags.VisorBusIntAbierto : flags.VisorBusExtAbierto; }
};

QString prot(BusSide side)
{
    return side == BusSide::Internal ? QStringLiteral("INT") : QStringLiteral("EXT");
}

const auto kSides = ::testing::Values(BusSide::Internal, BusSide::External);
std::string sideName(const ::testing::TestParamInfo<BusSide>& p)
{
    return p.param == BusSide::Internal ? "internal" : "external";
}

class BothViewers : public BusViewerTest, public ::testing::WithParamInterface<BusSide> { };

// --- Line limits -----------------------------------------------------------------------------

struct LimitCase {
    const char* name;
    BusSide side;
    int limit;
};
void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.name;
}

class ViewerLimit : public BusViewerTest, public ::testing::WithParamInterface<LimitCase> { };

TEST_P(ViewerLimit, KeepsTheNewestLinesWhileTheLogKeepsEveryOne)
{
    auto v = open(GetParam().side);
    const int limit = GetParam().limit;
    v->chkLog()->click();
    v->textLines().clear(); // the START line is in the log; the list counts frames only
    for (int i = 1; i <= limit; ++i)
        v->VerTramas(QStringLiteral("frame %1").arg(i));
    QStringList lines = shown(*v);
    // Exactly the limit fits: 500 lines for the internal side, 4000 for the external one.
    ASSERT_EQ(lines.size(), limit);
    EXPECT_EQ(lines.first(), QStringLiteral("frame 1"));

    // One line more than the limit drops the oldest, so the list now starts at frame 2.
    v->VerTramas(QStringLiteral("frame %1").arg(limit + 1));
    lines = shown(*v);
    ASSERT_EQ(lines.size(), limit);
    EXPECT_EQ(lines.first(), QStringLiteral("frame 2"));
    EXPECT_EQ(lines.last(), QStringLiteral("frame %1").arg(limit + 1));
    // AutoScroll: the newest line is the selected one.
    EXPECT_EQ(v->lstTramas()->currentIndex().row(), limit - 1);

    v->chkLog()->click();
    const QByteArray log = orv::test::readAll(projectFile(GetParam().side == BusSide::Internal ? "MODBUS.log" : "ModbusRTU.log"));
    // START, limit + 1 frames and STOP give limit + 3 lines; the list dropped frame 1, the log did
    // not.
    EXPECT_EQ(log.count("\r\n"), limit + 3) << "START, every frame and STOP";
    EXPECT_TRUE(log.contains(" frame 1\r\n"));
}

TEST_P(ViewerLimit, ABurstLongerThanTheLimitInOneTurnShowsItsNewestLines)
{
    auto v = open(GetParam().side);
    const int limit = GetParam().limit;
    v->VerTramas(QStringLiteral("old"));
    ASSERT_EQ(shown(*v).size(), 1);
    // After "old", 2 * limit + 7 lines arrive before one commit; only the newest limit stay, so
    // the first is burst 2 * limit + 7 - limit + 1 = limit + 8, for 500 burst 508 to 1007, and
    // "old" is gone.
    for (int i = 1; i <= 2 * limit + 7; ++i)
        v->VerTramas(QStringLiteral("burst %1").arg(i));
    const QStringList lines = shown(*v);
    ASSERT_EQ(lines.size(), limit);
    EXPECT_EQ(lines.first(), QStringLiteral("burst %1").arg(limit + 8));
    EXPECT_EQ(lines.last(), QStringLiteral("burst %1").arg(2 * limit + 7));
}

INSTANTIATE_TEST_SUITE_P(Sides, ViewerLimit,
                         ::testing::Values(LimitCase{"internal keeps 500", BusSide::Internal, 500},
                                           LimitCase{"external keeps 4000", BusSide::External, 4000}),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST(FrameLines, AFloodReachesTheViewAsOneRemovalAndOneInsertPerBatch)
{
    // A model that holds 500 lines, full after the first commit.
    orv::shell::FrameLines lines(500);
    for (int i = 0; i < 500; ++i)
        lines.add(QStringLiteral("a%1").arg(i));
    lines.commit();
    QSignalSpy removed(&lines, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&lines, &QAbstractItemModel::rowsInserted);
    // 300 more lines push out the 300 oldest in one batch.
    for (int i = 0; i < 300; ++i)
        lines.add(QStringLiteral("b%1").arg(i));
    EXPECT_EQ(lines.rowCount(), 500);
    EXPECT_EQ(lines.line(0), QStringLiteral("a0")) << "nothing reaches the view before the batch";
    // No commit is called here; the batch must arrive on its own within 2000 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inserted.isEmpty(); }, 2000)) << "the batch comes by itself";
    ASSERT_EQ(removed.size(), 1);
    ASSERT_EQ(inserted.size(), 1);
    // The removal signal's last argument is the last row removed, so rows 0 to 299 go.
    EXPECT_EQ(removed[0][2].toInt(), 299); // rows 0..299 go
    // The insertion starts at row 200, where the 300 new lines follow the 200 old ones kept.
    EXPECT_EQ(inserted[0][1].toInt(), 200);
    EXPECT_EQ(lines.line(0), QStringLiteral("a300"));
    EXPECT_EQ(lines.line(499), QStringLiteral("b299"));
}

// --- Active box and monitor ------------------------------------------------------------------

TEST_P(BothViewers, OpeningAndClosingAskForTheMonitorAndSetTheFlags)
{
    const BusSide side = GetParam();
    auto v = open(side);
    // Opening alone asks for the monitor once, with this side's protocol name and on.
    EXPECT_EQ(calls, (std::vector<Call>{{prot(side), true}}));
    EXPECT_TRUE(wanted(side));
    EXPECT_TRUE(opened(side));
    EXPECT_TRUE(v->chkBus()->isChecked());
    EXPECT_TRUE(v->chkUltimo()->isChecked());
    EXPECT_FALSE(v->chkLog()->isChecked());

    // Two clicks turn the box off and on, each sending one request.
    v->chkBus()->click();
    v->chkBus()->click();
    EXPECT_EQ(calls, (std::vector<Call>{{prot(side), true}, {prot(side), false}, {prot(side), true}}));
    EXPECT_TRUE(wanted(side));

    QSignalSpy closed(v.get(), &BusViewer::closed);
    // A second close does nothing: one closed signal and one request to turn off, four requests in
    // all.
    v->close();
    v->close();
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(calls.back(), (Call{prot(side), false}));
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_FALSE(wanted(side));
    EXPECT_FALSE(opened(side));
}

TEST_F(BusViewerTest, ExternalViewerDropsLinesWhileActiveIsOff)
{
    auto v = open(BusSide::External);
    v->chkLog()->click();
    // Logged and shown while Active is on.
    v->VerTramas(QStringLiteral("before"), 0);
    v->chkBus()->click();
    EXPECT_FALSE(flags.BusExtActivo);
    // With Active off the external side neither shows nor logs this line.
    v->VerTramas(QStringLiteral("lost"), 0);
    v->chkLog()->click(); // the STOP line is lost as well
    v->chkLog()->click(); // and so is the START line
    v->chkBus()->click();
    v->VerTramas(QStringLiteral("after"), 0);
    v->chkBus()->click();
    v->close(); // closing with Active off: the file closes without a STOP line

    const QString start = QStringLiteral("********************* START REGISTER *********************");
    // The list shows START, before and after; the STOP and START of the ticks in between were
    // dropped with Active off.
    EXPECT_EQ(shown(*v), (QStringList{start, QStringLiteral("before"), QStringLiteral("after")}));
    // Every stamp is the test clock's starting time, since the clock is never moved here.
    const QByteArray expected = "2026/03/04 05:06:07 ********************* START REGISTER *********************\r\n"
                                "2026/03/04 05:06:07 before\r\n"
                                "2026/03/04 05:06:07 after\r\n";
    EXPECT_EQ(orv::test::readAll(projectFile("ModbusRTU.log")), expected);
}

TEST_F(BusViewerTest, InternalViewerStillShowsLinesThatArriveWhileActiveIsOff)
{
    // The gateway is told to stop; whatever still comes in is shown and logged.
    auto v = open(BusSide::Internal);
    v->chkBus()->click();
    EXPECT_FALSE(flags.BusIntActivo);
    v->chkLog()->click();
    v->VerTramas(QStringLiteral("late"));
    // Unlike the external side, closing here writes a STOP line although Active is off.
    v->close();
    EXPECT_EQ(orv::test::readAll(projectFile("MODBUS.log")),
              QByteArray("2026/03/04 05:06:07 ********************* START REGISTER *********************\r\n"
                         "2026/03/04 05:06:07 late\r\n"
                         "2026/03/04 05:06:07 ********************* STOP REGISTER *********************\r\n"));
}

TEST_F(BusViewerTest, AutoScrollOffLeavesTheSelectionWhereItWas)
{
    auto v = open(BusSide::External);
    v->VerTramas(QStringLiteral("one"));
    v->VerTramas(QStringLiteral("two"));
    shown(*v);
    // The first row is selected by hand while AutoScroll is still on.
    v->lstTramas()->setCurrentIndex(v->textLines().index(0));
    v->chkUltimo()->click();
    v->VerTramas(QStringLiteral("three"));
    shown(*v);
    // With AutoScroll off the new line does not move the selection.
    EXPECT_EQ(v->lstTramas()->currentIndex().row(), 0);
    v->chkUltimo()->click();
    v->VerTramas(QStringLiteral("four"));
    shown(*v);
    // With AutoScroll back on, the newest line, row 3 of four, is selected.
    EXPECT_EQ(v->lstTramas()->currentIndex().row(), 3);
}

// --- Log files -------------------------------------------------------------------------------

struct LogCase {
    const char* name;
    BusSide side;
    int type;
    const char* file;
};
void PrintTo(const LogCase& c, std::ostream* os)
{
    *os << c.name;
}

class ViewerLogFile : public BusViewerTest, public ::testing::WithParamInterface<LogCase> { };

TEST_P(ViewerLogFile, EachStretchIsStampedAndAppended)
{
    openProject(GetParam().type);
    // An existing log is appended to, never replaced.
    orv::test::writeAll(projectFile(GetParam().file), "kept\r\n");
    auto v = open(GetParam().side);
    v->chkLog()->click();
    // START was stamped with the clock's starting time; the frame and the STOP that follow take
    // the time set here.
    env.clock.set(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    // The ñ reaches the log as the single byte F1, one byte per character.
    v->VerTramas(QString::fromUtf8("01 03 00 00 00 0A C5 CD \u00f1"));
    v->chkLog()->click();
    env.clock.set(QDateTime(QDate(2027, 1, 2), QTime(8, 9, 10)));
    v->chkLog()->click();
    v->close();

    const QByteArray expected = "kept\r\n"
                                "2026/03/04 05:06:07 ********************* START REGISTER *********************\r\n"
                                "2026/12/31 23:59:58 01 03 00 00 00 0A C5 CD \xf1\r\n"
                                "2026/12/31 23:59:58 ********************* STOP REGISTER *********************\r\n"
                                "2027/01/02 08:09:10 ********************* START REGISTER *********************\r\n"
                                "2027/01/02 08:09:10 ********************* STOP REGISTER *********************\r\n";
    EXPECT_EQ(orv::test::readAll(projectFile(GetParam().file)), expected);
    // The folder holds only the one log, so an existing name in another case is reused rather than
    // a second file created.
    EXPECT_EQ(QDir(env.services().project.PathProyecto).entryList(QDir::Files),
              QStringList{QString::fromLatin1(GetParam().file)});
}

INSTANTIATE_TEST_SUITE_P(
    Names, ViewerLogFile,
    ::testing::Values(LogCase{"internal side logs to MODBUS log", BusSide::Internal, 5, "MODBUS.log"},
                      LogCase{"internal side of any type logs to MODBUS log", BusSide::Internal, 47, "MODBUS.log"},
                      LogCase{"external side of Modbus TCP RTU logs to ModbusRTU log", BusSide::External, 5, "ModbusRTU.log"},
                      LogCase{"external side logs under the type name", BusSide::External, 47, "KNX.log"},
                      LogCase{"an existing file in another case is the one appended to", BusSide::External, 82, "4SLAVE.LOG"}),
    [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST_P(BothViewers, ALogThatCannotBeOpenedUnticksTheBoxAndSaysWhy)
{
    auto v = open(GetParam());
    // A folder with the log's name makes opening the file fail.
    ASSERT_TRUE(QDir(env.services().project.PathProyecto).mkdir(v->registerName()));
    v->chkLog()->click();
    EXPECT_FALSE(v->chkLog()->isChecked());
    EXPECT_FALSE(v->logOpen());
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    const QString text = env.dialogs.shown[0].text;
    EXPECT_TRUE(text.startsWith(env.services().Traduce(QStringLiteral("ErrorAlAbrirFichero")) + u'\r')) << text.toStdString();
    EXPECT_TRUE(text.contains(v->registerName() + QStringLiteral("\rError: "))) << text.toStdString();
    // The message ends with the error text reported by the failed open.
    EXPECT_FALSE(orv::test::errorOnLastLine(text).isEmpty()) << text.toStdString();
    // The failed open leaves no START line in the list.
    EXPECT_TRUE(shown(*v).isEmpty()) << "no START line";
}

TEST_P(BothViewers, WithoutAProjectTheLogBoxUnticksQuietly)
{
    // An empty project has no path, so there is nowhere to log.
    env.services().project = {};
    auto v = open(GetParam());
    v->chkLog()->click();
    EXPECT_FALSE(v->chkLog()->isChecked());
    EXPECT_TRUE(env.dialogs.shown.empty());
    EXPECT_TRUE(QDir(env.dir()).entryList({QStringLiteral("*.log")}, QDir::Files).isEmpty());
    // No log is written next to the current working folder either.
    EXPECT_TRUE(QDir::current().entryList({QStringLiteral("*.log")}, QDir::Files).isEmpty());
}

// --- Window ----------------------------------------------------------------------------------

TEST_P(BothViewers, PlacedAtItsStoredPositionAndStoresItOnClose)
{
    const BusSide side = GetParam();
    const QString key = side == BusSide::Internal ? QStringLiteral("wBusInt") : QStringLiteral("wBusExt");
    const auto& settings = env.services().settings;
    const QString gui = QStringLiteral("GUI");
    // Stored values are 15 times the pixel geometry: 1500 / 15 = 100, 750 / 15 = 50, 6000 / 15 =
    // 400 and 4500 / 15 = 300.
    settings.EscribeIniApp(gui, key + QStringLiteral(".left"), QStringLiteral("1500"));
    settings.EscribeIniApp(gui, key + QStringLiteral(".top"), QStringLiteral("750"));
    settings.EscribeIniApp(gui, key + QStringLiteral(".width"), QStringLiteral("6000"));
    settings.EscribeIniApp(gui, key + QStringLiteral(".height"), QStringLiteral("4500"));

    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    auto* v = open(side).release(); // the child window owns it
    QSignalSpy closed(v, &BusViewer::closed);
    QPointer<QMdiSubWindow> sub = v->showIn(area);
    // The stored position comes back divided by 15.
    EXPECT_EQ(sub->geometry(), QRect(100, 50, 400, 300));

    sub->setGeometry(20, 40, 600, 450);
    // Closing the window stores its geometry times 15: 20 * 15 = 300, 40 * 15 = 600, 600 * 15 =
    // 9000 and 450 * 15 = 6750.
    sub->close(); // the close box
    // Delivers the deferred delete, so the closed window and its viewer are destroyed before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull()) << "a viewer exists only while it is open";
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(settings.LeeIniApp(gui, key + QStringLiteral(".left"), {}), QStringLiteral("300"));
    EXPECT_EQ(settings.LeeIniApp(gui, key + QStringLiteral(".top"), {}), QStringLiteral("600"));
    EXPECT_EQ(settings.LeeIniApp(gui, key + QStringLiteral(".width"), {}), QStringLiteral("9000"));
    EXPECT_EQ(settings.LeeIniApp(gui, key + QStringLiteral(".height"), {}), QStringLiteral("6750"));

    // The next opening starts empty, at the stored place.
    auto* again = open(side).release();
    // The second viewer opens where the first was left, with an empty list.
    QMdiSubWindow* sub2 = again->showIn(area);
    EXPECT_EQ(sub2->geometry(), QRect(20, 40, 600, 450));
    EXPECT_TRUE(again->textLines().lines().isEmpty());
    // Closing through closeViewer clears the open flag as the close box does.
    again->closeViewer();
    EXPECT_FALSE(opened(side));
}

TEST_F(BusViewerTest, CaptionsAndTheListsHorizontalExtent)
{
    // Type 47 has no row in the test's table, yet the external caption still ends with the type's
    // name.
    openProject(47);
    auto in = open(BusSide::Internal);
    auto ex = open(BusSide::External);
    EXPECT_EQ(in->windowTitle(), QStringLiteral("ModBus Server - Internal Protocol Communication Viewer"));
    EXPECT_EQ(ex->windowTitle(), env.services().Traduce(QStringLiteral("EspiaComunicacionPExterno")) + QStringLiteral(" - KNX"));
    EXPECT_EQ(in->objectName(), QStringLiteral("fTestMB"));
    EXPECT_EQ(ex->objectName(), QStringLiteral("fTestExterno"));
    EXPECT_TRUE(env.dialogs.shown.empty()) << "every key is in the language file";

    ex->resize(300, 200);
    ex->show();
    ex->VerTramas(QStringLiteral("short"));
    shown(*ex);
    // Every row takes the fixed width kExtent, even a short line in a 300-pixel window, so the
    // list can scroll sideways.
    EXPECT_EQ(ex->lstTramas()->visualRect(ex->textLines().index(0)).width(), BusViewer::kExtent);
}

TEST_F(BusViewerTest, CopyPutsEveryLineOnTheClipboardAndClearEmptiesTheList)
{
    auto v = open(BusSide::Internal);
    v->VerTramas(QStringLiteral("a"));
    v->VerTramas(QStringLiteral("b"));
    // No commit precedes Copy, yet both lines reach the clipboard, each ending with CRLF.
    v->cmdCopy()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\r\nb\r\n"));
    v->cmdClear()->click();
    EXPECT_TRUE(shown(*v).isEmpty());
    // After Clear there is nothing to copy, and the clipboard ends up empty.
    v->cmdCopy()->click();
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sides, BothViewers, kSides, sideName);

} // namespace
