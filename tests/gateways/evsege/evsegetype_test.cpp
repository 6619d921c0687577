#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/evsege/evsegefile.h"
#include "gateways/evsege/evsegesettings.h"
#include "gateways/evsege/evsegetype.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDialog>
#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// Row 90 of the type table opens the EVSE form and builds the list from the map file.
TEST(EvsegeTypeRow, OpensTheFormAndBuildsTheListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("EVSEGE.dat")), "t\r\n12\tR\tFlow\tUINT16\r\n");
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(90);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm && row->buildSignals);
    shell::SignalTable table;
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    ASSERT_EQ(table.NumSenyales(), 1);
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00012")), 1);
    std::unique_ptr<QDialog> form(row->createForm(shell::GatewayContext{env.services()}));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->windowTitle().contains(QStringLiteral(" EVSEGE - ")));
}

// An EVSE project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the type is confirmed, a map register's value reaches its entry, and the
// generated file is taken.
TEST(EvsegeEndToEnd, ConfirmsTheTypeFillsTheMapsSignalsAndTakesTheFile)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::evsege::evsegeType()});
        test::LinkRig rig(udp, gw::evsege::kEvsege, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        const QDir project(s.project.PathProyecto);
        QFile::copy(test::resourcesDir() + QStringLiteral("/TemplatesMB/EVSEGE.dat"),
                    project.filePath(QStringLiteral("EVSEGE.dat")));
        s.project.FicheroConfProyecto = QStringLiteral("EVSEGE");
        const gw::evsege::EvsegeSettings settings = gw::evsege::EvsegeSettings::load(s.settings);
        ASSERT_TRUE(settings.save(s.settings));
        const core::GeneratedFile file =
            core::GeneraFicheroQuenderlin(s, QStringLiteral("EVSEGE"), gw::evsege::evsegeFile(settings, s.clock.now()));
        ASSERT_TRUE(file.ok) << file.error.toStdString();

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:EVSEGE.") + QString::fromLatin1(rig.sim.script.version)));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 5; }));
        const int entry = rig.host.table.IndiceSenyal(QStringLiteral("VA00002"));
        ASSERT_GT(entry, 0);
        rig.sim.reportValue(2, "3700");
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(entry).Valor == QStringLiteral("3700"); }));

        rig.link->TransmitOrvanta(QStringLiteral("BUSINTOFF"), false);
        rig.link->TransmitOrvanta(QStringLiteral("BUSEXTOFF"), false);
        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), test::readAll(file.path));
        EXPECT_EQ(rig.sim.lastFile().size(), 230);
        EXPECT_TRUE(rig.sim.commands().contains("SEND~230"));
    }
}

} // namespace
