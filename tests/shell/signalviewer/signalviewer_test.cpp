/*
 * Drives a SignalViewer against a fake gateway link and the test environment's scripted dialogs.
 * Opening the viewer fills its grid through a layout hook. A check box starts a polling pass that
 * sends one query per 50 ms tick, Edit asks for a value and sends it while storing it in the
 * table, and a one-second timer writes stored values into the grid. The tests call the timer slots
 * themselves, so a pass advances one row per call, and they switch link.state between steps to see
 * how the viewer reacts to losing the link.
 */
#include "core/widgets/gridwidget.h"
#include "shell/gatewaytype.h"
#include "shell/model/signaltable.h"
#include "shell/signalviewer/layouts.h"
#include "shell/signalviewer/signalviewer.h"
#include "testlayouts.h"
#include "testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using namespace orv::shell;

namespace {

// The link as the viewer sees it: a state the test sets and the commands handed over.
class FakeLink final : public GatewayLink {
public:
    // The viewer reads the link's state from here, so a test takes the link offline just by
    // assigning state.
    int EstadoEnlace() const override { return state; }
    void TransmitOrvanta(const QString& trm, bool transparent) override
    {
        EXPECT_FALSE(transparent);
        sent << trm;
    }
    QString IPGateway() const override { return {}; }
    void setIPGateway(const QString&) override { }

    int state = EnlaceOnline;
    QStringList sent;
};

class SignalViewerTest : public ::testing::Test {
protected:
    void SetUp() override { env.services().project.ProtocoloActual = 5; }

    // Adds "Signal 1" to "Signal n" at addresses 1 to n, each with its key, which edits use to
    // find a signal again after a rebuild.
    void addPlain(int n)
    {
        for (int i = 1; i <= n; ++i) {
            RegSenyal s;
            s.Nombre = QStringLiteral("Signal %1").arg(i);
            s.AddMB = i;
            table.addWithKey(s);
        }
    }
    // Bits 3 and 5 of register 100.
    void addBits()
    {
        for (int bit : {3, 5}) {
            RegSenyal s;
            s.Nombre = QStringLiteral("Bit %1").arg(bit);
            s.AddMB = 100;
            s.NumBit = bit;
            table.addToBitGroup(table.addWithKey(s));
        }
    }

    // Replaces any earlier viewer. The loadData hook only counts calls, and the layout hook reads
    // the layout pointer each time, so a test can change the layout between fills.
    SignalViewer& open()
    {
        SignalViewer::Hooks hooks;
        hooks.loadData = [this] { ++rebuilds; };
        hooks.layout = [this]() -> const SignalLayout& { return *layout; };
        viewer = std::make_unique<SignalViewer>(env.services(), flags, table, link, std::move(hooks));
        viewer->resize(700, 500);
        viewer->show();
        return *viewer;
    }
    core::GridModel& grid() { return viewer->grid().grid(); }
    void tick(int n)
    {
        for (int i = 0; i < n; ++i)
            viewer->Timer2_Timer();
    }

