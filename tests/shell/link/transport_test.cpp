/*
 * Tests the link's transports over both UDP on loopback and a pseudo-terminal, through a LinkRig
 * that holds the link, a simulated gateway and a recording host. Parameterised cases check framing
 * (UDP prefixes IS, serial appends CR), blank and offline sends, the switch-off commands sent on
 * closing, and replies split across reads. Single-transport tests cover foreign datagrams being
 * dropped, late UDP replies, an unusable IPv4 address, and serial open failures, one of them run
 * in a child that has given up root.
 */
#include "linkrig.h"

#include <QFile>
#include <QUdpSocket>
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

using orv::shell::EnlaceConectado;
using orv::shell::EnlaceOffline;
using orv::test::LinkRig;

namespace {

// Every check runs over UDP on loopback and over a pseudo-terminal.
class TransportBoth : public ::testing::TestWithParam<bool> {
protected:
    // Each parameterised case starts connected; a rig that failed to set up, or a failed connect,
    // aborts the case and prints the reason.
    void SetUp() override
    {
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        QString failure;
        ASSERT_TRUE(rig.link->Conecta(failure)) << failure.toStdString();
        ASSERT_EQ(rig.link->EstadoEnlace(), EnlaceConectado);
    }
    bool udp() const { return GetParam(); }
    // What the gateway received on the wire since the last clear.
    QByteArray wire() const { return udp() ? rig.sim.datagrams().join("|") : rig.sim.serialInput(); }
    bool arrived(const QByteArray& command)
    {
        // Waits through the rig until the simulator has recorded the command, since delivery is
        // asynchronous.
        return rig.waitFor([&] { return rig.sim.commands().contains(command); });
    }

