#include "core/services.h"
#include "gateways/mbus/mbusform.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// One marked meter, its measurement at register 10 and the general communication error at
// register 1, as the form saves them.
const QByteArray kIni = "[MBus]\r\nMaquinas=1\r\nM1-Activada=1\r\nM1-Pri=5\r\nUseSecondAdd=0\r\n";
const QByteArray kDat = "PROTOCOLO=22-MBUS\r\nVERSION=TREND.1.0\r\nCAMPOS=10\r\n"
                        "No\tDev.\tCod\tReg\tS\tF\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                        "1\t0\t0-E\t0\tGeneral\t1-1 bit\t1\t0-Ent\t1-Dig\t1-Si\t\r\n"
                        "2\t1\t6-Medida\t1\tEnergy\t5-32 bits float MB\t10\t0-Ent\t0-Ana\t1-Si\t\r\n";

// The type table's row 22 opens the M-Bus form and builds the list from the project's files.
TEST(MBusTypeRow, OpensTheFormAndBuildsTheSignals)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    env.services().project.FicheroConfProyecto = QStringLiteral("MBus");
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("MBus.ini")), kIni);
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("MBus.dat")), kDat);
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(22);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm && row->buildSignals);
    const shell::GatewayContext context{env.services()};
    std::unique_ptr<QDialog> form(row->createForm(context));
    EXPECT_NE(dynamic_cast<gw::mbus::MBusForm*>(form.get()), nullptr);
    shell::SignalTable table;
    row->buildSignals(context, table, 0);
    EXPECT_EQ(table.NumSenyales(), 2);
}

} // namespace
