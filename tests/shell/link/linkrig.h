#pragma once

#include "recordinghost.h"
#include "shell/gatewaytype.h"
#include "shell/link/link.h"
#include "shell/link/serialtransport.h"
#include "shell/link/udptransport.h"
#include "shell/model/signaltable.h"
#include "testenv.h"
#include "tools/gwsim/simulatedgateway.h"

#include <QDir>
#include <QTest>
#include <memory>

// A link with real transports wired to a simulated gateway on loopback and a pseudo-terminal,
// a project of a chosen type (Modbus unless told) with its gateway file, a signal table the
// type's builder fills, and ticks driven by the test.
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

// Records what the link shows and keeps a signal table as the main window does: the project's
// row comes from the table of types the test hands in, the rebuild runs its builder, value
// lines fill the signal table and "CLEARALL" clears it. Without a table of types it only records.
class TableHost : public RecordingHost {
public:
    TableHost(core::Services& services, const shell::GatewayTypeTable* types) : m_services(services), m_types(types) { }

    void BorraValores() override
    {
        RecordingHost::BorraValores();
        table.BorraValores();
    }
    bool updateSignal(const QString& key, double v) override
    {
        if (!m_types)
            return RecordingHost::updateSignal(key, v);
        if (!table.updateSignal(key, v))
            return false;
        values.insert(key, v);
        return true;
    }
    const shell::GatewayType* projectRow() const override
    {
        return m_types ? m_types->find(m_services.project.ProtocoloActual) : RecordingHost::projectRow();
    }
    void Carga_DatosMFAOrvanta(int l) override
    {
        RecordingHost::Carga_DatosMFAOrvanta(l);
        if (!m_types)
            return;
        table.clear();
        const shell::GatewayType* type = projectRow();
        if (type && type->buildSignals)
            type->buildSignals(shell::GatewayContext(m_services), table, l);
    }

    shell::SignalTable table;

private:
    core::Services& m_services;
    const shell::GatewayTypeTable* m_types;
};

class LinkRig {
public:
    // `type`: the project's protocol number; its registry name is Project.ini's "Prot=", the
    // gateway's type answer and the gateway file's name. `types`: the rows whose builder the
    // rebuild runs (kept by the caller); null, the rebuild is only counted.
    explicit LinkRig(bool udp, int type = 5, const shell::GatewayTypeTable* types = nullptr) : host(env.services(), types)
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

        auto& s = env.services();
        s.protocols.CargaProtocolos();
        typeName = s.protocols.NombreProtocolo(type);
        sim.script.type = typeName.toUpper().toLatin1();
        if (const sim::TypeProfile* profile = sim::findProfile(typeName.toLatin1()))
            sim.useProfile(*profile);
        auto& project = s.project;
        project.ProtocoloActual = type;
        project.PathProyecto = env.path(QStringLiteral("P1"));
        project.NombreProyecto = QStringLiteral("P1");
        QDir().mkpath(project.PathProyecto);
        writeAll(QDir(project.PathProyecto).filePath(QStringLiteral("Project.ini")),
                 "[Project]\r\nProt=" + typeName.toLatin1() + "\r\nSent=\r\n");

        link = std::make_unique<shell::Link>(env.services(), settings, flags, host, serial, udpTransport);
        link->setAutoTick(false);
    }

    // The project's gateway file, named after its type unless told.
    void writeFile(const QByteArray& bytes, const QString& name = {})
    {
        const QString file = name.isEmpty() ? typeName + QStringLiteral(".Orvn") : name;
        writeAll(QDir(env.services().project.PathProyecto).filePath(file), bytes);
    }

    template <typename Pred> bool waitFor(Pred pred, int ms = 5000) { return QTest::qWaitFor(pred, ms); }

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
    QString typeName; // the registry's name of the project's type
    shell::LinkSettings settings;
    shell::ViewerFlags flags;
    TableHost host;
    shell::SerialTransport serial;
    shell::UdpTransport udpTransport;
    sim::SimulatedGateway sim;
    std::unique_ptr<shell::Link> link;
    bool ready = false;
    QString setupError;
};

} // namespace orv::test
