/*
 * Tests Carga_Senyales, which reads the project's MBus.ini and MBus.dat and fills a SignalTable
 * with the rows it takes. The fixture writes both files, the data file with its fixed header lines
 * and tab-separated rows in the column order No, Dev., Cod, Reg, S, F, AddMB, E/S, A/D, Activa.
 * names() lists the taken signals in table order.
 */
#include "core/services.h"
#include "gateways/mbus/mbussignals.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class MBusSignals : public ::testing::Test {
protected:
    test::TestEnv env;
    shell::SignalTable table;

    void SetUp() override { env.services().project.PathProyecto = env.dir(); }
    // The four header lines go before the rows, so each case supplies only its data rows.
    void project(const QByteArray& ini, const QByteArray& rows)
    {
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("MBus.ini")), ini);
        test::writeAll(
            QDir(env.dir()).filePath(QStringLiteral("MBus.dat")),
            "PROTOCOLO=22-MBUS\r\nVERSION=TREND.1.0\r\nCAMPOS=10\r\nNo\tDev.\tCod\tReg\tS\tF\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                + rows);
    }
    QStringList names() const
    {
        QStringList out;
        // Table indices start at 1 and run through NumSenyales().
        for (int i = 1; i <= table.NumSenyales(); ++i)
            out << table.Senyales(i).Nombre;
        return out;
    }
};

