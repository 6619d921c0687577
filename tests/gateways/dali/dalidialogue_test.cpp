/*
 * Drives the DALI gateway dialogue through hand-made view and link objects, with its timers
 * stepped by hand, and checks what it sends, shows and records. Each test builds a DaliDialogue
 * over a FakeView, which stores labels, fields, ballast rows, counts and messages, and a FakeLink,
 * which records the lines handed to it. Replies are fed in with DALI_Rec, and time-outs and pauses
 * are advanced with tick and pauseEnded, so every step of a command's life happens when the test
 * says. The last two suites check the enabling rules alone, and the exact bytes that reach a real
 * shell::Link over fake UDP and serial transports.
 */
#include "../../shell/link/recordinghost.h"
#include "core/services.h"
#include "gateways/dali/dalidialogue.h"
#include "gateways/dali/dalitable.h"
#include "shell/gatewaytype.h"
#include "shell/link/faketransport.h"
#include "shell/link/link.h"
#include "testenv.h"

#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <set>

using namespace orv;
using namespace orv::gw::dali;

namespace {

// The form as the dialogue sees it: labels, help line, lock, messages and 64 ballast rows.
class FakeView final : public DaliDialogueView {
public:
    // Gives every one of the kBallasts rows kColumnCount cells up front, so any column index the
    // dialogue writes or a test reads is in range before anything else happens.
    FakeView()
    {
        for (BallastRow& r : rows)
            r = BallastRow(kColumnCount);
    }
    void setLabel(Label l, const QString& text) override { labels[l] = text; }
    void setHelp(const QString& text) override { help = text; }
    void UpdateGUISend(bool on) override { sending = on; }
    void setBusy(bool on) override { busy = on; }
    void showMessage(const QString& text) override { messages.append(text); }
    // The dialogue decides which ballasts are online from this text. Tests mark rows with online()
    // or by writing "Offline" or "Online" into the status column directly.
    QString ballastStatus(int a) const override { return rows[static_cast<std::size_t>(a)][kColStatus]; }
    BallastRow ballastRow(int a) const override { return rows[static_cast<std::size_t>(a)]; }
    // gridChanged latches: once any write reports a change, later unchanged writes do not clear
    // it, so a test sees whether any write during its run changed the grid.
    void setBallastRow(int a, const BallastRow& row, bool changed) override
    {
        rows[static_cast<std::size_t>(a)] = row;
        gridChanged = gridChanged || changed;
    }
    DaliSettings gatewaySettings() const override { return settings; }
    // Uses count and at rather than operator[], so reading a field that was never set returns an
    // empty string without adding an entry to the map.
    QString field(Field f) const override { return fields.count(f) ? fields.at(f) : QString(); }
    void setField(Field f, const QString& text) override { fields[f] = text; }
    // Index 0 holds the database count and index 1 the scan count, as the tests read them. Both
    // start at -1, so a later 0 proves the dialogue wrote it.
    void MuestraContador(int index, int n) override { counts[static_cast<std::size_t>(index)] = n; }
    void DALI_SetBallastStatus(int a, int code) override
    {
        // Addresses outside the table and codes other than 0, 1 and 2 leave the row as it was.
        // This is why an out-of-range status code can never overwrite an earlier mark.
        if (a >= 0 && a < kBallasts && code >= 0 && code < 3)
            rows[static_cast<std::size_t>(a)][kColStatus] = QString::fromLatin1(kStatuses[static_cast<std::size_t>(code)].text);
    }
    void EscribeCelda(int a, const QString& name) override
    {
        if (a >= 0 && a < kBallasts)
            rows[static_cast<std::size_t>(a)][kColName] = name;
    }
    // Only records the pair and moves no row contents, so readdressing tests check this list
    // rather than the rows themselves.
    void DALI_MoveBallastRow(int from, int to) override { moves.append({from, to}); }
    // appliedFields keeps the count passed with the settings. A settings reply of thirteen
    // comma-separated values is expected to report 13.
    void applyGatewaySettings(const DaliSettings& s, int n) override
    {
        settings = s;
        appliedFields = n;
    }

    // No bounds check: every address given must be below kBallasts.
    void online(std::initializer_list<int> addresses)
    {
        for (int a : addresses)
            rows[static_cast<std::size_t>(a)][kColStatus] = QStringLiteral("Online");
    }

    std::map<Label, QString> labels;
    QString help;
    bool sending = false;
    bool busy = false;
    bool gridChanged = false;
    QStringList messages;
    std::array<BallastRow, kBallasts> rows;
    DaliSettings settings;
    std::map<Field, QString> fields;
    // -1 means "never written", distinct from a count of zero.
    std::array<int, 2> counts{-1, -1};
    QList<std::pair<int, int>> moves;
    // -1 until applyGatewaySettings is called.
    int appliedFields = -1;
};

// The link as the form uses it, recording the lines it is handed.
class FakeLink final : public shell::GatewayLink {
public:
    int EstadoEnlace() const override { return state; }
    // The dialogue is expected never to ask for transparent sending. An offline link swallows the
    // line, so the dialogue under test still waits for a reply that cannot come.
    void TransmitOrvanta(const QString& trm, bool transparent) override
    {
        EXPECT_FALSE(transparent);
        if (state != shell::EnlaceOffline)
            sent.append(trm);
    }
    QString IPGateway() const override { return ip; }
    void setIPGateway(const QString& address) override { ip = address; }

    int state = shell::EnlaceOnline;
    QStringList sent;
    QString ip;
};

// Shared fixture for the single-dialogue tests. Tests that need a clean view or list state build
// their own FakeView, FakeLink and DaliDialogue instead.
class DaliDialogueTest : public ::testing::Test {
protected:
    // With the automatic tick off, a time-out advances only through tick(), so the tests can count
    // ticks exactly.
    void SetUp() override { dialogue.setAutoTick(false); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            dialogue.tick();
    }
    // Expected texts go through the same translation service the dialogue uses, so a key compares
    // equal to whatever text the environment maps it to.
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }

    test::TestEnv env;
    FakeView view;
    FakeLink link;
    // Declared after env, view and link, so those are already constructed when the dialogue takes
    // them, because members are initialised in declaration order.
    DaliDialogue dialogue{env.services(), view, &link};
};

// Each command has its own time-out in ticks. After count minus one ticks it is still pending; the
// next tick clears it, unlocks the form and empties the three labels.
TEST_F(DaliDialogueTest, ACommandTimesOutOnItsOwnTickEmptyingTheLabels)
{
    const struct {
        const char* name;
        int code;
        int ticks;
    } cases[] = {
        {"GETLENDB after 10 ticks", kGetLenDb, 10}, {"DELALLDB after 20", kDelAllDb, 20}, {"SETCFG after 20", kSetCfg, 20},
        {"BUSSCAN after 1200", kBusScan, 1200},     {"RESET~ after 3", kReset, 3},
    };
    // The labels are refilled before each case, so the check that they end up empty shows the
    // time-out cleared them rather than finding them already blank.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.messages.clear();
        view.labels[Label::Gateway] = QStringLiteral("g");
        view.labels[Label::Config] = QStringLiteral("c");
        dialogue.DALI_Send(c.code, 5);
        EXPECT_TRUE(view.sending);
        EXPECT_TRUE(view.busy);
        EXPECT_TRUE(dialogue.timer1On());
        // For GETLENDB, 9 ticks leave kGetLenDb pending with no message, and the tenth tick at the
        // next step ends it.
        ticks(c.ticks - 1);
        EXPECT_EQ(dialogue.mPendingCmd, c.code) << "one tick early";
        EXPECT_TRUE(view.messages.isEmpty());
        dialogue.tick();
        EXPECT_EQ(dialogue.mPendingCmd, 0);
        EXPECT_FALSE(dialogue.timer1On());
        EXPECT_FALSE(view.sending);
        EXPECT_FALSE(view.busy);
        for (const Label l : {Label::Gateway, Label::Devices, Label::Config})
            EXPECT_EQ(view.labels[l], QString());
        // RESET~ counts its silence as success.
        EXPECT_EQ(view.messages, c.code == kReset ? QStringList{} : QStringList{tr("X216")});
    }
    view.messages.clear();
    // With nothing pending, ticks produce no time-out message at all.
    ticks(20);
    EXPECT_TRUE(view.messages.isEmpty()) << "an idle dialogue has no time-out";
}

