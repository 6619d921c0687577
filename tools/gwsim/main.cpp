// orvanta-gwsim: a simulated Quenderlin gateway to try Orvanta without hardware.
#include "tools/gwsim/simulatedgateway.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

// Builds one SimulatedGateway from the command line, opens the UDP and pseudo-terminal links asked
// for, prints where to reach them and runs the event loop. An option it cannot use, or a link that
// fails to open, ends the program with status 1 before the loop starts.
int main(int argc, char* argv[])
{
    // The application object must exist before the parser processes its arguments.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvanta-gwsim"));

    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("Simulated Quenderlin gateway. It answers over UDP on 127.0.0.1 and over a pseudo-terminal;\n"
                       "point Orvanta's link at the address and port, or at the device, that it prints."));
    cli.addHelpOption();
    // The default 0 lets the system pick a free port; the port actually bound is printed from
    // udpPort() once listening succeeds.
    const QCommandLineOption port({QStringLiteral("p"), QStringLiteral("port")},
                                  QStringLiteral("UDP port on 127.0.0.1 (default: one the system chooses)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption noUdp(QStringLiteral("no-udp"), QStringLiteral("Do not answer over UDP."));
    const QCommandLineOption noPty(QStringLiteral("no-pty"), QStringLiteral("Do not create a pseudo-terminal."));
    // The profile names fill both the --type help text and the warning printed for a type that has
    // no profile.
    QStringList known;
    for (const orv::sim::TypeProfile& row : orv::sim::typeProfiles())
        known << QString::fromLatin1(row.name);
    const QCommandLineOption type({QStringLiteral("t"), QStringLiteral("type")},
                                  QStringLiteral("Gateway type to stand in for (default Modbus): its answer to \"INFO?\", "
                                                 "version and the registers it reports. Types with a profile: ")
                                      + known.join(QStringLiteral(", "))
                                      + QStringLiteral(". Any other name is answered as given, with no registers."),
                                  QStringLiteral("name"), QStringLiteral("Modbus"));
    const QCommandLineOption version(QStringLiteral("version-text"),
                                     QStringLiteral("Text after the type (default: the type's, 01.2 for most)."),
                                     QStringLiteral("text"));
    const QCommandLineOption registers(
        QStringLiteral("registers"),
        QStringLiteral("Registers to report every two seconds instead of the type's: \"1,2,40\", or "
                       "\"device:register,...\" for the types whose keys name the device; \"\" for none."),
        QStringLiteral("list"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Answer nothing."));
    const QCommandLineOption cancelSend(QStringLiteral("cancel-send"), QStringLiteral("Refuse every file transfer."));
    const QCommandLineOption cancelAfter(QStringLiteral("cancel-after"),
                                         QStringLiteral("Cancel a transfer after this many blocks."), QStringLiteral("blocks"),
                                         QStringLiteral("-1"));
    const QCommandLineOption bytesOffset(QStringLiteral("bytes-offset"),
                                         QStringLiteral("Add this to every \"Bytes:\" count (a wrong count)."),
                                         QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption split(QStringLiteral("split"), QStringLiteral("Send every reply line in two pieces."));
    const QCommandLineOption crlf(QStringLiteral("crlf"), QStringLiteral("End lines with CR LF instead of CR."));
    const QCommandLineOption restartMs(QStringLiteral("restart-ms"),
                                       QStringLiteral("Silent this long after RESET~ and after an accepted file, as a "
                                                      "gateway restarting (default 3000; 0: answers at once)."),
                                       QStringLiteral("ms"), QStringLiteral("3000"));
    const QCommandLineOption disc(QStringLiteral("disc"),
                                  QStringLiteral("Panasonic: how \"DISC\" is answered: normal (three units on link 1, one "
                                                 "on link 2), empty, scan, too-many (65 on link 1) or silent."),
                                  QStringLiteral("answer"), QStringLiteral("normal"));
    const QCommandLineOption discEndMs(QStringLiteral("disc-end-ms"),
                                       QStringLiteral("Panasonic: send the answer's closing line this long after the rest."),
                                       QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")},
                                   QStringLiteral("Do not print the commands received."));
    cli.addOptions({port, noUdp, noPty, type, version, registers, silent, cancelSend, cancelAfter, bytesOffset, split, crlf,
                    restartMs, disc, discEndMs, quiet});
    // process prints the help and exits on --help, and exits with a message on an unknown option
    // or a missing value.
    cli.process(app);

    QTextStream out(stdout);
    orv::sim::SimulatedGateway gateway;
    const QByteArray typeName = cli.value(type).toLatin1();
    // findProfile compares names case-insensitively, so "dali" picks the DALI profile; a name with
    // no profile is answered in upper case, "foo" becoming "FOO".
    if (const orv::sim::TypeProfile* profile = orv::sim::findProfile(typeName)) {
        gateway.useProfile(*profile);
    } else {
        gateway.script.type = typeName.toUpper();
        out << "orvanta-gwsim: no profile for " << cli.value(type) << " (profiles: " << known.join(QStringLiteral(", "))
            << "); it is answered with no registers" << Qt::endl;
    }
    // The version and register options are applied after useProfile, so they override the
    // profile's values instead of being overwritten by it.
    if (cli.isSet(version))
        gateway.script.version = cli.value(version).toLatin1();
    if (cli.isSet(registers)) {
        QList<orv::sim::SimRegister> list;
        // An empty or blank list parses to no registers and succeeds. An item with two colons, a
        // non-number or a value out of range (device above 999, address above 99999) fails the
        // whole list.
        if (!orv::sim::parseRegisters(cli.value(registers).toLatin1(), &list)) {
            QTextStream(stderr) << "orvanta-gwsim: cannot read the register list " << cli.value(registers) << Qt::endl;
            return 1;
        }
        gateway.script.registers = list;
        // A colon anywhere switches the keys to the device:register form for every register, so
        // "1:2,5" is read that way too.
        if (cli.value(registers).contains(QLatin1Char(':')))
            gateway.script.keys = orv::sim::KeyForm::DeviceRegister;
    }
    gateway.script.silent = cli.isSet(silent);
    gateway.script.cancelSend = cli.isSet(cancelSend);
    // An unreadable count becomes 0 here, not the default -1.
    gateway.script.cancelAfterBlocks = cli.value(cancelAfter).toInt();
    gateway.script.bytesOffset = cli.value(bytesOffset).toLongLong();
    gateway.script.splitLines = cli.isSet(split);
    gateway.script.crlf = cli.isSet(crlf);
    // Negative or unreadable values become 0, which the help text describes as answering at once.
    gateway.script.restartMs = std::max(0, cli.value(restartMs).toInt());
    const QStringList answers{QStringLiteral("normal"), QStringLiteral("empty"), QStringLiteral("scan"),
                              QStringLiteral("too-many"), QStringLiteral("silent")};
    // Matching is exact and case-sensitive. The position in this list is what is cast to
    // DiscAnswer below, so the two orders must agree.
    const qsizetype answer = answers.indexOf(cli.value(disc));
    if (answer < 0) {
        QTextStream(stderr) << "orvanta-gwsim: --disc takes " << answers.join(QStringLiteral(", ")) << Qt::endl;
        return 1;
    }
    gateway.script.disc = static_cast<orv::sim::DiscAnswer>(answer);
    gateway.script.discEndMs = std::max(0, cli.value(discEndMs).toInt());
    // The demo ballasts are set up only when script.dali is set after the type has been applied.
    if (gateway.script.dali) {
        // A few ballasts for the DALI form to find.
        gateway.dali.addBallast(0, "A1B2C3", "Office");
        gateway.dali.addBallast(7, "0F1E2D", "Corridor");
        gateway.dali.addBallast(63, "FFEE01", "Stairs");
        // The first three bus devices share their random addresses with the database ballasts, so
        // a BUSSCAN lists only the other two: the one without a short address (255) and the one at
        // 12.
        gateway.dali.bus = {{0, "A1B2C3"}, {7, "0F1E2D"}, {63, "FFEE01"}, {255, "123ABC"}, {12, "C0FFEE"}};
    }

    out << "orvanta-gwsim: gateway type " << gateway.script.type << Qt::endl;
    if (!cli.isSet(noUdp)) {
        bool ok = false;
        // toUInt rejects negative or non-numeric text. Values above 65535 are refused before the
        // cast to quint16, which would otherwise wrap them.
        const uint wanted = cli.value(port).toUInt(&ok);
        QString error;
        // The error text filled in by listenUdp is printed after the port that was asked for; for
        // an unreadable port it stays empty.
        if (!ok || wanted > 65535 || !gateway.listenUdp(static_cast<quint16>(wanted), QHostAddress::LocalHost, &error)) {
            QTextStream(stderr) << "orvanta-gwsim: cannot listen on UDP port " << cli.value(port) << ": " << error << Qt::endl;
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

    // The printing is wired only without --quiet. The lambdas capture out and gateway by
    // reference, and both are locals of main, so they outlive the event loop.
    if (!cli.isSet(quiet)) {
        QObject::connect(&gateway, &orv::sim::SimulatedGateway::commandReceived, &app,
                         [&out](const QByteArray& command) { out << "<- " << command << Qt::endl; });
        // The byte count is read from lastFile() when the signal is handled.
        QObject::connect(&gateway, &orv::sim::SimulatedGateway::fileReceived, &app, [&out, &gateway](bool accepted) {
            out << "file of " << gateway.lastFile().size() << " bytes " << (accepted ? "accepted" : "refused") << Qt::endl;
        });
        QObject::connect(&gateway, &orv::sim::SimulatedGateway::restartStarted, &app,
                         [&out, &gateway] { out << "restarting: silent for " << gateway.script.restartMs << " ms" << Qt::endl; });
        QObject::connect(&gateway, &orv::sim::SimulatedGateway::restarted, &app,
                         [&out] { out << "restarted: answering again" << Qt::endl; });
    }

    // A little life on the line: the type's registers change, and bus frames come while the link
    // asks for them.
    QTimer activity;
    int step = 0;
    // step lives in main, so it keeps counting across timeouts; each tick numbers its TX frame
    // with it, as 1, 2, 3 and so on.
    QObject::connect(&activity, &QTimer::timeout, &app, [&gateway, &step] {
        ++step;
        // Every register gets a new random value from 0 up to but not including valueLimit.
        gateway.reportRegisters([&gateway](const orv::sim::SimRegister&) {
            return QByteArray::number(QRandomGenerator::global()->bounded(gateway.script.valueLimit));
        });
        gateway.reportFrame(true, "01 03 00 00 00 0A C5 CD");
        gateway.reportFrame(false, "TX " + QByteArray::number(step));
    });
    // The first tick comes two seconds after the start, not at once.
    activity.start(2000);
    // Runs the event loop that drives the sockets, the pseudo-terminal and the timer; its exit
    // code becomes the program's.
    return QCoreApplication::exec();
}
