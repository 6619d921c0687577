#include "tools/gwsim/simulatedgateway.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

using orv::sim::SimulatedGateway;

namespace {

// Talks to the simulated gateway over loopback as a bare UDP client.
class GatewayOverUdp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gateway.listenUdp());
        ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    }
    // Sends one datagram and collects the reply lines until `lines` have come.
    QList<QByteArray> ask(const QByteArray& datagram, int lines)
    {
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
    EXPECT_EQ(ask(QByteArray("IS\x0b\x00\x00\x00\x01\x02\x03\x04", 10), 2), (QList<QByteArray>{"Bytes:8", "CANCEL"}));
    EXPECT_FALSE(gateway.lastFileAccepted());
    EXPECT_EQ(gateway.filesAccepted(), 0);
}

TEST_F(GatewayOverUdp, AcceptsAFileWhoseLengthAndChecksumAreRight)
{
    ASSERT_EQ(ask("ISSEND~8", 1), QList<QByteArray>{"START"});
    EXPECT_EQ(ask(QByteArray("IS\x0a\x00\x00\x00\x01\x02\x03\x04", 10), 2), (QList<QByteArray>{"Bytes:8", "SUCCES"}));
    EXPECT_TRUE(gateway.lastFileAccepted());
    EXPECT_EQ(gateway.restarts(), 1);
}

TEST_F(GatewayOverUdp, RefusesAFileLongerThanAnnounced)
{
    ASSERT_EQ(ask("ISSEND~4", 1), QList<QByteArray>{"START"});
    EXPECT_EQ(ask(QByteArray("IS\x0a\x00\x00\x00\x01\x02\x03\x04", 10), 2), (QList<QByteArray>{"Bytes:8", "CANCEL"}));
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

} // namespace
