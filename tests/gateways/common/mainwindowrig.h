#pragma once

#include "core/services.h"
#include "gateways/registry.h"
#include "shell/link/link.h"
#include "shell/mainwindow.h"
#include "testenv.h"
#include "tools/gwsim/profiles.h"
#include "tools/gwsim/simulatedgateway.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// The main window over a project of one type with the registry's rows, its link on the
// simulated gateway of that type over UDP on loopback or over a pseudo-terminal; the test
// drives every tick, opens the type's form through the Config command and works it.
namespace orv::test {

class MainWindowRig {
public:
    MainWindowRig(bool udp, int type)
    {
        auto& s = env.services();
        s.protocols.CargaProtocolos();
        typeName = s.protocols.NombreProtocolo(type);
        auto& p = s.project;
        p.ProtocoloActual = type;
        p.PathProyecto = env.path(QStringLiteral("P1"));
        p.NombreProyecto = QStringLiteral("P1");
        QDir().mkpath(p.PathProyecto);
        writeAll(path(QStringLiteral("Project.ini")), "[Project]\r\nProt=" + typeName.toLatin1() + "\r\n");
        if (const sim::TypeProfile* profile = sim::findProfile(typeName.toLatin1()))
            sim.useProfile(*profile);
        w = std::make_unique<shell::MainWindow>(s);
        w->linkState().setAutoTick(false);
        w->setGatewayTypes(gw::gatewayTypes());
        w->link().ConexionUDP = udp;
        if (udp) {
            ready = sim.listenUdp();
            w->link().IPGateway = QStringLiteral("127.0.0.1");
            w->link().PuertoUDP = sim.udpPort();
        } else {
            ready = sim.openPty();
            s.settings.EscribeIniApp(QStringLiteral("Ports"), QStringLiteral("COM1"), sim.ptyPath());
            w->link().comPort = 1;
        }
    }
    ~MainWindowRig() { w.reset(); }

    QString path(const QString& file) { return QDir(env.services().project.PathProyecto).filePath(file); }

    // The Config command with `work` run on the modal form once it is up; false when no form
    // opened. The form is closed after `work` if it is still open.
    template <class Form> bool configure(const std::function<void(Form&)>& work)
    {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
            if (!form)
                return;
            opened = true;
            work(*form);
            form->mHayCambiosConexion = false; // leave without the closing question
            form->close();
        });
        w->tlbMain_ButtonClick(QStringLiteral("Config"));
        return opened;
    }

    // Connects, polls once and waits until the gateway has confirmed the type and was asked
    // for its changes.
    bool goOnline()
    {
        w->button(QStringLiteral("Connect"))->setEnabled(true); // as opening a project does
        w->button(QStringLiteral("Connect"))->trigger();
        w->linkState().tick();
        return QTest::qWaitFor([&] { return w->EstadoEnlace() == shell::EnlaceOnline && sim.commands().contains("ONCHANGES"); },
                               5000);
    }

    // Send, confirmed, until the gateway has taken the file.
    bool send()
    {
        env.dialogs.answer(1);
        w->button(QStringLiteral("Send"))->trigger();
        return QTest::qWaitFor([&] { return sim.filesAccepted() == 1; }, 5000);
    }

    TestEnv env;
    QString typeName;
    sim::SimulatedGateway sim;
    std::unique_ptr<shell::MainWindow> w;
    bool ready = false;
};

} // namespace orv::test
