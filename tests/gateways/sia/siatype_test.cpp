/*
 * Checks that the gateway registry has a SIA row and that this row carries both a form factory and
 * a signal-list builder.
 */
#include "core/services.h"
#include "gateways/sia/sia.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using gw::sia::kSia;

namespace {

TEST(SiaTypeRow, HasTheFormAndTheSignalList)
{
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(kSia);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->createForm);
    EXPECT_TRUE(row->buildSignals);
}

} // namespace
