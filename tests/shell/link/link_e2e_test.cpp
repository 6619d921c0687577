/*
 * Runs the link against the rig's simulated gateway, each suite twice through its bool parameter:
 * true over UDP on loopback, false over a pseudo-terminal. A test scripts the simulator, drives
 * the link's ticks by hand, then waits through the rig's polling waitFor for replies to reach the
 * console, the simulator's command log or the signal table. LinkEndToEnd uses the rig's default
 * Modbus project. TypeEndToEnd hands in a type table of its own, so the rebuild runs that table's
 * builder.
 */
#include "linkrig.h"

#include <gtest/gtest.h>

using namespace orv::shell;
using orv::test::LinkRig;

namespace {

// The whole road against the simulated gateway, over UDP on loopback and over a pseudo-terminal.
class LinkEndToEnd : public ::testing::TestWithParam<bool> {
protected:
    // An ASSERT here stops the test before its body. ready is false when the simulator could not
    // listen or could not open the pseudo-terminal, and its error text is streamed into the
    // failure.
    void SetUp() override { ASSERT_TRUE(rig.ready) << rig.setupError.toStdString(); }
    bool udp() const { return GetParam(); }
    QString tr(const char* key) { return rig.env.services().Traduce(QString::fromLatin1(key)); }
    bool stateIs(int state)
    {
        return rig.waitFor([&] { return rig.link->EstadoEnlace() == state; });
    }

    LinkRig rig{GetParam()};
};

TEST_P(LinkEndToEnd, SendsTheFileAndWaitsThroughTheRestart)
{
    // 157 bytes make one full block of 128 and one of 29, which are the two TX lines checked
    // below.
    const QByteArray file = orv::test::gatewayFile(157);
    rig.writeFile(file);
    rig.env.services().project.IPNueva = QStringLiteral("127.0.0.1");
    ASSERT_TRUE(rig.goOnline());
    EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:MODBUS.01.2")));

    rig.link->TransmitOrvanta(QStringLiteral("BUSINTOFF"), false);
    rig.link->TransmitOrvanta(QStringLiteral("BUSEXTOFF"), false);
    rig.link->EnviaFichero();
    ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
    ASSERT_TRUE(rig.waitFor([&] { return rig.consoleHas(">" + tr("TransfEscFicheroOK")); }));
    EXPECT_EQ(rig.sim.lastFile(), file);
    EXPECT_TRUE(rig.consoleHas(QStringLiteral(">TX: 1 size 128")));
    EXPECT_TRUE(rig.consoleHas(QStringLiteral(">TX: 129 size 29")));
    EXPECT_TRUE(rig.sim.commands().contains("SEND~157"));

    // Only a UDP link waits for the gateway's restart after a success; a serial one stays online.
    if (!udp()) {
        EXPECT_EQ(rig.link->EstadoEnlace(), EnlaceOnline);
        return;
    }
    ASSERT_TRUE(stateIs(EnlaceEsperaReinicio));
    // The sixth tick of the wait ends it: the link goes offline and the connect button is
    // released.
    for (int i = 0; i < 6; ++i)
        rig.link->tick();
    EXPECT_EQ(rig.link->EstadoEnlace(), EnlaceOffline);
    EXPECT_FALSE(rig.host.connectPressed);
}

TEST_P(LinkEndToEnd, ClosesWithTheMismatchMessageForAnotherType)
{
    // The simulator answers the type query with KNX while the project is Modbus.
    rig.sim.script.type = "KNX";
    QString failure;
    ASSERT_TRUE(rig.link->Conecta(failure));
    rig.link->tick();
    // The mismatch dialog comes only after the link's parser has returned, so the test waits for
    // it rather than reading it right after the tick.
    ASSERT_TRUE(rig.waitFor([&] { return !rig.env.dialogs.shown.empty(); }));
    EXPECT_EQ(rig.link->EstadoEnlace(), EnlaceOffline);
    EXPECT_EQ(rig.env.dialogs.shown[0].text, tr("Incongruencia") + "KNX " + tr("yeldel") + "MODBUS\r" + tr("SelcorrPro"));
    EXPECT_EQ(rig.env.dialogs.shown[0].caption, rig.env.services().app.title);
}

TEST_P(LinkEndToEnd, KeepsPollingASilentGateway)
{
    // With no answer the link stays connected and polls again on each tick, so three ticks give
    // three queries.
    rig.sim.script.silent = true;
    QString failure;
    ASSERT_TRUE(rig.link->Conecta(failure));
    for (int i = 0; i < 3; ++i)
        rig.link->tick();
    ASSERT_TRUE(rig.waitFor([&] { return rig.sim.commands().size() == 3; }));
    EXPECT_EQ(rig.link->EstadoEnlace(), EnlaceConectado);
}

TEST_P(LinkEndToEnd, TimesOutWhenTheGatewayFallsSilentDuringATransfer)
{
    rig.writeFile(orv::test::gatewayFile(157));
    ASSERT_TRUE(rig.goOnline());
    rig.sim.script.silent = true;
    rig.link->EnviaFichero();
    ASSERT_TRUE(rig.waitFor([&] { return rig.sim.commands().contains("SEND~157"); }));
    // Fifteen silent ticks leave the request pending; the sixteenth cancels it with a timeout.
    for (int i = 0; i < 15; ++i)
        rig.link->tick();
    EXPECT_EQ(rig.link->EstadoEnlace(), EnlacePeticionEnvio);
    rig.link->tick();
    EXPECT_EQ(rig.link->EstadoEnlace(), EnlaceOnline);
    EXPECT_EQ(rig.host.console.last(), "<" + tr("TransfFicheroCANCEL") + " Timeout");
}

TEST_P(LinkEndToEnd, IgnoresAWrongCountUntilTheTimeOut)
{
    rig.writeFile(orv::test::gatewayFile(300));
    ASSERT_TRUE(rig.goOnline());
    // The simulator reports one byte more than it got, Bytes:129 after the first 128. The link
    // therefore sends no second block and times out on the sixteenth tick.
    rig.sim.script.bytesOffset = 1;
    rig.link->EnviaFichero();
    ASSERT_TRUE(rig.waitFor([&] { return rig.consoleHas(QStringLiteral(">Bytes:129")); }));
    EXPECT_EQ(rig.link->EstadoEnlace(), EnlaceEnviando);
    EXPECT_FALSE(rig.consoleHas(QStringLiteral(">TX: 129 size 128")));
    for (int i = 0; i < 16; ++i)
        rig.link->tick();
    EXPECT_EQ(rig.link->EstadoEnlace(), EnlaceOnline);
}

TEST_P(LinkEndToEnd, TakesTheGatewaysRefusal)
{
    rig.writeFile(orv::test::gatewayFile(300));
    ASSERT_TRUE(rig.goOnline());
    rig.sim.script.cancelAfterBlocks = 1;
    rig.link->EnviaFichero();
    ASSERT_TRUE(rig.waitFor([&] { return rig.consoleHas(">" + tr("TransfFicheroCANCEL")); }));
    EXPECT_EQ(rig.link->EstadoEnlace(), EnlaceOnline);
    EXPECT_EQ(rig.sim.filesAccepted(), 0);
}

// A type the rig does not know of itself: its project, its gateway answer and its signals.
class TypeEndToEnd : public ::testing::TestWithParam<bool> {
protected:
    // One row, number 47, whose builder ignores its context and int argument and adds two signals
    // at Modbus addresses 1 and 2.
    static orv::shell::GatewayTypeTable knxTable()
    {
        orv::shell::GatewayType row;
        row.number = 47;
        row.buildSignals = [](const orv::shell::GatewayContext&, SignalTable& t, int) {
            for (int address : {1, 2}) {
                orv::shell::RegSenyal s;
                s.AddMB = address;
                t.addWithKey(s);
            }
        };
        return orv::shell::GatewayTypeTable({row});
    }
    void SetUp() override { ASSERT_TRUE(rig.ready) << rig.setupError.toStdString(); }

