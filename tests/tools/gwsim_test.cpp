/*
 * Drives the simulated gateway from outside: a bare UDP client on loopback, a pseudo-terminal
 * client, and direct calls on the gateway for its script, profiles, DALI database and records.
 * Replies are read as CR-ended lines by askOver or DaliClient::lines, which spin Qt's event loop
 * through QTest::qWaitFor so the gateway's sockets are served in the same thread. Each test sets
 * fields of gateway.script or gateway.dali before sending, then compares the reply lines and the
 * gateway's record of datagrams and commands.
 */
#include "core/protocols.h"
#include "tools/gwsim/simulatedgateway.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <termios.h>
#include <unistd.h>

using orv::sim::KeyForm;
using orv::sim::SimRegister;
using orv::sim::SimulatedGateway;

namespace {

// Sends one datagram to the gateway (none when null) and collects the reply lines until `lines`
// have come.
QList<QByteArray> askOver(QUdpSocket& client, const SimulatedGateway& gateway, const QByteArray& datagram, int lines)
{
    // A null datagram sends nothing, so a call only gathers lines the gateway sends on its own,
    // such as reports or a held-back end.
    if (!datagram.isNull())
        client.writeDatagram(datagram, QHostAddress::LocalHost, gateway.udpPort());
    QByteArray text;
    // The wait's result is dropped: on timeout the lines gathered so far are returned and the
    // caller's comparison shows what is missing.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            while (client.hasPendingDatagrams())
                text += client.receiveDatagram().data();
            return text.count('\r') >= lines;
        },
        5000));
    // Splitting leaves one piece after the last CR, empty when the text ends in CR; removing it
    // also drops an unfinished line, and empty text yields an empty list.
    QList<QByteArray> out = text.split('\r');
    out.removeLast();
    return out;
}

// A file of four content bytes whose checksum in front is right (1 + 2 + 3 + 4).
const QByteArray kGoodFile("IS\x0a\x00\x00\x00\x01\x02\x03\x04", 10);
// Differs from kGoodFile only in the checksum, so a refusal can be put down to the sum alone.
const QByteArray kBadFile("IS\x0b\x00\x00\x00\x01\x02\x03\x04", 10);

// Talks to the simulated gateway over loopback as a bare UDP client.
class GatewayOverUdp : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Port 0 lets the system choose, and udpPort() gives it to the client; a failed bind in
        // SetUp stops the test.
        ASSERT_TRUE(gateway.listenUdp());
        ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    }
    QList<QByteArray> ask(const QByteArray& datagram, int lines) { return askOver(client, gateway, datagram, lines); }

    SimulatedGateway gateway;
    QUdpSocket client;
};

TEST_F(GatewayOverUdp, AnswersTheTypeQueryWithItsIdentityAndType)
{
    gateway.script.type = "KNX";
    EXPECT_EQ(ask("ISINFO?", 2), (QList<QByteArray>{"Quenderlin_GW-0001 KNX", "Protocol:KNX.01.2"}));
}

TEST_F(GatewayOverUdp, RefusesAFileWhoseChecksumIsWrong)
{
    // ISSEND~8 announces the eight bytes after "IS": four of checksum, four of content; "Bytes:"
    // then reports what arrived.
    ASSERT_EQ(ask("ISSEND~8", 1), QList<QByteArray>{"START"});
    // Sum of the four content bytes is 10; the file says 11.
    EXPECT_EQ(ask(kBadFile, 2), (QList<QByteArray>{"Bytes:8", "CANCEL"}));
    EXPECT_FALSE(gateway.lastFileAccepted());
    EXPECT_EQ(gateway.filesAccepted(), 0);
}

TEST_F(GatewayOverUdp, AcceptsAFileWhoseLengthAndChecksumAreRight)
{
    ASSERT_EQ(ask("ISSEND~8", 1), QList<QByteArray>{"START"});
    EXPECT_EQ(ask(kGoodFile, 2), (QList<QByteArray>{"Bytes:8", "SUCCES"}));
    EXPECT_TRUE(gateway.lastFileAccepted());
    // Acceptance counts a restart even with the script's default restartMs of 0.
    EXPECT_EQ(gateway.restarts(), 1);
}

