#pragma once

#include "recordinghost.h"
#include "shell/link/link.h"
#include "shell/link/serialtransport.h"
#include "shell/link/udptransport.h"
#include "testenv.h"
#include "tools/gwsim/simulatedgateway.h"

#include <QDir>
#include <QTest>
#include <memory>

// A link with real transports wired to a simulated gateway on loopback and a pseudo-terminal,
// a Modbus project with its gateway file, and ticks driven by the test.
namespace orv::test {

// A gateway file of `size` bytes: the 32-bit sum of the content in front, little-endian.
inline QByteArray gatewayFile(int size)
{
    QByteArray file(size, '\0');
    quint32 sum = 0;
    for (int i = 4; i < size; ++i) {
        file[i] = static_cast<char>((i * 37 + 11) & 0xFF);
        sum += static_cast<quint8>(file[i]);
    }
    for (int i = 0; i < 4 && i < size; ++i)
        file[i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
    return file;
}

class LinkRig {
public:
    explicit LinkRig(bool udp)
    {
        settings.ConexionUDP = udp;
        settings.IPGateway = QStringLiteral("127.0.0.1");
        QString error;
        if (udp) {
            ready = sim.listenUdp(0, QHostAddress(QHostAddress::LocalHost), &error);
            settings.PuertoUDP = sim.udpPort();
        } else {
            ready = sim.openPty(&error);
            env.services().settings.EscribeIniApp(QStringLiteral("Ports"), QStringLiteral("COM1"), sim.ptyPath());
            settings.comPort = 1;
        }
        setupError = error;

        auto& project = env.services().project;
        project.ProtocoloActual = 5; // Modbus
        project.PathProyecto = env.path(QStringLiteral("P1"));
        project.NombreProyecto = QStringLiteral("P1");
        QDir().mkpath(project.PathProyecto);
        writeAll(QDir(project.PathProyecto).filePath(QStringLiteral("Project.ini")),
                 "[Project]\r\nProt=Modbus\r\nSent=\r\n");

        link = std::make_unique<shell::Link>(env.services(), settings, flags, host, serial, udpTransport);
        link->setAutoTick(false);
    }

    void writeFile(const QByteArray& bytes, const QString& name = QStringLiteral("Modbus.Orvn"))
    {
        writeAll(QDir(env.services().project.PathProyecto).filePath(name), bytes);
    }

    template <typename Pred>
    bool waitFor(Pred pred, int ms = 5000)
    {
        return QTest::qWaitFor(pred, ms);
    }

    // Connects, polls once and waits until the gateway has confirmed the type.
    bool goOnline()
    {
        QString failure;
        if (!link->Conecta(failure))
            return false;
        link->tick();
        // Online, and the gateway has the change reports it was asked for.
        return waitFor([this] { return link->EstadoEnlace() == shell::EnlaceOnline && sim.commands().contains("ONCHANGES"); });
    }

    bool consoleHas(const QString& line) const { return host.console.contains(line); }

    TestEnv env;
    shell::LinkSettings settings;
    shell::ViewerFlags flags;
    RecordingHost host;
    shell::SerialTransport serial;
    shell::UdpTransport udpTransport;
    sim::SimulatedGateway sim;
    std::unique_ptr<shell::Link> link;
    bool ready = false;
    QString setupError;
};

} // namespace orv::test
