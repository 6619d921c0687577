#include "../../shell/link/recordinghost.h"
#include "core/services.h"
#include "gateways/dali/dalidialogue.h"
#include "gateways/dali/dalitable.h"
#include "shell/gatewaytype.h"
#include "shell/link/faketransport.h"
#include "shell/link/link.h"
#include "testenv.h"

#include <gtest/gtest.h>
#include <map>

using namespace orv;
using namespace orv::gw::dali;

namespace {

// The form as the dialogue sees it: labels, help line, lock, messages and 64 ballast rows.
class FakeView final : public DaliDialogueView {
public:
    FakeView()
    {
        for (BallastRow& r : rows)
            r = BallastRow(kNumColumnas);
    }
    void setLabel(Label l, const QString& text) override { labels[l] = text; }
    void setHelp(const QString& text) override { help = text; }
    void UpdateGUISend(bool on) override { sending = on; }
    void setBusy(bool on) override { busy = on; }
    void showMessage(const QString& text) override { messages.append(text); }
    QString ballastStatus(int a) const override { return rows[static_cast<std::size_t>(a)][kColStatus]; }
    BallastRow ballastRow(int a) const override { return rows[static_cast<std::size_t>(a)]; }
    void setBallastRow(int a, const BallastRow& row, bool changed) override
    {
        rows[static_cast<std::size_t>(a)] = row;
        gridChanged = gridChanged || changed;
    }
    DaliSettings gatewaySettings() const override { return settings; }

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
};

// The link as the form uses it, recording the lines it is handed.
class FakeLink final : public shell::GatewayLink {
public:
    int EstadoEnlace() const override { return state; }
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

class DaliDialogueTest : public ::testing::Test {
protected:
    void SetUp() override { dialogue.setAutoTick(false); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            dialogue.tick();
    }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }

    test::TestEnv env;
    FakeView view;
    FakeLink link;
    DaliDialogue dialogue{env.services(), view, &link};
};

TEST_F(DaliDialogueTest, ACommandTimesOutOnItsOwnTickEmptyingTheLabels)
{
    const struct {
        const char* name;
        int code;
        int ticks;
    } cases[] = {
        {"GETLENDB after 10 ticks", kGetLenDb, 10},
        {"DELALLDB after 20", kDelAllDb, 20},
        {"SETCFG after 20", kSetCfg, 20},
        {"BUSSCAN after 1200", kBusScan, 1200},
        {"RESET~ after 3", kReset, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.messages.clear();
        view.labels[Label::Gateway] = QStringLiteral("g");
        view.labels[Label::Config] = QStringLiteral("c");
        dialogue.DALI_Send(c.code, 5);
        EXPECT_TRUE(view.sending);
        EXPECT_TRUE(view.busy);
        EXPECT_TRUE(dialogue.timer1On());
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
        EXPECT_EQ(view.messages, QStringList{tr("X216")});
    }
    view.messages.clear();
    ticks(20);
    EXPECT_TRUE(view.messages.isEmpty()) << "an idle dialogue has no time-out";
}

TEST_F(DaliDialogueTest, OnlyOkAndNoEndACommandAndWtOnlyShowsItsText)
{
    dialogue.DALI_Send(kGetLenDb);
    EXPECT_EQ(view.labels[Label::Devices], tr("X230") + QStringLiteral("..."));
    ticks(5);
    dialogue.DALI_Rec(QStringLiteral("WT still scanning"));
    EXPECT_EQ(view.help, QStringLiteral("WT still scanning"));
    for (const char* other : {"XX 1", "ok 1", "O", "", " OK"})
        dialogue.DALI_Rec(QString::fromLatin1(other));
    EXPECT_EQ(dialogue.mPendingCmd, kGetLenDb) << "other statuses are ignored";
    ticks(4);
    EXPECT_EQ(dialogue.mPendingCmd, kGetLenDb);
    dialogue.tick();
    EXPECT_EQ(dialogue.mPendingCmd, 0) << "WT does not restart the time-out";

    // A refusal shows its payload after the status and one separator, whatever that is.
    view.messages.clear();
    dialogue.DALI_Send(kWink, 5);
    dialogue.DALI_Rec(QStringLiteral("NO:no such ballast"));
    EXPECT_EQ(dialogue.mPendingCmd, 0);
    EXPECT_EQ(view.messages, QStringList{QStringLiteral("no such ballast")});
}

TEST_F(DaliDialogueTest, RepliesWithoutACommandAndLateRepliesGoToWhatIsPending)
{
    dialogue.DALI_Rec(QStringLiteral("NO busy"));
    EXPECT_EQ(view.messages, QStringList{QStringLiteral("busy")}) << "a refusal while idle still shows";
    dialogue.DALI_Rec(QStringLiteral("OK 3"));
    EXPECT_EQ(view.messages.size(), 1) << "a success while idle changes nothing";
    EXPECT_FALSE(view.sending);

    // Ballast 3 does not answer in time; its reply comes while ballast 5 is asked.
    view.rows[5][kColName] = QStringLiteral("kept");
    dialogue.DALI_Send(kGetBusCfg, 3);
    ticks(10);
    EXPECT_EQ(view.messages.size(), 1) << "a single GETBUSCFG ends silently";
    dialogue.DALI_Send(kGetBusCfg, 5);
    EXPECT_EQ(view.labels[Label::Config], tr("X236") + QStringLiteral(" 5..."));
    dialogue.DALI_Rec(QStringLiteral("OK|100"));
    EXPECT_EQ(view.rows[5][kColPhyMinLv], QStringLiteral("1.5"));
    EXPECT_EQ(view.rows[5][kColName], QStringLiteral("kept"));
    EXPECT_EQ(view.rows[3][kColPhyMinLv], QString());
    EXPECT_TRUE(view.gridChanged);
    EXPECT_EQ(dialogue.mPendingCmd, 0);
    EXPECT_EQ(view.labels[Label::Config], QString());
}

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
    EXPECT_EQ(view.messages.size(), 2) << "a single GETBUSCFG's refusal is silent";
}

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