TEST_F(GatewayOverUdp, RefusesAFileLongerThanAnnounced)
{
    ASSERT_EQ(ask("ISSEND~4", 1), QList<QByteArray>{"START"});
    // Eight bytes against four announced: the count is still reported before the refusal.
    EXPECT_EQ(ask(kGoodFile, 2), (QList<QByteArray>{"Bytes:8", "CANCEL"}));
}

TEST_F(GatewayOverUdp, PlaysItsScriptedFaults)
{
    gateway.script.cancelSend = true;
    EXPECT_EQ(ask("ISSEND~8", 1), QList<QByteArray>{"CANCEL"});

    gateway.script.cancelSend = false;
    // bytesOffset adds to the reported count, so 128 bytes after "IS" show as 129; only the count
    // line is awaited, since 128 of the 300 announced bytes have come.
    gateway.script.bytesOffset = 1;
    ASSERT_EQ(ask("ISSEND~300", 1), QList<QByteArray>{"START"});
    EXPECT_EQ(ask("IS" + QByteArray(128, 'x'), 1), QList<QByteArray>{"Bytes:129"});
}

TEST_F(GatewayOverUdp, RecordsCommandsWithoutTheirFraming)
{
    // commands() strips the "IS" framing and leaves out the bare keep-alive, while datagrams()
    // keeps each datagram as it came.
    ask("ISONCHANGES", 1);
    ask("IS", 0); // the keep-alive gets no answer
    ask("ISDEBUG=0", 1);
    EXPECT_EQ(gateway.commands(), (QList<QByteArray>{"ONCHANGES", "DEBUG=0"}));
    EXPECT_EQ(gateway.datagrams(), (QList<QByteArray>{"ISONCHANGES", "IS", "ISDEBUG=0"}));
    EXPECT_TRUE(gateway.changesOn());
}

