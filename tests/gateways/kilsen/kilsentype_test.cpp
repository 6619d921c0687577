/*
 * Checks that the gateway registry's Kilsen row has both a signal builder and a form factory, and
 * that the builder reads the open project's Kilsen.ini. An empty file gives the 3-panel list of
 * 4087 signals; FwVersion V.42.1.x gives the 7-panel list of 9208.
 */
#include "core/services.h"
#include "gateways/kilsen/kilsen.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The type table's row 23 builds the list from the saved firmware of the open project.
TEST(KilsenTypeRow, BuildsTheSignalListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(gw::kilsen::kKilsen);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->buildSignals);
    ASSERT_TRUE(row->createForm);
    for (const auto& [stored, count] :
         {std::pair{QByteArray(), 4087}, std::pair{QByteArray("[MODBUS]\r\nFwVersion=V.42.1.x\r\n"), 9208}}) {
        SCOPED_TRACE(count);
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Kilsen.ini")), stored);
        shell::SignalTable table;
        row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
        EXPECT_EQ(table.NumSenyales(), count);
    }
}

} // namespace
