/*
 * Checks that row 13 of the registry's gateway type table creates a FidelioForm and that its
 * buildSignals reads Fidelio.dat into a SignalTable. Only active rows become entries, and each is
 * keyed "VA" plus its address in five digits. The cases cover a repeated address, an address
 * beyond 16 bits, and type-0 lines ending in \r, \n or \r\n. Further checks cover the fields of an
 * entry and a missing file.
 */
#include "core/services.h"
#include "gateways/fidelio/fidelioform.h"
#include "gateways/registry.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using namespace orv::gw::fidelio;

namespace {

const QByteArray kHeader = "PROTOCOLO=13-FIDELIO\r\nVERSION=1.0\r\nCAMPOS=8\r\ntitles\t\r\n";

// The type table's row 13 opens the Fidelio form and builds the signals from the saved table.
TEST(FidelioTypeRow, OpensTheFormAndBuildsTheSignals)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const QString dat = QDir(env.dir()).filePath(QStringLiteral("Fidelio.dat"));
    const shell::GatewayTypeTable types = gw::gatewayTypes();
    // find returns null when no row has the number, so the test stops there.
    const shell::GatewayType* row = types.find(13);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->createForm && row->buildSignals);
    const shell::GatewayContext context{env.services()};
    test::writeAll(dat, kHeader);
    // The form is made from the header-only file and destroyed at once. Only its type is checked.
    std::unique_ptr<QDialog> form(row->createForm(context));
    EXPECT_NE(dynamic_cast<FidelioForm*>(form.get()), nullptr);
    form.reset();

    struct Case {
        const char* name;
        const char* lines;
        QStringList keys; // the index entries in table order, each "key=name"
    };
    // Case one: address 10 gives the key "VA00010". Activa counts as on for "1" and "1-Si", and as
    // off for "", "0" and "0-No". A second point at the same address gets an entry but no key,
    // written here as "=B". Address 70000 reads 0. All type-0 lines, including one with an empty
    // type, fold into one error entry that comes first and is filled from the last of them (E3 at
    // address 3).
    const Case cases[] = {
        {"two room points, the error row off",
         "1\t0-E\tE\t\t1-16 bits unsigned\t1\t0-R\t0-No\t\r\n"
         "2\t1-CheckIn1Out0\tB\t7\t1-16 bits unsigned\t10\t0-R\t1-Si\t\r\n"
         "3\t1-CheckIn1Out0\tA\t3\t1-16 bits unsigned\t3\t2-RW\t1\t\r\n",
         {"VA00010=B", "VA00003=A"}},
        {"the error row on; empty and 0 Activa give nothing",
         "1\t0-E\tE\t\t1-16 bits unsigned\t1\t0-R\t1\t\r\n"
         "2\t1-CheckIn1Out0\tB\t7\t1-16 bits unsigned\t10\t0-R\t\t\r\n"
         "3\t1-CheckIn1Out0\tC\t8\t1-16 bits unsigned\t11\t0-R\t0\t\r\n",
         {"VA00001=E"}},
        {"a repeated address keeps the first entry's key",
         "1\t1-CheckIn1Out0\tA\t7\t1-16 bits unsigned\t5\t0-R\t1\t\r\n"
         "2\t1-CheckIn1Out0\tB\t8\t1-16 bits unsigned\t5\t0-R\t1\t\r\n",
         {"VA00005=A", "=B"}},
        {"an address beyond 16 bits is 0", "1\t1-CheckIn1Out0\tA\t7\t1-16 bits unsigned\t70000\t0-R\t1\t\r\n", {"VA00000=A"}},
        // The point table puts every line of type 0 (an empty type reads 0) into its one
        // communication-error row, first in the table, filled by the last of them.
        {"lines of type 0 are the one error row, whatever ends their lines",
         "1\t1-CheckIn1Out0\tA\t7\t1-16 bits unsigned\t5\t0-R\t1\t\r\n"
         "2\t0-E\tE1\t\t1-16 bits unsigned\t1\t0-R\t1\t\r"
         "3\t0-E\tE2\t\t1-16 bits unsigned\t2\t0-R\t1\t\n"
         "4\t1-CheckIn1Out0\tB\t8\t1-16 bits unsigned\t6\t0-R\t1\t\r"
         "5\t\tE3\t\t1-16 bits unsigned\t3\t0-R\t1\t\r\n",
         {"VA00003=E3", "VA00005=A", "VA00006=B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeAll(dat, kHeader + c.lines);
        shell::SignalTable table;
        // Presetting the configuration name shows that buildSignals sets it to "Fidelio" itself.
        env.services().project.FicheroConfProyecto = QStringLiteral("Other");
        row->buildSignals(context, table, 0);
        EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Fidelio"));
        ASSERT_EQ(table.NumSenyales(), c.keys.size());
        for (int i = 1; i <= table.NumSenyales(); ++i) {
            // The text before '=' is the expected index key and the text after it is the name. An
            // empty key, as for a repeated address, skips the index check.
            const QString key = c.keys[i - 1].section(u'=', 0, 0);
            EXPECT_EQ(table.Senyales(i).Nombre, c.keys[i - 1].section(u'=', 1));
            if (!key.isEmpty()) {
                EXPECT_EQ(table.IndiceSenyal(key), i) << key.toStdString();
            }
        }
    }
    // The fields of an entry.
    test::writeAll(dat, kHeader + cases[0].lines);
    shell::SignalTable table;
    row->buildSignals(context, table, 0);
    // With the error row off, entry 1 is point B and entry 2 is point A. Type goes to Referencia,
    // room to Atributo1 and format to Atributo2, and ES follows R/W: "2-RW" gives 2 and "0-R"
    // gives 0.
    const shell::RegSenyal& a = table.Senyales(2);
    EXPECT_EQ(a.Referencia, QStringLiteral("1-CheckIn1Out0"));
    EXPECT_EQ(a.Atributo1, QStringLiteral("3"));
    EXPECT_EQ(a.Atributo2, QStringLiteral("1-16 bits unsigned"));
    EXPECT_EQ(a.AddMB, 3);
    EXPECT_EQ(a.ES, 2);
    EXPECT_EQ(table.Senyales(1).ES, 0);

    // A project without the data file: its warning and no signal.
    QFile::remove(dat);
    env.dialogs.shown.clear();
    shell::SignalTable none;
    // With no data file, one warning is shown and the table stays empty.
    row->buildSignals(context, none, 0);
    EXPECT_EQ(none.NumSenyales(), 0);
    EXPECT_EQ(env.dialogs.shown.size(), 1u);
}

} // namespace
