#include "../../shell/link/linkrig.h"
#include "core/framefile.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/algorexprn/algorexprnfile.h"
#include "gateways/algorexprn/algorexprnform.h"
#include "gateways/algorexprn/algorexprnpoints.h"
#include "gateways/algorexprn/algorexprntype.h"
#include "gateways/registry.h"
#include "gridrows.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

constexpr const char* kDat = "PROTOCOLO=63-ALGOREXPRN\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n"
                             "1\t2-Dialer\t-\t-\t-\t-\tDialer\t1\t0-Ent\t0-Ana\t1-Si\t\r\n"
                             "2\t1-Element\t5\t0\t1\t2\tHall\t10\t0-Ent\t0-Ana\t1-Si\t\r\n";

// The type table's row 63 opens the Algorex form and lists the saved points.
TEST(AlgorexTypeRow, OpensTheFormAndBuildsTheSignals)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    test::writeAll(env.path(QStringLiteral("AlgorexPrn.dat")), kDat);
    test::writeAll(env.path(QStringLiteral("AlgorexPrn.ids")), "title\r\n");
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(63);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm && row->buildSignals);
    const shell::GatewayContext context{env.services()};
    std::unique_ptr<QDialog> form(row->createForm(context));
    EXPECT_NE(dynamic_cast<gw::algorexprn::AlgorexPrnForm*>(form.get()), nullptr);
    shell::SignalTable table;
    row->buildSignals(context, table, 0);
    EXPECT_EQ(table.NumSenyales(), 2);
}

// An Algorex project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the type is confirmed, the generated file is taken, and the value of a
// configured element reaches its signal.
TEST(AlgorexEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsTheSignals)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::algorexprn::algorexprnType()});
        test::LinkRig rig(udp, gw::algorexprn::kAlgorexPrn, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        s.project.FicheroConfProyecto = QStringLiteral("AlgorexPrn");
        const QDir project(s.project.PathProyecto);
        test::writeAll(project.filePath(QStringLiteral("AlgorexPrn.dat")), kDat);
        core::GridModel points(1, gw::algorexprn::kNumColumnas);
        test::addGridRow(points, QStringLiteral("2-Dialer|-|-|-|-|Dialer|1|0|0|1-Si"));
        test::addGridRow(points, QStringLiteral("1-Element|5|0|1|2|Hall|10|0|0|1-Si"));
        const core::GridModel ids(1, gw::algorexprn::kNumColumnasId);
        const gw::algorexprn::AlgorexImage image = gw::algorexprn::algorexPrnFile(
            gw::algorexprn::AlgorexPrnSettings::load(s.settings), points, ids, s.clock.now());
        const core::GeneratedFile file =
            core::writeGatewayFile(s, s.project.PathProyecto, QStringLiteral("AlgorexPrn"), image.content);
        ASSERT_TRUE(file.ok) << file.error.toStdString();

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:ALGOREXPRN.01.2")));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 2; }));
        const int element = rig.host.table.IndiceSenyal(QStringLiteral("VA00010"));
        ASSERT_GT(element, 0);
        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == 10 ? 3 : 0); });
        ASSERT_TRUE(rig.waitFor([&] { return !rig.host.table.Senyales(element).Valor.isEmpty(); }));
        EXPECT_EQ(rig.host.table.Senyales(element).Valor, QStringLiteral("3"));

        rig.link->TransmitOrvanta(QStringLiteral("BUSINTOFF"), false);
        rig.link->TransmitOrvanta(QStringLiteral("BUSEXTOFF"), false);
        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), test::readAll(file.path));
        EXPECT_EQ(rig.sim.lastFile().size(), 322);
    }
}

} // namespace
