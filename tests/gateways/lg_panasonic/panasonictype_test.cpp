/*
 * Tests the Panasonic gateway type. The first test checks the registry row: it builds 30 signals
 * from a settings file with one active unit, uses reply prefix "--" and is offered for new
 * projects. The second test runs the type against its simulated gateway twice, over UDP on
 * loopback and over a pseudo-terminal. It saves settings with slot 1 active and writes the
 * generated file. It then goes online and checks the protocol banner. Finally it sends the file
 * across after the registers reach their entries.
 */
#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/lg_panasonic/panasonic.h"
#include "gateways/lg_panasonic/panasonictype.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The type table's row 92 builds the list of the saved units and keeps its reply prefix.
TEST(PanasonicTypeRow, BuildsTheSignalListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(gw::lg_panasonic::kPanasonic);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->buildSignals);
    EXPECT_EQ(row->replyPrefix, QStringLiteral("--"));
    EXPECT_TRUE(row->offeredForNew);
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Panasonic.ini")), "[Panasonic]\r\nD3-Active=1\r\n");
    shell::SignalTable table;
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    EXPECT_EQ(table.NumSenyales(), 30);
}

// A Panasonic project against the simulated gateway of its type, over UDP on loopback and over
// a pseudo-terminal: the type is confirmed, the generated file is taken, and a register of the
// unit in slot 1 reaches its entry.
TEST(PanasonicEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsItsSignals)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::lg_panasonic::panasonicType()});
        test::LinkRig rig(udp, gw::lg_panasonic::kPanasonic, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        s.project.FicheroConfProyecto = QStringLiteral("Panasonic");

        gw::lg_panasonic::PanasonicSettings settings = gw::lg_panasonic::PanasonicSettings::load(s.settings);
        // Only slot 1 is switched on before saving, and that single unit gives the 30 signals
        // waited for below.
        settings.units[0].active = true; // slot 1: link 1, OU 01, IU 01
        ASSERT_TRUE(settings.save(s.settings));
        const core::GeneratedFile file = core::writeGatewayFile(
            s, s.project.PathProyecto, QStringLiteral("Panasonic"), gw::lg_panasonic::panasonicFile(settings, s.clock.now()));
        ASSERT_TRUE(file.ok) << file.error.toStdString();
        // The generated file is 330 bytes, and the same size must appear in the SEND command
        // checked at the end.
        EXPECT_EQ(file.size, 330);

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:PANASONIC.") + QString::fromLatin1(rig.sim.script.version)));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 30; }));

        // Register 21 reports 1 and every other register reports 259. Entry 16, named VA00021,
        // must therefore read 1, while entry 1 reads 259.
        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == 21 ? 1 : 259); });
        const int exists = rig.host.table.IndiceSenyal(QStringLiteral("VA00021"));
        ASSERT_EQ(exists, 16);
        ASSERT_TRUE(rig.waitFor([&] {
            return rig.host.table.Senyales(exists).Valor == QStringLiteral("1")
                && rig.host.table.Senyales(1).Valor == QStringLiteral("259");
        })) << rig.host.console.join(u'|').toStdString();

        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), test::readAll(file.path));
        EXPECT_TRUE(rig.sim.commands().contains("SEND~330"));
    }
}

} // namespace
