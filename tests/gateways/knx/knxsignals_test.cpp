/*
 * Tests gw::knx::Carga_Senyales, which reads a project's KNX.dat and fills a SignalTable with its
 * active points. Built writes a KNX.dat with a protocol line, a version, a field count, a title
 * line and the given rows, then runs the load; point and bits compose data rows in the current
 * layout. The tests check how each column maps to a signal field, the older layout, which rows are
 * skipped silently, how bit points of one Modbus register form a group of at most 16 members, and
 * that a missing file gives an empty list with one dialog.
 */
#include "core/services.h"
#include "gateways/knx/knxsignals.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using shell::SignalTable;

namespace {

// A data line of the current layout: type, name, EIS, group, listening, R W T U, format,
// AddMB, Bit, R/W, Activa.
QByteArray point(const char* name, const char* format, int addMB, const char* bit = "", const char* active = "1-Si",
                 const char* flags = "\tW\t\t")
{
    // Columns are tab separated; flags fill the four R W T U columns, and the default "\tW\t\t"
    // sets only W. Each row begins with row number 0 and type "1-Data" and ends with a tab and
    // CRLF.
    return QByteArray("0\t1-Data\t") + name + "\t1 - Switching (1 bit)\t1/1/1\t2/0/5\t" + flags + "\t" + format + "\t"
           + QByteArray::number(addMB) + "\t" + bit + "\t1-RW\t" + active + "\t\r\n";
}

QByteArray bits(int addMB, int bit)
{
    // The temporary QByteArray lives until the end of the full expression, so its constData
    // pointer stays valid throughout the call to point.
    return point("b", "4-16 bits digitals", addMB, QByteArray::number(bit).constData());
}

struct Built {
    test::TestEnv env;
    SignalTable table;

    // The defaults, version RUZ.2.0 with 15 fields, describe the current layout; the older layout
    // is RUZ.1.0 with 14.
    explicit Built(const QByteArray& rows, const char* version = "RUZ.2.0", int fields = 15)
    {
        core::Services& s = env.services();
        s.project.PathProyecto = env.dir();
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("KNX.dat")), QByteArray("PROTOCOLO=47-KNX\r\nVERSION=") + version
                                                                                + "\r\nCAMPOS=" + QByteArray::number(fields)
                                                                                + "\r\ntitles\r\n" + rows);
        gw::knx::Carga_Senyales(s, table);
    }
};

TEST(KnxSignals, ActivePointsWithTheirFields)
{
    {
        SCOPED_TRACE("an inactive row alone gives an empty list");
        Built b(point("off", "1-16 bits unsigned", 5, "", "0-No"));
        EXPECT_EQ(b.table.NumSenyales(), 0);
        // The load sets FicheroConfProyecto to "KNX" even when no signal results.
        EXPECT_EQ(b.env.services().project.FicheroConfProyecto, QStringLiteral("KNX"));
    }
    {
        SCOPED_TRACE("every field of a plain point");
        // With only the R and T flags set, Atributo2 becomes the set letters joined: "RT".
        Built b(point("Lamp", "5-32 bits unsigned", 40, "", "1-Si", "R\t\tT\t"));
        ASSERT_EQ(b.table.NumSenyales(), 1);
        // Signals are numbered from 1.
        const shell::RegSenyal& s = b.table.Senyales(1);
        EXPECT_EQ(s.Codigo, 1);
        EXPECT_EQ(s.Nombre, QStringLiteral("Lamp"));
        EXPECT_EQ(s.Referencia, QStringLiteral("1 - Switching (1 bit)"));
        EXPECT_EQ(s.Dispositivo, QStringLiteral("1/1/1"));
        EXPECT_EQ(s.Atributo1, QStringLiteral("2/0/5"));
        EXPECT_EQ(s.Atributo2, QStringLiteral("RT"));
        EXPECT_EQ(s.Formato, QStringLiteral("5-32 bits unsigned"));
        EXPECT_EQ(s.AddMB, 40);
        // ES is the leading number of the R/W column, so "1-RW" gives 1 and "2-W" gives 2.
        EXPECT_EQ(s.ES, 1);
        EXPECT_EQ(s.NumBit, 0);
        EXPECT_EQ(s.NumGrupo, 0);
        // The lookup key is "VA" plus AddMB padded to five digits: 40 gives "VA00040".
        EXPECT_EQ(b.table.IndiceSenyal(QStringLiteral("VA00040")), 1);
    }
    {
        SCOPED_TRACE("an older file: direction and active flag one column to the left, bit points bit 0");
        // The older rows have no Bit column; the second row is inactive and yields nothing.
        Built b("0\t1-Data\tOld\t\t\t\t\tW\t\t\t4-16 bits digitals\t12\t2-W\t1-Si\t\r\n"
                "0\t1-Data\tOff\t\t\t\t\tW\t\t\t1\t13\t1-RW\t0-No\t\r\n",
                "RUZ.1.0", 14);
        ASSERT_EQ(b.table.NumSenyales(), 1);
        EXPECT_EQ(b.table.Senyales(1).ES, 2);
        // With no bit stored, the 16-bit digitals point is treated as bit 0 and " b0" is appended
        // to its format.
        EXPECT_EQ(b.table.Senyales(1).Formato, QStringLiteral("4-16 bits digitals b0"));
        EXPECT_EQ(b.table.Senyales(1).NumBit, 0);
        EXPECT_EQ(b.table.Senyales(1).NumGrupo, 1);
    }
    {
        SCOPED_TRACE("a line with text for its row number gives no signal, as it gives no row");
        // The row number "stray" is not a number, so the line is dropped without any dialog.
        Built b(point("Lamp", "1-16 bits unsigned", 40) + "stray\t1-Data\tx\t\t\t\t\tW\t\t\t1\t41\t\t1-RW\t1-Si\t\r\n");
        ASSERT_EQ(b.table.NumSenyales(), 1);
        EXPECT_EQ(b.table.Senyales(1).Nombre, QStringLiteral("Lamp"));
        EXPECT_TRUE(b.env.dialogs.shown.empty()) << "the list tells of no damaged line";
    }
    {
        SCOPED_TRACE("the list follows the table: a line it leaves out for its type or R/W gives no signal");
        // Type 7 is left out, and so is a data row with R/W 9, but the "0-Error com. KNX" row is
        // kept with that same R/W.
        Built b(point("Lamp", "1-16 bits unsigned", 40) + "0\t7-None\tType 7\t\t\t\t\tW\t\t\t1\t41\t\t1-RW\t1-Si\t\r\n"
                + "0\t1-Data\tR/W 9\t\t\t\t\tW\t\t\t1\t42\t\t9-x\t1-Si\t\r\n"
                + "0\t0-Error com. KNX\tError\t\t\t\t\t\t\t\t1\t43\t\t9-x\t1-Si\t\r\n");
        ASSERT_EQ(b.table.NumSenyales(), 2);
        EXPECT_EQ(b.table.Senyales(1).Nombre, QStringLiteral("Lamp"));
        EXPECT_EQ(b.table.Senyales(2).Nombre, QStringLiteral("Error")) << "the fixed row keeps its own R/W";
        EXPECT_TRUE(b.env.dialogs.shown.empty());
    }
}

