// orvanta-gwsim: a simulated Quenderlin gateway to try Orvanta without hardware.
#include "tools/gwsim/simulatedgateway.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvanta-gwsim"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "Simulated Quenderlin gateway. It answers over UDP on 127.0.0.1 and over a pseudo-terminal;\n"
        "point Orvanta's link at the address and port, or at the device, that it prints."));
    cli.addHelpOption();
    const QCommandLineOption port({QStringLiteral("p"), QStringLiteral("port")},
                                  QStringLiteral("UDP port on 127.0.0.1 (default: one the system chooses)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption noUdp(QStringLiteral("no-udp"), QStringLiteral("Do not answer over UDP."));
    const QCommandLineOption noPty(QStringLiteral("no-pty"), QStringLiteral("Do not create a pseudo-terminal."));
    const QCommandLineOption type({QStringLiteral("t"), QStringLiteral("type")},
                                  QStringLiteral("Gateway type reported to \"INFO?\" (default MODBUS)."),
                                  QStringLiteral("name"), QStringLiteral("MODBUS"));
    const QCommandLineOption version(QStringLiteral("version-text"), QStringLiteral("Text after the type (default 01.2)."),
                                     QStringLiteral("text"), QStringLiteral("01.2"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Answer nothing."));
    const QCommandLineOption cancelSend(QStringLiteral("cancel-send"), QStringLiteral("Refuse every file transfer."));
    const QCommandLineOption cancelAfter(QStringLiteral("cancel-after"),
                                         QStringLiteral("Cancel a transfer after this many blocks."),
                                         QStringLiteral("blocks"), QStringLiteral("-1"));
    const QCommandLineOption bytesOffset(QStringLiteral("bytes-offset"),
                                         QStringLiteral("Add this to every \"Bytes:\" count (a wrong count)."),
                                         QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption split(QStringLiteral("split"), QStringLiteral("Send every reply line in two pieces."));
    const QCommandLineOption crlf(QStringLiteral("crlf"), QStringLiteral("End lines with CR LF instead of CR."));
    const QCommandLineOption restartMs(QStringLiteral("restart-ms"),
                                       QStringLiteral("Silent this long after RESET~ and after an accepted file, as a "
                                                      "gateway restarting (default 3000; 0: answers at once)."),
                                       QStringLiteral("ms"), QStringLiteral("3000"));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")},
                                   QStringLiteral("Do not print the commands received."));
    cli.addOptions(
        {port, noUdp, noPty, type, version, silent, cancelSend, cancelAfter, bytesOffset, split, crlf, restartMs, quiet});
    cli.process(app);

    QTextStream out(stdout);
    orv::sim::SimulatedGateway gateway;
    gateway.script.type = cli.value(type).toLatin1();
    gateway.script.version = cli.value(version).toLatin1();
    gateway.script.silent = cli.isSet(silent);
    gateway.script.cancelSend = cli.isSet(cancelSend);
    gateway.script.cancelAfterBlocks = cli.value(cancelAfter).toInt();
    gateway.script.bytesOffset = cli.value(bytesOffset).toLongLong();
    gateway.script.splitLines = cli.isSet(split);
    gateway.script.crlf = cli.isSet(crlf);
    gateway.script.restartMs = std::max(0, cli.value(restartMs).toInt());

    out << "orvanta-gwsim: gateway type " << cli.value(type) << Qt::endl;
    if (!cli.isSet(noUdp)) {
        bool ok = false;
        const uint wanted = cli.value(port).toUInt(&ok);
        QString error;
        if (!ok || wanted > 65535 || !gateway.listenUdp(static_cast<quint16>(wanted), QHostAddress::LocalHost, &error)) {
            QTextStream(stderr) << "orvanta-gwsim: cannot listen on UDP port " << cli.value(port) << ": " << error
                                << Qt::endl;
            return 1;
        }
        out << "UDP:    127.0.0.1 port " << gateway.udpPort() << Qt::endl;
    }
    if (!cli.isSet(noPty)) {
        QString error;
        if (!gateway.openPty(&error)) {
            QTextStream(stderr) << "orvanta-gwsim: cannot create a pseudo-terminal: " << error << Qt::endl;
            return 1;
        }
        out << "Serial: " << gateway.ptyPath() << Qt::endl;
    }

    if (!cli.isSet(quiet)) {
        QObject::connect(&gateway, &orv::sim::SimulatedGateway::commandReceived, &app,
                         [&out](const QByteArray& command) { out << "<- " << command << Qt::endl; });
        QObject::connect(&gateway, &orv::sim::SimulatedGateway::fileReceived, &app, [&out, &gateway](bool accepted) {
            out << "file of " << gateway.lastFile().size() << " bytes " << (accepted ? "accepted" : "refused")
                << Qt::endl;
        });
        QObject::connect(&gateway, &orv::sim::SimulatedGateway::restartStarted, &app, [&out, &gateway] {
            out << "restarting: silent for " << gateway.script.restartMs << " ms" << Qt::endl;
        });
        QObject::connect(&gateway, &orv::sim::SimulatedGateway::restarted, &app,
                         [&out] { out << "restarted: answering again" << Qt::endl; });
    }

    // A little life on the line: a changing register and bus frames, when the link asks for them.
    QTimer activity;
    int step = 0;
    QObject::connect(&activity, &QTimer::timeout, &app, [&gateway, &step] {
        ++step;
        gateway.reportValue(1, QByteArray::number(QRandomGenerator::global()->bounded(1000)));
        gateway.reportFrame(true, "01 03 00 00 00 0A C5 CD");
        gateway.reportFrame(false, "TX " + QByteArray::number(step));
    });
    activity.start(2000);
    return QCoreApplication::exec();
}