    test::TestEnv env;
    ViewerFlags flags;
    SignalTable table;
    FakeLink link;
    const SignalLayout* layout = &kGenericLayout;
    int rebuilds = 0;
    std::unique_ptr<SignalViewer> viewer;
};

TEST_F(SignalViewerTest, LoadRebuildsTheTableOnlyOfflineAndStartsTheRefresh)
{
    addPlain(2);
    link.state = EnlaceOffline;
    // Offline, opening calls loadData once to rebuild the table; the online open below does not
    // call it again.
    open();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_TRUE(flags.VisorSenyalesAbierto);
    EXPECT_EQ(viewer->windowTitle(), env.services().Traduce(QStringLiteral("VisorSenyales")));
    // The value refresh runs every second from the start, while the polling timer waits until a
    // pass is asked for.
    EXPECT_TRUE(viewer->timer1()->isActive());
    EXPECT_EQ(viewer->timer1()->interval(), 1000);
    EXPECT_FALSE(viewer->timer2()->isActive());
    EXPECT_EQ(grid().Rows(), 3);

    link.state = EnlaceOnline;
    open();
    EXPECT_EQ(rebuilds, 1);

    QSignalSpy closed(viewer.get(), &SignalViewer::closed);
    // Closing emits closed, clears the flag that marks the viewer open and stops the value
    // refresh.
    viewer->closeViewer();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(flags.VisorSenyalesAbierto);
    EXPECT_FALSE(viewer->timer1()->isActive());
}

TEST_F(SignalViewerTest, PollingDoesNotStartOfflineOrWithoutSignals)
{
    open();
    // With no signals the check box springs back unchecked. Offline it does the same even with two
    // signals, so nothing is sent.
    viewer->chkRefrescar()->click();
    EXPECT_FALSE(viewer->chkRefrescar()->isChecked());
    addPlain(2);
    viewer->Datos_Carga();
    link.state = EnlaceOffline;
    viewer->chkRefrescar()->click();
    EXPECT_FALSE(viewer->chkRefrescar()->isChecked());
    EXPECT_FALSE(viewer->timer2()->isActive());
    EXPECT_TRUE(link.sent.isEmpty());
}

TEST_F(SignalViewerTest, PassSendsOneRequestPerRowInOrderThenReleases)
{
    addPlain(3);
    table.Senyales(2).Consulta = QStringLiteral("TEMP");
    open();
    viewer->chkRefrescar()->click();
    ASSERT_TRUE(viewer->timer2()->isActive());
    EXPECT_EQ(viewer->timer2()->interval(), 50);
    tick(3);
    // Each tick sends the next row's query: "MVA", the address padded to five digits and "?",
    // unless the signal has its own Consulta text, as row 2 does. After the last row the pass
    // timer stops and the box unchecks itself.
    EXPECT_EQ(link.sent, QStringList({"MVA00001?", "TEMP?", "MVA00003?"}));
    EXPECT_FALSE(viewer->timer2()->isActive());
    EXPECT_FALSE(viewer->chkRefrescar()->isChecked());

    // Releasing the button stops a running pass.
    viewer->chkRefrescar()->click();
    tick(1);
    viewer->chkRefrescar()->click();
    EXPECT_FALSE(viewer->timer2()->isActive());
}

TEST_F(SignalViewerTest, LinkLostDuringAPassSendsThatTicksRequestThenStops)
{
    addPlain(4);
    open();
    viewer->chkRefrescar()->click();
    tick(1);
    // The link drops after row 1. The next tick still sends row 2's request before the pass ends,
    // and rows 3 and 4 are never asked.
    link.state = EnlaceOffline;
    tick(1);
    EXPECT_EQ(link.sent, QStringList({"MVA00001?", "MVA00002?"}));
    EXPECT_FALSE(viewer->timer2()->isActive());
    EXPECT_FALSE(viewer->chkRefrescar()->isChecked());
}

TEST_F(SignalViewerTest, PopupRefreshPollsTheSelectedRowsAndARefillEndsThePass)
{
    addPlain(6);
    open();
    // The selection is given from row 5 up to row 3, yet it is polled from the top: rows 3, 4 and
    // 5.
    grid().setSelection(5, 1, 3, 1);
    viewer->mnuRefresh_Click();
    EXPECT_TRUE(viewer->chkRefrescar()->isChecked());
    EXPECT_TRUE(viewer->timer2()->isActive()); // pressing the button itself did not restart it
    tick(3);
    EXPECT_EQ(link.sent, QStringList({"MVA00003?", "MVA00004?", "MVA00005?"}));
    EXPECT_FALSE(viewer->chkRefrescar()->isChecked());

    // A refill to fewer rows while a pass runs: the pass ends where its rows end.
    link.sent.clear();
    viewer->chkRefrescar()->click();
    tick(1);
    table.clear();
    addPlain(2);
    viewer->Datos_Carga();
    // Row 1 was sent before the refill; the pass goes on at row 2 of the new rows and ends there,
    // so the other ticks send nothing.
    tick(3);
    EXPECT_EQ(link.sent, QStringList({"MVA00001?", "MVA00002?"}));
    EXPECT_FALSE(viewer->timer2()->isActive());
    EXPECT_FALSE(viewer->chkRefrescar()->isChecked());
}

TEST_F(SignalViewerTest, EditStoresAndWritesTheValue)
{
    addPlain(1);
    addBits();
    table.Senyales(1).Valor = QStringLiteral("255");
    open();
    struct Case {
        const char* name;
        int row;
        bool hex;
        const char* answer;
        const char* initial;
        const char* stored;
        const char* sent;
    };
    // In each case, answer is what is typed, initial the value the box opens with, stored what the
    // table then holds and sent the command. A comma counts as the decimal point, and values go
    // out with two decimals and no leading zero. A bit stores 1 for any nonzero answer yet sends
    // the number typed. In hex, the 12.5 stored by the first case opens as 000C, and FFFF stores
    // -1.
    const Case cases[] = {
        {"a register", 1, false, "12,5", "255", "12.5", "MVA00001=12.50"},
        {"a bit stores 1 and sends the number typed", 2, false, "5", "", "1", "MVA00100b03=5.00"},
        {"a bit stores 0", 3, false, "0", "", "0", "MVA00100b05=.00"},
        {"hexadecimal FFFF is -1", 1, true, "FFFF", "000C", "-1", "MVA00001=-1.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewer->chkHex()->setChecked(c.hex);
        link.sent.clear();
        grid().setCurrent(c.row, 1);
        env.dialogs.answerInput(QString::fromLatin1(c.answer));
        viewer->mnuEdit_Click();
        ASSERT_FALSE(env.dialogs.shown.empty());
        EXPECT_EQ(env.dialogs.shown.back().initial, QString::fromLatin1(c.initial));
        EXPECT_EQ(env.dialogs.shown.back().caption, table.Senyales(c.row).Nombre);
        EXPECT_EQ(env.dialogs.shown.back().text, env.services().Traduce(QStringLiteral("A52")));
        EXPECT_EQ(table.Senyales(c.row).Valor, QString::fromLatin1(c.stored));
        EXPECT_EQ(link.sent, QStringList({QString::fromLatin1(c.sent)}));
    }

    // Cancelled, or offline: nothing sent and nothing stored.
    viewer->chkHex()->setChecked(false);
    link.sent.clear();
    grid().setCurrent(1, 1);
    // No answer is queued, so this box is cancelled; the next edit runs offline, and row 1 keeps
    // the -1 from the hexadecimal case.
    viewer->mnuEdit_Click();
    link.state = EnlaceOffline;
    env.dialogs.answerInput(QStringLiteral("7"));
    viewer->mnuEdit_Click();
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_EQ(table.Senyales(1).Valor, "-1");
}

TEST_F(SignalViewerTest, EditAfterARebuildGoesThroughTheSignalsKey)
{
    addPlain(3);
    addBits();
    open();
    struct Case {
        const char* name;
        int row;
        int keep;   // plain signals left by the rebuild
        int stored; // entry that takes the value, -1 none
        const char* value;
    };
    // The rebuild runs while the input box is open. In the first case the signal at address 3
    // moves to entry 1 and takes the value there. In the second, with only two plain signals left,
    // nothing is stored though the command is still sent. In the third, bit 5 moves from row 5 to
    // entry 3 and stores 1 for the 9 typed.
    const Case cases[] = {
        {"the register moved to another entry", 3, 3, -1, "9"},
        {"the register's key is gone", 3, 2, -1, "9"},
        {"a bit finds its group member again", 5, 1, 3, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh fill of three plain signals and the two bits, so rows 4
        // and 5 are the bits.
        table.clear();
        addPlain(3);
        addBits();
        viewer->Datos_Carga();
        link.sent.clear();
        grid().setCurrent(c.row, 1);
        env.dialogs.answerInput(QStringLiteral("9"));
        env.dialogs.whileInputOpen = [&] {
            // A type confirmation rebuilds the table while the box is open: the register
            // first, then fewer plain signals.
            table.clear();
            if (c.keep == 3) {
                RegSenyal first;
                first.AddMB = 3;
                table.addWithKey(first);
                addPlain(2);
            } else {
                addPlain(c.keep);
            }
            addBits();
        };
        viewer->mnuEdit_Click();
        env.dialogs.whileInputOpen = nullptr;
        EXPECT_EQ(link.sent.size(), 1);
        // The first case stores "9" in entry 1 whatever its listed fields say; the others use
        // stored and value as given, and every other entry must stay empty.
        const int stored = c.keep == 3 ? 1 : c.stored;
        const QString value = c.keep == 3 ? QStringLiteral("9") : QString::fromLatin1(c.value);
        for (int i = 1; i <= table.NumSenyales(); ++i)
            EXPECT_EQ(table.Senyales(i).Valor, i == stored ? value : QString()) << i;
    }
}

TEST_F(SignalViewerTest, RowOfEntryZeroIsPolledButNotEdited)
{
    layout = &fixtures::kFromZero;
    for (int i = 0; i < 2; ++i) {
        RegSenyal s;
        s.AddMB = 10 + i;
        s.Valor = QStringLiteral("4");
        table.addFromZero(s);
    }
    open();
    // In this layout row 1 shows entry 0, so Edit opens no box, yet polling still asks for both
    // entries, addresses 10 and 11.
    grid().setCurrent(1, 1);
    env.dialogs.answerInput(QStringLiteral("3"));
    viewer->mnuEdit_Click();
    EXPECT_TRUE(env.dialogs.shown.empty());
    viewer->chkRefrescar()->click();
    tick(2);
    EXPECT_EQ(link.sent, QStringList({"MVA00010?", "MVA00011?"}));
}

TEST_F(SignalViewerTest, CharacterSetFontStaysAfterARefillWithAnotherLayout)
{
    addPlain(2);
    table.CharSetSenyales = 177;
    layout = &fixtures::kFromZero;
    // Character set 177 under the layout listed from zero aligns names right and sets the grid's
    // font; a refill under the generic layout with character set 0 keeps that font.
    open();
    EXPECT_EQ(grid().colAlignment(1), core::GridModel::RightCenter);
    const QFont font = viewer->grid().font();
    layout = &kGenericLayout;
    table.CharSetSenyales = 0;
    viewer->Datos_Carga();
    EXPECT_EQ(viewer->grid().font(), font);
}

TEST_F(SignalViewerTest, RefreshShowsVisibleValuesInDecimalOrHexadecimal)
{
    addPlain(3);
    table.Senyales(1).Valor = QStringLiteral("255");
    table.Senyales(2).Valor = QStringLiteral("-1");
    open();
    EXPECT_EQ(grid().text(1, 4), "");
    // Values reach the grid only when the one-second timer fires. Ticking the hex box rewrites
    // them at once: 255 as 00FFh, -1 as FFFFh, and row 3's empty value as nothing.
    viewer->Timer1_Timer();
    EXPECT_EQ(grid().text(1, 4), "255");
    viewer->chkHex()->click();
    EXPECT_EQ(grid().text(1, 4), "00FFh");
    EXPECT_EQ(grid().text(2, 4), "FFFFh");
    EXPECT_EQ(grid().text(3, 4), "");
}

TEST_F(SignalViewerTest, CopyPutsEveryCellWithItsValueOnTheClipboard)
{
    addPlain(2);
    table.Senyales(2).Valor = QStringLiteral("7");
    open();
    viewer->cmdCopy()->click();
    // Every cell, the header row included, is followed by a tab, and every row ends in CR LF; the
    // value column carries the stored value, 7 on row 2 and nothing on row 1.
    const QString tr0 = env.services().Traduce(QStringLiteral("Noo")) + "\t" + env.services().Traduce(QStringLiteral("Senyal"))
                        + "\tAddMB\t" + env.services().Traduce(QStringLiteral("E/S")) + "\t"
                        + env.services().Traduce(QStringLiteral("Dato")) + "\t\r\n";
    const QString in = env.services().Traduce(QStringLiteral("0-Ent"));
    EXPECT_EQ(QApplication::clipboard()->text(),
              tr0 + "1\tSignal 1\t1\t" + in + "\t\t\r\n" + "2\tSignal 2\t2\t" + in + "\t7\t\r\n");
}

TEST_F(SignalViewerTest, RightClickOnTheCurrentColumnAsksForThePopupOnTheClickedRow)
{
    addPlain(6);
    open();
    QSignalSpy popup(viewer.get(), &SignalViewer::popupRequested);
    auto& press = viewer->grid().onMouseDown;
    grid().setCurrent(2, 1);
    // A right click in column 1, the current column, returns true, emits popupRequested and moves
    // the current row to the clicked one.
    EXPECT_TRUE(press(Qt::RightButton, 4, 1, QPoint(10, 10)));
    EXPECT_EQ(popup.count(), 1);
    EXPECT_EQ(grid().Row(), 4);

    grid().setSelection(2, 1, 5, 1);
    press(Qt::RightButton, 3, 1, QPoint(10, 10));
    EXPECT_EQ(popup.count(), 2);
    EXPECT_EQ(grid().selTop(), 2);
    EXPECT_EQ(grid().selBottom(), 5);

    press(Qt::RightButton, 0, 1, QPoint(10, 10)); // the header
    press(Qt::RightButton, 3, 2, QPoint(10, 10)); // another column
    EXPECT_EQ(popup.count(), 2);
    // Clicks in the header or in another column ask for no popup, and a left click is not handled.
    EXPECT_FALSE(press(Qt::LeftButton, 3, 2, QPoint(10, 10)));
}

// Inside a selection the clicked row is the one "Edit..." writes to, wherever the anchor is;
// "Refresh" still polls the whole selection.
TEST_F(SignalViewerTest, RightClickInsideASelectionEditsTheClickedRowAndRefreshesTheSelection)
{
    addPlain(6);
    open();
    struct Case {
        const char* name;
        int anchor;
        int other;
        int clicked;
    };
    // The click always lands inside the selection. Edit must write the clicked row, whether it is
    // a middle row or the far end, and leave the anchor row empty.
    const Case cases[] = {
        {"a middle row, anchor at the top", 2, 5, 4},
        {"a middle row, anchor at the bottom", 5, 2, 3},
        {"the far end of the selection", 2, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid().setSelection(c.anchor, 1, c.other, 1);
        ASSERT_TRUE(viewer->grid().onMouseDown(Qt::RightButton, c.clicked, 1, QPoint(10, 10)));
        link.sent.clear();
        env.dialogs.answerInput(QStringLiteral("8"));
        viewer->mnuEdit_Click();
        ASSERT_FALSE(env.dialogs.shown.empty());
        EXPECT_EQ(env.dialogs.shown.back().caption, table.Senyales(c.clicked).Nombre);
        EXPECT_EQ(link.sent, QStringList({QStringLiteral("MVA%1=8.00").arg(c.clicked, 5, 10, QLatin1Char('0'))}));
        EXPECT_EQ(table.Senyales(c.clicked).Valor, "8");
        EXPECT_EQ(table.Senyales(c.anchor).Valor, c.anchor == c.clicked ? "8" : "");

        link.sent.clear();
        viewer->grid().onMouseDown(Qt::RightButton, c.clicked, 1, QPoint(10, 10));
        viewer->mnuRefresh_Click();
        tick(4);
        EXPECT_EQ(link.sent, QStringList({"MVA00002?", "MVA00003?", "MVA00004?", "MVA00005?"}));
        // The written value is cleared so the next case starts with every row empty.
        table.Senyales(c.clicked).Valor.clear();
    }

    // A later edit without a popup (the current row, as a double click) is not sent to the old row.
    grid().setSelection(2, 1, 5, 1);
    viewer->grid().onMouseDown(Qt::RightButton, 4, 1, QPoint(10, 10));
    grid().setCurrent(1, 1);
    link.sent.clear();
    env.dialogs.answerInput(QStringLiteral("8"));
    viewer->mnuEdit_Click();
    EXPECT_EQ(link.sent, QStringList({"MVA00001=8.00"}));
}

// What happens between the right click and "Edit...": the grid refilled from the same table
// (after a transfer) may move the current row, the clicked signal is still the one written; a
// rebuilt table may hold another signal at the clicked index, so nothing is asked or written.
TEST_F(SignalViewerTest, EditFromThePopupWritesTheClickedSignalOrNothingAfterARebuild)
{
    layout = &fixtures::kColouring;
    enum class Between { Nothing, Refill, Rebuild };
    const struct {
        const char* name;
        Between between;
        const char* sent; // nullptr: nothing
    } cases[] = {
        {"nothing in between", Between::Nothing, "MVA00002=8.00"},
        {"a refill that moves the current row to the highlighted one", Between::Refill, "MVA00002=8.00"},
        {"a rebuild with the same signals", Between::Rebuild, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table.clear();
        addPlain(4);
        // Code 1 matches the colouring layout's first rule, so each fill puts the current row on
        // row 4, away from the clicked row 2.
        table.Senyales(4).Codigo = 1; // highlighted: a fill leaves the current row there
        open();
        grid().setCurrent(2, 1);
        ASSERT_TRUE(viewer->grid().onMouseDown(Qt::RightButton, 2, 1, QPoint(10, 10)));
        // Only the rebuild case refills the table before Datos_Carga; the refill case reloads the
        // grid from the unchanged table.
        if (c.between == Between::Rebuild) {
            table.clear();
            addPlain(4);
            table.Senyales(4).Codigo = 1;
        }
        if (c.between != Between::Nothing) {
            viewer->Datos_Carga();
            ASSERT_EQ(grid().Row(), 4);
        }
        link.sent.clear();
        env.dialogs.shown.clear();
        // An answer is queued only where a write is expected, and in the rebuild case the empty
        // list of shown boxes proves nothing was asked.
        if (c.sent)
            env.dialogs.answerInput(QStringLiteral("8"));
        viewer->mnuEdit_Click();
        EXPECT_EQ(link.sent, c.sent ? QStringList{QString::fromLatin1(c.sent)} : QStringList{});
        EXPECT_EQ(env.dialogs.shown.empty(), c.sent == nullptr);
    }
}

TEST_F(SignalViewerTest, FaultyRowsAreReportedInOneBoxAfterTheFill)
{
    RegSenyal bad;
    bad.ES = 3;
    table.append(bad);
    addPlain(1);
    table.append(bad);
    open();
    // The report waits for the event loop: no box appears during the fill, then one box lists rows
    // 1 and 3, the two with direction 3, under the application's title with icon 3.
    EXPECT_TRUE(env.dialogs.shown.empty());
    QApplication::processEvents();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, env.services().Traduce(QStringLiteral("AlgunDatoIncorrecto")) + "\r"
                                             + env.services().Traduce(QStringLiteral("VisorFilasIncorrectas")) + " 1, 3");
    EXPECT_EQ(env.dialogs.shown[0].icon, 3);
    EXPECT_EQ(env.dialogs.shown[0].caption, env.services().app.title);
}

TEST_F(SignalViewerTest, EnteringACellShowsItsColumnsHelp)
{
    addPlain(2);
    open();
    viewer->grid().setFocus();
    // The help label shows column 3's help, the one the generic layout gives the direction column,
    // once the focused grid's current cell moves there and events run.
    grid().setCurrent(1, 3);
    QApplication::processEvents();
    EXPECT_EQ(viewer->lblHelp()->text(), env.services().Traduce(QStringLiteral("DireccionDatos2")));
}

} // namespace

namespace {

// The viewer as it opens in the main window's area: every column in sight, the values
// included, at the first row, and its columns taking the room the window gets.
TEST_F(SignalViewerTest, OpensWithEveryColumnInSightAtTheFirstRow)
{
    struct Case {
        const char* name;
        const SignalLayout* layout;
        QString description; // every row's, numbered
    };
    // This description is built to be wider than the area, so names must be cut rather than push
    // the value column out of sight.
    const QString commands = QStringLiteral("Command (0-Off, 1-100%, 2-StepUp, 3-StepDown, 1XX-GoSceneXX, "
                                            "2XX-StoreSceneXX, 3XX-RemoveSceneXX, 1XXX-FadeRate, 2XXX-FadeTime, "
                                            "3XXX-MinLevel, 4XXX-MaxLevel, 5XXX-PowerOnLevel, 6XXX-SysFailLevel)");
    const Case cases[] = {
        {"highlighted rows that run to the last", &fixtures::kColouring, QStringLiteral("Signal")},
        {"listed from entry 0", &fixtures::kFromZero, QStringLiteral("Signal")},
        {"generic", &kGenericLayout, QStringLiteral("Signal")},
        {"descriptions longer than the area: they end in an ellipsis", &kGenericLayout, commands},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table.clear();
        // Two hundred rows, more than the window shows, each with code 1 so the colouring layout
        // highlights them all.
        for (int i = 1; i <= 200; ++i) {
            RegSenyal s;
            s.Nombre = c.description + QStringLiteral(" %1").arg(i);
            s.AddMB = 1;
            s.Codigo = 1; // every row highlighted by the colouring layout
            table.append(s);
        }
        layout = c.layout;
        QMdiArea area;
        area.resize(1500, 900);
        area.show();
        // This viewer gets no loadData hook and is shown in a 1500 by 900 MDI area, with posted
        // events run before anything is measured.
        SignalViewer::Hooks hooks;
        hooks.layout = [this]() -> const SignalLayout& { return *layout; };
        auto* shown = new SignalViewer(env.services(), flags, table, link, std::move(hooks));
        QMdiSubWindow* sub = shown->showIn(area);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        core::GridWidget& g = shown->grid();

        // Even with highlighted rows running to the last, the grid opens at row 1, and the value
        // column's cell lies wholly inside the viewport.
        EXPECT_EQ(g.firstVisibleRow(), 1);
        const QRect value = g.visualRect(g.model()->index(0, c.layout->colValue));
        EXPECT_GT(value.width(), 0);
        EXPECT_LE(value.right(), g.viewport()->width()) << "value column cut";
        EXPECT_GE(value.left(), 0);

        // After the subwindow is widened by 300 pixels, the visible columns must spread over the
        // whole new viewport width.
        sub->resize(sub->width() + 300, sub->height());
        QCoreApplication::sendPostedEvents();
        int total = 0;
        for (int col = 0; col < g.model()->columnCount(); ++col)
            total += g.isColumnHidden(col) ? 0 : g.columnWidth(col);
        EXPECT_EQ(total, g.viewport()->width()) << "the columns take the room";
        shown->closeViewer();
    }
}

} // namespace
