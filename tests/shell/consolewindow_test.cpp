/*
 * Drives a ConsoleWindow built on the test environment's services and a shared ViewerFlags. Lines
 * fed through VerTramas are shown with their prefix, trimmed to kMaxLines and followed to the
 * newest. Ticking chkLog writes a Console.log in the project folder, framed by START and STOP
 * lines. Each test gets a fresh fixture, so the window starts active with the log closed. Tests
 * that need the log call openProject first, because without an open project the tick is undone.
 * Other tests cover the command presets, sending by Enter or by button, clipboard copy, clearing,
 * and the close guard that only unload lifts.
 */
#include "shell/consolewindow.h"
#include "failurebox.h"
#include "testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using orv::shell::ConsoleWindow;
using orv::test::TestEnv;

namespace {

// Every log line starts with this stamp. The TIME preset test expects the same time, so the
// environment's clock reads the same throughout a test.
const QByteArray kStamp = "2026/03/04 05:06:07 ";
const QByteArray kStartLine = ">********************* START REGISTER *********************";
const QByteArray kStopLine = ">********************* STOP REGISTER *********************";

class Console : public ::testing::Test {
protected:
    // Both fields are needed for the log to open. With ProtocoloActual at 0 the tick is undone
    // quietly even though the folder exists, and the folder must exist for the file to be created.
    void openProject()
    {
        env.services().project.ProtocoloActual = 5;
        env.services().project.PathProyecto = env.path(QStringLiteral("P1"));
        QDir().mkpath(env.services().project.PathProyecto);
    }
    // Reads the raw bytes so that the encoding and the CRLF endings can be compared exactly.
    QByteArray logBytes() const { return orv::test::readAll(env.path(QStringLiteral("P1/Console.log"))); }

