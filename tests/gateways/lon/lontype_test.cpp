#include "../../shell/link/linkrig.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/lon/lonfile.h"
#include "gateways/lon/lonpoints.h"
#include "gateways/lon/lonsettings.h"
#include "gateways/lon/lontype.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

const QByteArray kIni = "[LON]\r\nNDevs=1\r\nD1-On=1\r\nD1-NId=0001A2B3C4D5\r\n";
// Two points of device 1 (registers 1 and 7) and the gateway's error row on 100.
const QByteArray kDat = "PROTOCOLO=60-LON\r\nVERSION=RUZ.1.0\r\nCAMPOS=17\r\ntitles\t\r\n"
                        "1\t\t-2\t[Error hard]\t\t\t\t\t\t\t\t\tError hard\t1-16 bits unsigned\t100\t0-R\t1-Si\t\r\n"
                        "2\t1\t-1\t[Error]\t\t\t\t\t\t\t\t\tError\t1-16 bits unsigned\t\t0-R\t0-No\t\r\n"
                        "3\t1\t105\tSNVT_temp_p\t4\t0\t2-16bit sig\t1\t0\t0\t0\tR\tTemp\t2-16 bits signed\t1\t0-R\t1-Si\t\r\n"
                        "4\t1\t83\tSNVT_count\t0\t0\t3-16bit unsig\t1\t0\t0\t0\tW\tCount\t1-16 bits unsigned\t7\t1-RW\t1-Si\t\r\n";

// A LON project against the simulated gateway of its type, over UDP on loopback and over a
// pseudo-terminal: the type is confirmed, a value line reaches the point the signal builder
// listed, and the generated LON.Orvn goes across.
TEST(LonEndToEnd, ConfirmsTheTypeListsThePointsAndTakesTheFile)
{
    for (const bool udp : {true, false}) {
        SCOPED_TRACE(udp ? "UDP" : "pseudo-terminal");
        const shell::GatewayTypeTable types({gw::lon::lonType()});
        test::LinkRig rig(udp, gw::lon::kLon, &types);
        ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
        core::Services& s = rig.env.services();
        const QDir project(s.project.PathProyecto);
        test::writeAll(project.filePath(QStringLiteral("LON.ini")), kIni);
        test::writeAll(project.filePath(QStringLiteral("LON.dat")), kDat);

        // The file the form's OK writes, from the same saved files.
        s.project.FicheroConfProyecto = QStringLiteral("LON");
        core::GridModel grid;
        bool changed = false;
        gw::lon::LonPoints points(grid, changed, s);
        points.ConfigGrid(1, 3000);
        points.CargaDat();
        const core::GeneratedFile file =
            gw::lon::GeneraFichero(s, gw::lon::LonSettings::load(s.settings), grid, 3000);
        ASSERT_TRUE(file.ok) << file.error.toStdString();
        const QByteArray bytes = test::readAll(project.filePath(QStringLiteral("LON.Orvn")));
        ASSERT_EQ(bytes.size(), 253 + 8 + 21 * 3);

        ASSERT_TRUE(rig.goOnline());
        EXPECT_TRUE(rig.consoleHas(QStringLiteral(">Protocol:LON.") + QString::fromLatin1(rig.sim.script.version)));
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 3; }));
        const int temp = rig.host.table.IndiceSenyal(QStringLiteral("VA00001"));
        ASSERT_EQ(temp, 2);
        rig.sim.reportValue(1, "215");
        ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.Senyales(temp).Valor == QStringLiteral("215"); }));

        rig.link->TransmitOrvanta(QStringLiteral("BUSINTOFF"), false);
        rig.link->EnviaFichero();
        ASSERT_TRUE(rig.waitFor([&] { return rig.sim.filesAccepted() == 1; }));
        EXPECT_EQ(rig.sim.lastFile(), bytes);
        EXPECT_TRUE(rig.sim.lastFileAccepted());
    }
}

} // namespace
