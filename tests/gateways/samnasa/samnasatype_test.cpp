/*
 * Checks that the gateway type table has a SamNASA row, offered for new projects, with a form
 * factory and a signal builder. It also checks that the builder reads the project's SamNASA.ini:
 * one active slot 3 gives the 17 fixed entries plus 16 unit entries, 33 in all.
 */
#include "core/services.h"
#include "gateways/registry.h"
#include "gateways/samnasa/samnasa.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The type table's row 93 opens the form and builds the list of the saved units.
TEST(SamNasaTypeRow, BuildsTheSignalListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(gw::samnasa::kSamNasa);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm);
    ASSERT_TRUE(row->buildSignals);
    EXPECT_TRUE(row->offeredForNew);
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("SamNASA.ini")), "[SamNASA]\r\nD3-Active=1\r\n");
    shell::SignalTable table;
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    EXPECT_EQ(table.NumSenyales(), 33);
}

} // namespace