    TestEnv env;
    orv::shell::ViewerFlags flags;
    // Declared after env and flags because members are built in declaration order and the window
    // is constructed from both.
    ConsoleWindow console{env.services(), flags};
};

TEST_F(Console, StartsActiveFollowingWithTheSendButtonOffAndTheLogClosed)
{
    EXPECT_TRUE(flags.ConsolaActiva);
    EXPECT_TRUE(console.chkBus()->isChecked());
    EXPECT_TRUE(console.chkUltimo()->isChecked());
    EXPECT_FALSE(console.chkLog()->isChecked());
    EXPECT_FALSE(console.cmdEnviar()->isEnabled());
    // The preset list holds 23 commands. Index 12 is the time template, which activation later
    // replaces with the current time.
    ASSERT_EQ(console.cboCmd()->count(), 23);
    EXPECT_EQ(console.cboCmd()->itemText(0), QStringLiteral("BUSINTALL"));
    EXPECT_EQ(console.cboCmd()->itemText(12), QStringLiteral("TIME=YYYY/MM/DD HH:NN:SS"));
    EXPECT_EQ(console.cboCmd()->itemText(22), QStringLiteral("DISC"));
}

TEST_F(Console, ShowsThePrefixBeforeTheLine)
{
    console.VerTramas(QStringLiteral("HELP"), QStringLiteral("<"));
    console.VerTramas(QStringLiteral("OK"), QStringLiteral(">"), 0);
    console.VerTramas(QStringLiteral("plain"), QString());
    EXPECT_EQ(console.lines(), (QStringList{"<HELP", ">OK", "plain"}));
}

TEST_F(Console, KeepsTheNewest500LinesWhileTheLogKeepsEvery)
{
    openProject();
    console.chkLog()->click();
    // This feeds 501 lines, L0 to L500, one more than kMaxLines. The oldest, L0, is dropped, so
    // the list runs from >L1 to >L500. The log keeps all 501 plus the START line, giving 502
    // CRLFs.
    for (int i = 0; i < 501; ++i)
        console.VerTramas(QStringLiteral("L%1").arg(i), QStringLiteral(">"));
    const QStringList lines = console.lines();
    ASSERT_EQ(lines.size(), ConsoleWindow::kMaxLines);
    EXPECT_EQ(lines.first(), QStringLiteral(">L1"));
    EXPECT_EQ(lines.last(), QStringLiteral(">L500"));
    // The current row tracks the last line while no item is selected.
    EXPECT_EQ(console.lstTramas()->currentRow(), ConsoleWindow::kMaxLines - 1);
    EXPECT_TRUE(console.lstTramas()->selectedItems().isEmpty()) << "followed, not shown as picked";
    EXPECT_EQ(logBytes().count("\r\n"), 502); // the START line and every line shown
}

TEST_F(Console, LogsEachLineWithTheTimeInWindows1252)
{
    openProject();
    console.chkLog()->click();
    ASSERT_TRUE(console.logOpen());
    // The n with tilde must reach the file as the single byte 0xF1, as Windows-1252 encodes it.
    console.VerTramas(QStringLiteral("Tama\u00f1o: 5"), QStringLiteral(">"));
    console.chkLog()->click();
    EXPECT_FALSE(console.logOpen());
    // Closing the log appends the STOP line to the file and also shows it as the last console
    // line.
    EXPECT_EQ(logBytes(), kStamp + kStartLine + "\r\n" + kStamp + ">Tama\xf1o: 5\r\n" + kStamp + kStopLine + "\r\n");
    EXPECT_EQ(console.lines().last(), QString::fromLatin1(kStopLine));
}

TEST_F(Console, AppendsASecondRegisterToTheSameLog)
{
    openProject();
    // Each round opens, writes and closes. The file is appended to rather than truncated, so two
    // identical blocks follow each other.
    for (int round = 0; round < 2; ++round) {
        console.chkLog()->click();
        console.VerTramas(QStringLiteral("X"), QStringLiteral("<"));
        console.chkLog()->click();
    }
    const QByteArray block = kStamp + kStartLine + "\r\n" + kStamp + "<X\r\n" + kStamp + kStopLine + "\r\n";
    EXPECT_EQ(logBytes(), block + block);
}

TEST_F(Console, UnticksTheLogWithoutAProject)
{
    // No project path is set, so the checkbox unticks itself with no dialog and no START line.
    console.chkLog()->click();
    EXPECT_FALSE(console.chkLog()->isChecked());
    EXPECT_FALSE(console.logOpen());
    EXPECT_TRUE(console.lines().isEmpty());
    EXPECT_TRUE(env.dialogs.shown.empty());
}

TEST_F(Console, UnticksTheLogAndSaysWhyWhenTheFileCannotBeOpened)
{
    openProject();
    // The project path now names a folder that does not exist, so opening Console.log fails and
    // nothing is created.
    env.services().project.PathProyecto = env.path(QStringLiteral("missing-folder"));
    console.chkLog()->click();
    EXPECT_FALSE(console.chkLog()->isChecked());
    EXPECT_FALSE(console.logOpen());
    EXPECT_FALSE(QFile::exists(env.path(QStringLiteral("missing-folder/Console.log"))));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    const QString text = env.dialogs.shown[0].text;
    // The message is the translated text, a CR, the full path ending in Console.log, a CR, then
    // "Error: " with the system's error text on the last line.
    EXPECT_TRUE(text.startsWith(env.services().Traduce(QStringLiteral("ErrorAlAbrirFichero")) + u'\r')) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Console.log\rError: "))) << text.toStdString();
    EXPECT_FALSE(orv::test::errorOnLastLine(text).isEmpty()) << text.toStdString();
    EXPECT_TRUE(console.lines().isEmpty()) << "no START line";
}

TEST_F(Console, UnticksTheLogQuietlyWhenNoProjectIsOpen)
{
    openProject();
    // The folder exists, but ProtocoloActual 0 counts as no open project, so the tick is undone
    // without a message or a file.
    env.services().project.ProtocoloActual = 0; // the folder of the last run, not opened
    console.chkLog()->click();
    EXPECT_FALSE(console.chkLog()->isChecked());
    EXPECT_TRUE(env.dialogs.shown.empty());
    EXPECT_FALSE(QFile::exists(env.path(QStringLiteral("P1/Console.log"))));
}

TEST_F(Console, LosesLinesWhileInactiveAndResumesAfter)
{
    openProject();
    // Unticking chkBus clears ConsolaActiva. While inactive, VerTramas neither shows nor logs, and
    // opening the log writes no START line. After reactivation only "kept" reaches the list and
    // the file.
    console.chkBus()->click();
    EXPECT_FALSE(flags.ConsolaActiva);
    console.chkLog()->click();
    console.VerTramas(QStringLiteral("lost"), QStringLiteral(">"));
    console.chkBus()->click();
    console.VerTramas(QStringLiteral("kept"), QStringLiteral(">"));
    EXPECT_EQ(console.lines(), QStringList{">kept"});
    EXPECT_EQ(logBytes(), kStamp + ">kept\r\n");
}

TEST_F(Console, FollowsTheNewestLineIntoViewWithoutShowingItSelected)
{
    // The window is sized and shown so the list has a real viewport. processEvents then lets the
    // pending scroll take effect before geometry is checked.
    console.resize(400, 300);
    console.show();
    for (int i = 0; i < 200; ++i)
        console.VerTramas(QStringLiteral("L%1").arg(i), QStringLiteral(">"));
    QCoreApplication::processEvents();
    QListWidget* list = console.lstTramas();
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    EXPECT_TRUE(list->viewport()->rect().contains(last)) << "the newest line is in view";
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

TEST_F(Console, LeavesTheSelectionAloneWithoutAutoScroll)
{
    console.VerTramas(QStringLiteral("one"), QStringLiteral(">"));
    // Unticking chkUltimo stops following, so the current row stays on the first line after a
    // second arrives.
    console.chkUltimo()->click();
    console.VerTramas(QStringLiteral("two"), QStringLiteral(">"));
    EXPECT_EQ(console.lstTramas()->currentRow(), 0);
}

TEST_F(Console, PickingTheTimePresetFillsInTheCurrentTime)
{
    console.cboCmd()->setCurrentIndex(12);
    // setCurrentIndex does not emit activated, so the test emits it to stand for a user pick. A
    // preset other than the time template (index 10) keeps its text unchanged.
    emit console.cboCmd()->activated(12);
    EXPECT_EQ(console.cboCmd()->currentText(), QStringLiteral("TIME=2026/03/04 05:06:07"));

    console.cboCmd()->setCurrentIndex(10);
    emit console.cboCmd()->activated(10);
    EXPECT_EQ(console.cboCmd()->currentText(), QStringLiteral("INFO?"));
}

TEST_F(Console, EnterSendsEvenWhileTheSendButtonIsOff)
{
    QSignalSpy spy(&console, &ConsoleWindow::sendRequested);
    console.cboCmd()->lineEdit()->clear();
    // Enter emits sendRequested with the typed text as is, blanks included, even though cmdEnviar
    // is disabled. The text is not added to the preset list.
    QTest::keyClicks(console.cboCmd(), QStringLiteral(" TIME= "));
    QTest::keyClick(console.cboCmd(), Qt::Key_Return);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral(" TIME= "));
    EXPECT_EQ(console.cboCmd()->count(), 23); // sent commands do not join the list

    // The send button only emits once setSendEnabled(true) has enabled it.
    console.setSendEnabled(true);
    console.cmdEnviar()->click();
    EXPECT_EQ(spy.size(), 2);
}

TEST_F(Console, CopiesEveryLineWithCrLfAndEmptiesTheClipboardForNone)
{
    // With no lines, Copy replaces the old clipboard text with an empty one rather than leaving
    // it.
    QApplication::clipboard()->setText(QStringLiteral("old"));
    console.cmdCopy()->click();
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());