TEST_F(MBusSignals, TakesTheActiveRowsOfTheGatewayAndOfUsedMeters)
{
    struct Case {
        const char* name;
        QByteArray ini;
        QByteArray rows;
        QStringList taken;
    };
    const QByteArray fixedInactive = "1\t0\t0-E\t0\tGeneral\t1-1 bit\t\t0-Ent\t1-Dig\t0-No\t\r\n"
                                     "2\t1\t0-E\t0\tError 1\t1-1 bit\t\t0-Ent\t1-Dig\t0-No\t\r\n";
    // A row is taken only when its Activa cell is 1-Si. Its device must be 0 (the gateway) or a
    // marked meter within Maquinas, so meter 7 is left out when there are five, and a device
    // written "01" matches none. Rows with an unknown format, code or E/S cell are dropped.
    const Case cases[] = {
        {"all inactive", "[MBus]\r\nMaquinas=1\r\nM1-Activada=1\r\n", fixedInactive, {}},
        {"an unmarked and a marked meter",
         "[MBus]\r\nMaquinas=3\r\nM1-Activada=0\r\nM3-Activada=1\r\n",
         fixedInactive
             + "3\t1\t6-M\t1\tOf 1\t5-32 bits float MB\t10\t0-Ent\t0-Ana\t1-Si\t\r\n"
               "4\t3\t6-M\t1\tOf 3\t5-32 bits float MB\t12\t0-Ent\t0-Ana\t1-Si\t\r\n",
         {QStringLiteral("Of 3")}},
        {"meter 7 of 5, marked all the same",
         "[MBus]\r\nMaquinas=5\r\nM7-Activada=1\r\n",
         "1\t7\t6-M\t1\tOf 7\t1-1 bit\t10\t0-Ent\t0-Ana\t1-Si\t\r\n",
         {}},
        {"a general row whatever the marks",
         "[MBus]\r\n",
         "1\t0\t0-E\t0\tGeneral\t1-1 bit\t1\t0-Ent\t1-Dig\t1-Si\t\r\n",
         {QStringLiteral("General")}},
        {"a meter named 01 is none",
         "[MBus]\r\nMaquinas=1\r\nM1-Activada=1\r\n",
         "1\t01\t6-M\t1\tZero one\t1-1 bit\t10\t0-Ent\t0-Ana\t1-Si\t\r\n",
         {}},
        // The list follows the point table: a line it leaves out for a cell no row can show
        // gives no signal.
        {"lines the table leaves out for their format or code",
         "[MBus]\r\nMaquinas=1\r\nM1-Activada=1\r\n",
         "1\t1\t6-M\t1\tKept\t1-1 bit\t10\t0-Ent\t0-Ana\t1-Si\t\r\n"
         "2\t1\t6-M\t2\tFormat 9\t9-x\t11\t0-Ent\t0-Ana\t1-Si\t\r\n"
         "3\t1\t12-x\t3\tCode 12\t1-1 bit\t12\t0-Ent\t0-Ana\t1-Si\t\r\n"
         "4\t1\t6-M\t4\tE/S 7\t1-1 bit\t13\t7\t0-Ana\t1-Si\t\r\n",
         {QStringLiteral("Kept")}},
        {"a fixed row's line with a bad format leaves that row out too",
         "[MBus]\r\nMaquinas=1\r\nM1-Activada=1\r\n",
         "1\t0\t0-E\t0\tGeneral\tx\t1\t0-Ent\t1-Dig\t1-Si\t\r\n"
         "2\t1\t6-M\t1\tKept\t1-1 bit\t10\t0-Ent\t0-Ana\t1-Si\t\r\n",
         {QStringLiteral("Kept")}},
        {"one address twice",
         "[MBus]\r\nMaquinas=1\r\nM1-Activada=1\r\n",
         "1\t1\t6-M\t1\tFirst\t1-1 bit\t10\t0-Ent\t0-Ana\t1-Si\t\r\n"
         "2\t1\t6-M\t2\tSecond\t1-1 bit\t10\t0-Ent\t0-Ana\t1-Si\t\r\n",
         {QStringLiteral("First"), QStringLiteral("Second")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project(c.ini, c.rows);
        // The table is cleared for each case, so names() sees only that case's rows.
        table.clear();
        gw::mbus::Carga_Senyales(env.services(), table);
        EXPECT_EQ(names(), c.taken);
        // None of these inputs may raise a dialog.
        EXPECT_TRUE(env.dialogs.shown.empty());
    }
    // The first of two rows at one register keeps the key.
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00010")), 1);
    // SetUp never sets the file name, so this pins it to "MBus" after the loads.
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("MBus"));
}

TEST_F(MBusSignals, FillsTheEntryFromTheRowsCells)
{
    project("[MBus]\r\nMaquinas=2\r\nM2-Activada=1\r\n",
            "1\t2\t6-Medida\t17.5\tEnergy\t7-32 bits float LSB..MSB\t12\t2-E/S\t1-Dig\t1-Si\t\r\n");
    gw::mbus::Carga_Senyales(env.services(), table);
    const int i = table.IndiceSenyal(QStringLiteral("VA00012"));
    ASSERT_EQ(i, 1);
    const shell::RegSenyal& s = table.Senyales(i);
    EXPECT_EQ(s.Dispositivo, QStringLiteral("2"));
    EXPECT_EQ(s.Referencia, QStringLiteral("6-Medida"));
    // Reg 17.5 becomes Codigo 18, and AddMB 12 gives the key VA00012.
    EXPECT_EQ(s.Codigo, 18); // 17.5 to the even neighbour
    EXPECT_EQ(s.Nombre, QStringLiteral("Energy"));
    EXPECT_EQ(s.AddMB, 12);
    EXPECT_EQ(s.ES, 2);
    EXPECT_EQ(s.AD, 1);
    // The format cell holds text, yet Formato stays empty.
    EXPECT_TRUE(s.Formato.isEmpty());
}

TEST_F(MBusSignals, AMissingDataFileGivesNoEntries)
{
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("MBus.ini")), "[MBus]\r\nMaquinas=1\r\nM1-Activada=1\r\n");
    gw::mbus::Carga_Senyales(env.services(), table);
    // Without MBus.dat nothing is taken, even with a marked meter in the settings file.
    EXPECT_EQ(table.NumSenyales(), 0);
    EXPECT_FALSE(env.dialogs.shown.empty()); // the reader tells why
}

} // namespace
