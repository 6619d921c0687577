/*
 * Drives the Link state machine over two FakeTransport objects. Each test feeds the gateway's
 * replies by hand and reads back what the link wrote, with automatic ticking off so the test
 * counts its own ticks. The parameter picks the wire: true gives the UDP fake, where commands
 * carry an "IS" prefix, and false the serial fake, where they end in a carriage return. The
 * fixture builds project P1, protocol 5, whose Project.ini names Modbus. Its helpers walk the link
 * through connected, online and a file request before each test makes its checks. Two tests
 * outside the fixture build their own links for the timer and for UDP socket errors.
 */
#include "failurebox.h"
#include "linkrig.h"
#include "shell/gatewaytype.h"
#include "shell/link/faketransport.h"

#include <gtest/gtest.h>

using namespace orv::shell;
using orv::test::RecordingHost;
using orv::test::TestEnv;

namespace {

// A link over fake transports: the test feeds the gateway's replies and drives the ticks.
class LinkMachine : public ::testing::TestWithParam<bool> {
protected:
    // The link was built in the member initializers from these settings, flags and host, so SetUp
    // only fills them in before the first connect.
    void SetUp() override
    {
        settings.ConexionUDP = GetParam();
        settings.IPGateway = QStringLiteral("127.0.0.1");
        settings.PuertoUDP = 23;
        auto& project = env.services().project;
        project.ProtocoloActual = 5;
        project.NombreProyecto = QStringLiteral("P1");
        project.PathProyecto = env.path(QStringLiteral("P1"));
        QDir().mkpath(project.PathProyecto);
        // Prot=Modbus is what the link checks the type answer against and what it names the
        // gateway file after, as MODBUS.ORVN.
        orv::test::writeAll(projectIni(), "[Project]\r\nProt=Modbus\r\n");
        // Ticks come only from the test, and a success is handled with no wait.
        link.setAutoTick(false);
        link.setSuccessWaitMs(0);
    }

    bool udp() const { return GetParam(); }
    FakeTransport& wire() { return udp() ? udpFake : serialFake; }
    QString projectIni() const { return env.path(QStringLiteral("P1/Project.ini")); }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    // A command as it looks on this link's wire.
    QByteArray framed(const char* text) const { return udp() ? "IS" + QByteArray(text) : QByteArray(text) + '\r'; }
    // The fake hands these bytes to the link as if the gateway had sent them.
    void feed(const QByteArray& text) { wire().feed(text); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            link.tick();
    }
    void connectLink()
    {
        QString failure;
        ASSERT_TRUE(link.Conecta(failure)) << failure.toStdString();
    }
    // A matching type answer takes the link online without a tick. The wire and console are then
    // emptied so each test sees only its own traffic.
    void goOnline()
    {
        connectLink();
        feed("Protocol:MODBUS.01.2\r");
        ASSERT_EQ(link.EstadoEnlace(), EnlaceOnline);
        wire().written.clear();
        host.console.clear();
    }
    // Online, a file of `size` bytes asked for and (unless `start` is false) accepted.
    void startTransfer(int size, bool start = true)
    {
        goOnline();
        orv::test::writeAll(env.path(QStringLiteral("P1/Modbus.Orvn")), orv::test::gatewayFile(size));
        link.EnviaFichero();
        ASSERT_EQ(link.EstadoEnlace(), EnlacePeticionEnvio);
        if (start) {
            feed("START\r");
            ASSERT_EQ(link.EstadoEnlace(), EnlaceEnviando);
        }
    }
    // Cuts the expected bytes at a 1-based position from a gateway file of fileSize bytes, so the
    // test must set fileSize to the size it transfers. For example, block(129, 128) is bytes 128
    // to 255 counted from zero.
    QByteArray block(qint64 position, qint64 count) const
    {
        const QByteArray bytes = orv::test::gatewayFile(static_cast<int>(fileSize)).mid(position - 1, count);
        return udp() ? "IS" + bytes : bytes;
    }

