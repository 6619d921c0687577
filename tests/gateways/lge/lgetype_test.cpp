/*
 * Checks that the gateway registry row found by kLge can create the form, is offered for new
 * projects and builds the signal list from the LGE.ini of the open project.
 */
#include "core/services.h"
#include "gateways/lge/lge.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The type table's row 94 opens the form and builds the list of the saved units.
TEST(LgeTypeRow, BuildsTheSignalListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(gw::lge::kLge);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm);
    ASSERT_TRUE(row->buildSignals);
    EXPECT_TRUE(row->offeredForNew);
    // One active DX slot without PDI, which gives the 17 registers of the DX column.
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("LGE.ini")), "[LGE]\r\nD3-Active=1\r\nD3-TP=DX\r\n");
    shell::SignalTable table;
    // The context carries the services, so buildSignals reads the file from the project path set
    // above.
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    EXPECT_EQ(table.NumSenyales(), 17);
}

} // namespace