// Only replies starting with "OK" or "NO" end a command. "WT" only puts its text in the help line.
TEST_F(DaliDialogueTest, OnlyOkAndNoEndACommandAndWtOnlyShowsItsText)
{
    dialogue.DALI_Send(kGetLenDb);
    EXPECT_EQ(view.labels[Label::Devices], tr("X230") + QStringLiteral("..."));
    ticks(5);
    dialogue.DALI_Rec(QStringLiteral("WT still scanning"));
    EXPECT_EQ(view.help, QStringLiteral("WT still scanning"));
    // Lowercase, a lone "O", an empty line and a leading blank all fail to match, so the command
    // stays pending.
    for (const char* other : {"XX 1", "ok 1", "O", "", " OK"})
        dialogue.DALI_Rec(QString::fromLatin1(other));
    EXPECT_EQ(dialogue.mPendingCmd, kGetLenDb) << "other statuses are ignored";
    // 5 ticks before the WT plus 4 after make 9, one short of GETLENDB's 10. The tick that follows
    // ends the command, which proves the WT reply did not restart the count.
    ticks(4);
    EXPECT_EQ(dialogue.mPendingCmd, kGetLenDb);
    dialogue.tick();
    EXPECT_EQ(dialogue.mPendingCmd, 0) << "WT does not restart the time-out";

    // A refusal shows its payload after the status and one separator, whatever that is.
    view.messages.clear();
    dialogue.DALI_Send(kWink, 5);
    // A colon serves as the separator just as a blank does. The dialogue drops the status and the
    // one character after it.
    dialogue.DALI_Rec(QStringLiteral("NO:no such ballast"));
    EXPECT_EQ(dialogue.mPendingCmd, 0);
    EXPECT_EQ(view.messages, QStringList{QStringLiteral("no such ballast")});
}

TEST_F(DaliDialogueTest, RepliesWithoutACommandAndLateRepliesGoToWhatIsPending)
{
    // A refusal is shown even when no command is pending. An idle success at the next step adds no
    // message and does not lock the form.
    dialogue.DALI_Rec(QStringLiteral("NO busy"));
    EXPECT_EQ(view.messages, QStringList{QStringLiteral("busy")}) << "a refusal while idle still shows";
    dialogue.DALI_Rec(QStringLiteral("OK 3"));
    EXPECT_EQ(view.messages.size(), 1) << "a success while idle changes nothing";
    EXPECT_FALSE(view.sending);

    // Ballast 3 does not answer in time; its reply comes while ballast 5 is asked.
    view.rows[5][kColName] = QStringLiteral("kept");
    // Ballast 3's GETBUSCFG runs its 10 ticks out with no message, unlike GETLENDB and the others
    // in the first test.
    dialogue.DALI_Send(kGetBusCfg, 3);
    ticks(10);
    EXPECT_EQ(view.messages.size(), 1) << "a single GETBUSCFG ends silently";
    dialogue.DALI_Send(kGetBusCfg, 5);
    EXPECT_EQ(view.labels[Label::Config], tr("X236") + QStringLiteral(" 5..."));
    // This late reply belongs to ballast 3 but lands on ballast 5, the one pending now. Only the
    // configuration column changes and the name written earlier is kept, while row 3 gets nothing.
    dialogue.DALI_Rec(QStringLiteral("OK|100"));
    EXPECT_EQ(view.rows[5][kColPhyMinLv], QStringLiteral("1.5"));
    EXPECT_EQ(view.rows[5][kColName], QStringLiteral("kept"));
    EXPECT_EQ(view.rows[3][kColPhyMinLv], QString());
    EXPECT_TRUE(view.gridChanged);
    EXPECT_EQ(dialogue.mPendingCmd, 0);
    EXPECT_EQ(view.labels[Label::Config], QString());
}

// A single SETCFG reports both its refusal and its time-out; a single GETBUSCFG reports neither.
TEST_F(DaliDialogueTest, ASingleSetcfgShowsItsRefusalAndItsTimeOut)
{
    dialogue.DALI_Send(kSetCfg, 9);
    dialogue.DALI_Rec(QStringLiteral("NO not in database"));
    EXPECT_EQ(view.messages, QStringList{QStringLiteral("not in database")});
    dialogue.DALI_Send(kSetCfg, 9);
    ticks(20);
    EXPECT_EQ(view.messages.last(), tr("X216"));
    dialogue.DALI_Send(kGetBusCfg, 9);
    dialogue.DALI_Rec(QStringLiteral("NO not in database"));
    // Two messages: the SETCFG refusal and the X216 time-out. The GETBUSCFG refusal added none.
    EXPECT_EQ(view.messages.size(), 2) << "a single GETBUSCFG's refusal is silent";
}

// Runs the walk once for reading and once for saving. Each run uses a fresh view with ballasts 0,
// 7 and 63 online and 8 marked offline, so 8 must be skipped.
TEST_F(DaliDialogueTest, AWalkVisitsTheOnlineBallastsOnePauseApart)
{
    for (const int code : {kGetBusCfg, kSetCfg}) {
        SCOPED_TRACE(code == kGetBusCfg ? "Read from DALI" : "Save to DALI");
        FakeView v;
        FakeLink l;
        DaliDialogue d(env.services(), v, &l);
        d.setAutoTick(false);
        v.online({0, 7, 63});
        v.rows[8][kColStatus] = QStringLiteral("Offline");
        const QString word = code == kGetBusCfg ? QStringLiteral("GETBUSCFG ") : QStringLiteral("SETCFG ");

        // The first online ballast is asked at once, addressed with two digits as "00".
        ASSERT_TRUE(d.startWalk(code));
        ASSERT_EQ(l.sent.size(), 1);
        EXPECT_TRUE(l.sent[0].startsWith(word + QStringLiteral("00")));
        // Ballast 0 refuses: no message, the pause, then ballast 7.
        d.DALI_Rec(QStringLiteral("NO refused"));
        EXPECT_TRUE(d.timer2On());
        EXPECT_FALSE(d.timer1On());
        EXPECT_TRUE(v.sending) << "the tabs stay locked through the pause";
        EXPECT_EQ(l.sent.size(), 1);
        // A tick during the pause has no time-out to count, so nothing further is sent.
        d.tick();
        EXPECT_EQ(l.sent.size(), 1) << "no time-out during the pause";
        d.pauseEnded();
        ASSERT_EQ(l.sent.size(), 2);
        EXPECT_TRUE(l.sent[1].startsWith(word + QStringLiteral("07")));
        // Ballast 7 is silent: its time-out moves the walk on as well.
        for (int i = 0; i < (code == kGetBusCfg ? 10 : 20); ++i)
            d.tick();
        EXPECT_TRUE(d.timer2On());
        d.pauseEnded();
        ASSERT_EQ(l.sent.size(), 3);
        EXPECT_TRUE(l.sent[2].startsWith(word + QStringLiteral("63")));
        // After ballast 63 answers, the next pause finds no online ballast above it. The walk
        // clears its state, its timers and the lock, and shows nothing.
        d.DALI_Rec(QStringLiteral("OK"));
        d.pauseEnded();
        EXPECT_EQ(l.sent.size(), 3) << "nothing past 63";
        EXPECT_EQ(d.mPendingCmd, 0);
        EXPECT_EQ(d.mBallastWalk, 0);
        EXPECT_FALSE(v.sending);
        EXPECT_FALSE(d.timer1On());
        EXPECT_FALSE(d.timer2On());
        EXPECT_TRUE(v.messages.isEmpty());
        EXPECT_EQ(v.labels[Label::Config], QString());
    }

    // No ballast online: nothing is sent and nothing shown.
    view.rows[4][kColStatus] = QStringLiteral("Offline");
    EXPECT_FALSE(dialogue.startWalk(kGetBusCfg));
    EXPECT_TRUE(link.sent.isEmpty());
    EXPECT_FALSE(view.sending);
    EXPECT_TRUE(view.messages.isEmpty());
    EXPECT_EQ(dialogue.mBallastWalk, 0);
}

