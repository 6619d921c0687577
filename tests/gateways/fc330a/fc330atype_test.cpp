#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/fc330a/fc330a.h"
#include "gateways/fc330a/fc330aform.h"
#include "gateways/fc330a/fc330atype.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// The type table's row 59 opens the FC330A form and fills the signal table from the map.
TEST(Fc330aTypeRow, OpensTheFormAndBuildsTheSignals)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(59);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm && row->buildSignals);
    const shell::GatewayContext context{env.services()};
    std::unique_ptr<QDialog> form(row->createForm(context));
    EXPECT_NE(dynamic_cast<gw::fc330a::Fc330aForm*>(form.get()), nullptr);
    shell::SignalTable table;
    row->buildSignals(context, table, 0);
    EXPECT_EQ(table.NumSenyales(), 656);
}

// An FC330A project against the simulated gateway of its type, over UDP on loopback and over
// a pseudo-terminal: the type is confirmed, the generated file is taken, and the values of a
// fire zone and an input reach their signals.
TEST(Fc330aEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsTheSignals)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::fc330a::fc330aType()});
        test::LinkRig rig(udp, gw::fc330a::kFc330a, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        s.project.FicheroConfProyecto = QStringLiteral("FC330A");
        test::writeAll(QDir(s.project.PathProyecto).filePath(QStringLiteral("FC330A.ini")),
                       "[FC330A]\r\nTimeoutPollRate_ms=250\r\n");
        const core::FrameBytes content =
            gw::fc330a::fc330aFile(gw::fc330a::Fc330aSettings::load(s.settings), s.clock.now());
        const core::GeneratedFile file = core::writeGatewayFile(s, s.project.PathProyecto, QStringLiteral("FC330A"), content);
        ASSERT_TRUE(file.ok) << file.error.toStdString();

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:FC330A.01.2")));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 656; }));
        const int zone1 = rig.host.table.IndiceSenyal(QStringLiteral("VA00052"));
        const int input1 = rig.host.table.IndiceSenyal(QStringLiteral("VA01022"));
        ASSERT_GT(zone1, 0);
        ASSERT_GT(input1, 0);
        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == 52 ? 4 : 1); });
        ASSERT_TRUE(rig.waitFor([&] { return !rig.host.table.Senyales(input1).Valor.isEmpty(); }));
        EXPECT_EQ(rig.host.table.Senyales(zone1).Valor, QStringLiteral("4")); // fire alarm unacknowledged
        EXPECT_EQ(rig.host.table.Senyales(input1).Valor, QStringLiteral("1"));

        rig.link->TransmitOrvanta(QStringLiteral("BUSINTOFF"), false);
        rig.link->TransmitOrvanta(QStringLiteral("BUSEXTOFF"), false);
        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), test::readAll(file.path));
        EXPECT_EQ(rig.sim.lastFile().size(), 198);
        EXPECT_TRUE(rig.sim.commands().contains("SEND~198"));
    }
}

} // namespace
