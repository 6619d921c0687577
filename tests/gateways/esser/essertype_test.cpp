#include "../../shell/link/linkrig.h"
#include "core/services.h"
#include "gateways/esser/esserform.h"
#include "gateways/esser/esserpoints.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// An Esser project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the type is confirmed, the file OK generated is taken, and the value the
// gateway reports for the communication error's status row reaches its entry of the signal list.
TEST(EsserEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsItsSignals)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types = gw::gatewayTypes();
        test::LinkRig rig(udp, gw::esser::kEsser, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        const QString dir = s.project.PathProyecto;
        test::writeAll(QDir(dir).filePath(QStringLiteral("Esser.dat")),
                       "PROTOCOLO=30-ESSER\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n"
                       "1\t1-Comm\t\t\t\tComm\t1\t0-Ent\t1-Dig\t1-Si\t\r\n"
                       "7\t0-Data\t12\t4\t0-D\tSmoke\t10\t2-E/S\t0-Ana\t1-Si\t\r\n"
                       "8\t0-Data\t12\t5\t0-D\tUnused\t11\t2-E/S\t0-Ana\t0-No\t\r\n");

        // OK saves, the generation is confirmed, the summary shown.
        {
            gw::esser::EsserForm form(s);
            rig.env.dialogs.answer(1);
            rig.env.dialogs.answer(1);
            form.cmdAceptar()->click();
            ASSERT_TRUE(s.project.ConfigModificada) << rig.env.dialogs.texts().join(u'|').toStdString();
            EXPECT_TRUE(rig.env.dialogs.texts().last().startsWith(s.Traduce(QStringLiteral("Puntos")) + QStringLiteral("2. \r")));
        }
        const QByteArray file = test::readAll(QDir(dir).filePath(QStringLiteral("Esser.Orvn")));
        ASSERT_EQ(file.size(), 279 + 6 * 1 + 4 * 2) << rig.env.dialogs.texts().join(u'|').toStdString();

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:ESSER.01.0")));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 2; }));
        EXPECT_EQ(rig.host.table.Senyales(2).Nombre, QStringLiteral("Smoke"));

        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == 1 ? 1 : 0); });
        const int comm = rig.host.table.IndiceSenyal(QStringLiteral("VA00001"));
        ASSERT_EQ(comm, 1);
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(comm).Valor == QStringLiteral("1"); }))
            << rig.host.console.join(u'|').toStdString();

        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), file);
        EXPECT_TRUE(rig.sim.commands().contains("SEND~293"));
    }
}

} // namespace
