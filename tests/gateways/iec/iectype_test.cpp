#include "core/services.h"
#include "gateways/iec/iectype.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The type table's row 80 builds the IEC list from the project's files.
TEST(IecTypeRow, BuildsTheSignalListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("IEC8705102.ini")),
                   "[IEC8705102]\r\nP1-NDevs=3\r\nP1-D1-On=1\r\nP1-D1-Slv=9\r\n");
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("IEC8705102.dat")), "titles\r\n40\tUINT16\tState\tx\r\n");
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(80);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->buildSignals);
    shell::SignalTable table;
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    ASSERT_EQ(table.NumSenyales(), 1);
    EXPECT_EQ(table.Senyales(1).Consulta, QStringLiteral("MVA009-00040"));
    EXPECT_EQ(table.Senyales(1).Dispositivo, QStringLiteral("PORTC-Meter 1"));
}

} // namespace
