/*
 * Checks through the registry's type table that gateway type 90 reaches the EVSEGE code, using a
 * test environment whose project folder holds a one-register map.
 */
#include "core/services.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDialog>
#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// Row 90 of the type table opens the EVSE form and builds the list from the map file.
TEST(EvsegeTypeRow, OpensTheFormAndBuildsTheListOfTheOpenProject)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("EVSEGE.dat")), "t\r\n12\tR\tFlow\tUINT16\r\n");
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(90);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm && row->buildSignals);
    shell::SignalTable table;
    // The map's single line at address 12 becomes entry 1 under the key VA00012.
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    ASSERT_EQ(table.NumSenyales(), 1);
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00012")), 1);
    // The dialog is owned by a unique_ptr, so it is deleted when the test ends.
    std::unique_ptr<QDialog> form(row->createForm(shell::GatewayContext{env.services()}));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->windowTitle().contains(QStringLiteral(" EVSEGE - ")));
}

} // namespace