// A Panasonic gateway answers "DISC" with its "--" lines as scripted; another type says "OK".
TEST_F(GatewayOverUdp, AnswersDiscAsAPanasonicGatewayWhenItIsOne)
{
    using orv::sim::DiscAnswer;
    // Before useProfile the gateway has its default type and answers DISC with a plain "OK".
    EXPECT_EQ(ask("ISDISC", 1), QList<QByteArray>{"OK"});
    gateway.useProfile(*orv::sim::findProfile("Panasonic"));
    QList<QByteArray> tooMany{"--/", "--Link1"};
    // Sixty-four units on unit 01 of link 1, numbered 01 to 64 by rightJustified, and one on unit
    // 02 give the 65.
    for (int i = 0; i < 64; ++i)
        tooMany << "--LK1OU01IU" + QByteArray::number(i + 1).rightJustified(2, '0');
    tooMany << "--LK1OU02IU01"
            << "--\\";
    struct Case {
        const char* name;
        DiscAnswer answer;
        QList<QByteArray> lines;
    };
    const Case cases[] = {
        {"three units on link 1, one on link 2",
         DiscAnswer::Normal,
         {"--/", "--Link1", "--LK1OU01IU01", "--LK1OU01IU02", "--LK1OU02IU15", "--Link2", "--LK2OU03IU07", "--\\"}},
        {"no unit", DiscAnswer::Empty, {"--/", "--\\"}},
        {"still scanning", DiscAnswer::Scan, {"--/", "--SCAN"}},
        {"65 on link 1", DiscAnswer::TooMany, tooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.script.disc = c.answer;
        // Waiting for exactly the expected count keeps a later line from being taken into this
        // case.
        EXPECT_EQ(ask("ISDISC", static_cast<int>(c.lines.size())), c.lines);
    }
    // Silent: nothing until the next command's answer; a held-back end comes on its own.
    gateway.script.disc = DiscAnswer::Silent;
    EXPECT_EQ(ask("ISDISC", 0), QList<QByteArray>{});
    // Two lines from INFO? and no more shows that no DISC line was waiting in front of them.
    EXPECT_EQ(ask("ISINFO?", 2).size(), 2);
    gateway.script.disc = DiscAnswer::Empty;
    // discEndMs holds the end line back, so the first ask sees only "--/" and the null ask
    // collects "--\" when it comes.
    gateway.script.discEndMs = 300;
    EXPECT_EQ(ask("ISDISC", 1), QList<QByteArray>{"--/"});
    EXPECT_EQ(ask(QByteArray(), 1), QList<QByteArray>{"--\\"});
}

TEST(SimulatedGateway, IsSilentForItsRestartTimeAfterAResetOrAnAcceptedFile)
{
    enum class Trigger { Reset, AcceptedFile, RefusedFile };
    constexpr int kLong = 600000; // never over within a test: what is heard meanwhile is dropped
    constexpr int kShort = 20;
    const struct {
        const char* name;
        Trigger trigger;
        int restartMs;
    } cases[] = {
        {"RESET~ with a restart time: silent while it restarts", Trigger::Reset, kLong},
        {"an accepted file with a restart time: silent while it restarts", Trigger::AcceptedFile, kLong},
        {"RESET~: answers again once the restart is over", Trigger::Reset, kShort},
        {"an accepted file: answers again once the restart is over", Trigger::AcceptedFile, kShort},
        {"RESET~ with the library's 0: answers at once", Trigger::Reset, 0},
        {"an accepted file with the library's 0: answers at once", Trigger::AcceptedFile, 0},
        {"a refused file: no restart at all", Trigger::RefusedFile, kLong},
    };
    EXPECT_EQ(orv::sim::GatewayScript{}.restartMs, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedGateway gateway;
        QUdpSocket client;
        ASSERT_TRUE(gateway.listenUdp());
        ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
        gateway.script.restartMs = c.restartMs;
        // The spies count the start and end signals of a restart for each case.
        QSignalSpy started(&gateway, &SimulatedGateway::restartStarted);
        QSignalSpy ended(&gateway, &SimulatedGateway::restarted);
        const auto ask = [&](const QByteArray& datagram, int lines) { return askOver(client, gateway, datagram, lines); };
        // The link asked for changes and bus frames before: a restart forgets it.
        for (const char* request : {"ISONCHANGES", "ISBUSINTALL", "ISBUSEXTALL"})
            ASSERT_EQ(ask(request, 1), QList<QByteArray>{"OK"});

        if (c.trigger == Trigger::Reset) {
            ASSERT_EQ(ask("ISRESET~", 1), QList<QByteArray>{"OK"}) << "the reset is answered before the restart";
        } else {
            ASSERT_EQ(ask("ISSEND~8", 1), QList<QByteArray>{"START"});
            const bool good = c.trigger == Trigger::AcceptedFile;
            ASSERT_EQ(ask(good ? kGoodFile : kBadFile, 2), (QList<QByteArray>{"Bytes:8", good ? "SUCCES" : "CANCEL"}));
        }
        // A restart happens only with a positive restart time and a file or reset that leads to
        // one; a refused file never restarts.
        const bool restarts = c.restartMs > 0 && c.trigger != Trigger::RefusedFile;
        EXPECT_EQ(started.count(), restarts ? 1 : 0);
        EXPECT_EQ(gateway.restarting(), restarts);

        // A long restart cannot be waited out: the test waits until INFO? is recorded as heard,
        // then checks that no answer, report or command came of it.
        if (restarts && c.restartMs == kLong) {
            client.writeDatagram("ISINFO?", QHostAddress::LocalHost, gateway.udpPort());
            ASSERT_TRUE(QTest::qWaitFor([&] { return gateway.datagrams().contains("ISINFO?"); }, 5000));
            gateway.sendLine("MVA00001=5"); // a value it would report
            EXPECT_FALSE(client.hasPendingDatagrams()) << "a restarting gateway says nothing";
            EXPECT_FALSE(gateway.commands().contains("INFO?")) << "nor takes a command";
            // Each case has its own gateway, so the restart left running ends with it.
            continue;
        }
        if (restarts) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 5000));
        }
        EXPECT_FALSE(gateway.restarting());
        // The default type answers as MODBUS.
        EXPECT_EQ(ask("ISINFO?", 2), (QList<QByteArray>{"Quenderlin_GW-0001 MODBUS", "Protocol:MODBUS.01.2"}));
        // After its restart it reports nothing until the link asks again; without one it goes on.
        gateway.reportValue(1, "5");
        gateway.reportFrame(true, "01 03");
        gateway.reportFrame(false, "TX 1");
        const QList<QByteArray> reported =
            restarts ? QList<QByteArray>{} : QList<QByteArray>{"MVA00001=5", "RUZ:01 03", "EXT:TX 1"};
        // After a restart nothing is expected, so the 100 ms wait gives any stray report time to
        // show; without one the ask itself waits for the three lines.
        QTest::qWait(restarts ? 100 : 0);
        EXPECT_EQ(ask(QByteArray(), static_cast<int>(reported.size())), reported);
        EXPECT_EQ(gateway.changesOn(), !restarts);
    }
}

