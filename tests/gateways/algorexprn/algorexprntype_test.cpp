/*
 * Checks that the gateway registry's row 63 wires up the Algorex form and signal builder: the form
 * it creates is an AlgorexPrnForm, and building signals from a data file with two active rows
 * yields two signals.
 */
#include "core/services.h"
#include "gateways/algorexprn/algorexprnform.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// Two active rows, a Dialer and an element, after the four header lines.
constexpr const char* kDat = "PROTOCOLO=63-ALGOREXPRN\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n"
                             "1\t2-Dialer\t-\t-\t-\t-\tDialer\t1\t0-Ent\t0-Ana\t1-Si\t\r\n"
                             "2\t1-Element\t5\t0\t1\t2\tHall\t10\t0-Ent\t0-Ana\t1-Si\t\r\n";

// The type table's row 63 opens the Algorex form and lists the saved points.
TEST(AlgorexTypeRow, OpensTheFormAndBuildsTheSignals)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    test::writeAll(env.path(QStringLiteral("AlgorexPrn.dat")), kDat);
    test::writeAll(env.path(QStringLiteral("AlgorexPrn.ids")), "title\r\n");
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(63);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm && row->buildSignals);
    const shell::GatewayContext context{env.services()};
    // The test owns the created dialog and deletes it at scope end.
    std::unique_ptr<QDialog> form(row->createForm(context));
    EXPECT_NE(dynamic_cast<gw::algorexprn::AlgorexPrnForm*>(form.get()), nullptr);
    shell::SignalTable table;
    row->buildSignals(context, table, 0);
    EXPECT_EQ(table.NumSenyales(), 2);
}

} // namespace
