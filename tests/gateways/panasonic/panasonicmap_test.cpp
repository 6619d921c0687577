/*
 * Checks the Panasonic register map tables and the signal table built from a Panasonic.ini. The
 * first test reads the general and indoor-unit map rows directly and compares their address texts,
 * value lists and data types. The fixture writes an ini into the test environment's project
 * directory, clears the table and calls Carga_Senyales. The tests check that the 15 general
 * registers come first, that a block of 15 registers follows for each ticked slot, and that
 * building twice gives the same table.
 */
#include "../common/signallistcheck.h"
#include "core/services.h"
#include "gateways/panasonic/panasonicmap.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>
#include <vector>

using namespace orv;
using shell::SignalTable;

namespace {

// Texts the points tab shows exactly: the formula's two blanks, the four trailing blanks of
// "1-Reset", "º" as U+00BA.
TEST(PanasonicMap, RowsKeepTheirExactTexts)
{
    const auto general = gw::panasonic::panasonicGeneralMap();
    const auto unit = gw::panasonic::panasonicIndoorMap();
    for (int r = 1; r <= 15; ++r) {
        SCOPED_TRACE(r);
        // General rows carry their row number as the address text, "1" to "15".
        EXPECT_EQ(QString::fromLatin1(general[static_cast<std::size_t>(r - 1)].addr), QString::number(r));
        // Indoor rows skip two offsets: rows 1 to 13 use offsets 1 to 13, row 14 uses 15 and row
        // 15 uses 17. For example, r = 14 expects "( IU[1..128]  * 20 ) + 15".
        const int offset = r + (r == 14 ? 1 : r == 15 ? 2 : 0);
        EXPECT_EQ(QString::fromLatin1(unit[static_cast<std::size_t>(r - 1)].addr),
                  QStringLiteral("( IU[1..128]  * 20 ) + %1").arg(offset));
    }
    // EXPECT_STREQ compares every character, so the four trailing blanks must be present.
    EXPECT_STREQ(general[14].valueList, "1-Reset    ");
    // The value list holds "º" as UTF-8 bytes, so it is read with fromUtf8 and matched against
    // U+00BA.
    EXPECT_EQ(QString::fromUtf8(general[4].valueList), QStringLiteral(u"-15 to 60 \u00BAC / 5 to 140 \u00BAF"));
    EXPECT_STREQ(general[0].valueList, "259-No error, 1..255-AC error code, 256-Err.adaptor, 257-Not exist, 258-Scan");
    EXPECT_STREQ(unit[9].valueList, "259-No error, 1..255-AC error code, 256-Err.adaptor, 257-Not exist");
    EXPECT_EQ(QString::fromUtf8(unit[4].valueList), QStringLiteral(u"-35 to 92 \u00BAC / -31 to 198 \u00BAF"));
    EXPECT_STREQ(unit[14].dataType, "32 bits float");
    EXPECT_STREQ(unit[3].dataType, "16 bits signed * 10");
}

class PanasonicSignals : public ::testing::Test {
protected:
    test::TestEnv env;
    SignalTable table;

    // Points the project at the environment's directory, so Carga_Senyales reads the Panasonic.ini
    // that build() writes there.
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }

    void build(const QByteArray& keys)
    {
        // The keys follow the section header with CRLF line ends; empty keys leave a file with
        // only the section.
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Panasonic.ini")), "[Panasonic]\r\n" + keys);
        // The table is cleared before each load because one test builds several times on the same
        // fixture.
        table.clear();
        gw::panasonic::Carga_Senyales(env.services(), table);
    }
    // Collects the Modbus addresses of entries from to to, both inclusive and counted from 1.
    std::vector<int> addresses(int from, int to) const
    {
        std::vector<int> out;
        for (int i = from; i <= to; ++i)
            out.push_back(table.Senyales(i).AddMB);
        return out;
    }
};

