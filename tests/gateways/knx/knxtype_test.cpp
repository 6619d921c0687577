#include "../../shell/link/linkrig.h"
#include "core/services.h"
#include "gateways/knx/knxfile.h"
#include "gateways/knx/knxtype.h"
#include "gateways/registry.h"
#include "knxfixture.h"
#include "core/widgets/gridwidget.h"
#include "shell/signalviewer/layouts.h"
#include "shell/signalviewer/signalviewer.h"

#include <QDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Four bit points of register 100 (bits 0, 1, 2 and 7) and the communication error on 1.
const QByteArray kDat = "PROTOCOLO=47-KNX\r\nVERSION=RUZ.2.0\r\nCAMPOS=15\r\ntitles\r\n"
                        "1\t0-Error com. KNX\tComms\t\t\t\t\t\t\t\t1-16 bits unsigned\t1\t\t\t1-Si\t\r\n"
                        "2\t1-Data\tb0\t1 - Switching (1 bit)\t1/0/1\t\t\tW\t\t\t4-16 bits digitals\t100\t0\t0-R\t1-Si\t\r\n"
                        "3\t1-Data\tb1\t1 - Switching (1 bit)\t1/0/2\t\t\tW\t\t\t4-16 bits digitals\t100\t1\t0-R\t1-Si\t\r\n"
                        "4\t1-Data\tb2\t1 - Switching (1 bit)\t1/0/3\t\t\tW\t\t\t4-16 bits digitals\t100\t2\t0-R\t1-Si\t\r\n"
                        "5\t1-Data\tb7\t1 - Switching (1 bit)\t1/0/4\t\t\tW\t\t\t4-16 bits digitals\t100\t7\t0-R\t1-Si\t\r\n";

// The finished file: the sum of the content's bytes in front.
QByteArray finished(const QByteArray& content)
{
    std::uint32_t sum = 0;
    for (const char c : content)
        sum += static_cast<unsigned char>(c);
    return test::le32(sum) + content;
}

TEST(KnxTypeRow, BuildsTheSignalListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("KNX.dat")), kDat);
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(gw::knx::kKnx);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->buildSignals);
    shell::SignalTable table;
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    EXPECT_EQ(table.NumSenyales(), 5);
    EXPECT_EQ(table.NumGruposBits(), 1);
}

// A KNX project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the type is confirmed, a register value reaches its bit points through the
// receive parser, a bit write changes the register, and the firmware-2 file goes across.
TEST(KnxEndToEnd, ConfirmsTheTypeSpreadsBitsAndTakesTheFile)
{
    test::KnxProject made(2, 1);
    test::fillFirmware2(made);
    const gw::knx::KnxFileResult generated =
        gw::knx::GeneraFicheroKnx(made.settings, made.table, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    ASSERT_EQ(generated.content.bytes(), test::firmware2Content());
    const QByteArray file = finished(generated.content.bytes());

    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::knx::knxType()});
        test::LinkRig rig(udp, gw::knx::kKnx, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        test::writeAll(QDir(rig.env.services().project.PathProyecto).filePath(QStringLiteral("KNX.dat")), kDat);
        rig.writeFile(file);

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:KNX.") + QString::fromLatin1(rig.sim.script.version)));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 5; }));
        const auto val = [&](int entry) { return rig.host.table.Senyales(entry).Valor; };

        // 133: bits 0, 2 and 7 set, bit 1 clear.
        rig.sim.values.insert("VA00100", "133");
        rig.sim.reportValue(100, "133");
        ASSERT_TRUE(rig.waitFor([&] { return val(5) == QStringLiteral("1"); }));
        EXPECT_EQ(val(2), QStringLiteral("1"));
        EXPECT_EQ(val(3), QStringLiteral("0"));
        EXPECT_EQ(val(4), QStringLiteral("1"));

        rig.link->TransmitOrvanta(QStringLiteral("MVA00100b01=1"), false);
        ASSERT_TRUE(rig.waitFor([&] { return val(3) == QStringLiteral("1"); }));
        EXPECT_EQ(rig.sim.values.value("VA00100"), QByteArray("135"));
        rig.link->TransmitOrvanta(QStringLiteral("MVA00100b07=0"), false);
        ASSERT_TRUE(rig.waitFor([&] { return val(5) == QStringLiteral("0"); }));
        EXPECT_EQ(rig.sim.values.value("VA00100"), QByteArray("7"));

        rig.link->TransmitOrvanta(QStringLiteral("BUSINTOFF"), false);
        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), file);
    }
}

// The link as the signal viewer uses it.
class RigLink final : public shell::GatewayLink {
public:
    explicit RigLink(shell::Link& link) : m_link(link) { }
    int EstadoEnlace() const override { return m_link.EstadoEnlace(); }
    void TransmitOrvanta(const QString& trm, bool transparent) override { m_link.TransmitOrvanta(trm, transparent); }
    QString IPGateway() const override { return {}; }
    void setIPGateway(const QString&) override { }

private:
    shell::Link& m_link;
};

// The signal viewer of a KNX project online with the simulated gateway: a register value the
// gateway reports shows on its bit rows at the next refresh, and a poll pass asks for each row.
TEST(KnxEndToEnd, SignalViewerShowsBitsAndPollsEveryRow)
{
    // The fixture's points without bit 2: bits 0, 1 and 7 of register 100.
    QByteArray dat = kDat;
    const qsizetype bit2 = dat.indexOf("4\t1-Data\tb2");
    dat.remove(bit2, dat.indexOf("\r\n", bit2) + 2 - bit2);
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::knx::knxType()});
        test::LinkRig rig(udp, gw::knx::kKnx, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        test::writeAll(QDir(rig.env.services().project.PathProyecto).filePath(QStringLiteral("KNX.dat")), dat);
        ASSERT_TRUE(rig.goOnline());
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 4; }));

        RigLink link(*rig.link);
        shell::SignalViewer::Hooks hooks;
        hooks.loadData = [&] { rig.host.Carga_DatosMFAOrvanta(0); };
        hooks.layout = [&]() -> const shell::SignalLayout& { return shell::layoutOf(types.find(gw::knx::kKnx)); };
        shell::SignalViewer viewer(rig.env.services(), rig.flags, rig.host.table, link, std::move(hooks));
        viewer.resize(900, 400);
        viewer.show();
        const core::GridModel& grid = viewer.grid().grid();
        ASSERT_EQ(grid.Rows(), 5);
        EXPECT_EQ(grid.text(2, 6), QStringLiteral("4-16 bits digitals b0"));

        rig.sim.reportValue(100, "133"); // bits 0 and 7 set, bit 1 clear
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(4).Valor == QStringLiteral("1"); }));
        viewer.Timer1_Timer();
        EXPECT_EQ(grid.text(2, 9), QStringLiteral("1"));
        EXPECT_EQ(grid.text(3, 9), QStringLiteral("0"));
        EXPECT_EQ(grid.text(4, 9), QStringLiteral("1"));

        rig.sim.clearRecord();
        viewer.chkRefrescar()->click();
        for (int i = 0; i < 4; ++i)
            viewer.Timer2_Timer();
        EXPECT_FALSE(viewer.chkRefrescar()->isChecked());
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.commands().size() >= 4; }));
        EXPECT_EQ(rig.sim.commands(), QList<QByteArray>({"MVA00001?", "MVA00100?", "MVA00100?", "MVA00100?"}));
    }
}

} // namespace