    TestEnv env;
    LinkSettings settings;
    ViewerFlags flags;
    RecordingHost host;
    FakeTransport serialFake{Transport::Kind::Serial};
    FakeTransport udpFake{Transport::Kind::Udp};
    Link link{env.services(), settings, flags, host, serialFake, udpFake};
    qint64 fileSize = 0;
};

TEST_P(LinkMachine, PollsForTheTypeOnEveryTickOfState1)
{
    connectLink();
    EXPECT_EQ(link.EstadoEnlace(), EnlaceConectado);
    EXPECT_TRUE(link.timerOn());
    EXPECT_TRUE(wire().written.isEmpty()); // the first tick sends the first query
    ticks(3);
    // Each of the three ticks in the connected state sends one type query.
    EXPECT_EQ(wire().written, QList<QByteArray>(3, framed("INFO?")));
}

TEST_P(LinkMachine, GoingOnlineAsksForChangesAndWantedMonitors)
{
    flags.BusIntActivo = true;
    flags.VisorSenyalesAbierto = true;
    connectLink();
    feed("Protocol:MODBUS.01.2\r");
    EXPECT_EQ(link.EstadoEnlace(), EnlaceOnline);
    EXPECT_EQ(host.fileList, QStringLiteral("MODBUS.ORVN"));
    EXPECT_TRUE(host.buttonsOnline);
    EXPECT_EQ(host.rebuilds, 0) << "no rebuild inside the parser";
    EXPECT_EQ(host.viewerRefills, 0);
    // Running the queued events lets the deferred rebuild and viewer refill happen once each.
    QCoreApplication::processEvents();
    EXPECT_EQ(host.rebuilds, 1);
    EXPECT_EQ(host.viewerRefills, 1);
    // ONCHANGES comes first, then BUSINTALL for the internal bus monitor that was flagged on.
    EXPECT_EQ(wire().written, (QList<QByteArray>{framed("ONCHANGES"), framed("BUSINTALL")}));
    EXPECT_TRUE(link.timerOn());
}

TEST_P(LinkMachine, SendsTheKeepAliveOnEvery21stTickOverUdpOnly)
{
    goOnline();
    ticks(20);
    EXPECT_TRUE(wire().written.isEmpty());
    // Tick 21 sends one keep-alive, and the next 21 ticks, up to 42, send the second. Over UDP the
    // keep-alive is the bare "IS" prefix; serial sends nothing.
    ticks(1);
    ticks(21);
    if (udp())
        EXPECT_EQ(wire().written, (QList<QByteArray>{"IS", "IS"}));
    else
        EXPECT_TRUE(wire().written.isEmpty());
    EXPECT_TRUE(host.console.isEmpty()); // not echoed
}

TEST_P(LinkMachine, SendsA300ByteFileAs128128And44)
{
    fileSize = 300;
    startTransfer(300);
    EXPECT_FALSE(host.toolbarEnabled);
    EXPECT_TRUE(host.stripShown);
    EXPECT_TRUE(host.busy);
    // The bar's maximum is 300 / 128 = 2.34375, plus one.
    EXPECT_DOUBLE_EQ(host.progressMax, 3.34375);
    // START sent bytes 1 to 128, and each right count sends the next block from the byte after it:
    // 128 gives 129 to 256, and 256 gives the last 44 from 257.
    feed("Bytes:128\r");
    feed("Bytes:256\r");
    EXPECT_EQ(wire().written.mid(wire().written.size() - 3), (QList<QByteArray>{block(1, 128), block(129, 128), block(257, 44)}));
    EXPECT_DOUBLE_EQ(host.progress, 3);
    EXPECT_EQ(host.pictureToggles, 3);
    for (const char* line : {">TX: 1 size 128", ">TX: 129 size 128", ">TX: 257 size 44"})
        EXPECT_TRUE(host.console.contains(QString::fromLatin1(line))) << line;

    feed("SUCCES\r");
    EXPECT_EQ(link.EstadoEnlace(), EnlaceOnline);
    EXPECT_TRUE(host.toolbarEnabled);
    EXPECT_FALSE(host.stripShown);
    EXPECT_FALSE(host.busy);
    EXPECT_EQ(host.console.last(), QStringLiteral(">") + tr("TransfEscFicheroOK"));
}

TEST_P(LinkMachine, AsksForTheFileWithItsSizeAndStampsTheProject)
{
    startTransfer(157, false);
    // The request carries the file's size in bytes after the tilde.
    EXPECT_EQ(wire().written, QList<QByteArray>{framed("SEND~157")});
    const QString path = QDir::toNativeSeparators(env.path(QStringLiteral("P1/Modbus.Orvn")));
    EXPECT_EQ(host.console, (QStringList{">" + tr("Fichero") + path, ">" + tr("Tamanyo") + "157 bytes",
                                         "<" + tr("PeticionTransferFichero"), "<SEND~157"}));
    EXPECT_FALSE(host.toolbarEnabled);
    // Stamped at the request, so a refusal keeps them.
    feed("CANCEL\r");
    // CANCEL before START refuses the request, and the link goes back online with its own refusal
    // message.
    EXPECT_EQ(link.EstadoEnlace(), EnlaceOnline);
    EXPECT_EQ(host.console.last(), ">" + tr("InicioTransfFicheroCANCEL"));
    auto& settingsFile = env.services().settings;
    EXPECT_EQ(settingsFile.LeeIniFichero("Project", "Sent", "", projectIni()), QStringLiteral("2026/03/04 05:06:07"));
    EXPECT_EQ(settingsFile.LeeIniFichero("Project", "SentVersion", "", projectIni()), QStringLiteral("Orvanta V.1.0.0"));
}

TEST_P(LinkMachine, FindsTheFileInAnyLetterCase)
{
    goOnline();
    // The project names the file Modbus, but only a lowercase name exists; it is still found and
    // sized.
    orv::test::writeAll(env.path(QStringLiteral("P1/modbus.orvn")), orv::test::gatewayFile(10));
    link.EnviaFichero();
    EXPECT_EQ(link.EstadoEnlace(), EnlacePeticionEnvio);
    EXPECT_EQ(link.TamanyoFichero(), 10);
}

TEST_P(LinkMachine, ReportsAMissingFileAndStaysOnline)
{
    goOnline();
    // With no file at all, a dialog with icon 3 names the uppercase path, nothing is written, and
    // Project.ini gets no Sent stamp.
    link.EnviaFichero();
    EXPECT_EQ(link.EstadoEnlace(), EnlaceOnline);
    EXPECT_TRUE(wire().written.isEmpty());
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("NoSeEncuentraFichero") + QLatin1Char('\r')
                                             + QDir::toNativeSeparators(env.path(QStringLiteral("P1/MODBUS.ORVN"))));
    EXPECT_EQ(env.dialogs.shown[0].icon, 3);
    EXPECT_TRUE(orv::test::readAll(projectIni()).indexOf("Sent=") < 0);
}

