#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/ziton/ziton.h"
#include "gateways/ziton/zitontype.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::ziton::kZitonZp3;

namespace {

TEST(ZitonTypeRow, HasTheFormAndTheSignalList)
{
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(kZitonZp3);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->createForm);
    EXPECT_TRUE(row->buildSignals);
}

// A Ziton ZP3 project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the type is confirmed, the generated file is taken, and the values of a point
// and of a group of the saved groups table reach their entries of the signal list.
TEST(ZitonEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsItsSignals)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::ziton::zitonType()});
        test::LinkRig rig(udp, kZitonZp3, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        s.project.FicheroConfProyecto = QStringLiteral("ZitonZP3");
        test::writeAll(QDir(s.project.PathProyecto).filePath(QStringLiteral("ZitonZP3.grp")),
                       "Grupo\tLazo\tPunto\tDescripcion\r\n640\t1\t1\tHall\r\n");

        const gw::ziton::ZitonSettings settings = gw::ziton::ZitonSettings::load(s.settings);
        ASSERT_TRUE(settings.save(s.settings));
        const std::vector<gw::ziton::ZitonGroupRow> groups{
            {QStringLiteral("640"), QStringLiteral("1"), QStringLiteral("1")}};
        const core::GeneratedFile file = core::writeGatewayFile(s, s.project.PathProyecto, QStringLiteral("ZitonZP3"),
                                                                gw::ziton::zitonFile(settings, groups, s.clock.now()));
        ASSERT_TRUE(file.ok) << file.error.toStdString();

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:ZITONZP3.") + QString::fromLatin1(rig.sim.script.version)));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 513; }));

        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == 640 ? 3 : 1); });
        const int group = rig.host.table.IndiceSenyal(QStringLiteral("VA00640"));
        ASSERT_GT(group, 0);
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(group).Valor == QStringLiteral("3"); }))
            << rig.host.console.join(u'|').toStdString();
        EXPECT_EQ(rig.host.table.Senyales(rig.host.table.IndiceSenyal(QStringLiteral("VA00129"))).Valor, QStringLiteral("1"));

        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), test::readAll(file.path));
        EXPECT_TRUE(rig.sim.commands().contains("SEND~194"));
    }
}

// The rebuild that the type's confirmation starts reads the groups table after the parser has
// returned: a missing table is reported then, and the fixed entries are there all the same.
TEST(ZitonEndToEnd, AMissingGroupsTableIsReportedAfterTheParser)
{
    const shell::GatewayTypeTable types({gw::ziton::zitonType()});
    test::LinkRig rig(true, kZitonZp3, &types);
    ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
    ASSERT_TRUE(rig.goOnline());
    ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 512; }));
    const QStringList texts = rig.env.dialogs.texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(rig.env.services().Traduce(QStringLiteral("NoSeEncuentraFicheroConf"))));
}

} // namespace
