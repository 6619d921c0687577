#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/lge/lge.h"
#include "gateways/lge/lgetype.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The type table's row 94 opens the form and builds the list of the saved units.
TEST(LgeTypeRow, BuildsTheSignalListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(gw::lge::kLge);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm);
    ASSERT_TRUE(row->buildSignals);
    EXPECT_TRUE(row->offeredForNew);
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("LGE.ini")), "[LGE]\r\nD3-Active=1\r\nD3-TP=DX\r\n");
    shell::SignalTable table;
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    EXPECT_EQ(table.NumSenyales(), 17);
}

// An LG project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the type is confirmed, the generated file is taken, and the value of the
// first signal's key reaches entry 0.
TEST(LgeEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsItsSignals)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::lge::lgeType()});
        test::LinkRig rig(udp, gw::lge::kLge, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        s.project.FicheroConfProyecto = QStringLiteral("LGE");

        gw::lge::LgeSettings settings = gw::lge::LgeSettings::load(s.settings);
        settings.units[0].active = true; // slot 1, AC at 00
        ASSERT_TRUE(settings.save(s.settings));
        const core::GeneratedFile file = core::writeGatewayFile(
            s, s.project.PathProyecto, QStringLiteral("LGE"), gw::lge::lgeFile(settings, s.clock.now()));
        ASSERT_TRUE(file.ok) << file.error.toStdString();
        EXPECT_EQ(file.size, 264);

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:LGE.") + QString::fromLatin1(rig.sim.script.version)));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 10; }));

        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == 1 ? 1 : 3); });
        ASSERT_EQ(rig.host.table.IndiceSenyal(QStringLiteral("VA00001")), 0);
        ASSERT_TRUE(rig.waitFor([&] {
            return rig.host.table.Senyales(0).Valor == QStringLiteral("1") && rig.host.table.Senyales(2).Valor == QStringLiteral("3");
        })) << rig.host.console.join(u'|').toStdString();

        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), test::readAll(file.path));
        EXPECT_TRUE(rig.sim.commands().contains("SEND~264"));
    }
}

} // namespace
