#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/sia/sia.h"
#include "gateways/sia/siatype.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using gw::sia::kSia;

namespace {

TEST(SiaTypeRow, HasTheFormAndTheSignalList)
{
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(kSia);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->createForm);
    EXPECT_TRUE(row->buildSignals);
}

// An SIA project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the type is confirmed, the generated file is taken, and the value of a
// zone's status reaches its entry of the signal list.
TEST(SiaEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsItsSignals)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::sia::siaType()});
        test::LinkRig rig(udp, kSia, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        s.project.FicheroConfProyecto = QStringLiteral("SIA");

        const gw::sia::SiaSettings settings = gw::sia::SiaSettings::load(s.settings);
        ASSERT_TRUE(settings.save(s.settings));
        const core::GeneratedFile file = core::writeGatewayFile(s, s.project.PathProyecto, QStringLiteral("SIA"),
                                                                gw::sia::siaFile(settings, s.clock.now()));
        ASSERT_TRUE(file.ok) << file.error.toStdString();

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:SIA.") + QString::fromLatin1(rig.sim.script.version)));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 2675; }));

        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == 101 ? 3 : 1); });
        const int zone1 = rig.host.table.IndiceSenyal(QStringLiteral("VA00101"));
        ASSERT_GT(zone1, 0);
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(zone1).Valor == QStringLiteral("3"); }))
            << rig.host.console.join(u'|').toStdString();
        EXPECT_EQ(rig.host.table.Senyales(rig.host.table.IndiceSenyal(QStringLiteral("VA02205"))).Valor, QStringLiteral("1"));

        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), test::readAll(file.path));
        EXPECT_TRUE(rig.sim.commands().contains("SEND~759"));
        // The password goes into the file, never onto the console.
        EXPECT_FALSE(rig.host.console.join(u'|').contains(QStringLiteral("730918")));
    }
}

} // namespace