    // The parameter selects the transport: true for UDP, false for serial.
    LinkRig rig{GetParam()};
};

TEST_P(TransportBoth, FramesATrimmedCommandAndEchoesIt)
{
    // Blanks around the command are trimmed before framing. Over UDP the frame is "IS" plus the
    // command, over serial the command plus CR, and the console gets "<" plus the command.
    rig.link->TransmitOrvanta(QStringLiteral("  HELP  "), false);
    ASSERT_TRUE(arrived("HELP"));
    EXPECT_EQ(wire(), udp() ? QByteArray("ISHELP") : QByteArray("HELP\r"));
    EXPECT_TRUE(rig.consoleHas(QStringLiteral("<HELP")));
}

TEST_P(TransportBoth, FramesACommandThatAlreadyBeginsWithIS)
{
    // IS is prefixed even when the command already starts with it, giving "ISISINFO?" on UDP.
    rig.link->TransmitOrvanta(QStringLiteral("ISINFO?"), false);
    ASSERT_TRUE(arrived("ISINFO?"));
    EXPECT_EQ(wire(), udp() ? QByteArray("ISISINFO?") : QByteArray("ISINFO?\r"));
}

TEST_P(TransportBoth, SendsNothingForBlanksOnly)
{
    rig.link->TransmitOrvanta(QStringLiteral("   "), false);
    rig.link->TransmitOrvanta(QString(), false);
    rig.link->TransmitOrvanta(QStringLiteral("INFO?"), false);
    ASSERT_TRUE(arrived("INFO?"));
    EXPECT_EQ(rig.sim.commands(), QList<QByteArray>{"INFO?"});
    EXPECT_EQ(rig.host.console.first(), QStringLiteral("<INFO?"));
}

TEST_P(TransportBoth, SendsATransparentTextAsItStands)
{
    // A transparent send goes out exactly as given, with no framing and no console line. Over
    // serial "IS" carries no CR, so the simulator reads it together with the next command as
    // "ISINFO?".
    rig.link->TransmitOrvanta(QStringLiteral("IS"), true);
    rig.link->TransmitOrvanta(QStringLiteral("INFO?"), false);
    // Over serial the transparent bytes run into the next command.
    ASSERT_TRUE(arrived(udp() ? "INFO?" : "ISINFO?"));
    EXPECT_EQ(wire(), udp() ? QByteArray("IS|ISINFO?") : QByteArray("ISINFO?\r"));
    EXPECT_FALSE(rig.consoleHas(QStringLiteral("<IS")));
}

TEST_P(TransportBoth, SendsNothingWhileOffline)
{
    // Waiting for DEBUG=0, the last switch-off command, ensures the record cleared next holds
    // nothing from the close.
    rig.link->Desconecta();
    ASSERT_TRUE(arrived("DEBUG=0"));
    rig.sim.clearRecord();
    // Neither send puts anything on the wire while offline, which the single INFO? recorded after
    // reconnecting shows.
    rig.link->TransmitOrvanta(QStringLiteral("HELP"), false);
    rig.link->TransmitOrvanta(QStringLiteral("IS"), true);
    // Connecting again, the first thing on the wire is the next command.
    QString failure;
    ASSERT_TRUE(rig.link->Conecta(failure));
    rig.link->TransmitOrvanta(QStringLiteral("INFO?"), false);
    ASSERT_TRUE(arrived("INFO?"));
    EXPECT_EQ(rig.sim.commands(), QList<QByteArray>{"INFO?"});
}

TEST_P(TransportBoth, ClosingSwitchesTheGatewayOffAndCloses)
{
    rig.link->Desconecta();
    ASSERT_TRUE(arrived("DEBUG=0"));
    // The gateway's internal and external monitors and its change reports are switched off before
    // debug, in this order.
    EXPECT_EQ(rig.sim.commands(), (QList<QByteArray>{"BUSINTOFF", "BUSEXTOFF", "OFCHANGES", "DEBUG=0"}));
    EXPECT_EQ(rig.link->EstadoEnlace(), EnlaceOffline);
    EXPECT_FALSE(rig.link->timerOn());
    // The serial port closes; the UDP socket stays so that late replies still arrive.
    EXPECT_EQ(rig.link->transport().isOpen(), udp());
    EXPECT_FALSE(rig.host.connectPressed);
}

TEST_P(TransportBoth, TakesAReplySplitAcrossReadsAsOneLine)
{
    // splitLines makes the simulator split each reply across reads, and crlf ends lines with CR
    // LF; the console must still show whole lines.
    rig.sim.script.splitLines = true;
    rig.sim.script.crlf = true;
    rig.link->TransmitOrvanta(QStringLiteral("INFO?"), false);
    ASSERT_TRUE(rig.waitFor([&] { return rig.consoleHas(QStringLiteral(">Protocol:MODBUS.01.2")); }));
    EXPECT_EQ(rig.host.console.mid(0, 3).join(u'|').toStdString(), "<INFO?|>Quenderlin_GW-0001 MODBUS|>Protocol:MODBUS.01.2");
}

INSTANTIATE_TEST_SUITE_P(Transports, TransportBoth, ::testing::Values(true, false),
                         [](const auto& p) { return std::string(p.param ? "Udp" : "Serial"); });

TEST(UdpTransport, DropsADatagramFromAnotherPort)
{
    LinkRig rig(true);
    ASSERT_TRUE(rig.ready);
    QString failure;
    ASSERT_TRUE(rig.link->Conecta(failure));
    QUdpSocket intruder;
    ASSERT_TRUE(intruder.bind(QHostAddress::LocalHost, 0));
    // Sent from a socket on a different port to the link's local port; the transport drops and
    // counts it, so nothing reaches the console or changes the state.
    intruder.writeDatagram("Protocol:MODBUS.1\r", QHostAddress::LocalHost, rig.udpTransport.localPort());
    ASSERT_TRUE(rig.waitFor([&] { return rig.udpTransport.droppedDatagrams() == 1; }));
    EXPECT_TRUE(rig.host.console.isEmpty());
    EXPECT_EQ(rig.link->EstadoEnlace(), EnlaceConectado);

    // The gateway itself is heard.
    rig.link->TransmitOrvanta(QStringLiteral("TIME=2026/03/04 05:06:07"), false);
    ASSERT_TRUE(rig.waitFor([&] { return rig.consoleHas(QStringLiteral(">OK")); }));
}

TEST(UdpTransport, TakesALateReplyAfterClosing)
{
    LinkRig rig(true);
    ASSERT_TRUE(rig.ready);
    QString failure;
    ASSERT_TRUE(rig.link->Conecta(failure));
    rig.link->TransmitOrvanta(QStringLiteral("INFO?"), false);
    ASSERT_TRUE(rig.waitFor([&] { return rig.sim.commands().contains("INFO?"); }));
    rig.link->Desconecta();
    // The UDP socket stays open after Desconecta, so a line sent now is still shown.
    rig.sim.sendLine("LATE");
    EXPECT_TRUE(rig.waitFor([&] { return rig.consoleHas(QStringLiteral(">LATE")); }));
}

TEST(UdpTransport, ReportsAnAddressItCannotUse)
{
    LinkRig rig(true);
    // An address with only three parts fails, and the failure text is the translated X110 plus the
    // reason.
    rig.settings.IPGateway = QStringLiteral("127.0.1");
    QString failure;
    EXPECT_FALSE(rig.link->Conecta(failure));
    EXPECT_EQ(failure, rig.env.services().Traduce(QStringLiteral("X110")) + QStringLiteral(" Not an IPv4 address: \"127.0.1\""));
    EXPECT_EQ(rig.link->EstadoEnlace(), EnlaceOffline);
    EXPECT_FALSE(rig.link->timerOn());
}

TEST(SerialTransport, NamesTheSystemsCauseWhenTheDeviceCannotBeOpened)
{
    LinkRig rig(false);
    // Maps COM2 to a path that does not exist; the failure text is the translation, the port
    // number, then the system's error string.
    rig.env.services().settings.EscribeIniApp(QStringLiteral("Ports"), QStringLiteral("COM2"),
                                              rig.env.path(QStringLiteral("no-such-device")));
    rig.settings.comPort = 2;
    QString failure;
    EXPECT_FALSE(rig.link->Conecta(failure));
    EXPECT_EQ(failure,
              rig.env.services().Traduce(QStringLiteral("ErroralabrirCOM")) + QStringLiteral("2. No such file or directory"));
    EXPECT_EQ(rig.host.caption, rig.env.services().Traduce(QStringLiteral("ComunicacionOrvanta")) + QStringLiteral(". COM2"));
    EXPECT_EQ(rig.link->EstadoEnlace(), EnlaceOffline);
}

// Opens a device the running user may not open and returns the transport's failure text;
// as root the open runs in a child process that has given up root.
QString openFailureWithoutPermission(const QString& device)
{
    // Opens a fresh SerialTransport with a fixed endpoint and returns only its error text.
    const auto attempt = [&] {
        orv::shell::SerialTransport serial;
        QString error;
        serial.open(orv::shell::Endpoint{device, 0, QStringLiteral("57600,n,8,1")}, error);
        return error;
    };
    // As a non-root user, the file's permissions alone are enough to refuse the open.
    if (geteuid() != 0)
        return attempt();
    // As root, permissions would not stop the open, so it runs in a forked child that switches to
    // group and user 65534 and sends its error text back through a pipe. The group changes first
    // because the child can no longer change it after setuid.
    int fds[2];
    if (pipe(fds) != 0)
        return QStringLiteral("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        ::close(fds[0]);
        QByteArray text = "setuid failed";
        if (setgid(65534) == 0 && setuid(65534) == 0)
            text = attempt().toUtf8();
        [[maybe_unused]] const ssize_t n = write(fds[1], text.constData(), static_cast<size_t>(text.size()));
        // _exit ends the child without running the exit handlers and static destructors it copied
        // from the test process.
        _exit(0);
    }
    ::close(fds[1]);
    QByteArray text;
    char buf[256];
    // read returns 0 only once every write end is closed: the parent closed its own, and the
    // child's closes when it exits, so the loop collects the child's whole text.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, n);
    ::close(fds[0]);
    // Reaps the child so that no zombie process is left behind.
    waitpid(child, nullptr, 0);
    return QString::fromUtf8(text);
}

TEST(SerialTransport, SaysPermissionDeniedForADeviceItMayNotOpen)
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("locked-device"));
    orv::test::writeAll(device, {});
    // The file is owner-only so that an unprivileged child is refused; when not running as root,
    // every permission is cleared because the owner is the user who opens it.
    QFile::setPermissions(device, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (geteuid() != 0)
        QFile::setPermissions(device, QFileDevice::Permissions());
    EXPECT_EQ(openFailureWithoutPermission(device), QStringLiteral("Permission denied"));
}

TEST(SerialTransport, ConnectingWhileThePortIsOpenSucceedsAtOnce)
{
    LinkRig rig(false);
    ASSERT_TRUE(rig.ready);
    QString failure;
    ASSERT_TRUE(rig.link->Conecta(failure));
    rig.host.caption = QStringLiteral("unchanged");
    // Forces the state offline while the port stays open; Conecta then returns true without
    // reopening, leaves the caption alone and sets the state back to connected.
    rig.link->setLinkState(EnlaceOffline);
    EXPECT_TRUE(rig.link->Conecta(failure));
    EXPECT_EQ(rig.host.caption, QStringLiteral("unchanged"));
    EXPECT_EQ(rig.link->EstadoEnlace(), EnlaceConectado);
}

} // namespace
