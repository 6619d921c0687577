/*
 * Exercises the Atersa gateway type as the shell sees it. A lookup in the type table checks that
 * its row builds the signal list from the project's saved settings and map file and opens its
 * form. An end-to-end run then puts a project against a simulated gateway, once over UDP and once
 * over a pseudo-terminal: it confirms the protocol, updates a signal, and transfers the generated
 * file.
 */
#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/atersa/atersafile.h"
#include "gateways/atersa/atersasettings.h"
#include "gateways/atersa/atersatype.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDialog>
#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// Row 88 of the type table opens the Atersa form and builds the list from the saved settings.
TEST(AtersaTypeRow, OpensTheFormAndBuildsTheListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    // Only device 4 is active, and its type is MET.
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Atersa.ini")),
                   "[Atersa]\r\nNDevs=99\r\nD4-Active=1\r\nD4-Type=MET\r\n");
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Atersa.dat")),
                   "t\r\n\t\t<<<\r\n1\tc\tA\tv\r\n\t\t<<<\r\n12\tU16\tFlow\tl/h\r\n");
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(88);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->offeredForNew);
    ASSERT_TRUE(row->createForm && row->buildSignals);
    shell::SignalTable table;
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    ASSERT_EQ(table.NumSenyales(), 1);
    // The query joins the device number padded to three digits with the register padded to five:
    // device 4, register 12 gives MVA004-00012. Only the map entry under the second block became a
    // signal.
    EXPECT_EQ(table.Senyales(1).Consulta, QStringLiteral("MVA004-00012"));
    EXPECT_EQ(table.Senyales(1).Dispositivo, QStringLiteral("4-MET"));
    std::unique_ptr<QDialog> form(row->createForm(shell::GatewayContext{env.services()}));
    ASSERT_NE(form, nullptr);
    // The title is the translated "Configuracion" followed by " Atersa".
    EXPECT_EQ(form->windowTitle(), env.services().Traduce(QStringLiteral("Configuracion")) + QStringLiteral(" Atersa"));
}

// An Atersa project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the type is confirmed, a device's value reaches its entry, and the generated
// file is taken.
TEST(AtersaEndToEnd, ConfirmsTheTypeFillsTheDevicesSignalsAndTakesTheFile)
{
    // The whole scenario runs once per link kind, each time on a fresh rig.
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        // The table holds only the Atersa type, so the rig resolves that type alone.
        const shell::GatewayTypeTable types({gw::atersa::atersaType()});
        test::LinkRig rig(udp, gw::atersa::kAtersa, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        const QDir project(s.project.PathProyecto);

        // Device 1 a CICLO, device 2 a MET, over the template's sample map.
        QFile::copy(test::resourcesDir() + QStringLiteral("/TemplatesMB/Atersa.dat"),
                    project.filePath(QStringLiteral("Atersa.dat")));
        // The name is set before load and save, so both use Atersa.ini in the rig's project
        // directory.
        s.project.FicheroConfProyecto = QStringLiteral("Atersa");
        gw::atersa::AtersaSettings settings = gw::atersa::AtersaSettings::load(s.settings);
        settings.devices[0].active = true;
        settings.devices[1].active = true;
        settings.devices[1].type = QStringLiteral("MET");
        ASSERT_TRUE(settings.save(s.settings));
        // The gateway file is generated from the saved settings and the service clock before going
        // online. Its path is compared with what the simulator receives.
        const core::GeneratedFile file =
            core::GeneraFicheroQuenderlin(s, QStringLiteral("Atersa"), gw::atersa::atersaFile(settings, s.clock.now()));
        ASSERT_TRUE(file.ok) << file.error.toStdString();

        ASSERT_TRUE(rig.goOnline());
        // The console line joins the protocol tag with the version string of the simulator's
        // script.
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:ATERSA.") + QString::fromLatin1(rig.sim.script.version)));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 5; })); // 3 CICLO rows, 2 MET rows
        // A positive index means the signal exists: device 2, register 10.
        const int entry = rig.host.table.IndiceSenyal(QStringLiteral("VA002-00010"));
        ASSERT_GT(entry, 0);
        EXPECT_EQ(rig.host.table.Senyales(entry).Dispositivo, QStringLiteral("2-MET"));
        // The value the simulator reports for device 2, register 10 must reach that signal's
        // Valor.
        rig.sim.reportValue(2, 10, "1234");
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(entry).Valor == QStringLiteral("1234"); }));

        rig.link->TransmitOrvanta(QStringLiteral("BUSINTOFF"), false);
        rig.link->TransmitOrvanta(QStringLiteral("BUSEXTOFF"), false);
        // The transfer starts only after both OFF commands have been transmitted.
        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        // The simulator receives the generated file byte for byte. The SEND command announces the
        // same 224-byte size.
        EXPECT_EQ(rig.sim.lastFile(), test::readAll(file.path));
        EXPECT_EQ(rig.sim.lastFile().size(), 224);
        EXPECT_TRUE(rig.sim.commands().contains("SEND~224"));
    }
}

} // namespace