TEST(KnxSignals, BitPointsOfARegisterFormItsGroup)
{
    {
        SCOPED_TRACE("three bit points on 100 and a plain point on 101");
        // The bit points on register 100 share group 1 while the plain point on 101 has no group;
        // Miembros holds signal numbers.
        Built b(bits(100, 0) + bits(100, 1) + bits(100, 7) + point("plain", "1-16 bits unsigned", 101));
        ASSERT_EQ(b.table.NumSenyales(), 4);
        ASSERT_EQ(b.table.NumGruposBits(), 1);
        const shell::RegGrupoBits& g = b.table.GruposBits(1);
        ASSERT_EQ(g.NumMiembros, 3);
        EXPECT_EQ((std::vector<int>{g.Miembros[0], g.Miembros[1], g.Miembros[2]}), (std::vector<int>{1, 2, 3}));
        // The register key points at the first bit point met for 100.
        EXPECT_EQ(b.table.IndiceSenyal(QStringLiteral("VA00100")), 1);
        EXPECT_EQ(b.table.IndiceSenyal(QStringLiteral("VA00101")), 4);
        EXPECT_EQ(b.table.Senyales(3).Formato, QStringLiteral("4-16 bits digitals b7"));
        EXPECT_EQ(b.table.Senyales(3).NumBit, 7);
        EXPECT_EQ(b.table.Senyales(4).NumGrupo, 0);
    }
    {
        SCOPED_TRACE("interleaved registers: group 1 is the register met first");
        // Groups are numbered in order of first appearance: 200 is group 1 and 100 group 2.
        Built b(bits(200, 0) + bits(100, 0) + bits(200, 1));
        ASSERT_EQ(b.table.NumGruposBits(), 2);
        EXPECT_EQ(b.table.Senyales(1).NumGrupo, 1);
        EXPECT_EQ(b.table.Senyales(2).NumGrupo, 2);
        EXPECT_EQ(b.table.Senyales(3).NumGrupo, 1);
        EXPECT_EQ(b.table.GruposBits(1).NumMiembros, 2);
    }
    {
        SCOPED_TRACE("a 17th bit point names the full group without joining it");
        QByteArray rows;
        // Bits 0 through 15, then bit 0 again as the 17th point.
        for (int i = 0; i < 17; ++i)
            rows += bits(100, i % 16);
        Built b(rows);
        ASSERT_EQ(b.table.NumSenyales(), 17);
        ASSERT_EQ(b.table.NumGruposBits(), 1);
        EXPECT_EQ(b.table.GruposBits(1).NumMiembros, 16);
        EXPECT_EQ(b.table.Senyales(17).NumGrupo, 1);
        // A value for the register reaches the members only.
        ASSERT_TRUE(b.table.updateSignal(QStringLiteral("VA00100"), 0x8001));
        EXPECT_EQ(b.table.Senyales(1).Valor, QStringLiteral("1"));
        EXPECT_EQ(b.table.Senyales(2).Valor, QStringLiteral("0"));
        EXPECT_EQ(b.table.Senyales(16).Valor, QStringLiteral("1"));
        EXPECT_EQ(b.table.Senyales(17).Valor, QString());
    }
    {
        SCOPED_TRACE("a register's plain point first keeps the key; its later bit points still group");
        // A plain point met first keeps the register key, yet the later bit point still forms
        // group 1.
        Built b(point("plain", "1-16 bits unsigned", 100) + bits(100, 3));
        EXPECT_EQ(b.table.IndiceSenyal(QStringLiteral("VA00100")), 1);
        EXPECT_EQ(b.table.Senyales(2).NumGrupo, 1);
    }
}

TEST(KnxSignals, AMissingFileGivesAnEmptyList)
{
    // No KNX.dat is written, so the load finds no file.
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    SignalTable table;
    gw::knx::Carga_Senyales(env.services(), table);
    EXPECT_EQ(table.NumSenyales(), 0);
    EXPECT_EQ(env.dialogs.shown.size(), 1u) << "one box, not one for the version and one for the rows";
}

} // namespace