TEST_F(PanasonicSignals, GeneralRegistersThenEachTickedSlot)
{
    // With no slot keys, only the 15 general registers are built, at addresses 1 to 15.
    build({});
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Panasonic"));
    ASSERT_EQ(table.NumSenyales(), 15);
    for (int i = 1; i <= 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.Senyales(i).AddMB, i);
        EXPECT_EQ(table.Senyales(i).Dispositivo, QStringLiteral("Zodudaz"));
        // The key of each address maps back to the entry that holds it.
        EXPECT_EQ(table.IndiceSenyal(SignalTable::keyValue(i)), i);
    }
    EXPECT_EQ(table.Senyales(15).Nombre, QStringLiteral("Consumption Reset"));
    EXPECT_EQ(table.Senyales(15).Referencia, QStringLiteral("W"));

    struct Case {
        const char* name;
        QByteArray keys;
        int count;
        std::vector<int> first; // the registers of the first slot's block
        const char* device;
    };
    // count is 15 general registers plus 15 per ticked slot, so two slots give 45. A slot's block
    // starts at slot * 20 + 1, for example 128 * 20 + 1 = 2561, and its last entry is at slot * 20
    // + 17. An Active value of 3 still ticks the slot. Link, OU and IU parts that are absent leave
    // their labels empty in the device text.
    const Case cases[] = {
        {"slot 1, with slot 2 after it",
         "D1-Active=1\r\nD1-LK=1\r\nD1-OU=2\r\nD1-IU=5\r\nD1-Name=Office\r\nD2-Active=1\r\n",
         45,
         {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 35, 37},
         "IU001(L1-OU2-IU5) - Office"},
        {"slot 128",
         "D128-Active=1\r\nD128-LK=2\r\nD128-OU=01\r\nD128-IU=64\r\nD128-Name=Hall\r\n",
         30,
         {2561, 2562, 2563, 2564, 2565, 2566, 2567, 2568, 2569, 2570, 2571, 2572, 2573, 2575, 2577},
         "IU128(L2-OU01-IU64) - Hall"},
        {"missing link, OU and IU parts",
         "D7-Active=1\r\n",
         30,
         {141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 155, 157},
         "IU007(L-OU-IU) - "},
        {"three digits below 10",
         "D9-Active=3\r\nD9-Name=Nine\r\n",
         30,
         {181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 195, 197},
         "IU009(L-OU-IU) - Nine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.keys);
        ASSERT_EQ(table.NumSenyales(), c.count);
        // Entries 16 to 30 are the first ticked slot's block.
        EXPECT_EQ(addresses(16, 30), c.first);
        EXPECT_EQ(table.Senyales(16).Dispositivo, QString::fromLatin1(c.device));
        EXPECT_EQ(table.Senyales(16).Nombre, QStringLiteral("IU Exist"));
        EXPECT_EQ(table.Senyales(30).Nombre, QStringLiteral("IU Consumption Total"));
        EXPECT_EQ(table.Senyales(30).Formato, QStringLiteral("kWh"));
        // Each address must map back to its own entry, so no two entries can share a key.
        for (int i = 1; i <= table.NumSenyales(); ++i)
            ASSERT_EQ(table.IndiceSenyal(SignalTable::keyValue(table.Senyales(i).AddMB)), i) << "entry " << i;
    }
    // After the loop the table still holds the last case, slot 9, whose last register is 9 * 20 +
    // 17 = 197.
    EXPECT_EQ(table.Senyales(30).AddMB, 197);
    build("D1-Active=1\r\nD2-Active=1\r\n");
    // Entry 31 begins the second block, and for slot 2 that block starts at 2 * 20 + 1 = 41.
    EXPECT_EQ(table.Senyales(31).AddMB, 41); // slot 2 follows at 41
}

TEST_F(PanasonicSignals, BuildingTwiceGivesTheSameTable)
{
    // Slots 3 and 90 are ticked, each with only some of its keys set.
    test::expectRebuildsTheSame(table, [this] { build("D3-Active=1\r\nD3-LK=2\r\nD90-Active=1\r\nD90-Name=Office\r\n"); });
}

} // namespace