// A file that is there but cannot be read: the system's reason on the line of "Error:".
TEST_P(LinkMachine, ReportsAnUnreadableFileWithTheSystemsReason)
{
    goOnline();
    // A directory at the file's path exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(env.path(QStringLiteral("P1/Modbus.Orvn"))));
    link.EnviaFichero();
    EXPECT_EQ(link.EstadoEnlace(), EnlaceOnline);
    EXPECT_TRUE(wire().written.isEmpty());
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    const QString text = env.dialogs.shown[0].text;
    EXPECT_TRUE(text.startsWith(tr("NoSePuedeLeerFichero") + QLatin1Char('\r')
                                + QDir::toNativeSeparators(env.path(QStringLiteral("P1/Modbus.Orvn")))
                                + QStringLiteral("\rError: ")))
        << text.toStdString();
    // The system's reason must be non-empty on the dialog's last line.
    EXPECT_FALSE(orv::test::errorOnLastLine(text).isEmpty()) << text.toStdString();
}

TEST_P(LinkMachine, SendsTwoBlocksFor256BytesAndNothingAfter)
{
    fileSize = 256;
    startTransfer(256);
    // After Bytes:256 the whole file is out, so nothing more is written and the link stays sending
    // until SUCCES.
    feed("Bytes:128\r");
    const qsizetype sent = wire().written.size();
    feed("Bytes:256\r");
    EXPECT_EQ(wire().written.size(), sent);
    EXPECT_EQ(link.EstadoEnlace(), EnlaceEnviando);
    EXPECT_EQ(host.pictureToggles, 2);
}