// While the link is offline nothing is written, yet the command stays pending. With BUSSCAN's
// 1200-tick time-out it is still there after 1199 ticks and ends with X216 on the next.
TEST_F(DaliDialogueTest, OfflineNothingGoesOutAndTheCommandEndsByItsTimeOut)
{
    link.state = shell::EnlaceOffline;
    dialogue.DALI_Send(kBusScan);
    EXPECT_TRUE(link.sent.isEmpty());
    ticks(1199);
    EXPECT_EQ(dialogue.mPendingCmd, kBusScan);
    dialogue.tick();
    EXPECT_EQ(view.messages, QStringList{tr("X216")});

    // With no link at all, DALI_Send still records the pending command, which then ends only by
    // its time-out.
    DaliDialogue unlinked(env.services(), view, nullptr);
    unlinked.setAutoTick(false);
    unlinked.DALI_Send(kGetLenDb);
    EXPECT_EQ(unlinked.mPendingCmd, kGetLenDb) << "a form without a link waits for its time-out too";
}

// The database and scan lists as "short,random,online,name" and "short,random" texts.
QStringList devTexts(const DaliLists& l)
{
    QStringList out;
    for (const DaliDevEntry& e : l.dev)
        out << QStringList{DaliLists::shortText(e.shortAddress), e.random,
                           e.online ? QStringLiteral("on") : QStringLiteral("off"), e.name}
                   .join(QLatin1Char(','));
    return out;
}
QStringList scanTexts(const DaliLists& l)
{
    QStringList out;
    for (const DaliScanEntry& e : l.scan)
        out << DaliLists::shortText(e.shortAddress) + QLatin1Char(',') + e.random;
    return out;
}

