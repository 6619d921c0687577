/*
 * Runs Discovery over a real UDP Link against two SimulatedGateway instances on loopback addresses
 * that share one port and both listen on the loopback broadcast address. BuscaDispositivos puts
 * the link into EnlaceBuscando, clears the console and sends a probe. Answers are shown as
 * four-line entries. With auto tick off, each test calls link.tick() itself to end the listening
 * period and restore the offline state. A parameterised suite feeds answer pieces straight to
 * AnalizaDescubrimiento to check line assembly, marker handling and Windows-1252 decoding.
 */
#include "recordinghost.h"
#include "shell/link/discovery.h"
#include "shell/link/link.h"
#include "shell/link/serialtransport.h"
#include "shell/link/udptransport.h"
#include "testenv.h"
#include "tools/gwsim/simulatedgateway.h"

#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

using orv::shell::Discovery;
using orv::shell::Link;
using orv::test::TestEnv;

namespace {

// The loopback broadcast address reaches both simulated gateways when used as the probe target.
const QHostAddress kLoopbackBroadcast(QStringLiteral("127.255.255.255"));
const QHostAddress kGateway1(QStringLiteral("127.0.0.2"));
const QHostAddress kGateway2(QStringLiteral("127.0.0.3"));

// A UDP link with its discovery, and two simulated gateways on one port of two loopback
// addresses that also hear the loopback broadcast address.
class DiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(sim1.listenUdp(0, kGateway1, &error)) << error.toStdString();
        // sim2 binds the port sim1 was given, on another address, so one probe port reaches both.
        ASSERT_TRUE(sim2.listenUdp(sim1.udpPort(), kGateway2, &error)) << error.toStdString();
        ASSERT_TRUE(sim1.listenBroadcast(kLoopbackBroadcast, &error)) << error.toStdString();
        ASSERT_TRUE(sim2.listenBroadcast(kLoopbackBroadcast, &error)) << error.toStdString();
        // The second gateway reports a distinct identity so the two entries can be told apart.
        sim2.script.identity = "Quenderlin_GW-0002";
        settings.ConexionUDP = true;
        settings.IPGateway = QStringLiteral("127.0.0.1");
        settings.PuertoUDP = sim1.udpPort();
        settings.broadcastAddress = kLoopbackBroadcast.toString();
        env.services().project.ProtocoloActual = 5;
        // With auto tick off, the listening period only ends when the test calls link.tick().
        link.setAutoTick(false);
    }

    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    QString port() const { return QString::number(sim1.udpPort()); }
    QStringList entry(const QString& identity, const QHostAddress& from) const
    {
        // Builds one shown entry as four console lines: a blank line, the identity, the line
        // "IP:address Port:port", and another blank line.
        return {QString(), identity, QStringLiteral("IP:") + from.toString() + QStringLiteral(" Port:") + port(), QString()};
    }

    TestEnv env;
    orv::shell::LinkSettings settings;
    orv::shell::ViewerFlags flags;
    orv::test::RecordingHost host;
    orv::shell::SerialTransport serial;
    orv::shell::UdpTransport udp;
    Link link{env.services(), settings, flags, host, serial, udp};
    Discovery discovery{env.services(), settings, link, host, udp};
    orv::sim::SimulatedGateway sim1;
    orv::sim::SimulatedGateway sim2;
};

TEST_F(DiscoveryTest, TwoGatewaysAnswerTheProbeAndEachGetsItsEntry)
{
    host.console = {QStringLiteral("an older line")};
    discovery.BuscaDispositivos();
    EXPECT_EQ(link.EstadoEnlace(), orv::shell::EnlaceBuscando);
    EXPECT_TRUE(link.Buscando);
    EXPECT_FALSE(host.toolbarEnabled);
    EXPECT_TRUE(host.busy);
    EXPECT_TRUE(link.timerOn());
    EXPECT_EQ(link.timerInterval(), Discovery::kListenMs);
    EXPECT_EQ(host.consoleClears, 1);

    const QStringList first = entry(QStringLiteral("Quenderlin_GW-0001 MODBUS"), kGateway1);
    const QStringList second = entry(QStringLiteral("Quenderlin_GW-0002 MODBUS"), kGateway2);
    // 9 lines are the header plus 4 per gateway, and the two entries may arrive in either order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.console.size() == 9; }, 5000)) << host.console.join('|').toStdString();
    EXPECT_EQ(host.console.first(), tr("X133") + QStringLiteral("....."));
    const QStringList entries = host.console.mid(1);
    EXPECT_TRUE(entries == first + second || entries == second + first) << entries.join('|').toStdString();
    EXPECT_EQ(sim1.datagrams(), QList<QByteArray>{"ISINFO?"});
    EXPECT_EQ(sim2.datagrams(), QList<QByteArray>{"ISINFO?"});

    // The tick ends discovery: it shows the closing text, re-enables the toolbar, clears busy,
    // stops the timer and restores the link's tick interval.
    link.tick();
    EXPECT_EQ(host.console.size(), 10);
    EXPECT_EQ(host.console.last(), tr("X134"));
    EXPECT_EQ(link.EstadoEnlace(), orv::shell::EnlaceOffline);
    EXPECT_FALSE(link.Buscando);
    EXPECT_TRUE(host.toolbarEnabled);
    EXPECT_FALSE(host.busy);
    EXPECT_FALSE(link.timerOn());
    EXPECT_EQ(link.timerInterval(), Link::kTickMs);
    EXPECT_FALSE(udp.acceptsAnySender());
    EXPECT_EQ(udp.remoteAddress(), kLoopbackBroadcast) << "kept until the next connect";
}