TEST_P(LinkMachine, AWrongCountNeitherAdvancesNorResetsTheTimeOut)
{
    fileSize = 300;
    startTransfer(300);
    // Ten ticks into the transfer, a count of 129 where 128 is due sends nothing and keeps the
    // tick counter at 10. Five more ticks make fifteen, and the link is still sending; the
    // sixteenth cancels.
    ticks(10);
    const qsizetype sent = wire().written.size();
    feed("Bytes:129\r");
    EXPECT_EQ(wire().written.size(), sent);
    EXPECT_EQ(link.ContadorTicks(), 10);
    ticks(5);
    EXPECT_EQ(link.EstadoEnlace(), EnlaceEnviando);
    ticks(1);
    EXPECT_EQ(link.EstadoEnlace(), EnlaceOnline);
    EXPECT_EQ(host.console.last(), "<" + tr("TransfFicheroCANCEL") + " Timeout");
    EXPECT_TRUE(host.toolbarEnabled);
}

TEST_P(LinkMachine, GivesUpOnTheSixteenthTickWithoutAnAnswerToSend)
{
    startTransfer(157, false);
    // Fifteen ticks without START leave the request pending; the sixteenth cancels it.
    ticks(15);
    EXPECT_EQ(link.EstadoEnlace(), EnlacePeticionEnvio);
    ticks(1);
    EXPECT_EQ(link.EstadoEnlace(), EnlaceOnline);
    EXPECT_EQ(host.console.last(), "<" + tr("TransfFicheroCANCEL") + " Timeout");
}

TEST_P(LinkMachine, EndsOnCancelWhileSending)
{
    fileSize = 300;
    startTransfer(300);
    feed("CANCEL\r");
    EXPECT_EQ(link.EstadoEnlace(), EnlaceOnline);
    EXPECT_EQ(host.console.last(), ">" + tr("TransfFicheroCANCEL"));
    EXPECT_FALSE(host.stripShown);
}

TEST_P(LinkMachine, MovesToTheNewAddressAfterSuccess)
{
    // After SUCCES the new address replaces the gateway's on either transport. Over UDP the link
    // then waits for the restart, goes offline on the sixth tick and reconnects to the new
    // address.
    env.services().project.IPNueva = QStringLiteral("127.0.0.9");
    fileSize = 100;
    startTransfer(100);
    feed("SUCCES\r");
    EXPECT_EQ(settings.IPGateway, QStringLiteral("127.0.0.9"));
    QCoreApplication::processEvents();
    if (!udp()) {
        EXPECT_EQ(link.EstadoEnlace(), EnlaceOnline); // a serial link stays online
        return;
    }
    EXPECT_EQ(link.EstadoEnlace(), EnlaceEsperaReinicio);
    EXPECT_FALSE(host.buttonsOnline);
    EXPECT_EQ(host.console.mid(host.console.size() - 5), (QStringList{">", ">", ">" + tr("X132"), ">", ">"}));
    ticks(5);
    EXPECT_EQ(link.EstadoEnlace(), EnlaceEsperaReinicio);
    ticks(1);
    EXPECT_EQ(link.EstadoEnlace(), EnlaceOffline);
    EXPECT_FALSE(link.timerOn());
    EXPECT_FALSE(host.connectPressed);
    connectLink();
    EXPECT_EQ(udpFake.lastEndpoint.address, QStringLiteral("127.0.0.9"));
}

TEST_P(LinkMachine, ResetWaitsForTheRestartOverUdpOnly)
{
    goOnline();
    // Both transports write RESET~, but only UDP waits. Six ticks later the UDP link is offline
    // and the serial one is still online.
    link.ReiniciaGateway();
    link.EsperaReinicio();
    EXPECT_EQ(wire().written, QList<QByteArray>{framed("RESET~")});
    EXPECT_EQ(link.EstadoEnlace(), udp() ? EnlaceEsperaReinicio : EnlaceOnline);
    ticks(6);
    EXPECT_EQ(link.EstadoEnlace(), udp() ? EnlaceOffline : EnlaceOnline);
}

TEST_P(LinkMachine, KeepsTheConsoleQuietDuringATransfer)
{
    startTransfer(157, false);
    wire().written.clear();
    // Console input is dropped while the request is pending and while blocks go out. After START
    // only the first block is on the wire, and after CANCEL the console sends again.
    link.consoleSend(QStringLiteral("HELP"));
    feed("START\r");
    link.consoleSend(QStringLiteral("HELP"));
    EXPECT_EQ(wire().written.size(), 1); // the first block only
    feed("CANCEL\r");
    link.consoleSend(QStringLiteral("HELP"));
    EXPECT_EQ(wire().written.last(), framed("HELP"));
}