// A refresh sends GETLENDB, then one GETDB per index up to the count. The entries fill the list,
// the set of short addresses and the rows, and a bad entry or refusal stops the read.
TEST_F(DaliDialogueTest, TheDatabaseReadFillsTheListTheSetAndTheTable)
{
    const struct {
        const char* name;
        QStringList replies;
        QStringList sent; // the follow-up commands
        QStringList dev;
        QString message;
    } cases[] = {
        {"an empty database", {"OK 0"}, {}, {}, "X243"},
        {"two entries, the second missing on the bus",
         {"OK 2", "OK 03,r3,0,Office", "OK 07,r7,1,Hall"},
         {"GETDB 00\r", "GETDB 01\r"},
         {"03,r3,on,Office", "07,r7,off,Hall"},
         ""},
        {"a name keeps its commas", {"OK 1", "OK 05,r5,0,Room 1, left"}, {"GETDB 00\r"}, {"05,r5,on,Room 1, left"}, ""},
        {"an entry without its third comma ends the read, the earlier ones stay",
         {"OK 3", "OK 03,r3,0,Office", "OK 07,r7"},
         {"GETDB 00\r", "GETDB 01\r"},
         {"03,r3,on,Office"},
         "X244"},
        {"a refusal in the middle ends it",
         {"OK 2", "OK 03,r3,0,Office", "NO lost"},
         {"GETDB 00\r", "GETDB 01\r"},
         {"03,r3,on,Office"},
         "lost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeView v;
        FakeLink l;
        DaliDialogue d(env.services(), v, &l);
        d.setAutoTick(false);
        // Row 9 starts "Online" but no reply names it, so the "Not in DB" mark given to every row
        // must survive on it.
        v.rows[9][kColStatus] = QStringLiteral("Online");
        d.cmdDevRefresh_Click();
        // The database count is reset to 0 as soon as the refresh starts, before any reply
        // arrives.
        EXPECT_EQ(v.counts[0], 0) << "the count is emptied before the gateway answers";
        for (const QString& reply : c.replies)
            d.DALI_Rec(reply);
        // An entry reads "short,random,flag,name". A flag of 0 means on the bus and 1 means
        // missing. Only the first three commas split, so "Room 1, left" stays one name.
        EXPECT_EQ(l.sent, QStringList{"GETLENDB\r"} + c.sent);
        EXPECT_EQ(devTexts(d.lists()), c.dev);
        EXPECT_EQ(d.mPendingCmd, 0);
        EXPECT_EQ(v.messages,
                  c.message.isEmpty()
                      ? QStringList{}
                      : QStringList{c.message.startsWith(QLatin1Char('X')) ? tr(c.message.toLatin1().constData()) : c.message});
        EXPECT_EQ(v.rows[9][kColStatus], QStringLiteral("Not in DB")) << "every row is marked before the entries";
        std::set<int> shorts;
        for (const DaliDevEntry& e : d.lists().dev) {
            shorts.insert(e.shortAddress);
            EXPECT_EQ(v.rows[static_cast<std::size_t>(e.shortAddress)][kColStatus],
                      e.online ? QStringLiteral("Online") : QStringLiteral("Offline"));
            EXPECT_EQ(v.rows[static_cast<std::size_t>(e.shortAddress)][kColName], e.name);
        }
        // The set of database addresses must hold exactly the addresses of the listed entries,
        // with none left from earlier reads.
        EXPECT_EQ(d.lists().mDBShorts, shorts);
        if (!c.dev.isEmpty()) {
            EXPECT_EQ(v.counts[0], c.dev.size());
        }
    }
}

// The status comes from the entry's missing flag as 2 - flag; a flag from which no status comes
// (the lowest integer among them, which the subtraction would overflow) writes no status: the
// row keeps the mark every row got before the entries.
TEST_F(DaliDialogueTest, AMissingFlagOutsideTheStatusesWritesNoStatus)
{
    // Flags out of the status range and beyond int. Each must still list the entry as off with its
    // name, and leave the row's status as "Not in DB".
    for (const char* flag : {"-2147483648", "-1", "3", "99999999999"}) {
        SCOPED_TRACE(flag);
        FakeView v;
        FakeLink l;
        DaliDialogue d(env.services(), v, &l);
        d.setAutoTick(false);
        d.cmdDevRefresh_Click();
        d.DALI_Rec(QStringLiteral("OK 1"));
        d.DALI_Rec(QStringLiteral("OK 05,r5,%1,Room").arg(QLatin1String(flag)));
        EXPECT_EQ(devTexts(d.lists()), QStringList{QStringLiteral("05,r5,off,Room")});
        EXPECT_EQ(v.rows[5][kColStatus], QStringLiteral("Not in DB"));
        EXPECT_EQ(v.rows[5][kColName], QStringLiteral("Room"));
        EXPECT_EQ(d.mPendingCmd, 0);
    }
}

// A success that comes when its entry is no longer chosen (a late reply) still ends the command
// or starts its follow-up: nothing waits for a time-out, and no entry is changed by guess.
TEST_F(DaliDialogueTest, ASuccessWithoutAChosenEntryNeverLeavesTheCommandPending)
{
    struct Case {
        const char* name;
        int code, a1, a2;
        const char* newShort; // the short-address field
        int pendingAfter;
        const char* lastSent;
    };
    // Deleting asks for the scan list again with GETLENSCAN, so that command is left pending.
    // Readdressing ends at once, whether or not the field holds a new address.
    const Case cases[] = {
        {"DELDB reads the scan again", kDelDb, 7, 0, "", kGetLenScan, "GETLENSCAN\r"},
        {"CHGSA ends", kChgSa, 3, 12, "12", 0, "CHGSA 03,12\r"},
        {"CHGSA without a new address ends", kChgSa, 3, 12, "", 0, "CHGSA 03,12\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeView v;
        FakeLink l;
        DaliDialogue d(env.services(), v, &l);
        d.setAutoTick(false);
        d.lists().dev = {{3, "r3", true, "Office"}, {7, "r7", true, "Hall"}};
        d.lists().mDBShorts = {3, 7};
        // -1 means no list entry is chosen, so the reply cannot be matched to an entry.
        d.lists().devSelected = -1;
        v.fields[Field::DevShort] = QString::fromLatin1(c.newShort);
        d.DALI_Send(c.code, c.a1, c.a2);
        d.DALI_Rec(QStringLiteral("OK"));
        EXPECT_EQ(d.mPendingCmd, c.pendingAfter);
        EXPECT_EQ(v.sending, c.pendingAfter != 0);
        EXPECT_EQ(l.sent.last(), QString::fromLatin1(c.lastSent));
        // Neither list, set nor table is touched, and no row move is recorded, when no entry is
        // chosen.
        EXPECT_EQ(devTexts(d.lists()), (QStringList{"03,r3,on,Office", "07,r7,on,Hall"}));
        EXPECT_EQ(d.lists().mDBShorts, (std::set<int>{3, 7}));
        EXPECT_TRUE(v.moves.isEmpty());
        EXPECT_TRUE(v.messages.isEmpty());
    }
}

TEST_F(DaliDialogueTest, DatabaseChangesKeepListSelectionSetsAndTableInStep)
{
    // Three entries 03, 07, 20; the list sorted already when `sorted`.
    const auto setUp = [&](DaliDialogue& d, FakeView& v, int selected, bool sorted) {
        // Builds three entries and chooses one. lwDev_ItemClick copies the chosen entry into the
        // fields, as a click would, so the commands read their address and name from there.
        DaliLists& l = d.lists();
        l.dev = {{3, "r3", true, "Office"}, {7, "r7", true, "Hall"}, {20, "r20", false, "Lab"}};
        l.mDBShorts = {3, 7, 20};
        l.devSorted = sorted;
        l.devSelected = selected;
        d.lwDev_ItemClick();
        for (int a : {3, 7, 20})
            v.rows[static_cast<std::size_t>(a)][kColStatus] = QStringLiteral("Online");
    };
    {
        SCOPED_TRACE("deleting the last entry selects the new last one and reads the scan again");
        FakeView v;
        FakeLink l;
        DaliDialogue d(env.services(), v, &l);
        d.setAutoTick(false);
        setUp(d, v, 2, false);
        // Queues the answer to the confirmation box. 1 accepts it, and the 2 used in other tests
        // declines.
        env.dialogs.answer(1);
        d.cmdDevDelete_Click();
        d.DALI_Rec(QStringLiteral("OK"));
        EXPECT_EQ(l.sent, (QStringList{"DELDB 20\r", "GETLENSCAN\r"}));
        EXPECT_EQ(devTexts(d.lists()), (QStringList{"03,r3,on,Office", "07,r7,on,Hall"}));
        // Removing index 2 of three leaves two entries, so the selection moves to the new last
        // one, index 1, and its address "07" fills the field.
        EXPECT_EQ(d.lists().devSelected, 1);
        EXPECT_EQ(v.fields[Field::DevShort], QStringLiteral("07"));
        // The deleted address's row goes back to "Not in DB", and its address leaves the database
        // set.
        EXPECT_EQ(v.rows[20][kColStatus], QStringLiteral("Not in DB"));
        EXPECT_EQ(d.lists().mDBShorts, (std::set<int>{3, 7}));
    }
    {
        SCOPED_TRACE("deleting the only entry empties its fields");
        FakeView v;
        FakeLink l;
        DaliDialogue d(env.services(), v, &l);
        d.setAutoTick(false);
        d.lists().dev = {{5, "r5", true, "Only"}};
        d.lists().mDBShorts = {5};
        d.lists().devSelected = 0;
        d.lwDev_ItemClick();
        env.dialogs.answer(1);
        d.cmdDevDelete_Click();
        d.DALI_Rec(QStringLiteral("OK"));
        EXPECT_TRUE(d.lists().dev.isEmpty());
        EXPECT_EQ(v.fields[Field::DevShort], QString());
        EXPECT_EQ(v.fields[Field::DevName], QString());
        EXPECT_EQ(l.sent.last(), QStringLiteral("GETLENSCAN\r"));
    }
    // Whether or not the list was sorted before, readdressing 03 to 12 leaves it in address order,
    // 07, 12, 20. The selection follows the moved entry to index 1 and the row move 3 to 12 is
    // recorded.
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "readdressing 03 to 12 in a sorted list" : "readdressing 03 to 12 sorts the list");
        FakeView v;
        FakeLink l;
        DaliDialogue d(env.services(), v, &l);
        d.setAutoTick(false);
        setUp(d, v, 0, sorted);
        v.fields[Field::DevShort] = QStringLiteral("12");
        d.cmdDevChangeShort_Click();
        EXPECT_EQ(l.sent, QStringList{"CHGSA 03,12\r"});
        d.DALI_Rec(QStringLiteral("OK"));
        EXPECT_EQ(devTexts(d.lists()), (QStringList{"07,r7,on,Hall", "12,r3,on,Office", "20,r20,off,Lab"}));
        EXPECT_EQ(d.lists().devSelected, 1) << "the readdressed entry stays chosen";
        EXPECT_EQ(d.lists().mDBShorts, (std::set<int>{7, 12, 20}));
        EXPECT_EQ(v.moves, (QList<std::pair<int, int>>{{3, 12}}));
        EXPECT_EQ(d.mPendingCmd, 0);
    }
    {
        SCOPED_TRACE("renaming");
        FakeView v;
        FakeLink l;
        DaliDialogue d(env.services(), v, &l);
        d.setAutoTick(false);
        setUp(d, v, 1, false);
        // A comma in a new name goes out unchanged after the address, and the name reaches both
        // the list entry and row 7's name cell.
        v.fields[Field::DevName] = QStringLiteral("Hall, east");
        d.cmdDevChangeName_Click();
        d.DALI_Rec(QStringLiteral("OK"));
        EXPECT_EQ(l.sent, QStringList{"CHGNAME 07,Hall, east\r"});
        EXPECT_EQ(d.lists().dev[1].name, QStringLiteral("Hall, east"));
        EXPECT_EQ(v.rows[7][kColName], QStringLiteral("Hall, east"));
    }
}