TEST_F(DiscoveryTest, WithoutAnswersOnlyTheStartAndEndLinesShow)
{
    sim1.script.silent = true;
    sim2.script.silent = true;
    discovery.BuscaDispositivos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim1.datagrams().size() == 1 && sim2.datagrams().size() == 1; }, 5000));
    // This short wait gives late answers a chance before the tick ends the search.
    QTest::qWait(50);
    link.tick();
    EXPECT_EQ(host.console, (QStringList{tr("X133") + QStringLiteral("....."), tr("X134")}));
}

TEST_F(DiscoveryTest, AnAnswerAfterTheEndGoesToTheParserAndOnlyFromTheProbedAddress)
{
    // The probe goes to one gateway only. After the tick, an answer from it is echoed with the ">"
    // prefix instead of becoming an entry.
    settings.broadcastAddress = kGateway1.toString(); // the probe goes to one gateway only
    discovery.BuscaDispositivos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.console.size() == 5; }, 5000));
    link.tick();
    const qsizetype ended = host.console.size();

    sim1.sendLine("Quenderlin_GW-0001 again");
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.console.size() > ended; }, 5000));
    EXPECT_EQ(host.console.mid(ended), QStringList{QStringLiteral(">Quenderlin_GW-0001 again")}) << "echoed, no entry";

    // Another sender is dropped again, now that the discovery is over.
    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(kGateway2, 0));
    stranger.writeDatagram("Quenderlin_GW-9999\r", QHostAddress::LocalHost, udp.localPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return udp.droppedDatagrams() == 1; }, 5000));
    // Only the echo was added. The stranger's datagram is counted as dropped and shows nothing.
    EXPECT_EQ(host.console.size(), ended + 1);
}

TEST_F(DiscoveryTest, DoesNothingOnASerialLink)
{
    // On a serial link the search does not start, and no probe is sent.
    settings.ConexionUDP = false;
    discovery.BuscaDispositivos();
    EXPECT_FALSE(link.Buscando);
    EXPECT_EQ(link.EstadoEnlace(), orv::shell::EnlaceOffline);
    EXPECT_TRUE(host.console.isEmpty());
    QTest::qWait(50);
    EXPECT_TRUE(sim1.datagrams().isEmpty());
}

TEST_F(DiscoveryTest, SendsNoProbeWhenTheBroadcastAddressIsNotAnAddress)
{
    // Connected once, so the socket has a gateway address the probe must not go to.
    QString failure;
    settings.IPGateway = kGateway1.toString();
    // Connecting once leaves a gateway address on the socket. The DEBUG=0 that disconnect sends is
    // awaited before the record is cleared.
    ASSERT_TRUE(link.Conecta(failure));
    link.Desconecta();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim1.commands().contains("DEBUG=0"); }, 5000));
    sim1.clearRecord();
    // An unparseable broadcast address sends no probe anywhere, yet the tick still shows the
    // closing text.
    settings.broadcastAddress = QStringLiteral("broadcast");
    discovery.BuscaDispositivos();
    QTest::qWait(50);
    link.tick();
    EXPECT_TRUE(sim1.datagrams().isEmpty());
    EXPECT_EQ(host.console.last(), tr("X134"));
}

// Answers reach the parser of the discovery in pieces of any size.
struct AnswerCase {
    const char* name;
    QList<QByteArray> pieces;
    QStringList shown; // the identifications shown, one entry each
};

class DiscoveryAnswers : public DiscoveryTest, public ::testing::WithParamInterface<AnswerCase> { };

TEST_P(DiscoveryAnswers, ShowsOneEntryPerMarkedLine)
{
    discovery.BuscaDispositivos();
    // Pieces are fed directly as if sent from kGateway2 on port 4001, which is why every expected
    // entry names that sender.
    for (const QByteArray& piece : GetParam().pieces)
        discovery.AnalizaDescubrimiento(piece, kGateway2, 4001);
    QStringList expected{tr("X133") + QStringLiteral(".....")};
    for (const QString& identity : GetParam().shown)
        expected += {QString(), identity, QStringLiteral("IP:127.0.0.3 Port:4001"), QString()};
    EXPECT_EQ(host.console, expected);
}

// Lines end at CR, and a following LF is discarded. Only lines containing the marker text show an
// entry, starting at the marker. Text without its CR is held for the next piece.
const AnswerCase kAnswers[] = {
    {"a line split over two datagrams is shown once whole", {"Quender", "lin_A MODBUS\r"}, {"Quenderlin_A MODBUS"}},
    {"text before the marker is left out", {"id: Quenderlin_B\r"}, {"Quenderlin_B"}},
    {"lines without the marker are not shown", {"Protocol:MODBUS.01.2\rOK\r"}, {}},
    {"an LF after a CR is dropped", {"Quenderlin_C\r\nQuenderlin_D\r\n"}, {"Quenderlin_C", "Quenderlin_D"}},
    {"a line without its CR waits", {"Quenderlin_E"}, {}},
    {"text is read as Windows-1252", {"Quenderlin_Se\xf1or\r"}, {QStringLiteral("Quenderlin_Se\u00f1or")}},
};

INSTANTIATE_TEST_SUITE_P(Pieces, DiscoveryAnswers, ::testing::ValuesIn(kAnswers),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

} // namespace