    console.VerTramas(QStringLiteral("a"), QStringLiteral("<"));
    console.VerTramas(QStringLiteral("b"), QStringLiteral(">"));
    console.cmdCopy()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("<a\r\n>b\r\n"));

    console.cmdClear()->click();
    EXPECT_TRUE(console.lines().isEmpty());
}

TEST_F(Console, RefusesToCloseUntilUnloaded)
{
    openProject();
    console.chkLog()->click();
    // close is refused while the window is loaded. unload clears ConsolaActiva and closes the log
    // with its STOP line, after which close succeeds.
    EXPECT_FALSE(console.close());
    console.unload();
    EXPECT_FALSE(flags.ConsolaActiva);
    EXPECT_TRUE(logBytes().endsWith(kStopLine + "\r\n"));
    EXPECT_TRUE(console.close());
}

} // namespace

namespace {

// A picture alone says nothing to a screen reader: every button that shows one is named.
TEST_F(Console, EveryPictureButtonHasAnAccessibleName)
{
    // Only tool buttons that show an icon are checked. Each must have an accessible name equal to
    // its tooltip, and SCOPED_TRACE names the failing button by objectName.
    const QList<QToolButton*> buttons = console.findChildren<QToolButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (const QToolButton* b : buttons) {
        if (b->icon().isNull())
            continue;
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_FALSE(b->accessibleName().isEmpty());
        EXPECT_EQ(b->accessibleName(), b->toolTip());
    }
}

} // namespace