TEST_F(DaliDialogueTest, TheScanReadAndTakingDevicesIntoTheDatabase)
{
    {
        SCOPED_TRACE("a scan: the list, a device without an address, the first one chosen");
        FakeView v;
        FakeLink l;
        DaliDialogue d(env.services(), v, &l);
        d.setAutoTick(false);
        // Address 0 already belongs to the database, so the first free address offered for the
        // device with no address is 01.
        d.lists().mDBShorts = {0};
        d.cmdScan_Click();
        // The WT reply only shows text. The bare OK ends BUSSCAN and starts GETLENSCAN. "OK 2"
        // then makes two GETSCAN requests, and each entry reads "short,random".
        for (const char* reply : {"WT scanning", "OK", "OK 2", "OK 255,r9", "OK 04,r4"})
            d.DALI_Rec(QString::fromLatin1(reply));
        EXPECT_EQ(l.sent, (QStringList{"BUSSCAN\r", "GETLENSCAN\r", "GETSCAN 00\r", "GETSCAN 01\r"}));
        EXPECT_EQ(scanTexts(d.lists()), (QStringList{",r9", "04,r4"}));
        EXPECT_EQ(d.lists().mScanShorts, (std::set<int>{4, 255}));
        EXPECT_EQ(d.lists().scanSelected, 0);
        EXPECT_EQ(v.fields[Field::ScanShort], QStringLiteral("01")) << "the first free address for a device without one";
        EXPECT_EQ(v.counts[1], 2);
        EXPECT_EQ(d.mPendingCmd, 0);
        EXPECT_TRUE(v.messages.isEmpty());
    }
    // GETLENSCAN empties the scan list and its address set however it ends, then shows its own
    // message.
    const struct {
        const char* name;
        const char* reply; // nullptr: the time-out
        int count;
        QString message;
    } lengths[] = {
        {"GETLENSCAN answered 0", "OK 0", 0, "X245"},
        {"GETLENSCAN refused", "NO busy", 0, "busy"},
        {"GETLENSCAN timed out", nullptr, 0, "X216"},
    };
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.name);
        FakeView v;
        FakeLink l;
        DaliDialogue d(env.services(), v, &l);
        d.setAutoTick(false);
        d.lists().scan = {{4, "r4"}};
        d.lists().mScanShorts = {4};
        d.DALI_Send(kGetLenScan);
        if (c.reply) {
            d.DALI_Rec(QString::fromLatin1(c.reply));
        } else {
            for (int i = 0; i < 10; ++i)
                d.tick();
        }
        EXPECT_TRUE(d.lists().scan.isEmpty()) << "every answer empties the scanned list";
        EXPECT_TRUE(d.lists().mScanShorts.empty());
        EXPECT_EQ(v.counts[1], 0);
        EXPECT_EQ(v.messages,
                  QStringList{c.message.startsWith(QLatin1Char('X')) ? tr(c.message.toLatin1().constData()) : c.message});
    }
    // MOVE2DB carries the list index, then the target address, then the name. With one device that
    // is index 0 at free address 00. With two, the last one is index 1 at its own address 04.
    for (const bool only : {false, true}) {
        SCOPED_TRACE(only ? "moving the only device" : "moving the last device selects the new last one");
        FakeView v;
        FakeLink l;
        DaliDialogue d(env.services(), v, &l);
        d.setAutoTick(false);
        if (only)
            d.lists().scan = {{255, "r9"}};
        else
            d.lists().scan = {{255, "r9"}, {4, "r4"}};
        for (const DaliScanEntry& e : d.lists().scan)
            d.lists().mScanShorts.insert(e.shortAddress);
        d.lists().scanSelected = static_cast<int>(d.lists().scan.size()) - 1;
        d.lwScan_ItemClick();
        v.fields[Field::ScanName] = QStringLiteral("Desk");
        d.cmdAdd2DB_Click();
        const QString sent = only ? QStringLiteral("MOVE2DB 00,00,Desk\r") : QStringLiteral("MOVE2DB 01,04,Desk\r");
        EXPECT_EQ(l.sent, QStringList{sent});
        // Changing the address field after sending must not change where the entry is filed, so
        // the dialogue keeps the address that was sent.
        v.fields[Field::ScanShort] = QStringLiteral("09"); // edited after the command went out
        d.DALI_Rec(QStringLiteral("OK"));
        const QString entry = only ? QStringLiteral("00,r9,on,Desk") : QStringLiteral("04,r4,on,Desk");
        EXPECT_EQ(devTexts(d.lists()), QStringList{entry}) << "filed under the address sent";
        // The moved device leaves the scan list. The remaining one, with no address, becomes
        // selected and its field shows the first free address, 00. When none remain, the selection
        // is -1 and the field empty.
        EXPECT_EQ(scanTexts(d.lists()), only ? QStringList{} : QStringList{",r9"});
        EXPECT_EQ(d.lists().scanSelected, only ? -1 : 0);
        EXPECT_EQ(v.rows[only ? 0 : 4][kColStatus], QStringLiteral("Online"));
        EXPECT_EQ(v.rows[only ? 0 : 4][kColName], QStringLiteral("Desk"));
        EXPECT_EQ(v.fields[Field::ScanName], QStringLiteral("Desk"));
        EXPECT_EQ(v.fields[Field::ScanShort], only ? QString() : QStringLiteral("00"));
    }
}