TEST_P(LinkMachine, ClosesOnAnotherTypeAndAsksOnlyAfterTheParserReturns)
{
    connectLink();
    // A different type closes the link at once. The dialog, with icon 2, appears only once queued
    // events run, and the gateway's answered name is kept.
    feed("Protocol:KNX.01.2\r");
    EXPECT_EQ(link.EstadoEnlace(), EnlaceOffline);
    EXPECT_TRUE(env.dialogs.shown.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("Incongruencia") + "KNX " + tr("yeldel") + "MODBUS\r" + tr("SelcorrPro"));
    EXPECT_EQ(env.dialogs.shown[0].icon, 2);
    EXPECT_EQ(link.ProtocoloGateway(), QStringLiteral("KNX"));
}

TEST_P(LinkMachine, ClosingSwitchesTheGatewayOff)
{
    connectLink();
    // Closing writes the four switch-off commands in this order; a serial port is drained with the
    // link's limit before it is closed.
    link.Desconecta();
    EXPECT_EQ(wire().written,
              (QList<QByteArray>{framed("BUSINTOFF"), framed("BUSEXTOFF"), framed("OFCHANGES"), framed("DEBUG=0")}));
    EXPECT_EQ(link.EstadoEnlace(), EnlaceOffline);
    EXPECT_EQ(host.fileList, QString());
    if (!udp()) {
        EXPECT_EQ(serialFake.drainLimits, QList<int>{Link::kDrainLimitMs});
        EXPECT_FALSE(serialFake.isOpen());
    }
}

TEST_P(LinkMachine, SwitchesMonitorsOnlyOnlineAndOnlyOnChange)
{
    connectLink();
    // Ignored while the link is only connected, so the flag stays off.
    link.ControlaBusOrvanta(QStringLiteral("INT"), true);
    EXPECT_FALSE(flags.BusIntActivo);
    goOnline();
    // Once online, a repeat of the current state sends nothing and neither does an unknown bus
    // name, so three of the five calls reach the wire.
    link.ControlaBusOrvanta(QStringLiteral("INT"), true);
    link.ControlaBusOrvanta(QStringLiteral("INT"), true);
    link.ControlaBusOrvanta(QStringLiteral("EXT"), true);
    link.ControlaBusOrvanta(QStringLiteral("INT"), false);
    link.ControlaBusOrvanta(QStringLiteral("XYZ"), true);
    EXPECT_EQ(wire().written, (QList<QByteArray>{framed("BUSINTALL"), framed("BUSEXTALL"), framed("BUSINTOFF")}));
}

TEST_P(LinkMachine, ExitSwitchesOffAndClosesOnlyAnOpenLink)
{
    // Before a connect there is nothing to switch off or close.
    link.closeOnExit();
    EXPECT_TRUE(wire().written.isEmpty());
    connectLink();
    link.closeOnExit();
    EXPECT_EQ(wire().written.size(), 4);
    EXPECT_FALSE(wire().isOpen());
    // Closed for good: a viewer closing afterwards sends nothing.
    EXPECT_EQ(link.EstadoEnlace(), EnlaceOffline);
    // Toggling a monitor after exit is ignored, since the link is offline.
    link.ControlaBusOrvanta(QStringLiteral("INT"), !flags.BusIntActivo);
    EXPECT_EQ(wire().written.size(), 4);
}

TEST_P(LinkMachine, ShowsConfigurationErrorsAndStatusQueries)
{
    goOnline();
    // A configuration error shows status image 13; a status query shows 12 and sends the type
    // query.
    feed("CONFIGURATION ERROR\r");
    EXPECT_EQ(host.statusImage, 13);
    link.statusQuery();
    EXPECT_EQ(host.statusImage, 12);
    EXPECT_EQ(wire().written.last(), framed("INFO?"));
}

TEST_P(LinkMachine, StoresKnownValuesAndReportsUnknownOnes)
{
    host.knownKeys << QStringLiteral("VA00001");
    goOnline();
    // Three lines in one chunk are split at each carriage return. The known key takes 12.5 from
    // "MVA00001" without its leading M. The unknown one is echoed and followed by the
    // unknown-signal notice, and CLEARALL clears once.
    feed("MVA00001=12.5\rMVA00002=1\rCLEARALL\r");
    EXPECT_DOUBLE_EQ(host.values.value(QStringLiteral("VA00001")), 12.5);
    EXPECT_EQ(host.console, (QStringList{">MVA00001=12.5", ">MVA00002=1", tr("RecibidaSenyalNoExistente"), ">CLEARALL"}));
    EXPECT_EQ(host.clears, 1);
}

