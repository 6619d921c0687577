#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/notifier/notifier.h"
#include "gateways/notifier/notifiertype.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using gw::notifier::kNotifierId3000;

namespace {

TEST(NotifierTypeRow, HasTheFormAndTheSignalList)
{
    test::TestEnv env;
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(kNotifierId3000);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm);
    ASSERT_TRUE(row->buildSignals);
    shell::SignalTable table;
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    EXPECT_EQ(table.NumSenyales(), 3446);
}

// A Notifier ID3000 project against the simulated gateway of its type, over UDP on loopback and
// over a pseudo-terminal: the type is confirmed, the generated file is taken, and the values of
// a zone and a detector reach their entries of the signal list.
TEST(NotifierEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsItsSignals)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::notifier::notifierType()});
        test::LinkRig rig(udp, kNotifierId3000, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        s.project.FicheroConfProyecto = QStringLiteral("NotifierID3000");

        const gw::notifier::NotifierSettings settings = gw::notifier::NotifierSettings::load(s.settings);
        ASSERT_TRUE(settings.save(s.settings));
        const std::vector<gw::notifier::NotifierEventRow> events{{QStringLiteral("1"), QStringLiteral("3")}};
        const core::GeneratedFile file =
            core::writeGatewayFile(s, s.project.PathProyecto, QStringLiteral("NotifierID3000"),
                                   gw::notifier::notifierFile(settings, events, s.clock.now()));
        ASSERT_TRUE(file.ok) << file.error.toStdString();

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:NOTIFIERID3000.") + QString::fromLatin1(rig.sim.script.version)));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 3446; }));

        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == 2305 ? 3 : 1); });
        const int zone1 = rig.host.table.IndiceSenyal(QStringLiteral("VA02305"));
        ASSERT_GT(zone1, 0);
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(zone1).Valor == QStringLiteral("3"); }))
            << rig.host.console.join(u'|').toStdString();
        EXPECT_EQ(rig.host.table.Senyales(rig.host.table.IndiceSenyal(QStringLiteral("VA00257"))).Valor, QStringLiteral("1"));

        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), test::readAll(file.path));
        EXPECT_TRUE(rig.sim.commands().contains("SEND~202"));
    }
}

} // namespace