TEST_F(DaliDialogueTest, TheGatewaySettingsAndTheResetThatFollowsThem)
{
    // The project path points into the test directory, so any stamp file the dialogue writes lands
    // there.
    env.services().project.PathProyecto = env.dir();
    dialogue.cmdConReceive_Click();
    // A reply of thirteen comma-separated values is applied field by field to the view's settings,
    // including the update-on-fading flag.
    dialogue.DALI_Rec(QStringLiteral("OK 1,127.0.0.3,255.0.0.0, ,00502,00030,2,1,9600,0,001,-1,100"));
    EXPECT_EQ(view.appliedFields, 13);
    EXPECT_EQ(view.settings.side.ip, QStringLiteral("127.0.0.3"));
    EXPECT_TRUE(view.settings.updateOnFading);

    const struct {
        const char* name;
        const char* reply; // nullptr: silence
    } cases[] = {{"RESET~ answered OK", "OK"}, {"RESET~ answered NO", "NO restarting"}, {"RESET~ silent", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeView v;
        FakeLink l;
        DaliDialogue d(env.services(), v, &l);
        d.setAutoTick(false);
        v.settings = view.settings;
        v.fields[Field::Ip] = QStringLiteral("127.0.0.2");
        env.dialogs.answer(1);
        // After the confirmation the settings line goes out, and its OK is followed by RESET~. The
        // new IP from the field is given to the link only once RESET~ ends.
        d.cmdConSend_Click();
        d.DALI_Rec(QStringLiteral("OK"));
        ASSERT_EQ(l.sent.size(), 2);
        EXPECT_EQ(l.sent[1], QStringLiteral("RESET~\r"));
        if (c.reply) {
            d.DALI_Rec(QString::fromLatin1(c.reply));
        } else {
            // RESET~ times out after 3 ticks, so the link's IP is still empty after two and takes
            // the field's value on the third. That silence counts as success, with no message.
            d.tick();
            d.tick();
            EXPECT_EQ(l.ip, QString());
            d.tick();
        }
        EXPECT_EQ(l.ip, QStringLiteral("127.0.0.2"));
        EXPECT_EQ(d.mPendingCmd, 0);
        EXPECT_TRUE(v.messages.isEmpty());
    }
}

// Every case runs on a fresh dialogue with database entries 07 and 09 and scanned devices 255 and
// 04. Each case lists the lines expected out and the one box expected, if any.
TEST_F(DaliDialogueTest, CommandsCheckTheirEntryAddressAndNameBeforeAnythingGoesOut)
{
    env.services().project.PathProyecto = env.dir();
    const QString x206 = tr("X206");
    const QString x208 = tr("X208");
    const struct {
        const char* name;
        std::function<void(DaliDialogue&, FakeView&)> act;
        QStringList sent;
        QString box; // the refusal or question shown, "" none
    } cases[] = {
        {"Add to DB with nothing selected", [](DaliDialogue& d, FakeView&) { d.cmdAdd2DB_Click(); }, {}, ""},
        {"Wink with nothing selected", [](DaliDialogue& d, FakeView&) { d.cmdWonk_Click(); }, {}, ""},
        {"Set address with nothing selected", [](DaliDialogue& d, FakeView&) { d.cmdDevChangeShort_Click(); }, {}, ""},
        {"Delete with nothing selected", [](DaliDialogue& d, FakeView&) { d.cmdDevDelete_Click(); }, {}, ""},
        {"an empty address reads 0",
         [](DaliDialogue& d, FakeView& v) {
             // An empty address field is read as 0, and an empty name goes out as a single blank.
             d.lists().scanSelected = 0;
             v.fields[Field::ScanShort] = QString();
             d.cmdAdd2DB_Click();
         },
         {"MOVE2DB 00,00, \r"},
         ""},
        {"5.6 reads 6",
         [](DaliDialogue& d, FakeView& v) {
             d.lists().scanSelected = 0;
             // "5.6" is rounded to 6 rather than cut to 5.
             v.fields[Field::ScanShort] = QStringLiteral("5.6");
             d.cmdAdd2DB_Click();
         },
         {"MOVE2DB 00,06, \r"},
         ""},
        {"64, -1 and 70000 do nothing",
         [](DaliDialogue& d, FakeView& v) {
             d.lists().scanSelected = 0;
             // 64 and above, negatives and large values are rejected silently for both adding and
             // readdressing: no line and no box.
             for (const char* t : {"64", "-1", "70000"}) {
                 v.fields[Field::ScanShort] = QString::fromLatin1(t);
                 d.cmdAdd2DB_Click();
                 v.fields[Field::DevShort] = QString::fromLatin1(t);
                 d.lists().devSelected = 0;
                 d.cmdDevChangeShort_Click();
             }
         },
         {},
         ""},
        {"Add to DB onto a database address is refused",
         [](DaliDialogue& d, FakeView& v) {
             // 7 is held by a database entry, so the add is refused with a box naming the address.
             d.lists().scanSelected = 0;
             v.fields[Field::ScanShort] = QStringLiteral("7");
             d.cmdAdd2DB_Click();
         },
         {},
         "Short Address: 7 " + x206},
        {"Add to DB onto an address only a scanned device holds is sent",
         [](DaliDialogue& d, FakeView& v) {
             // 4 is held only by another scanned device, which does not block the add.
             d.lists().scanSelected = 0;
             v.fields[Field::ScanShort] = QStringLiteral("4");
             v.fields[Field::ScanName] = QStringLiteral("Desk");
             d.cmdAdd2DB_Click();
         },
         {"MOVE2DB 00,04,Desk\r"},
         ""},
        {"Wink uses the lowest free address",
         [](DaliDialogue& d, FakeView&) {
             // Device 04 is winked through the lowest address free of the database. With 7 and 9
             // taken that is 00, sent after the list index 01.
             d.lists().scanSelected = 1;
             d.cmdWonk_Click();
         },
         {"WONK 01,00\r"},
         ""},
        {"Wink with every address taken uses the device's own",
         [](DaliDialogue& d, FakeView&) {
             // With all 64 addresses in the database, the device's own address 04 is used instead.
             for (int a = 0; a < kBallasts; ++a)
                 d.lists().mDBShorts.insert(a);
             d.lists().scanSelected = 1;
             d.cmdWonk_Click();
         },
         {"WONK 01,04\r"},
         ""},
        {"Wink with every address taken on a device without one is refused",
         [](DaliDialogue& d, FakeView&) {
             // The device at index 0 has no address of its own, so with every address taken the
             // wink is refused with X212.
             for (int a = 0; a < kBallasts; ++a)
                 d.lists().mDBShorts.insert(a);
             d.lists().scanSelected = 0;
             d.cmdWonk_Click();
         },
         {},
         "X212"},
        {"Set with the entry's own address does nothing",
         [](DaliDialogue& d, FakeView& v) {
             // Entry 0 already holds 07, so nothing is sent and no box is shown.
             d.lists().devSelected = 0;
             v.fields[Field::DevShort] = QStringLiteral("07");
             d.cmdDevChangeShort_Click();
         },
         {},
         ""},
        {"Set onto another database address is refused",
         [](DaliDialogue& d, FakeView& v) {
             // 9 belongs to entry 1, so the change is refused with a box naming it.
             d.lists().devSelected = 0;
             v.fields[Field::DevShort] = QStringLiteral("9");
             d.cmdDevChangeShort_Click();
         },
         {},
         "Short Address: 9 " + x208},
        {"Set with the same name does nothing; an emptied name is sent",
         [](DaliDialogue& d, FakeView& v) {
             // An unchanged name sends nothing. An emptied name is sent, with nothing after the
             // comma.
             d.lists().devSelected = 0;
             v.fields[Field::DevName] = QStringLiteral("Hall");
             d.cmdDevChangeName_Click();
             v.fields[Field::DevName] = QString();
             d.cmdDevChangeName_Click();
         },
         {"CHGNAME 07,\r"},
         ""},
        {"Delete All on an empty list asks nothing",
         [](DaliDialogue& d, FakeView&) {
             d.lists().dev.clear();
             d.cmdDevDeleteAll_Click();
         },
         {},
         ""},
        {"No to X209 sends nothing",
         [this](DaliDialogue& d, FakeView&) {
             d.lists().devSelected = 0;
             // Declining the confirmation stops the delete: the box was shown but no line goes
             // out.
             env.dialogs.answer(2);
             d.cmdDevDelete_Click();
         },
         {},
         "X209"},
        {"No to X211 sends nothing",
         [this](DaliDialogue& d, FakeView&) {
             env.dialogs.answer(2);
             d.cmdDevDeleteAll_Click();
         },
         {},
         "X211"},
        {"Read and Save to DALI before a Refresh send nothing",
         [](DaliDialogue& d, FakeView&) {
             // The rows carry no "Online" status here, so neither walk finds a ballast to ask.
             d.startWalk(kGetBusCfg);
             d.startWalk(kSetCfg);
         },
         {},
         ""},
        {"Send to GW answered No",
         [this](DaliDialogue& d, FakeView&) {
             env.dialogs.answer(2);
             d.cmdConSend_Click();
         },
         {},
         "X207"},
        {"Send to GW with an invalid address is refused unasked",
         [](DaliDialogue& d, FakeView& v) {
             // A malformed address or an empty mask is refused before any confirmation, with the
             // field's label, its value and the translated word in the box.
             v.settings.side.ip = QStringLiteral("10.0.0");
             d.cmdConSend_Click();
         },
         {},
         "IP: 10.0.0incorrecta"},
        {"Send to GW with an invalid mask is refused unasked",
         [](DaliDialogue& d, FakeView& v) {
             v.settings.side.netMask = QString();
             d.cmdConSend_Click();
         },
         {},
         "NetMask:incorrecta"}, // one blank, the translated text's own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeView v;
        FakeLink l;
        DaliDialogue d(env.services(), v, &l);
        d.setAutoTick(false);
        d.lists().dev = {{7, "r7", true, "Hall"}, {9, "r9", true, "Lab"}};
        d.lists().mDBShorts = {7, 9};
        d.lists().scan = {{255, "b1"}, {4, "b4"}};
        d.lists().mScanShorts = {255, 4};
        v.settings.side.ip = QStringLiteral("127.0.0.2");
        v.settings.side.netMask = QStringLiteral("255.0.0.0");
        env.dialogs.shown.clear();
        c.act(d, v);
        EXPECT_EQ(l.sent, c.sent);
        QString box = c.box;
        if (box.startsWith(QLatin1Char('X')))
            box = tr(box.toLatin1().constData());
        // Only the word "incorrecta" is translated; the label and value in front of it stay as
        // written.
        box.replace(QStringLiteral("incorrecta"), tr("incorrecta"));
        EXPECT_EQ(env.dialogs.texts(), box.isEmpty() ? QStringList{} : QStringList{box});
        // None of the refused or declined cases may write the project stamp file.
        EXPECT_EQ(test::readAll(env.path(QStringLiteral("Project.ini"))), QByteArray()) << "no stamp";
    }

    // Answered Si: the stamps are written before the line goes out.
    env.clock.set(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)));
    dialogue.lists().dev = {{7, "r7", true, "Hall"}};
    view.settings.side.ip = QStringLiteral("127.0.0.2");
    view.settings.side.netMask = QStringLiteral("255.0.0.0");
    QString stampAtSend;
    // A link that reads the stamp at the moment of transmitting. Finding it already written shows
    // the stamp is saved before the line goes out.
    struct StampingLink final : shell::GatewayLink {
        int EstadoEnlace() const override { return shell::EnlaceOnline; }
        void TransmitOrvanta(const QString&, bool) override { seen = read(); }
        QString IPGateway() const override { return {}; }
        void setIPGateway(const QString&) override { }
        std::function<QString()> read;
        QString seen;
    } stamping;
    stamping.read = [&] {
        return env.services().settings.LeeIniFichero(QStringLiteral("Project"), QStringLiteral("Sent"), {},
                                                     env.path(QStringLiteral("Project.ini")));
    };
    DaliDialogue sender(env.services(), view, &stamping);
    sender.setAutoTick(false);
    env.dialogs.answer(1);
    sender.cmdConSend_Click();
    EXPECT_EQ(stamping.seen, QStringLiteral("2026/02/03 04:05:06"));
    // Alongside the time, the application's version text is stamped.
    EXPECT_EQ(env.services().settings.LeeIniFichero(QStringLiteral("Project"), QStringLiteral("SentVersion"), {},
                                                    env.path(QStringLiteral("Project.ini"))),
              env.services().app.versionText());
}

