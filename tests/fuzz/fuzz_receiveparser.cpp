// Feeds arbitrary gateway replies to the link in every link state, over either transport,
// with the state machine, the file transfer and the signal table behind the receive parser:
// nothing may crash, every complete line is consumed, and the link stays in a state it has.
#include "fuzzsupport.h"
#include "shell/gatewaytype.h"
#include "shell/link/faketransport.h"
#include "shell/link/link.h"
#include "shell/link/linkhost.h"
#include "shell/model/shellstate.h"
#include "shell/model/signaltable.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace orv::core;
using namespace orv::shell;

namespace {

// Types whose replies the parser treats apart (Mitsubishi G50's licence digit, Panasonic's
// "--" lines, DALI's replies) and two plain ones.
constexpr int kTypes[] = {47, 39, 92, 83, 5, 16};

// The rows of those types as the parser reads them; the plain ones have none.
const GatewayTypeTable& rows()
{
    static const GatewayTypeTable table = [] {
        GatewayType g50;
        g50.number = 39;
        g50.licenceInTypeAnswer = true;
        GatewayType panasonic;
        panasonic.number = 92;
        panasonic.replyPrefix = QStringLiteral("--");
        GatewayType dali;
        dali.number = 83;
        dali.replyPrefix = QStringLiteral("RSP_");
        return GatewayTypeTable({g50, panasonic, dali});
    }();
    return table;
}

// The program around the link, without a screen: it shows nothing and keeps the signal table.
class Host final : public QuietLinkHost {
public:
    Host(SignalTable& table, const GatewayType* row) : m_table(table), m_row(row) { }

    void setTransferProgress(double value, double maximum) override { FUZZ_CHECK(value >= 0 && value <= maximum); }

    void BorraValores() override { m_table.BorraValores(); }
    bool updateSignal(const QString& key, double val) override { return m_table.updateSignal(key, val); }
    // A small table of the project: plain registers, registers of a device and one register
    // whose bits are separate signals.
    void Carga_DatosMFAOrvanta(int) override
    {
        m_table.clear();
        for (int addMB : {1, 2, 40001, 99999}) {
            RegSenyal s;
            s.AddMB = addMB;
            m_table.addWithKey(s);
        }
        RegSenyal device;
        device.Slave = 1;
        device.AddMB = 3;
        m_table.addWithKey(device, true);
        for (int bit = 0; bit < 16; ++bit) {
            RegSenyal s;
            s.AddMB = 10;
            s.NumBit = bit;
            const int index = bit == 0 ? m_table.addWithKey(s) : m_table.append(s);
            m_table.addToBitGroup(index);
        }
    }
    const GatewayType* projectRow() const override { return m_row; }
    bool replyFormOpen() const override { return formOpen; }

    bool formOpen = false;

private:
    SignalTable& m_table;
    const GatewayType* m_row;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static orv::fuzz::Program env; // its project folder holds the gateway file a transfer sends
    FuzzedDataProvider in(data, size);
    Services& s = env.services;
    env.dialogs.shown.clear();
    s.project.ProtocoloActual = in.PickValueInArray(kTypes);
    s.project.IPNueva = in.ConsumeBool() ? QStringLiteral("127.0.0.2") : QString();
    const QString typeName = s.protocols.NombreProtocolo(s.project.ProtocoloActual).toUpper();
    const int fileSize = in.ConsumeIntegralInRange(0, 600);
    orv::fuzz::writeFile(orv::fuzz::scratchPath(typeName + QStringLiteral(".ORVN")), QByteArray(fileSize, 'q'));

    LinkSettings settings;
    settings.ConexionUDP = in.ConsumeBool();
    settings.IPGateway = QStringLiteral("127.0.0.1");
    settings.PuertoUDP = 5010;
    ViewerFlags flags;
    flags.BusIntActivo = in.ConsumeBool();
    flags.BusExtActivo = in.ConsumeBool();
    flags.VisorSenyalesAbierto = in.ConsumeBool();
    SignalTable table;
    Host host(table, rows().find(s.project.ProtocoloActual));
    host.formOpen = in.ConsumeBool();
    FakeTransport serial(Transport::Kind::Serial);
    FakeTransport udp(Transport::Kind::Udp);
    Link link(s, settings, flags, host, serial, udp);
    link.setAutoTick(false);
    link.setSuccessWaitMs(0);
    FakeTransport& wire = settings.ConexionUDP ? udp : serial;

    // Bring the link into the state the input asks for, the way the program gets there.
    const int state = in.ConsumeIntegralInRange(0, 5);
    QString failure;
    if (state >= 1)
        FUZZ_CHECK(link.Conecta(failure));
    if (state >= 2)
        wire.feed("Protocol:" + typeName.toLatin1() + ".1.0\r");
    if (state == 3 || state == 4)
        link.EnviaFichero();
    if (state == 4)
        wire.feed("START\r");
    if (state == 5)
        link.EsperaReinicio();

    while (in.remaining_bytes() > 0) {
        const std::uint8_t op = in.ConsumeIntegral<std::uint8_t>();
        if (op < 200) {
            wire.feed(QByteArray::fromStdString(in.ConsumeRandomLengthString(512)));
            FUZZ_CHECK(!link.parser().buffer().contains('\r')); // every complete line was handled
        } else if (op < 240) {
            link.tick();
        } else if (op < 250) {
            QCoreApplication::processEvents(); // what the link left for after the parser
        } else {
            link.EnviaFichero();
        }
        FUZZ_CHECK(link.EstadoEnlace() >= EnlaceOffline && link.EstadoEnlace() <= EnlaceEsperaReinicio);
        FUZZ_CHECK(link.PosicionEnvio() >= 1 && link.PosicionEnvio() <= link.TamanyoFichero() + Link::kBlockSize + 1);
    }
    QCoreApplication::processEvents();
    // Without an event loop running, objects left for deletion would pile up run after run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Nothing longer than a block (with its "IS" over UDP) or a command goes out.
    for (const QByteArray& sent : wire.written)
        FUZZ_CHECK(sent.size() <= Link::kBlockSize + 2);
    return 0;
}
