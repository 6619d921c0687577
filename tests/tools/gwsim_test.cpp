#include "core/protocols.h"
#include "tools/gwsim/simulatedgateway.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

using orv::sim::KeyForm;
using orv::sim::SimRegister;
using orv::sim::SimulatedGateway;

namespace {

// Sends one datagram to the gateway (none when null) and collects the reply lines until `lines`
// have come.
QList<QByteArray> askOver(QUdpSocket& client, const SimulatedGateway& gateway, const QByteArray& datagram, int lines)
{
    if (!datagram.isNull())
        client.writeDatagram(datagram, QHostAddress::LocalHost, gateway.udpPort());
    QByteArray text;
    static_cast<void>(QTest::qWaitFor([&] {
        while (client.hasPendingDatagrams())
            text += client.receiveDatagram().data();
        return text.count('\r') >= lines;
    }, 5000));
    QList<QByteArray> out = text.split('\r');
    out.removeLast();
    return out;
}

// A file of four content bytes whose checksum in front is right (1 + 2 + 3 + 4).
const QByteArray kGoodFile("IS\x0a\x00\x00\x00\x01\x02\x03\x04", 10);
const QByteArray kBadFile("IS\x0b\x00\x00\x00\x01\x02\x03\x04", 10);

// Talks to the simulated gateway over loopback as a bare UDP client.
class GatewayOverUdp : public ::testing::Test {
protected:
    void SetUp() override
    {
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
    EXPECT_EQ(gateway.restarts(), 1);
}

TEST_F(GatewayOverUdp, RefusesAFileLongerThanAnnounced)
{
    ASSERT_EQ(ask("ISSEND~4", 1), QList<QByteArray>{"START"});
    EXPECT_EQ(ask(kGoodFile, 2), (QList<QByteArray>{"Bytes:8", "CANCEL"}));
}

TEST_F(GatewayOverUdp, PlaysItsScriptedFaults)
{
    gateway.script.cancelSend = true;
    EXPECT_EQ(ask("ISSEND~8", 1), QList<QByteArray>{"CANCEL"});

    gateway.script.cancelSend = false;
    gateway.script.bytesOffset = 1;
    ASSERT_EQ(ask("ISSEND~300", 1), QList<QByteArray>{"START"});
    EXPECT_EQ(ask("IS" + QByteArray(128, 'x'), 1), QList<QByteArray>{"Bytes:129"});
}

TEST_F(GatewayOverUdp, RecordsCommandsWithoutTheirFraming)
{
    ask("ISONCHANGES", 1);
    ask("IS", 0); // the keep-alive gets no answer
    ask("ISDEBUG=0", 1);
    EXPECT_EQ(gateway.commands(), (QList<QByteArray>{"ONCHANGES", "DEBUG=0"}));
    EXPECT_EQ(gateway.datagrams(), (QList<QByteArray>{"ISONCHANGES", "IS", "ISDEBUG=0"}));
    EXPECT_TRUE(gateway.changesOn());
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
        QSignalSpy started(&gateway, &SimulatedGateway::restartStarted);
        QSignalSpy ended(&gateway, &SimulatedGateway::restarted);
        const auto ask = [&](const QByteArray& datagram, int lines) { return askOver(client, gateway, datagram, lines); };

        if (c.trigger == Trigger::Reset) {
            ASSERT_EQ(ask("ISRESET~", 1), QList<QByteArray>{"OK"}) << "the reset is answered before the restart";
        } else {
            ASSERT_EQ(ask("ISSEND~8", 1), QList<QByteArray>{"START"});
            const bool good = c.trigger == Trigger::AcceptedFile;
            ASSERT_EQ(ask(good ? kGoodFile : kBadFile, 2), (QList<QByteArray>{"Bytes:8", good ? "SUCCES" : "CANCEL"}));
        }
        const bool restarts = c.restartMs > 0 && c.trigger != Trigger::RefusedFile;
        EXPECT_EQ(started.count(), restarts ? 1 : 0);
        EXPECT_EQ(gateway.restarting(), restarts);

        if (restarts && c.restartMs == kLong) {
            client.writeDatagram("ISINFO?", QHostAddress::LocalHost, gateway.udpPort());
            ASSERT_TRUE(QTest::qWaitFor([&] { return gateway.datagrams().contains("ISINFO?"); }, 5000));
            gateway.sendLine("MVA00001=5"); // a value it would report
            EXPECT_FALSE(client.hasPendingDatagrams()) << "a restarting gateway says nothing";
            EXPECT_FALSE(gateway.commands().contains("INFO?")) << "nor takes a command";
            continue;
        }
        if (restarts) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 5000));
        }
        EXPECT_FALSE(gateway.restarting());
        EXPECT_EQ(ask("ISINFO?", 2), (QList<QByteArray>{"Quenderlin_GW-0001 MODBUS", "Protocol:MODBUS.01.2"}));
    }
}

TEST(SimulatedGateway, ListensOnLoopbackOnly)
{
    SimulatedGateway gateway;
    QString error;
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
        {"LF and CR LF end commands too, empty pieces are dropped", "IS\r\nOFCHANGES\r\n\nBUSEXTOFF", {"OFCHANGES", "BUSEXTOFF"}, 2},
        {"a bare IS with its CR stays unanswered", "IS\r", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    ask("ISONCHANGES", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.script.keys = c.keys;
        gateway.script.registers = c.registers;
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
        int asked = 0;
        gateway.reportRegisters([&](const SimRegister&) {
            ++asked;
            return QByteArray("1");
        });
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(ask("ISINFO?", 2).last(), "Protocol:" + QByteArray(name).toUpper() + ".01.2");
    }
}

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
        QList<SimRegister> out{{9, 9}};
        EXPECT_EQ(orv::sim::parseRegisters(c.text, &out), c.ok);
        EXPECT_EQ(out, (c.ok ? c.registers : QList<SimRegister>{{9, 9}})) << "a malformed list leaves the output";
    }
}

} // namespace
