#pragma once

#include "core/dialogs.h"
#include "core/services.h"
#include "shell/link/link.h"
#include "shell/link/serialtransport.h"
#include "shell/link/udptransport.h"
#include "tools/gwsim/simulatedgateway.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <memory>

// What the link benchmarks share: a project of one type, a link on one transport and the
// simulated gateway standing in for that type, online before the measuring starts.
namespace orv::bench {

// Lets both ends work until the condition holds; false after `ms`.
template <typename Pred> bool spinUntil(Pred pred, int ms = 30000)
{
    const QDeadlineTimer deadline(ms);
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

template <typename Host> struct SimLink {
    // `type`: the project's protocol number; the simulator takes that type's profile.
    SimLink(bool udp, int type)
        : services(core::AppInfo{QStringLiteral("Orvanta"), QStringLiteral("Orvanta"), dir.path()}, dialogs, clock)
    {
        services.protocols.CargaProtocolos();
        services.project.ProtocoloActual = type;
        services.project.PathProyecto = dir.path();
        if (const sim::TypeProfile* profile = sim::findProfile(services.protocols.NombreProtocolo(type).toLatin1()))
            sim.useProfile(*profile);
        settings.ConexionUDP = udp;
        settings.IPGateway = QStringLiteral("127.0.0.1");
        if (udp) {
            sim.listenUdp();
            settings.PuertoUDP = sim.udpPort();
        } else {
            sim.openPty();
            services.settings.EscribeIniApp(QStringLiteral("Ports"), QStringLiteral("COM1"), sim.ptyPath());
        }
        link = std::make_unique<shell::Link>(services, settings, flags, host, serial, udpTransport);
        link->setAutoTick(false);
    }

    // Connects and waits until the gateway has confirmed the type.
    bool goOnline()
    {
        QString failure;
        if (!link->Conecta(failure))
            return false;
        link->tick();
        return spinUntil([&] { return link->EstadoEnlace() == shell::EnlaceOnline; });
    }

    QTemporaryDir dir;
    core::ScriptedDialogs dialogs;
    core::SystemClock clock;
    core::Services services;
    shell::LinkSettings settings;
    shell::ViewerFlags flags;
    Host host;
    shell::SerialTransport serial;
    shell::UdpTransport udpTransport;
    sim::SimulatedGateway sim;
    std::unique_ptr<shell::Link> link;
};

} // namespace orv::bench
