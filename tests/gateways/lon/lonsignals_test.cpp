#include "core/services.h"
#include "gateways/lon/lonsignals.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

const QByteArray kHeader = "PROTOCOLO=60-LON\r\nVERSION=RUZ.1.0\r\nCAMPOS=17\r\ntitles\t\r\n";
// Rows: the gateway's error row (active), device 1's point at 7, device 2's at 8, an inactive
// point, a point of device "2.5", a second point at 7 and one whose register does not fit 16 bits.
const QByteArray kDat =
    kHeader
    + "1\t\t-2\t[Error hard]\t\t\t\t\t\t\t\t\tError hard\t1-16 bits unsigned\t100\t0-R\t1-Si\t\r\n"
      "2\t1\t105\tSNVT_temp_p\t4\t0\t2-16bit sig\t1\t0\t0\t0\tR\tTemp\t2-16 bits signed\t7\t0-R\t1-Si\t\r\n"
      "3\t2\t83\tSNVT_count\t0\t0\t3-16bit unsig\t1\t0\t0\t0\tRW\tCount\t1-16 bits unsigned\t8\t1-RW\t1-Si\t\r\n"
      "4\t1\t83\tSNVT_count\t0\t0\t3-16bit unsig\t1\t0\t0\t0\tR\tOff\t1-16 bits unsigned\t9\t0-R\t0-No\t\r\n"
      "5\t2.5\t83\tSNVT_count\t0\t0\t3-16bit unsig\t1\t0\t0\t0\tR\tHalf\t1-16 bits unsigned\t10\t0-R\t1-Si\t\r\n"
      "6\t1\t22\tSNVT_lev\t0\t0\t3-16bit unsig\t1\t0\t0\t0\tW\tSecond\t1-16 bits unsigned\t7\t2-W\t1-Si\t\r\n"
      "7\t1\t70000\tSNVT_big\t0\t0\t3-16bit unsig\t1\t0\t0\t0\tR\tBig\t1-16 bits unsigned\t40000\t0-R\t1-Si\t\r\n";

// Device 1's points as the table takes them or leaves them out: a data type without its entry
// leaves a new row out, not the error row of a device, which keeps its own.
const QByteArray kDataTypes =
    kHeader
    + "1\t1\t-1\t[Error]\t\t\t9-x\t\t\t\t\t\tError 1\t1-16 bits unsigned\t101\t0-R\t1-Si\t\r\n"
      "2\t1\t105\tSNVT_temp_p\t4\t0\t2-16bit sig\t1\t0\t0\t0\tR\tKept\t2-16 bits signed\t7\t0-R\t1-Si\t\r\n"
      "3\t1\t105\tSNVT_temp_p\t4\t0\t8-x\t1\t0\t0\t0\tR\tType 8\t2-16 bits signed\t8\t0-R\t1-Si\t\r\n"
      "4\t1\t105\tSNVT_temp_p\t4\t0\t-1\t1\t0\t0\t0\tR\tType -1\t2-16 bits signed\t9\t0-R\t1-Si\t\r\n"
      "5\t1\t105\tSNVT_temp_p\t4\t0\t2.5\t1\t0\t0\t0\tR\tType 2.5\t2-16 bits signed\t10\t0-R\t1-Si\t\r\n"
      "6\t1\t105\tSNVT_temp_p\t4\t0\t2-16bit sig\t1\t0\t0\t0\tR\tE/S 7\t2-16 bits signed\t11\t7\t1-Si\t\r\n";

struct Listed {
    QStringList names; // in table order
    QString at7;       // the name the key VA00007 reaches
};

Listed build(const QByteArray& ini, const QByteArray& dat = kDat)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    env.services().project.FicheroConfProyecto = QStringLiteral("KNX");
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("LON.ini")), ini);
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("LON.dat")), dat);
    shell::SignalTable table;
    gw::lon::Carga_Senyales(env.services(), table);
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("LON"));
    Listed out;
    for (int i = 1; i <= table.NumSenyales(); ++i)
        out.names << table.Senyales(i).Nombre;
    const int at7 = table.IndiceSenyal(QStringLiteral("VA00007"));
    out.at7 = at7 < 0 ? QString() : table.Senyales(at7).Nombre;
    return out;
}