TEST_P(LinkMachine, TheProjectsRowNamesItsReplyLinesAndItsLicenceDigit)
{
    // A row of the test's own for the project's type: reply lines begin "RSP_", and the type
    // answer carries a licence digit.
    GatewayType row;
    row.number = 5;
    row.replyPrefix = QStringLiteral("RSP_");
    row.licenceInTypeAnswer = true;
    // The host's row for protocol 5 is this one, so the link reads the last digit of "01.3" as the
    // licence, 3.
    host.row = &row;

    connectLink();
    feed("Protocol:MODBUS.01.3\r");
    QCoreApplication::processEvents();
    EXPECT_EQ(host.lic, 3);
    EXPECT_TRUE(host.onlineNotices.isEmpty()) << "no form open";
    // Prefixed reply lines reach the form only while it is open.
    feed("RSP_lost\r");
    EXPECT_TRUE(host.formReplies.isEmpty());

    host.formOpen = true;
    // The byte E9 is read as Latin-1, giving é; the line without the prefix goes only to the
    // console.
    feed("RSP_caf\xe9\r--other\r");
    EXPECT_EQ(host.formReplies, QStringList{QString::fromUtf8("caf\u00e9")});
    EXPECT_TRUE(host.console.contains(QString::fromUtf8(">RSP_caf\u00e9")));
    EXPECT_TRUE(host.console.contains(QStringLiteral(">--other")));
    link.Desconecta();
    // Disconnecting with the form open tells it the link is offline.
    EXPECT_EQ(host.onlineNotices, QList<bool>{false});
}

TEST_P(LinkMachine, ATypeWithoutARowReadsNoLicenceDigit)
{
    // Without a row for the type, the licence digit is not read and stays 0.
    connectLink();
    feed("Protocol:MODBUS.01.3\r");
    QCoreApplication::processEvents();
    EXPECT_EQ(host.lic, 0);
}

INSTANTIATE_TEST_SUITE_P(Transports, LinkMachine, ::testing::Values(true, false),
                         [](const auto& p) { return std::string(p.param ? "Udp" : "Serial"); });

TEST(LinkTimer, SwitchingOnARunningTimerDoesNotRestartIt)
{
    TestEnv env;
    LinkSettings settings;
    ViewerFlags flags;
    RecordingHost host;
    FakeTransport serial{Transport::Kind::Serial}, udp{Transport::Kind::Udp};
    Link link{env.services(), settings, flags, host, serial, udp};
    // Switched on again after 300 ms, a running timer keeps its countdown, as a remaining time of
    // at most 800 ms shows.
    link.setTimerOn(true);
    ASSERT_TRUE(link.timer().isActive());
    QTest::qWait(300);
    link.setTimerOn(true);
    EXPECT_LE(link.timer().remainingTime(), 800);
    link.setTimerOn(false);
    EXPECT_FALSE(link.timer().isActive());
}

TEST(LinkUdp, ShowsSocketErrorsAndClosesTheSocketKeepingTheState)
{
    TestEnv env;
    LinkSettings settings;
    settings.ConexionUDP = true;
    settings.IPGateway = QStringLiteral("127.0.0.1");
    settings.PuertoUDP = 23;
    ViewerFlags flags;
    RecordingHost host;
    FakeTransport serial{Transport::Kind::Serial}, udp{Transport::Kind::Udp};
    Link link{env.services(), settings, flags, host, serial, udp};
    QString failure;
    ASSERT_TRUE(link.Conecta(failure));
    // Each socket error is echoed with its wsock_ suffix, the socket is closed, and the link stays
    // connected.
    emit udp.failed(QStringLiteral("Connection refused"));
    emit udp.receiveFailed(QStringLiteral("Read failed"));
    EXPECT_EQ(host.console, (QStringList{">Connection refused wsock_Error", ">Read failed wsock_DataArrival"}));
    EXPECT_FALSE(udp.isOpen());
    EXPECT_EQ(link.EstadoEnlace(), EnlaceConectado);
}

} // namespace
