#include "../../shell/link/linkrig.h"
#include "core/services.h"
#include "gateways/edp/edpform.h"
#include "gateways/edp/edpsettings.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// An EDP project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the type is confirmed, the file OK generated is taken, and a panel state
// reported for an active point reaches its entry of the signal list.
TEST(EdpEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsItsSignals)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types = gw::gatewayTypes();
        test::LinkRig rig(udp, gw::edp::kEdp, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        const QString dir = s.project.PathProyecto;
        test::writeAll(QDir(dir).filePath(QStringLiteral("EDP.dat")),
                       "PROTOCOLO=91-EDP\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n"
                       "3\t0-Data\t1\t12\t5\t5-D\t\tSmoke\t10\t2\t1\t\r\n"
                       "4\t0-Data\t1\t40\t\t4-Z\t\tZone 40\t11\t2\t1\t\r\n"
                       "5\t0-Data\t1\t41\t\t4-Z\t\tUnused\t12\t2\t0\t\r\n");

        // OK saves, the generation is confirmed, the summary shown.
        {
            gw::edp::EdpForm form(s);
            rig.env.dialogs.answer(1);
            rig.env.dialogs.answer(1);
            form.cmdAceptar()->click();
            ASSERT_TRUE(s.project.ConfigModificada) << rig.env.dialogs.texts().join(u'|').toStdString();
        }
        const QByteArray file = test::readAll(QDir(dir).filePath(QStringLiteral("EDP.Orvn")));
        ASSERT_EQ(file.size(), 263 + 2 * 7) << rig.env.dialogs.texts().join(u'|').toStdString();

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:EDP.01.2")));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 2; }));
        EXPECT_EQ(rig.host.table.Senyales(1).Nombre, QStringLiteral("Smoke"));

        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == 10 ? 5 : 0); });
        const int smoke = rig.host.table.IndiceSenyal(QStringLiteral("VA00010"));
        ASSERT_EQ(smoke, 1);
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(smoke).Valor == QStringLiteral("5"); }))
            << rig.host.console.join(u'|').toStdString();

        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), file);
        EXPECT_TRUE(rig.sim.commands().contains("SEND~277"));
    }
}

} // namespace
