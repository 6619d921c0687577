#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/registry.h"
#include "gateways/samsung/samsung.h"
#include "gateways/samsung/samsungtype.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The type table's row 81 opens the form and builds the list of the saved units.
TEST(SamsungTypeRow, BuildsTheSignalListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(gw::samsung::kSamsung);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm);
    ASSERT_TRUE(row->buildSignals);
    EXPECT_TRUE(row->offeredForNew);
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Samsung.ini")), "[Samsung]\r\nD3-Active=1\r\n");
    shell::SignalTable table;
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    EXPECT_EQ(table.NumSenyales(), 1051);
}

// A Samsung project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the type is confirmed, the generated file is taken, a unit's register
// reaches its entry, and the presence of a MIM no unit uses is taken in by entry 0 without an
// unknown-signal line.
TEST(SamsungEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsItsSignals)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::samsung::samsungType()});
        test::LinkRig rig(udp, gw::samsung::kSamsung, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        s.project.FicheroConfProyecto = QStringLiteral("Samsung");

        gw::samsung::SamsungSettings settings = gw::samsung::SamsungSettings::load(s.settings);
        settings.units[0].active = true; // IU-1 on MIM 0, AC 0
        ASSERT_TRUE(settings.save(s.settings));
        const core::GeneratedFile file = core::writeGatewayFile(
            s, s.project.PathProyecto, QStringLiteral("Samsung"), gw::samsung::samsungFile(settings, s.clock.now()));
        ASSERT_TRUE(file.ok) << file.error.toStdString();
        EXPECT_EQ(file.size, 241);

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:SAMSUNG.") + QString::fromLatin1(rig.sim.script.version)));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 1051; }));

        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == 1803 ? 7 : 1); });
        const int present = rig.host.table.IndiceSenyal(QStringLiteral("VA00002"));
        ASSERT_EQ(present, 3);
        ASSERT_TRUE(rig.waitFor([&] {
            return rig.host.table.Senyales(present).Valor == QStringLiteral("1")
                && rig.host.table.Senyales(0).Valor == QStringLiteral("7");
        })) << rig.host.console.join(u'|').toStdString();
        const QString unknown = s.Traduce(QStringLiteral("RecibidaSenyalNoExistente"));
        for (const QString& line : rig.host.console)
            EXPECT_FALSE(line.contains(unknown)) << line.toStdString();

        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), test::readAll(file.path));
        EXPECT_TRUE(rig.sim.commands().contains("SEND~241"));
    }
}

} // namespace
