#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/kilsen/kilsen.h"
#include "gateways/kilsen/kilsentype.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The type table's row 23 builds the list from the saved firmware of the open project.
TEST(KilsenTypeRow, BuildsTheSignalListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(gw::kilsen::kKilsen);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->buildSignals);
    ASSERT_TRUE(row->createForm);
    for (const auto& [stored, count] : {std::pair{QByteArray(), 4087}, std::pair{QByteArray("[MODBUS]\r\nFwVersion=V.42.1.x\r\n"), 9208}}) {
        SCOPED_TRACE(count);
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Kilsen.ini")), stored);
        shell::SignalTable table;
        row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
        EXPECT_EQ(table.NumSenyales(), count);
    }
}

// A Kilsen project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the type is confirmed, the generated file is taken, and the value of a
// zone reaches its entry of the signal list.
TEST(KilsenEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsItsSignals)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::kilsen::kilsenType()});
        test::LinkRig rig(udp, gw::kilsen::kKilsen, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        s.project.FicheroConfProyecto = QStringLiteral("Kilsen");

        const gw::kilsen::KilsenSettings settings = gw::kilsen::KilsenSettings::load(s.settings);
        ASSERT_TRUE(settings.save(s.settings));
        const core::GeneratedFile file = core::writeGatewayFile(
            s, s.project.PathProyecto, QStringLiteral("Kilsen"), gw::kilsen::kilsenFile(settings, s.clock.now()));
        ASSERT_TRUE(file.ok) << file.error.toStdString();

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:KILSEN.") + QString::fromLatin1(rig.sim.script.version)));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 4087; }));

        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == 4353 ? 3 : 1); });
        const int zone1 = rig.host.table.IndiceSenyal(QStringLiteral("VA04353"));
        ASSERT_GT(zone1, 0);
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(zone1).Valor == QStringLiteral("3"); }))
            << rig.host.console.join(u'|').toStdString() << " value " << rig.host.table.Senyales(zone1).Valor.toStdString();
        EXPECT_EQ(rig.host.table.Senyales(rig.host.table.IndiceSenyal(QStringLiteral("VA00257"))).Valor, QStringLiteral("1"));

        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), test::readAll(file.path));
        EXPECT_TRUE(rig.sim.commands().contains("SEND~178"));
    }
}

} // namespace
