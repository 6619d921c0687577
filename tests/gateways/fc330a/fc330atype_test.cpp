/*
 * Checks that row 59 of the registry's gateway type table has both a form factory and a signal
 * builder. The form it creates must be an Fc330aForm, and building signals must give 656 of them.
 */
#include "core/services.h"
#include "gateways/fc330a/fc330aform.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// The type table's row 59 opens the FC330A form and fills the signal table from the map.
TEST(Fc330aTypeRow, OpensTheFormAndBuildsTheSignals)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(59);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm && row->buildSignals);
    const shell::GatewayContext context{env.services()};
    std::unique_ptr<QDialog> form(row->createForm(context));
    EXPECT_NE(dynamic_cast<gw::fc330a::Fc330aForm*>(form.get()), nullptr);
    // The table starts empty, so all 656 signals come from this one build call.
    shell::SignalTable table;
    row->buildSignals(context, table, 0);
    EXPECT_EQ(table.NumSenyales(), 656);
}

} // namespace