        ASSERT_TRUE(d.startWalk(code));
        ASSERT_EQ(l.sent.size(), 1);
        EXPECT_TRUE(l.sent[0].startsWith(word + QStringLiteral("00")));
        // Ballast 0 refuses: no message, the pause, then ballast 7.
        d.DALI_Rec(QStringLiteral("NO refused"));
        EXPECT_TRUE(d.timer2On());
        EXPECT_FALSE(d.timer1On());
        EXPECT_TRUE(v.sending) << "the tabs stay locked through the pause";
        EXPECT_EQ(l.sent.size(), 1);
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

TEST_F(DaliDialogueTest, OfflineNothingGoesOutAndTheCommandEndsByItsTimeOut)
{
    link.state = shell::EnlaceOffline;
    dialogue.DALI_Send(kBusScan);
    EXPECT_TRUE(link.sent.isEmpty());
    ticks(1199);
    EXPECT_EQ(dialogue.mPendingCmd, kBusScan);
    dialogue.tick();
    EXPECT_EQ(view.messages, QStringList{tr("X216")});

    DaliDialogue unlinked(env.services(), view, nullptr);
    unlinked.setAutoTick(false);
    unlinked.DALI_Send(kGetLenDb);
    EXPECT_EQ(unlinked.mPendingCmd, kGetLenDb) << "a form without a link waits for its time-out too";
}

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
    explicit LinkAdapter(shell::Link& l) : link(l) {}
    int EstadoEnlace() const override { return link.EstadoEnlace(); }
    void TransmitOrvanta(const QString& trm, bool transparent) override { link.TransmitOrvanta(trm, transparent); }
    QString IPGateway() const override { return {}; }
    void setIPGateway(const QString&) override {}
    shell::Link& link;
};

TEST(DaliCommandLines, EveryCodeGoesOutAsTheGatewayReadsIt)
{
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
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "serial");
        test::TestEnv env;
        env.services().protocols.CargaProtocolos();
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
        wire.feed("Protocol:DALI.01.2\r");
        ASSERT_EQ(link.EstadoEnlace(), shell::EnlaceOnline);
        LinkAdapter adapter(link);
        FakeView view;
        DaliDialogue dialogue(env.services(), view, &adapter);
        dialogue.setAutoTick(false);
        const auto framed = [&](const QByteArray& line) { return udp ? "IS" + line + '\r' : line + "\r\r"; };

        for (const auto& c : cases) {
            SCOPED_TRACE(c.line);
            wire.written.clear();
            dialogue.DALI_Send(c.code, c.a1, c.a2, QString::fromLatin1(c.name));
            EXPECT_EQ(wire.written, QList<QByteArray>{framed(c.line)});
        }

        // The example ballast as ballast 5's row, and the example settings.
        BallastRow& row = view.rows[5];
        row[kColName] = QStringLiteral("Office 1");
        row[kColPhyMinLv] = row[kColMinLv] = QStringLiteral("1.0");
        row[kColMaxLv] = row[kColPonLv] = row[kColSfLv] = row[kColScene0] = QStringLiteral("100.0");
        row[kColFadeRate] = QStringLiteral("7)  44.725");
        row[kColFadeTime] = QStringLiteral("0)   0.000");
        row[kColGroup0] = QStringLiteral("0");
        row[kColGroup0 + 2] = QStringLiteral("2");
        wire.written.clear();
        dialogue.DALI_Send(kSetCfg, 5);
        EXPECT_EQ(wire.written, QList<QByteArray>{framed("SETCFG 05,085,085,254,254,254,254," + scenes.toLatin1()
                                                         + "07,00,00005,Office 1")});

        DaliSettings& s = view.settings;
        s.side.ip = QStringLiteral("192.168.100.246");
        s.side.netMask = QStringLiteral("255.255.255.0");
        s.side.port = QStringLiteral("502");
        s.side.timeout = QStringLiteral("30");
        s.side.mode = 1;
        s.side.rtu = {{1, 3, 0, 0, QStringLiteral("1")}};
        wire.written.clear();
        dialogue.DALI_Send(kSetQndrCfg);
        EXPECT_EQ(wire.written, QList<QByteArray>{framed(
                                    "SETQNDRCFG 0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,001,-1,100")});
    }
}

} // namespace
