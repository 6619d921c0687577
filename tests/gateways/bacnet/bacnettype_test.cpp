/*
 * Tests the gateway type table's row 38: its createForm must give a BacnetForm, and its
 * buildSignals must turn Bacnet.dat rows into a SignalTable. Each case rewrites Bacnet.ini and
 * Bacnet.dat in a temporary project folder, then builds into a fresh table. The cases check which
 * rows become signals, given the devices marked active and the device count the ini holds. Signal
 * keys are "VA" plus AddMB padded to five digits, as in VA00007.
 */
#include "core/services.h"
#include "gateways/bacnet/bacnetform.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using namespace orv::gw::bacnet;

namespace {

// The header lines buildSignals expects before any data row; the "titles" line stands for the
// column-title row.
const QByteArray kHeader = "PROTOCOLO=38-BACNET\r\nVERSION=1.0\r\nCAMPOS=10\r\ntitles\t\r\n";

// The type table's row 38 opens the BACnet form and builds the signals from the saved project.
TEST(BacnetTypeRow, OpensTheFormAndBuildsTheSignals)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    const shell::GatewayType* row = types.find(38);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm && row->buildSignals);
    const shell::GatewayContext context{env.services()};
    // A Bacnet.dat with only the header is written first, so the form has a file to read when it
    // opens.
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Bacnet.dat")), kHeader);
    std::unique_ptr<QDialog> form(row->createForm(context));
    EXPECT_NE(dynamic_cast<BacnetForm*>(form.get()), nullptr);
    form.reset();

    struct Case {
        const char* name;
        const char* ini;
        const char* lines;
        QStringList keys; // the index entries, each "key=name"
        int count;
    };
    // Columns are number, device, object type, property, name, instance, format, AddMB, R/W and
    // active. Row B is on an inactive device, and row F's active column is "0-No". Row D shares
    // AddMB 12 with row C, and row E's device is written "01".
    const char* const rows = "1\t1\t0-Analog Input\t85-Present Value\tA\t-\t1\t7\t0-R\t1-Si\t\r\n"
                             "2\t2\t0-Analog Input\t85-Present Value\tB\t3\t1\t8\t0-R\t1\t\r\n"
                             "3\t3\t2-Analog Value\t85-Present Value\tC\t4\t7\t12\t2-RW\t1\t\r\n"
                             "4\t3\t0-Analog Input\t85-Present Value\tD\t5\t1\t12\t0-R\t1\t\r\n"
                             "5\t01\t0-Analog Input\t85-Present Value\tE\t6\t1\t13\t0-R\t1\t\r\n"
                             "6\t1\t0-Analog Input\t85-Present Value\tF\t7\t1\t14\t0-R\t0-No\t\r\n";
    // With a count of 3 and devices 1 and 3 active, three signals result, and VA00012 names C.
    // With a count of 2 only A remains, so device "01" is not taken as device 1. Missing Maquinas
    // gives no signals here, though the settings load treats it as one device. A count of 20 or
    // 2,000,000,000 is capped at 16, so device 16 is built while devices 17 and 20 are not.
    const Case cases[] = {
        {"devices 1 and 3 active",
         "[Bacnet]\r\nMaquinas=3\r\nM1-Activada=1\r\nM3-Activada=1\r\n",
         rows,
         {"VA00007=A", "VA00012=C"},
         3},
        {"device 3 beyond the count", "[Bacnet]\r\nMaquinas=2\r\nM1-Activada=1\r\nM3-Activada=1\r\n", rows, {"VA00007=A"}, 1},
        {"no Maquinas", "[Bacnet]\r\nM1-Activada=1\r\n", rows, {}, 0},
        {"a count above 16 is read as the form reads it: device 20 is beyond it",
         "[Bacnet]\r\nMaquinas=20\r\nM20-Activada=1\r\n",
         "1\t20\t0-Analog Input\t85-Present Value\tX\t1\t1\t3\t0-R\t1\t\r\n",
         {},
         0},
        {"a hand-edited count of 2,000,000,000 is read as 16",
         "[Bacnet]\r\nMaquinas=2000000000\r\nM16-Activada=1\r\nM17-Activada=1\r\n",
         "1\t16\t0-Analog Input\t85-Present Value\tX\t1\t1\t3\t0-R\t1\t\r\n"
         "2\t17\t0-Analog Input\t85-Present Value\tY\t1\t1\t4\t0-R\t1\t\r\n",
         {"VA00003=X"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Bacnet.ini")), c.ini);
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Bacnet.dat")), kHeader + c.lines);
        shell::SignalTable table;
        // FicheroConfProyecto is set to another name first, so the check after the build proves
        // buildSignals selects the "Bacnet" config itself.
        env.services().project.FicheroConfProyecto = QStringLiteral("Other");
        row->buildSignals(context, table, 0);
        EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Bacnet"));
        ASSERT_EQ(table.NumSenyales(), c.count);
        for (const QString& k : c.keys) {
            const int i = table.IndiceSenyal(k.section(u'=', 0, 0));
            ASSERT_GT(i, 0) << k.toStdString();
            EXPECT_EQ(table.Senyales(i).Nombre, k.section(u'=', 1));
        }
    }
    // The fields of the first signal of the first case.
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Bacnet.ini")), cases[0].ini);
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Bacnet.dat")), kHeader + rows);
    shell::SignalTable table;
    row->buildSignals(context, table, 0);
    // Row A's instance "-" becomes Atributo2 "0". Signal 2, row C, takes ES 2 from its "2-RW"
    // column, and its key resolves to index 2.
    const shell::RegSenyal& a = table.Senyales(1);
    EXPECT_EQ(a.Dispositivo, QStringLiteral("1"));
    EXPECT_EQ(a.Referencia, QStringLiteral("0-Analog Input"));
    EXPECT_EQ(a.Atributo1, QStringLiteral("85-Present Value"));
    EXPECT_EQ(a.Atributo2, QStringLiteral("0"));
    EXPECT_EQ(a.Formato, QStringLiteral("1"));
    EXPECT_EQ(a.AddMB, 7);
    EXPECT_EQ(table.Senyales(2).ES, 2);
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00012")), 2);
}

} // namespace
