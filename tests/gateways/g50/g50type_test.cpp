#include "../../shell/link/linkrig.h"
#include "../common/mainwindowrig.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/g50/g50form.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/g50/g50file.h"
#include "gateways/g50/g50points.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A G50 project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the licence digit of the type answer lists two controllers, the generated
// file is taken, and values of a second-controller register and of an alarm code reach their
// entries of the signal list.
TEST(G50EndToEnd, TheLicenceListsTwoControllersAndValuesArrive)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types = gw::gatewayTypes();
        test::LinkRig rig(udp, gw::g50::kG50, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        s.project.FicheroConfProyecto = QStringLiteral("MitsubishiG50");
        test::writeAll(QDir(s.project.PathProyecto).filePath(QStringLiteral("MitsubishiG50.ini")),
                       "[MitsubishiG50]\r\nDevices=3\r\nD1-Active=1\r\nD2-Active=1\r\nD3-Active=1\r\n");
        core::GridModel grid;
        core::Columnas gridColumns;
        gw::g50::g50ConfigGrid(grid, gridColumns, s.language, false);
        ASSERT_TRUE(gw::g50::g50GrabaDat(s, grid));
        gw::g50::GeneraFicheroG50(s, gw::g50::G50Settings::load(s.settings));
        const QByteArray file = test::readAll(QDir(s.project.PathProyecto).filePath(QStringLiteral("MitsubishiG50.Orvn")));
        ASSERT_EQ(file.size(), 239) << rig.env.dialogs.texts().join(u'|').toStdString();

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:MITSUBISHIG50.01.2")));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 2 * 1352; }));

        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address % 97); });
        const int group = rig.host.table.IndiceSenyal(QStringLiteral("VA05101"));
        const int alarm = rig.host.table.IndiceSenyal(QStringLiteral("VA22000"));
        ASSERT_GT(group, 0);
        ASSERT_GT(alarm, 0);
        ASSERT_TRUE(rig.waitFor([&] {
            return rig.host.table.Senyales(group).Valor == QString::number(5101 % 97)
                   && rig.host.table.Senyales(alarm).Valor == QString::number(22000 % 97);
        })) << rig.host.console.join(u'|').toStdString();
        EXPECT_EQ(rig.host.table.Senyales(alarm).Nombre, QStringLiteral("AlarmCode G50"));

        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), file);
        EXPECT_TRUE(rig.sim.commands().contains("SEND~239"));
    }
}

// Through the main window and the form's OK: two controllers ticked and saved, the file the
// form writes goes across both transports, and the gateway's values reach the main window's
// list of both controllers.
TEST(G50EndToEnd, TheFormsOkMakesTheFileTheGatewayTakes)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        test::MainWindowRig rig(udp, gw::g50::kG50);
        ASSERT_TRUE(rig.ready);
        test::writeAll(rig.path(QStringLiteral("MitsubishiG50.ini")), "[MitsubishiG50]\r\nDevices=2\r\n");
        ASSERT_TRUE(rig.configure<gw::g50::G50Form>([&](gw::g50::G50Form& form) {
            // The gateway this project names stays on this machine.
            form.panel()->txtIp->setText(QStringLiteral("127.0.0.1"));
            for (int row = 0; row < 2; ++row)
                form.lstMaquina->item(row)->setCheckState(Qt::Checked);
            rig.env.dialogs.answer(1);
            rig.env.dialogs.answer(1);
            form.cmdAceptar()->click();
        }));
        const QByteArray file = test::readAll(rig.path(QStringLiteral("MitsubishiG50.Orvn")));
        ASSERT_EQ(file.size(), 239) << rig.env.dialogs.texts().join(u'|').toStdString();

        ASSERT_TRUE(rig.goOnline());
        shell::SignalTable& table = rig.w->signalTable();
        ASSERT_TRUE(QTest::qWaitFor([&] { return table.NumSenyales() == 2 * 1352; }, 5000));
        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address % 89); });
        const int group = table.IndiceSenyal(QStringLiteral("VA05101"));
        const int alarm = table.IndiceSenyal(QStringLiteral("VA22000"));
        ASSERT_GT(group, 0);
        ASSERT_GT(alarm, 0);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return table.Senyales(group).Valor == QString::number(5101 % 89)
                       && table.Senyales(alarm).Valor == QString::number(22000 % 89);
            },
            5000));

        ASSERT_TRUE(rig.send());
        EXPECT_EQ(rig.sim.lastFile(), file);
    }
}

} // namespace
