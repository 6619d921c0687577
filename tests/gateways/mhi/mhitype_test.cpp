#include "../common/mainwindowrig.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/mhi/mhiform.h"
#include "gateways/mhi/mhilayout.h"
#include "gateways/mhi/mhitype.h"
#include "shell/model/signaltable.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace orv;
using gw::mhi::MhiForm;

namespace {

TEST(MhiTypeRow, OpensTheFormAndBuildsTheList)
{
    const shell::GatewayType row = gw::mhi::mhiType();
    EXPECT_EQ(row.number, 89);
    EXPECT_TRUE(row.createForm);
    EXPECT_TRUE(row.buildSignals);
    EXPECT_EQ(row.signalLayout, &gw::mhi::kMhiLayout);
    EXPECT_NE(gw::gatewayTypes().find(89), nullptr);
}

// Through the main window against the simulated gateway, over UDP on loopback and over a
// pseudo-terminal: the form's OK saves unit 1 and writes MHI.Orvn, the gateway confirms the
// type, values of a general register and of the unit's register reach the main window's
// signal list, and the file goes across.
TEST(MhiEndToEnd, TheFormsFileGoesAcrossAndValuesReachTheList)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        test::MainWindowRig rig(udp, 89);
        ASSERT_TRUE(rig.ready);
        ASSERT_TRUE(rig.configure<MhiForm>([&](MhiForm& form) {
            // The gateway this project names stays on this machine.
            form.panel()->txtIp->setText(QStringLiteral("127.0.0.1"));
            form.setUnitChecked(2, true);
            rig.env.dialogs.answer(1);
            rig.env.dialogs.answer(1);
            form.cmdAceptar()->click();
        }));
        const QByteArray file = test::readAll(rig.path(QStringLiteral("MHI.Orvn")));
        ASSERT_EQ(file.size(), 227) << rig.env.dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(file.back(), '\x01');

        ASSERT_TRUE(rig.goOnline());
        shell::SignalTable& table = rig.w->signalTable();
        ASSERT_TRUE(QTest::qWaitFor([&] { return table.NumSenyales() == 20; }, 5000));
        rig.sim.reportRegisters([](const sim::SimRegister& r) { return QByteArray::number(r.address % 7); });
        const int general = table.IndiceSenyal(QStringLiteral("VA02995"));
        const int unit = table.IndiceSenyal(QStringLiteral("VA00021"));
        ASSERT_GT(general, 0);
        ASSERT_GT(unit, 0);
        EXPECT_EQ(table.Senyales(unit).Dispositivo, QStringLiteral("IU001 - Indoor Unit 001"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return table.Senyales(general).Valor == QString::number(2995 % 7)
                       && table.Senyales(unit).Valor == QString::number(21 % 7);
            },
            5000));

        ASSERT_TRUE(rig.send());
        EXPECT_EQ(rig.sim.lastFile(), file);
        EXPECT_TRUE(rig.sim.commands().contains("SEND~227"));
    }
}

} // namespace
