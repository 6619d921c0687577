#include "../../shell/link/linkrig.h"
#include "core/services.h"
#include "gateways/iec/iecfile.h"
#include "gateways/iec/iecsettings.h"
#include "gateways/iec/iectype.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The type table's row 80 builds the IEC list from the project's files.
TEST(IecTypeRow, BuildsTheSignalListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("IEC8705102.ini")),
                   "[IEC8705102]\r\nP1-NDevs=3\r\nP1-D1-On=1\r\nP1-D1-Slv=9\r\n");
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("IEC8705102.dat")), "titles\r\n40\tUINT16\tState\tx\r\n");
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(80);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->buildSignals);
    shell::SignalTable table;
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    ASSERT_EQ(table.NumSenyales(), 1);
    EXPECT_EQ(table.Senyales(1).Consulta, QStringLiteral("MVA009-00040"));
    EXPECT_EQ(table.Senyales(1).Dispositivo, QStringLiteral("PORTC-Meter 1"));
}

// An IEC project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the type is confirmed, the generated file is taken, and a meter's value
// reaches its entry of the signal list.
TEST(IecEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsTheMetersSignals)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::iec::iecType()});
        test::LinkRig rig(udp, gw::iec::kIec, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        const QDir project(s.project.PathProyecto);

        // PORT B's second meter answers as Modbus slave 5; the map has register 12.
        s.project.FicheroConfProyecto = QStringLiteral("IEC8705102");
        gw::iec::IecSettings settings = gw::iec::IecSettings::load(s.settings);
        settings.ports[0].meters[1].slave = QStringLiteral("5");
        ASSERT_TRUE(settings.save(s.settings));
        test::writeAll(project.filePath(QStringLiteral("IEC8705102.dat")),
                       "Address\tCoding\tDescription\tValues\r\n0\tUINT16\tState\tx\r\n12\tUINT32\tEnergy\tkWh\r\n");
        const core::GeneratedFile file = gw::iec::generateIecFile(s, settings);
        ASSERT_TRUE(file.ok) << file.error.toStdString();

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:IEC8705102.") + QString::fromLatin1(rig.sim.script.version)));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 12; })); // six meters, two rows
        const int entry = rig.host.table.IndiceSenyal(QStringLiteral("VA005-00012"));
        ASSERT_GT(entry, 0);
        EXPECT_EQ(rig.host.table.Senyales(entry).Dispositivo, QStringLiteral("PORTB-Meter 2"));

        rig.sim.reportValue(5, 12, "7");
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(entry).Valor == QStringLiteral("7"); }));

        // After the value: over UDP the gateway restarts once it has the file.
        rig.link->TransmitOrvanta(QStringLiteral("BUSINTOFF"), false);
        rig.link->TransmitOrvanta(QStringLiteral("BUSEXTOFF"), false);
        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), test::readAll(file.path));
        EXPECT_EQ(rig.sim.lastFile().size(), 398);
        EXPECT_TRUE(rig.sim.commands().contains("SEND~398"));
    }
}

} // namespace