    // Declared before rig, so the table exists when the rig takes its address, and it outlives the
    // rig.
    orv::shell::GatewayTypeTable types = knxTable();
    LinkRig rig{GetParam(), 47, &types};
};

TEST_P(TypeEndToEnd, ConfirmsTheTypeTakesItsFileAndFillsItsSignals)
{
    const QByteArray file = orv::test::gatewayFile(300);
    rig.writeFile(file);
    rig.sim.script.registers = {{0, 2}};
    ASSERT_TRUE(rig.goOnline());
    EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:KNX.01.2")));
    ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 2; }));

    // Every register is reported as 100000; only signal 2 takes the value, while signal 1 stays
    // empty.
    rig.sim.reportRegisters([](const orv::sim::SimRegister&) { return QByteArray("100000"); });
    ASSERT_TRUE(rig.waitFor([&] { return !rig.host.table.Senyales(2).Valor.isEmpty(); }));
    EXPECT_EQ(rig.host.table.Senyales(2).Valor, QStringLiteral("100000"));
    EXPECT_TRUE(rig.host.table.Senyales(1).Valor.isEmpty());

    rig.sim.sendLine("CLEARALL");
    ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(1).Valor == QStringLiteral("0"); }));

    rig.link->EnviaFichero();
    ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
    EXPECT_EQ(rig.sim.lastFile(), file);
    EXPECT_TRUE(rig.sim.commands().contains("SEND~300"));
}

INSTANTIATE_TEST_SUITE_P(Transports, TypeEndToEnd, ::testing::Values(true, false),
                         [](const auto& p) { return std::string(p.param ? "Udp" : "Serial"); });

INSTANTIATE_TEST_SUITE_P(Transports, LinkEndToEnd, ::testing::Values(true, false),
                         [](const auto& p) { return std::string(p.param ? "Udp" : "Serial"); });

} // namespace