// tabs are open only while nothing is pending. devices need the gateway online and nothing
// pending. onlineCommands need only the gateway online.
TEST(DaliEnabling, TheDevicesPageNeedsTheGatewayAndNoCommandPending)
{
    const struct {
        bool online, sending;
        DaliEnabling e;
    } cases[] = {
        {true, false, {true, true, true}},
        {true, true, {false, false, true}},
        {false, false, {true, false, false}},
        {false, true, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.online ? "online" : "offline") + (c.sending ? ", pending" : ", idle"));
        const DaliEnabling e = daliEnabling(c.online, c.sending);
        EXPECT_EQ(e.tabs, c.e.tabs);
        EXPECT_EQ(e.devices, c.e.devices);
        EXPECT_EQ(e.onlineCommands, c.e.onlineCommands);
    }
}

// The command lines as they leave a link in the DALI project, over UDP and over the serial port.
class LinkAdapter final : public shell::GatewayLink {
public:
    explicit LinkAdapter(shell::Link& l) : link(l) { }
    int EstadoEnlace() const override { return link.EstadoEnlace(); }
    void TransmitOrvanta(const QString& trm, bool transparent) override { link.TransmitOrvanta(trm, transparent); }
    QString IPGateway() const override { return {}; }
    void setIPGateway(const QString&) override { }
    shell::Link& link;
};