TEST(LonSignals, ListsActivePointsOfDevicesInUse)
{
    struct Case {
        const char* name;
        QByteArray ini;
        QStringList names;
        QByteArray dat = kDat;
    };
    const Case cases[] = {
        {"no NDevs", "[LON]\r\nD1-On=1\r\n", {}},
        {"lines the table leaves out give no signal",
         "[LON]\r\nNDevs=1\r\nD1-On=1\r\n",
         {QStringLiteral("Error 1"), QStringLiteral("Kept")},
         kDataTypes},
        {"no device in use: not even the gateway's row", "[LON]\r\nNDevs=2\r\n", {}},
        {"device 1 in use",
         "[LON]\r\nNDevs=2\r\nD1-On=1\r\n",
         {QStringLiteral("Error hard"), QStringLiteral("Temp"), QStringLiteral("Second"), QStringLiteral("Big")}},
        {"both devices: 2.5 stays out",
         "[LON]\r\nNDevs=2\r\nD1-On=1\r\nD2-On=1\r\n",
         {QStringLiteral("Error hard"), QStringLiteral("Temp"), QStringLiteral("Count"), QStringLiteral("Second"),
          QStringLiteral("Big")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(build(c.ini, c.dat).names, c.names);
    }
}

// A hand-edited device count is read as the form reads it, at the list's 128 devices: the list of a
// count of 2,000,000,000 is that of 128, with device 128's point and without device 129's.
TEST(LonSignals, ACountBeyondTheListsCapacityGivesTheListOfTheCappedCount)
{
    const QByteArray dat =
        kHeader
        + "1\t128\t105\tSNVT_temp_p\t4\t0\t2-16bit sig\t1\t0\t0\t0\tR\tLast\t2-16 bits signed\t7\t0-R\t1-Si\t\r\n"
          "2\t129\t105\tSNVT_temp_p\t4\t0\t2-16bit sig\t1\t0\t0\t0\tR\tBeyond\t2-16 bits signed\t8\t0-R\t1-Si\t\r\n";
    const QByteArray devices = "D128-On=1\r\nD129-On=1\r\n";
    const QStringList capped = build("[LON]\r\nNDevs=128\r\n" + devices, dat).names;
    EXPECT_EQ(capped, QStringList{QStringLiteral("Last")});
    EXPECT_EQ(build("[LON]\r\nNDevs=2000000000\r\n" + devices, dat).names, capped);
}

TEST(LonSignals, EntriesTakeTheirFieldsAndTheFirstPointKeepsItsKey)
{
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("LON.ini")), "[LON]\r\nNDevs=1\r\nD1-On=1\r\n");
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("LON.dat")), kDat);
    shell::SignalTable table;
    gw::lon::Carga_Senyales(env.services(), table);
    ASSERT_EQ(table.NumSenyales(), 4);
    const shell::RegSenyal& gateway = table.Senyales(1);
    EXPECT_EQ(gateway.Dispositivo, QString());
    EXPECT_EQ(gateway.Codigo, -2);
    EXPECT_EQ(gateway.Referencia, QStringLiteral("[Error hard]"));
    EXPECT_EQ(gateway.AddMB, 100);
    const shell::RegSenyal& temp = table.Senyales(2);
    EXPECT_EQ(temp.Dispositivo, QStringLiteral("1"));
    EXPECT_EQ(temp.Codigo, 105);
    EXPECT_EQ(temp.Referencia, QStringLiteral("SNVT_temp_p"));
    EXPECT_EQ(temp.Atributo1, QStringLiteral("R"));
    EXPECT_EQ(temp.Atributo2, QStringLiteral("2-16 bits signed"));
    EXPECT_EQ(temp.Formato, QString());
    EXPECT_EQ(temp.AddMB, 7);
    EXPECT_EQ(table.Senyales(3).ES, 2);
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00007")), 2);
    // Numbers outside 16 bits leave their fields 0.
    EXPECT_EQ(table.Senyales(4).Codigo, 0);
    EXPECT_EQ(table.Senyales(4).AddMB, 0);
    EXPECT_EQ(build("[LON]\r\nNDevs=1\r\nD1-On=1\r\n").at7, QStringLiteral("Temp"));
}

} // namespace
