/*
 * Checks that the gateway registry offers Notifier ID3000 with both a form factory and a signal
 * builder. Its builder must fill the same 3446 signals as the direct load.
 */
#include "core/services.h"
#include "gateways/notifier/notifier.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using gw::notifier::kNotifierId3000;

namespace {

TEST(NotifierTypeRow, HasTheFormAndTheSignalList)
{
    test::TestEnv env;
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(kNotifierId3000);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm);
    ASSERT_TRUE(row->buildSignals);
    shell::SignalTable table;
    // Building through the registry context must reach the same count as `Carga_Senyales` in the
    // map test.
    row->buildSignals(shell::GatewayContext{env.services()}, table, 0);
    EXPECT_EQ(table.NumSenyales(), 3446);
}

} // namespace
