/*
 * Tests Carga_Senyales, which fills a signal table from the project's AlgorexPrn.dat and the
 * CharSet key of AlgorexPrn.ini. The fixture writes both files in the temporary project folder.
 * line(i) renders signal i as device, reference, name, address, E/S and A/D joined by '|'. Signals
 * are numbered from 1 and looked up by a VA key built from their Modbus address.
 */
#include "core/services.h"
#include "gateways/algorexprn/algorexprnsignals.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

class AlgorexSignals : public ::testing::Test {
protected:
    test::TestEnv env;
    shell::SignalTable table;

    void SetUp() override { env.services().project.PathProyecto = env.dir(); }
    void writeDat(const QByteArray& rows) const
    {
        test::writeAll(env.path(QStringLiteral("AlgorexPrn.dat")),
                       "PROTOCOLO=63-ALGOREXPRN\r\nVERSION=RUZ.1.0\r\nCAMPOS=11\r\ntitles\t\r\n"
                           + QByteArray(rows).replace('|', '\t'));
    }
    void writeIni(const QByteArray& ini) const { test::writeAll(env.path(QStringLiteral("AlgorexPrn.ini")), ini); }
    QString line(int i) const
    {
        const shell::RegSenyal& s = table.Senyales(i);
        return QStringList{s.Dispositivo,         s.Referencia,         s.Nombre, QString::number(s.AddMB),
                           QString::number(s.ES), QString::number(s.AD)}
            .join(u'|');
    }
};

TEST_F(AlgorexSignals, ActiveRowsInFileOrderKeyedByTheirAddress)
{
    writeIni("[AlgorexPrn]\r\nCharSet=177\r\n");
    writeDat("1|2-Dialer|-|-|-|-|Dialer|1|0-Ent|0-Ana|1-Si\t\r\n"
             "2|3-Pwr.Supply|-|-|-|-|Pwr.Supply|2|0-Ent|0-Ana|0-No\t\r\n" // inactive: no entry, no number
             "3|4-Battery|-|-|-|-|Battery|3|0-Ent|0-Ana|1-Si\t\r\n"
             "4|1-Element|12|345|6|78|\xF9\xEC\xE5\xED|100|1-Sal|1-Dig|1-Si\t\r\n" // a Hebrew name
             "5|1-Element|5|12|3|7|Twin|100|2-E/S|0-Ana|1-Si\t\r\n");              // the key stays with the first
    gw::algorexprn::Carga_Senyales(env.services(), table);
    // Loading the signals also sets the project's configuration file name.
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("AlgorexPrn"));
    EXPECT_EQ(table.CharSetSenyales, 177);
    // Five rows with one inactive give four signals, so the battery becomes signal 2.
    ASSERT_EQ(table.NumSenyales(), 4);
    // Fixed types use 00-000-000-00 as reference. Elements give area, section, zone and element
    // padded to 2, 3, 3 and 2 digits, so 12, 345, 6, 78 becomes 12-345-006-78.
    EXPECT_EQ(line(1), QStringLiteral("2-Dialer|00-000-000-00|Dialer|1|0|0"));
    EXPECT_EQ(line(2), QStringLiteral("4-Battery|00-000-000-00|Battery|3|0|0"));
    // E/S and A/D come out as the leading digits of their texts: 1-Sal gives 1, 1-Dig gives 1 and
    // 2-E/S gives 2.
    EXPECT_EQ(line(3), QStringLiteral("1-Element|12-345-006-78|\u05E9\u05DC\u05D5\u05DD|100|1|1"));
    EXPECT_EQ(line(4), QStringLiteral("1-Element|05-012-003-07|Twin|100|2|0"));
    // The key is VA plus the address padded to five digits. Two signals share address 100, and
    // VA00100 finds the first, signal 3.
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00001")), 1);
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00003")), 2);
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00100")), 3);
    EXPECT_TRUE(env.dialogs.texts().isEmpty());
}

TEST_F(AlgorexSignals, WithoutADataFileTheSetIsStillTaken)
{
    writeIni("[AlgorexPrn]\r\nCharSet=128\r\n");
    // The CharSet is still read from the .ini although the .dat is missing.
    gw::algorexprn::Carga_Senyales(env.services(), table);
    EXPECT_EQ(table.NumSenyales(), 0);
    EXPECT_EQ(table.CharSetSenyales, 128);
    ASSERT_EQ(env.dialogs.texts().size(), 1);
    EXPECT_TRUE(env.dialogs.texts().front().startsWith(env.services().Traduce(QStringLiteral("NoSeEncuentraFicheroConf"))));
}

} // namespace