TEST(DaliCommandLines, EveryCodeGoesOutAsTheGatewayReadsIt)
{
    // Holds the fifteen repeated "255," fields the expected SETCFG line carries after its level
    // fields.
    const QString scenes = QStringLiteral("255,").repeated(15);
    const struct {
        const char* line; // before the framing
        int code;
        int a1;
        int a2;
        const char* name;
    } cases[] = {
        {"GETLENDB", kGetLenDb, 0, 0, ""},
        {"GETDB 00", kGetDb, 0, 0, ""},
        {"DELDB 07", kDelDb, 7, 0, ""},
        {"DELALLDB", kDelAllDb, 0, 0, ""},
        {"CHGSA 03,12", kChgSa, 3, 12, ""},
        {"CHGNAME 05,Room 1, left", kChgName, 5, 0, "Room 1, left"},
        {"CHGNAME 05,A RESET~", kChgName, 5, 0, "A\rRESET~"},
        {"CHGNAME 05,A B", kChgName, 5, 0, "A\nB"},
        {"WINK 05", kWink, 5, 0, ""},
        {"GETBUSCFG 63", kGetBusCfg, 63, 0, ""},
        {"BUSSCAN", kBusScan, 0, 0, ""},
        {"GETLENSCAN", kGetLenScan, 0, 0, ""},
        {"GETSCAN 11", kGetScan, 11, 0, ""},
        {"WONK 00,255", kWonk, 0, 255, ""},
        {"MOVE2DB 02,05, ", kMove2Db, 2, 5, ""},
        {"MOVE2DB 02,05,Hall", kMove2Db, 2, 5, "Hall"},
        {"GETQNDRCFG 13", kGetQndrCfg, 0, 0, ""},
        {"RESET~", kReset, 0, 0, ""},
    };
    // The same commands run over both transports. Only the framing differs, so one table serves
    // both.
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "serial");
        test::TestEnv env;
        env.services().protocols.CargaProtocolos();
        // The link accepts lines only for the project's protocol, so the DALI protocol is loaded
        // and chosen before connecting.
        env.services().project.ProtocoloActual = kDali;
        shell::LinkSettings settings;
        settings.ConexionUDP = udp;
        shell::ViewerFlags flags;
        test::RecordingHost host;
        shell::FakeTransport serial{shell::Transport::Kind::Serial};
        shell::FakeTransport udpWire{shell::Transport::Kind::Udp};
        shell::Link link(env.services(), settings, flags, host, serial, udpWire);
        link.setAutoTick(false);
        QString failure;
        ASSERT_TRUE(link.Conecta(failure)) << failure.toStdString();
        shell::FakeTransport& wire = udp ? udpWire : serial;
        // Feeding the gateway's protocol banner through the chosen transport is what brings the
        // link online.
        wire.feed("Protocol:DALI.01.2\r");
        ASSERT_EQ(link.EstadoEnlace(), shell::EnlaceOnline);
        LinkAdapter adapter(link);
        FakeView view;
        DaliDialogue dialogue(env.services(), view, &adapter);
        dialogue.setAutoTick(false);
        // Over UDP a line is prefixed with "IS" and ends in one carriage return. Over serial it
        // ends in two.
        const auto framed = [&](const QByteArray& line) { return udp ? "IS" + line + '\r' : line + "\r\r"; };

        for (const auto& c : cases) {
            SCOPED_TRACE(c.line);
            wire.written.clear();
            // A carriage return or line feed inside a name goes out as a blank, so the command
            // stays a single line on the wire.
            dialogue.DALI_Send(c.code, c.a1, c.a2, QString::fromLatin1(c.name));
            EXPECT_EQ(wire.written, QList<QByteArray>{framed(c.line)});
        }

        // The example ballast as ballast 5's row, and the example settings.
        BallastRow& row = view.rows[5];
        row[kColName] = QStringLiteral("Office 1");
        row[kColPhyMinLv] = row[kColMinLv] = QStringLiteral("1.0");
        row[kColMaxLv] = row[kColPowerOnLv] = row[kColSfLv] = row[kColScene0] = QStringLiteral("100.0");
        row[kColFadeRate] = QStringLiteral("7)  44.725");
        row[kColFadeTime] = QStringLiteral("0)   0.000");
        row[kColGroup0] = QStringLiteral("0");
        row[kColGroup0 + 2] = QStringLiteral("2");
        wire.written.clear();
        dialogue.DALI_Send(kSetCfg, 5);
        EXPECT_EQ(wire.written,
                  QList<QByteArray>{framed("SETCFG 05,085,085,254,254,254,254," + scenes.toLatin1() + "07,00,00005,Office 1")});

        // SETQNDRCFG is built entirely from the settings form, not from any argument.
        DaliSettings& s = view.settings;
        s.side.ip = QStringLiteral("192.168.100.246");
        s.side.netMask = QStringLiteral("255.255.255.0");
        s.side.port = QStringLiteral("502");
        s.side.timeout = QStringLiteral("30");
        s.side.mode = 1;
        s.side.rtu = {{1, 3, 0, 0, QStringLiteral("1")}};
        wire.written.clear();
        dialogue.DALI_Send(kSetQndrCfg);
        EXPECT_EQ(wire.written,
                  QList<QByteArray>{framed("SETQNDRCFG 0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,001,-1,100")});

        // "Save to DALI" and "Write to DALI" refuse a row the ballast must not receive, naming
        // the ballast and the field, and put nothing on the wire; the walk writes none of the
        // online ballasts then, not even those before the faulty one.
        const QString refusedHead = env.services().Traduce(QStringLiteral("ValoresRechazadosDALI")) + QStringLiteral("\r\n");
        const struct {
            const char* name;
            int ballast;
            int col;
            const char* text;
            const char* mended;
            const char* message;
        } refusals[] = {
            {"a maximum level below the minimum", 9, kColMaxLv, "0", "100", "Ballast 9, MaxLv: 0 % is below MinLv 100 %"},
            {"a scene level that is no number", 40, kColScene0 + 2, "5x", "100",
             "Ballast 40, S02: \"5x\" is not a level in percent"},
            {"a fade rate outside its menu", 63, kColFadeRate, "99)  1.000", "7)  44.725",
             "Ballast 63, FadeRate: \"99)  1.000\" is not a value of its menu"},
        };
        for (const auto& r : refusals) {
            SCOPED_TRACE(r.name);
            for (BallastRow& each : view.rows)
                each = BallastRow(kColumnCount);
            view.online({5, r.ballast});
            view.rows[static_cast<std::size_t>(r.ballast)][kColMinLv] = QStringLiteral("100");
            view.rows[static_cast<std::size_t>(r.ballast)][kColMaxLv] = QStringLiteral("100");
            view.rows[static_cast<std::size_t>(r.ballast)][r.col] = QString::fromLatin1(r.text);
            wire.written.clear();
            env.dialogs.shown.clear();
            // The walk is refused as a whole, so even ballast 5 before it is not written. The
            // single send of the faulty ballast is refused too, and the wire stays empty.
            EXPECT_FALSE(dialogue.startWalk(kSetCfg));
            dialogue.DALI_Send(kSetCfg, r.ballast);
            EXPECT_TRUE(wire.written.isEmpty());
            // Two identical boxes, one from the walk and one from the single send, shown with icon
            // 2.
            EXPECT_EQ(env.dialogs.texts(), QStringList(2, refusedHead + QString::fromLatin1(r.message)));
            EXPECT_EQ(env.dialogs.shown.back().icon, 2);
            EXPECT_EQ(dialogue.mPendingCmd, 0);
            EXPECT_EQ(dialogue.mBallastWalk, 0);
            EXPECT_FALSE(view.sending) << "the tabs stay usable, to mend the row";
            // Mended, the same ballast goes.
            view.rows[static_cast<std::size_t>(r.ballast)][r.col] = QString::fromLatin1(r.mended);
            // Once the cell is mended the same ballast is sent. The OK that follows clears the
            // pending command before the next case.
            dialogue.DALI_Send(kSetCfg, r.ballast);
            EXPECT_EQ(wire.written.size(), 1);
            dialogue.DALI_Rec(QStringLiteral("OK"));
        }

        // Every refused value of every online ballast in one box, so that all are mended at once;
        // "Write to DALI" names every refused value of its own ballast.
        for (BallastRow& each : view.rows)
            each = BallastRow(kColumnCount);
        // Ballast 3 has two faults, ballast 20 one, and ballast 8 none. Row 30 is faulty but not
        // online, so it is neither checked nor named.
        view.online({3, 8, 20});
        view.rows[3][kColMinLv] = QStringLiteral("60");
        view.rows[3][kColMaxLv] = QStringLiteral("50");
        view.rows[3][kColScene0] = QStringLiteral("x");
        view.rows[20][kColFadeTime] = QStringLiteral("slow");
        view.rows[30][kColFadeTime] = QStringLiteral("slow"); // not online: not written, not named
        wire.written.clear();
        env.dialogs.shown.clear();
        EXPECT_FALSE(dialogue.startWalk(kSetCfg));
        // The walk's box lists every fault of every online ballast. The single send of ballast 3
        // lists only that ballast's two faults.
        dialogue.DALI_Send(kSetCfg, 3);
        EXPECT_TRUE(wire.written.isEmpty());
        const QString ballast3 = QStringLiteral("Ballast 3, MaxLv: 50 % is below MinLv 60 %\r\n"
                                                "Ballast 3, S00: \"x\" is not a level in percent");
        EXPECT_EQ(
            env.dialogs.texts(),
            (QStringList{refusedHead + ballast3 + QStringLiteral("\r\nBallast 20, FadeTime: \"slow\" is not a value of its menu"),
                         refusedHead + ballast3}));
    }
}

} // namespace
