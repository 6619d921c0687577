#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/mbus/mbusfile.h"
#include "gateways/mbus/mbusform.h"
#include "gateways/mbus/mbussettings.h"
#include "gateways/mbus/mbustype.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// The project of the end-to-end run: one marked meter, its measurement at register 10 and the
// general communication error at register 1, as the form saves them.
const QByteArray kIni = "[MBus]\r\nMaquinas=1\r\nM1-Activada=1\r\nM1-Pri=5\r\nUseSecondAdd=0\r\n";
const QByteArray kDat = "PROTOCOLO=22-MBUS\r\nVERSION=TREND.1.0\r\nCAMPOS=10\r\n"
                        "No\tDev.\tCod\tReg\tS\tF\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                        "1\t0\t0-E\t0\tGeneral\t1-1 bit\t1\t0-Ent\t1-Dig\t1-Si\t\r\n"
                        "2\t1\t6-Medida\t1\tEnergy\t5-32 bits float MB\t10\t0-Ent\t0-Ana\t1-Si\t\r\n";

// The type table's row 22 opens the M-Bus form and builds the list from the project's files.
TEST(MBusTypeRow, OpensTheFormAndBuildsTheSignals)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    env.services().project.FicheroConfProyecto = QStringLiteral("MBus");
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("MBus.ini")), kIni);
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("MBus.dat")), kDat);
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(22);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm && row->buildSignals);
    const shell::GatewayContext context{env.services()};
    std::unique_ptr<QDialog> form(row->createForm(context));
    EXPECT_NE(dynamic_cast<gw::mbus::MBusForm*>(form.get()), nullptr);
    shell::SignalTable table;
    row->buildSignals(context, table, 0);
    EXPECT_EQ(table.NumSenyales(), 2);
}

// An M-Bus project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the type is confirmed, the generated file is taken, and a meter's value
// reaches its entry of the signal list.
TEST(MBusEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsTheSignals)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::mbus::mbusType()});
        test::LinkRig rig(udp, gw::mbus::kMBus, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        const QDir project(s.project.PathProyecto);
        s.project.FicheroConfProyecto = QStringLiteral("MBus");
        test::writeAll(project.filePath(QStringLiteral("MBus.ini")), kIni);
        test::writeAll(project.filePath(QStringLiteral("MBus.dat")), kDat);
        core::DataRows rows = {
            {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0-E"), QStringLiteral("0"), QStringLiteral("General"),
             QStringLiteral("1-1 bit"), QStringLiteral("1"), QStringLiteral("0-Ent"), QStringLiteral("1-Dig"),
             QStringLiteral("1-Si")},
            {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("6-Medida"), QStringLiteral("1"),
             QStringLiteral("Energy"), QStringLiteral("5-32 bits float MB"), QStringLiteral("10"), QStringLiteral("0-Ent"),
             QStringLiteral("0-Ana"), QStringLiteral("1-Si")}};
        const core::GeneratedFile file = gw::mbus::generateMBusFile(
            s, gw::mbus::MBusSettings::load(s.settings), rows, gw::mbus::versionLimits(0));
        ASSERT_TRUE(file.ok) << file.error.toStdString();

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:MBUS.01.2")));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 2; }));
        const int energy = rig.host.table.IndiceSenyal(QStringLiteral("VA00010"));
        ASSERT_GT(energy, 0);
        EXPECT_EQ(rig.host.table.Senyales(energy).Nombre, QStringLiteral("Energy"));
        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == 10 ? 1234 : 0); });
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(energy).Valor == QStringLiteral("1234"); }));

        rig.link->TransmitOrvanta(QStringLiteral("BUSINTOFF"), false);
        rig.link->TransmitOrvanta(QStringLiteral("BUSEXTOFF"), false);
        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), test::readAll(file.path));
        EXPECT_EQ(rig.sim.lastFile().size(), 4 + 223 + 16 + 6 + 8);
        EXPECT_TRUE(rig.sim.commands().contains("SEND~257"));
    }
}

} // namespace
