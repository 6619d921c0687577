#include "../../shell/link/linkrig.h"
#include "gateways/ziton/ziton.h"
#include "gateways/ziton/zitontype.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::ziton::kZitonZp3;

namespace {

TEST(ZitonTypeRow, HasTheFormAndTheSignalList)
{
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(kZitonZp3);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->createForm);
    EXPECT_TRUE(row->buildSignals);
}

// The rebuild that the type's confirmation starts reads the groups table after the parser has
// returned: a missing table is reported then, and the fixed entries are there all the same.
TEST(ZitonEndToEnd, AMissingGroupsTableIsReportedAfterTheParser)
{
    const shell::GatewayTypeTable types({gw::ziton::zitonType()});
    test::LinkRig rig(true, kZitonZp3, &types);
    ASSERT_TRUE(rig.ready) << rig.setupError.toStdString();
    ASSERT_TRUE(rig.goOnline());
    ASSERT_TRUE(rig.waitFor([&] { return rig.host.table.NumSenyales() == 512; }));
    const QStringList texts = rig.env.dialogs.texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(rig.env.services().Traduce(QStringLiteral("NoSeEncuentraFicheroConf"))));
}

} // namespace
