#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/registry.h"
#include "gateways/samnasa/samnasa.h"
#include "gateways/samnasa/samnasatype.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The type table's row 93 opens the form and builds the list of the saved units.
TEST(SamNasaTypeRow, BuildsTheSignalListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(gw::samnasa::kSamNasa);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm);
    ASSERT_TRUE(row->buildSignals);
    EXPECT_TRUE(row->offeredForNew);
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("SamNASA.ini")), "[SamNASA]\r\nD3-Active=1\r\n");
    shell::SignalTable table;
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    EXPECT_EQ(table.NumSenyales(), 33);
}

// A Samsung NASA project against the simulated gateway of its type, over UDP on loopback and
// over a pseudo-terminal: the type is confirmed, the generated file is taken, and the status
// register of the unit in slot 1 reaches its entry.
TEST(SamNasaEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsItsSignals)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::samnasa::samnasaType()});
        test::LinkRig rig(udp, gw::samnasa::kSamNasa, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        s.project.FicheroConfProyecto = QStringLiteral("SamNASA");

        gw::samnasa::SamNasaSettings settings = gw::samnasa::SamNasaSettings::load(s.settings);
        settings.units[0].active = true; // slot 1 as OU 0, IU 0, "1-IU"
        ASSERT_TRUE(settings.save(s.settings));
        const core::GeneratedFile file = core::writeGatewayFile(
            s, s.project.PathProyecto, QStringLiteral("SamNASA"), gw::samnasa::samNasaFile(settings, s.clock.now()));
        ASSERT_TRUE(file.ok) << file.error.toStdString();
        EXPECT_EQ(file.size, 254);

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:SAMNASA.") + QString::fromLatin1(rig.sim.script.version)));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 33; }));

        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == 26 ? 11 : 1); });
        const int status = rig.host.table.IndiceSenyal(QStringLiteral("VA00026"));
        ASSERT_EQ(status, 18);
        ASSERT_TRUE(rig.waitFor([&] {
            return rig.host.table.Senyales(status).Valor == QStringLiteral("11")
                && rig.host.table.Senyales(17).Valor == QStringLiteral("1");
        })) << rig.host.console.join(u'|').toStdString();

        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), test::readAll(file.path));
        EXPECT_TRUE(rig.sim.commands().contains("SEND~254"));
    }
}

} // namespace