TEST(SimulatedGateway, ListensOnLoopbackOnly)
{
    SimulatedGateway gateway;
    QString error;
    // Binding to any address is refused with an error text; loopback is accepted; listening for
    // broadcasts is refused too.
    EXPECT_FALSE(gateway.listenUdp(0, QHostAddress(QStringLiteral("0.0.0.0")), &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(gateway.listenUdp(0, QHostAddress(QHostAddress::LocalHost), &error));
    error.clear();
    EXPECT_FALSE(gateway.listenBroadcast(QHostAddress(QStringLiteral("255.255.255.255")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(GatewayOverUdp, CutsADatagramIntoCommandsAtItsLineEnds)
{
    struct Case {
        const char* name;
        QByteArray datagram;
        QList<QByteArray> commands;
        int replies;
    };
    const Case cases[] = {
        {"a command with its CR is that command", "ISONCHANGES\r", {"ONCHANGES"}, 1},
        {"two commands in one datagram", "ISBUSINTALL\rDEBUG=0\r", {"BUSINTALL", "DEBUG=0"}, 2},
        {"LF and CR LF end commands too, empty pieces are dropped",
         "IS\r\nOFCHANGES\r\n\nBUSEXTOFF",
         {"OFCHANGES", "BUSEXTOFF"},
         2},
        {"a bare IS with its CR stays unanswered", "IS\r", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the record between cases makes commands() hold only this datagram's commands.
        gateway.clearRecord();
        const QList<QByteArray> replies = ask(c.datagram, c.replies);
        EXPECT_EQ(gateway.commands(), c.commands);
        EXPECT_EQ(replies.size(), c.replies);
    }
    // Nothing more came: each command was answered once.
    EXPECT_EQ(ask("ISDEBUG=0", 1), QList<QByteArray>{"OK"});
}

TEST_F(GatewayOverUdp, ReportsTheRegistersOfItsProfileInTheirKeyForm)
{
    struct Case {
        const char* name;
        KeyForm keys;
        QList<SimRegister> registers;
        QList<QByteArray> lines;
    };
    const Case cases[] = {
        {"register keys", KeyForm::Register, {{0, 1}, {0, 40}}, {"MVA00001=7", "MVA00040=7"}},
        {"device and register keys", KeyForm::DeviceRegister, {{3, 12}, {120, 1}}, {"MVA003-00012=7", "MVA120-00001=7"}},
    };
    // Asking for changes first lets reports go out, as the restart test shows they wait for it.
    ask("ISONCHANGES", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.script.keys = c.keys;
        gateway.script.registers = c.registers;
        // The callback gives each register's value; every register here reports 7.
        gateway.reportRegisters([](const SimRegister&) { return QByteArray("7"); });
        EXPECT_EQ(ask(QByteArray(), static_cast<int>(c.lines.size())), c.lines);
    }

    // The Modbus-only types report nothing: a Modbus project's console is not flooded.
    for (const char* name : {"Modbus", "4Slave"}) {
        SCOPED_TRACE(name);
        const orv::sim::TypeProfile* profile = orv::sim::findProfile(name);
        ASSERT_NE(profile, nullptr);
        gateway.useProfile(*profile);
        EXPECT_TRUE(gateway.script.registers.isEmpty());
        // The counter proves the callback is never called for a profile with no registers.
        int asked = 0;
        gateway.reportRegisters([&](const SimRegister&) {
            ++asked;
            return QByteArray("1");
        });
        EXPECT_EQ(asked, 0);
        // The protocol line carries the name upper-cased, "4Slave" giving "4SLAVE".
        EXPECT_EQ(ask("ISINFO?", 2).last(), "Protocol:" + QByteArray(name).toUpper() + ".01.2");
    }
}

// Each profile row must name a protocol the registry knows, in rising protocol number, and have a
// register list that parses, with ':' present only for device keys; lookup ignores case and an
// unknown name gives null.
TEST(GatewayProfiles, EveryRowIsATypeInProtocolOrderWithARegisterListThatReads)
{
    orv::core::ProtocolRegistry protocols;
    protocols.CargaProtocolos();
    int last = 0;
    for (const orv::sim::TypeProfile& row : orv::sim::typeProfiles()) {
        SCOPED_TRACE(row.name);
        const std::optional<int> number = protocols.NumeroProtocolo(QString::fromLatin1(row.name));
        ASSERT_TRUE(number.has_value()) << "not a type name";
        EXPECT_GT(*number, last) << "out of protocol order";
        last = *number;
        QList<SimRegister> registers;
        EXPECT_TRUE(orv::sim::parseRegisters(row.registers, &registers));
        EXPECT_EQ(QByteArray(row.registers).contains(':'), row.keys == KeyForm::DeviceRegister)
            << "device numbers are given exactly where the keys name them";
        EXPECT_EQ(orv::sim::findProfile(QByteArray(row.name).toLower()), &row);
    }
    EXPECT_EQ(orv::sim::findProfile("NoSuchType"), nullptr);

    struct Case {
        const char* text;
        bool ok;
        QList<SimRegister> registers;
    };
    // Spaces after commas pass, while a third part, an empty item or a non-number fails; device
    // 1000 and register 100000 are refused where 120 and 99999 pass.
    const Case lists[] = {
        {"", true, {}},
        {"1, 2,40", true, {{0, 1}, {0, 2}, {0, 40}}},
        {"1:1,120:99999", true, {{1, 1}, {120, 99999}}},
        {"1:2:3", false, {}},
        {"x", false, {}},
        {"1,,2", false, {}},
        {"1000:1", false, {}},
        {"100000", false, {}},
    };
    for (const Case& c : lists) {
        SCOPED_TRACE(c.text);
        // The output starts as {9, 9}, so a refused list is seen to leave it untouched and an
        // accepted one to replace it, not append.
        QList<SimRegister> out{{9, 9}};
        EXPECT_EQ(orv::sim::parseRegisters(c.text, &out), c.ok);
        EXPECT_EQ(out, (c.ok ? c.registers : QList<SimRegister>{{9, 9}})) << "a malformed list leaves the output";
    }
}

// Speaks to the simulated gateway as the link does, over UDP ("IS" + command + CR) or over its
// pseudo-terminal (command + CR + CR), and collects the reply lines.
class DaliClient {
public:
    // The UDP client binds an OS-chosen loopback port; the terminal end opens without blocking,
    // O_NOCTTY keeps it from becoming the controlling terminal, and raw mode stops echo and
    // line-end translation of CR. A failed open leaves ready false.
    DaliClient(SimulatedGateway& gateway, bool udp) : m_gateway(gateway), m_udp(udp)
    {
        if (udp) {
            ready = m_socket.bind(QHostAddress::LocalHost, 0);
            return;
        }
        m_fd = ::open(gateway.ptyPath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios t{};
        if (m_fd >= 0 && tcgetattr(m_fd, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(m_fd, TCSANOW, &t);
        }
        ready = m_fd >= 0;
    }
    ~DaliClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    void send(const QByteArray& command)
    {
        if (m_udp) {
            // UDP frames each command as "IS", command, CR; the terminal sends command and two
            // CRs, the second making an empty line that the gateway does not take as a command.
            m_socket.writeDatagram("IS" + command + '\r', QHostAddress::LocalHost, m_gateway.udpPort());
        } else {
            const QByteArray bytes = command + "\r\r";
            EXPECT_EQ(::write(m_fd, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
        }
    }
    // The next `lines` lines (CR or CR LF ends), waiting up to a few seconds for them.
    QList<QByteArray> lines(int lines, int waitMs = 5000)
    {
        static_cast<void>(QTest::qWaitFor(
            [&] {
                read();
                return m_text.count('\r') >= lines;
            },
            waitMs));
        QList<QByteArray> out;
        while (out.size() < lines && m_text.contains('\r')) {
            const qsizetype end = m_text.indexOf('\r');
            out.append(m_text.left(end));
            m_text.remove(0, end + 1);
            if (m_text.startsWith('\n'))
                m_text.remove(0, 1);
        }
        return out;
    }
    QList<QByteArray> ask(const QByteArray& command, int lines = 1)
    {
        send(command);
        return this->lines(lines);
    }
    // What arrived and was not taken.
    QByteArray rest()
    {
        QTest::qWait(50);
        read();
        return m_text;
    }
    bool ready = false;

private:
    void read()
    {
        if (m_udp) {
            while (m_socket.hasPendingDatagrams())
                m_text += m_socket.receiveDatagram().data();
            return;
        }
        char buf[4096];
        // The non-blocking read returns -1 once nothing is left, ending the loop, as 0 does at end
        // of file.
        for (ssize_t n; (n = ::read(m_fd, buf, sizeof buf)) > 0;)
            m_text.append(buf, static_cast<qsizetype>(n));
    }

    SimulatedGateway& m_gateway;
    bool m_udp;
    QUdpSocket m_socket;
    int m_fd = -1;
    QByteArray m_text;
};

// A simulated DALI gateway on one way in, with two ballasts in its database and two scanned
// devices, and a client on that way.
struct DaliRig {
    explicit DaliRig(bool udp)
    {
        gateway.useProfile(*orv::sim::findProfile("DALI"));
        // ready ends up true only if both the gateway's way in and the client opened.
        ready = udp ? gateway.listenUdp() : gateway.openPty();
        gateway.dali.addBallast(3, "r3", "Office");
        // The final 1 shows as the third field of address 7's GETDB entry, where address 3 shows
        // 0.
        gateway.dali.addBallast(7, "r7", "Hall, left", 1);
        // Address 255 marks a scanned device without an address.
        gateway.dali.scan = {{5, "A5"}, {255, "B9"}};
        client = std::make_unique<DaliClient>(gateway, udp);
        ready = ready && client->ready;
    }
    SimulatedGateway gateway;
    std::unique_ptr<DaliClient> client;
    bool ready = false;
};

TEST(DaliGateway, AnswersEachWordOfTheDialogueWithOneLine)
{
    // Sixteen unset fields of 255 sit between the five levels and the fades in each configuration.
    const QByteArray unset = QByteArray("255,").repeated(16);
    const QByteArray settings = "0,127.0.0.1,255.0.0.0, ,00502,00030,2,1,9600,0,001,-1,100";
    const QByteArray newSettings = "1,127.0.0.2,255.255.255.0,127.0.0.1,00503,00040,3,0,19200,1,002,00060,050";
    const struct {
        const char* name;
        QByteArray command;
        QByteArray reply;
    } cases[] = {
        {"the database's length", "GETLENDB", "RSP_OK 2"},
        {"entries by ascending address", "GETDB 00", "RSP_OK 03,r3,0,Office"},
        {"a missing ballast, its name raw with its comma", "GETDB 01", "RSP_OK 07,r7,1,Hall, left"},
        {"an index past the database", "GETDB 02", "RSP_NO bad arguments"},
        {"an index that is no number", "GETDB x", "RSP_NO bad arguments"},
        {"the scan's length", "GETLENSCAN", "RSP_OK 2"},
        {"a scanned device with its address", "GETSCAN 00", "RSP_OK 05,A5"},
        {"one without", "GETSCAN 01", "RSP_OK 255,B9"},
        {"a fresh ballast's configuration", "GETBUSCFG 03", "RSP_OK 085,085,254,254,254," + unset + "007,000,00001,Office"},
        {"an address not in the database", "GETBUSCFG 05", "RSP_NO not in database"},
        {"a configuration to store", "SETCFG 03,001,002,003,004,005," + unset + "15,03,00007,New, name", "RSP_OK"},
        {"read back with three-digit fades", "GETBUSCFG 03", "RSP_OK 001,002,003,004,005," + unset + "015,003,00007,New, name"},
        {"a configuration short of fields", "SETCFG 03,001,002", "RSP_NO bad arguments"},
        {"a configuration with a three-digit fade", "SETCFG 03,001,002,003,004,005," + unset + "015,03,00007,X",
         "RSP_NO bad arguments"},
        {"a configuration for an address not in the database", "SETCFG 09,001,002,003,004,005," + unset + "15,03,00007,X",
         "RSP_NO not in database"},
        {"the gateway's settings", "GETQNDRCFG 13", "RSP_OK " + settings},
        {"settings asked with another count", "GETQNDRCFG 12", "RSP_NO bad arguments"},
        {"new settings", "SETQNDRCFG " + newSettings, "RSP_OK"},
        {"kept", "GETQNDRCFG 13", "RSP_OK " + newSettings},
        {"an unknown word", "FOO 1", "RSP_NO unknown command"},
    };
    // Both transports run the same table on a fresh rig, so the database changes of one pass do
    // not reach the other.
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        DaliRig rig(udp);
        ASSERT_TRUE(rig.ready);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(rig.client->ask(c.command), QList<QByteArray>{c.reply});
        }
        EXPECT_EQ(rig.client->ask("INFO?", 2), (QList<QByteArray>{"Quenderlin_GW-0001 DALI", "Protocol:DALI.01.2"}));
        EXPECT_EQ(rig.client->rest(), QByteArray()) << "one reply per command";
        EXPECT_EQ(rig.gateway.commands().first(), "GETLENDB") << "the pseudo-terminal's empty line is no command";
        // One command per case plus INFO?, with none added by the terminal's empty lines.
        EXPECT_EQ(rig.gateway.commands().size(), std::size(cases) + 1);
    }
}

// Steps depend on those before. After MOVE2DB b1 leaves the scan, and DELDB puts it back behind
// b4; DELALLDB then adds both remaining ballasts, making four.
TEST(DaliGateway, TakesDevicesIntoItsDatabaseAndOutAgain)
{
    const struct {
        const char* name;
        QByteArray command;
        QByteArray reply; // empty: none
    } steps[] = {
        {"a scan finds the bus's devices not in the database", "BUSSCAN", "RSP_OK"},
        {"two of three", "GETLENSCAN", "RSP_OK 2"},
        {"one without an address", "GETSCAN 00", "RSP_OK 255,b1"},
        {"wink a ballast of the database", "WINK 03", "RSP_OK"},
        {"wink one that is not", "WINK 05", "RSP_NO not in database"},
        {"wink a scanned device", "WONK 01,04", "RSP_OK"},
        {"wink a position past the scan", "WONK 05,04", "RSP_NO no such device"},
        {"a device onto a taken address", "MOVE2DB 00,03,Desk", "RSP_NO address taken"},
        {"a device onto a free one, its name a blank", "MOVE2DB 00,12, ", "RSP_OK"},
        {"listed in address order", "GETDB 02", "RSP_OK 12,b1,0, "},
        {"readdressed onto a taken address", "CHGSA 12,03", "RSP_NO address taken"},
        {"readdressed", "CHGSA 12,20", "RSP_OK"},
        {"its old address is gone", "CHGSA 12,21", "RSP_NO not in database"},
        {"renamed with a comma", "CHGNAME 20,Desk, left", "RSP_OK"},
        {"read back", "GETDB 02", "RSP_OK 20,b1,0,Desk, left"},
        {"deleted", "DELDB 20", "RSP_OK"},
        {"the database shrinks", "GETLENDB", "RSP_OK 2"},
        {"its device is scanned again", "GETSCAN 01", "RSP_OK 255,b1"},
        {"all deleted", "DELALLDB", "RSP_OK"},
        {"nothing left", "GETLENDB", "RSP_OK 0"},
        {"their devices wait in the scan", "GETLENSCAN", "RSP_OK 4"},
        {"a reset", "RESET~", "RSP_OK"},
    };
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        DaliRig rig(udp);
        ASSERT_TRUE(rig.ready);
        // Three bus devices, one of them without an address; after BUSSCAN the scan holds two of
        // them.
        rig.gateway.dali.bus = {{255, "b1"}, {4, "b4"}, {9, "r3"}};
        for (const auto& c : steps) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(rig.client->ask(c.command), QList<QByteArray>{c.reply});
        }
        // Only the two winks that were answered RSP_OK are recorded.
        EXPECT_EQ(rig.gateway.dali.winks, (QList<QByteArray>{"WINK 03", "WONK 01,04"}));
        EXPECT_EQ(rig.gateway.restarts(), 1);
        // A silent RESET~ still restarts the gateway, but sends no reply.
        rig.gateway.dali.silent.insert("RESET~");
        rig.client->send("RESET~");
        EXPECT_TRUE(QTest::qWaitFor([&] { return rig.gateway.restarts() == 2; }, 5000));
        EXPECT_EQ(rig.client->rest(), QByteArray()) << "silent by script";
    }
}

TEST(DaliGateway, PlaysItsScriptedFaults)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        DaliRig rig(udp);
        ASSERT_TRUE(rig.ready);
        SimulatedGateway& gateway = rig.gateway;
        DaliClient* client = rig.client.get();
        auto& dali = gateway.dali;
        // refuse maps a command word to the reason given after RSP_NO; payload replaces the text
        // after RSP_OK; working sends RSP_WT lines before the answer.
        dali.refuse.insert("GETLENDB", "busy");
        EXPECT_EQ(client->ask("GETLENDB"), QList<QByteArray>{"RSP_NO busy"});
        dali.payload.insert("GETDB", "03,r3");
        EXPECT_EQ(client->ask("GETDB 00"), QList<QByteArray>{"RSP_OK 03,r3"}) << "a payload missing a comma";
        dali.working.insert("GETLENSCAN", {"scanning", "still scanning"});
        EXPECT_EQ(client->ask("GETLENSCAN", 3), (QList<QByteArray>{"RSP_WT scanning", "RSP_WT still scanning", "RSP_OK 2"}));

        dali.silent.insert("GETSCAN");
        client->send("GETSCAN 00");
        EXPECT_EQ(client->rest(), QByteArray());
        // A held reply is kept by the gateway until releaseHeld, and heldReplies shows it waiting.
        dali.hold.insert("GETBUSCFG");
        client->send("GETBUSCFG 05");
        EXPECT_TRUE(QTest::qWaitFor([&] { return gateway.heldReplies() == 1; }, 5000));
        EXPECT_EQ(client->rest(), QByteArray()) << "held until released";
        gateway.releaseHeld();
        EXPECT_EQ(client->lines(1), QList<QByteArray>{"RSP_NO not in database"});
        // sendLine sends a line outside any reply, which the client reads like one.
        gateway.sendLine("RSP_OK late");
        EXPECT_EQ(client->lines(1), QList<QByteArray>{"RSP_OK late"});

        // The landed faults reach DALI replies too: split lines, CR LF.
        gateway.script.splitLines = true;
        gateway.script.splitDelayMs = 5;
        gateway.script.crlf = true;
        // The refusal set earlier still applies, and a split CR LF reply still arrives as one
        // line; the empty rest shows the LF was taken with it.
        EXPECT_EQ(client->ask("GETLENDB"), QList<QByteArray>{"RSP_NO busy"});
        EXPECT_EQ(client->rest(), QByteArray());
    }
}

} // namespace
