/*
 * Runs one gateway session per transport in a fixed order, where each step reads what the earlier
 * ones left in the project directory. The data and side-table files are written first. The form's
 * OK then generates the gateway file. The link goes online, the signal list fills from the data
 * file, and a simulated register value is checked on its entry. Last, the generated file is sent
 * and compared with what the simulator accepted.
 */
#include "../../shell/link/linkrig.h"
#include "core/services.h"
#include "gateways/algorinet/algorinetform.h"
#include "gateways/algorinet/algorinetsettings.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// An Algorinet project against the simulated gateway of its type, over UDP on loopback and over
// a pseudo-terminal: the type is confirmed, the file OK generated is taken, and a panel value
// reported for a configured point reaches its entry of the signal list.
TEST(AlgorinetEndToEnd, ConfirmsTheTypeTakesTheGeneratedFileAndFillsItsSignals)
{
    // A fresh rig per pass keeps the UDP and pseudo-terminal runs from sharing state.
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        // `types` is declared before `rig`, which holds a pointer to it, so it is destroyed after
        // the rig.
        const shell::GatewayTypeTable types = gw::gatewayTypes();
        test::LinkRig rig(udp, gw::algorinet::kAlgorinet, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        const QDir dir(s.project.PathProyecto);
        test::writeAll(dir.filePath(QStringLiteral("Algorinet.dat")),
                       "PROTOCOLO=33-ALGORINET\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n"
                       "6\t9-Panel general fault\t1\t-\t-\tFault\t6\t0-Ent\t1-Dig\t1-Si\t\r\n"
                       "7\t21-Zone/Device\t1\t12\t-\tZone 12\t7\t2-E/S\t0-Ana\t1-Si\t\r\n");
        // Each side table gets a title line and one row, since the first line is dropped as a
        // title on load.
        test::writeAll(dir.filePath(QStringLiteral("Algorinet.sts")), "titles\r\n1\t17\tFire\tZone\r\n");
        test::writeAll(dir.filePath(QStringLiteral("Algorinet.cmd")), "titles\r\n1\t82\tReset\tPanel\r\n");

        // OK saves, the generation is confirmed, the summary shown.
        {
            // The form lives only inside this block, so it is destroyed before the link goes
            // online.
            gw::algorinet::AlgorinetForm form(s);
            // Both answers are queued before the click, because the dialogs open and are answered
            // during it.
            rig.env.dialogs.answer(1);
            rig.env.dialogs.answer(1);
            form.cmdAceptar()->click();
            ASSERT_TRUE(s.project.ConfigModificada) << rig.env.dialogs.texts().join(u'|').toStdString();
        }
        const QByteArray file = test::readAll(dir.filePath(QStringLiteral("Algorinet.Orvn")));
        ASSERT_EQ(file.size(), 727 + 2 * 7) << rig.env.dialogs.texts().join(u'|').toStdString();

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:ALGORINET.01.0")));
        // 7 entries: the five fixed rows and the two rows of the data file.
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 7; }));
        // Entry 6 is the panel fault of panel 1, hence reference P1.
        EXPECT_EQ(rig.host.table.Senyales(6).Referencia, QStringLiteral("P1"));

        // The simulator reports 1 for the register at address 6 and 0 for every other register.
        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address == 6 ? 1 : 0); });
        // Address 6 padded to five digits after "VA".
        const int fault = rig.host.table.IndiceSenyal(QStringLiteral("VA00006"));
        ASSERT_EQ(fault, 6);
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(fault).Valor == QStringLiteral("1"); }))
            << rig.host.console.join(u'|').toStdString();

        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        // The bytes accepted equal the generated file, and the send command carries 741, the same
        // number as the size asserted above.
        EXPECT_EQ(rig.sim.lastFile(), file);
        EXPECT_TRUE(rig.sim.commands().contains("SEND~741"));
    }
}

} // namespace
