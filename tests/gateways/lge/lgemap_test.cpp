/*
 * Tests the static register map for LGE.ini units and the signal list Carga_Senyales builds from
 * it. The first test pins the texts of the map's 30 rows; the LgeSignals fixture writes LGE.ini
 * into a temporary project folder, fills a SignalTable and checks the registers listed, the device
 * text and that each entry can be found by its key. Each slot owns a block of 50 registers,
 * register = (slot - 1) * 50 + row: row 1 of slot 64 is 63 * 50 + 1 = 3151.
 */
#include "../common/signallistcheck.h"
#include "core/services.h"
#include "gateways/lge/lgemap.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>
#include <vector>

using namespace orv;
using shell::SignalTable;

namespace {

// Texts the viewer and the points tab rely on exactly: the formula, the first row's name the
// viewer matches, "º" as U+00BA.
TEST(LgeMap, RowsKeepTheirExactTexts)
{
    const auto map = gw::lge::lgeMap();
    // All 30 rows carry the same address formula text, each with its own 1-based row number.
    for (int r = 0; r < 30; ++r) {
        SCOPED_TRACE(r);
        const gw::lge::LgeMapRow& row = map[static_cast<std::size_t>(r)];
        EXPECT_EQ(QString::fromLatin1(row.addr), QStringLiteral("( IU[0..63] * 50 ) + %1").arg(r + 1));
        // Where a type has the row, it has it with the row's access.
        for (const char* a : row.byType)
            EXPECT_TRUE(QByteArrayView(a) == "-" || QByteArrayView(a) == QByteArrayView(row.accessCode));
    }
    EXPECT_STREQ(map[0].signal, "Communication AC Error");
    EXPECT_STREQ(map[0].dataType, "16 bits unsigned");
    EXPECT_STREQ(map[3].dataType, "16 bits signed * 10");
    // Read as UTF-8, so the row must hold the degree sign encoded in UTF-8 for the match to hold.
    EXPECT_EQ(QString::fromUtf8(map[3].valueList), QStringLiteral(u"18 to 30 \u00BAC"));
    EXPECT_EQ(QString::fromUtf8(map[21].valueList), QStringLiteral(u"18 to 30 \u00BAC (AIR) / 6 to 80 \u00BAC (WATER)"));
    EXPECT_STREQ(map[13].signal, "Filter Reset (Reserved, not available)");
    EXPECT_STREQ(map[13].accessCode, "W");
    EXPECT_STREQ(map[29].signal, "Accumulated power (if PDI is present)");
    EXPECT_STREQ(map[29].dataType, "32 bits float");
}

class LgeSignals : public ::testing::Test {
protected:
    test::TestEnv env;
    SignalTable table;

    // Carga_Senyales reads LGE.ini from the project path, so it must point at the folder build()
    // writes into.
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }

    // Builds the list from a settings file whose [LGE] holds `keys`.
    void build(const QByteArray& keys)
    {
        // The file is overwritten and the table cleared on each call, so entries of an earlier
        // build cannot carry over.
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("LGE.ini")), "[LGE]\r\n" + keys);
        table.clear();
        gw::lge::Carga_Senyales(env.services(), table);
    }
    std::vector<int> addresses() const
    {
        std::vector<int> out;
        for (int i = 0; i < table.NumSenyales(); ++i)
            out.push_back(table.Senyales(i).AddMB);
        return out;
    }
    // Every filled entry, the first included, is found under the key of its own address.
    void expectEveryEntryKeyed() const
    {
        // keyValue turns a register into its lookup key; register 1 gives "VA00001", as the loop
        // over 1..10 below shows.
        for (int i = 0; i < table.NumSenyales(); ++i)
            ASSERT_EQ(table.IndiceSenyal(SignalTable::keyValue(table.Senyales(i).AddMB)), i) << "entry " << i;
    }
};

// The registers each type has, typed from the map's rows-per-type table (offsets in slot 1's
// block, which starts at register 1).
TEST_F(LgeSignals, EachTypeListsTheRowsOfItsColumn)
{
    struct Case {
        const char* type;
        bool pdi;
        std::vector<int> registers;
    };
    // Registers of slot 1 for each type; with PDI=1 every type but VENT also gets row 30.
    const std::vector<int> ac = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<int> vent = {1, 7, 8, 9, 10, 11, 12, 13, 14};
    const std::vector<int> dx = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20};
    const std::vector<int> awhp = {1, 2, 3, 5, 8, 9, 10, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    const auto plus30 = [](std::vector<int> v) {
        v.push_back(30);
        return v;
    };
    const Case cases[] = {
        {"AC", false, ac}, {"AC", true, plus30(ac)}, {"VENT", false, vent}, {"VENT", true, vent},
        {"DX", false, dx}, {"DX", true, plus30(dx)}, {"AWHP", false, awhp}, {"AWHP", true, plus30(awhp)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.pdi ? " with PDI" : ""));
        // Slot 1 only, so the registers equal the row numbers.
        build(QByteArray("D1-Active=1\r\nD1-TP=") + c.type + "\r\n" + (c.pdi ? "PDI=1\r\n" : ""));
        EXPECT_EQ(addresses(), c.registers);
        EXPECT_EQ(table.NumSenyales(), static_cast<int>(c.registers.size()));
        expectEveryEntryKeyed();
    }
}

TEST_F(LgeSignals, EntriesStartAtZeroInSlotOrder)
{
    // Only the [LGE] header: no slot is active, so the table and its key index stay empty.
    build({});
    // Building the list also sets the project's configuration file name.
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("LGE"));
    EXPECT_EQ(table.NumSenyales(), 0);
    EXPECT_EQ(table.keyCount(), 0);

    build("D1-Active=1\r\nD1-IU=00\r\nD1-TP=AC\r\nD1-Name=Hall\r\n");
    ASSERT_EQ(table.NumSenyales(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA%1").arg(i + 1, 5, 10, QLatin1Char('0'))), i);
    const shell::RegSenyal& first = table.Senyales(0);
    EXPECT_EQ(first.Nombre, QStringLiteral("Communication AC Error"));
    EXPECT_EQ(first.Referencia, QStringLiteral("R"));
    EXPECT_EQ(first.Formato, QStringLiteral("0-Ok, 1-Error"));
    // The unit number is the 0-based slot in two decimal digits; the address, type and name are as
    // stored.
    EXPECT_EQ(first.Dispositivo, QStringLiteral("Unit: 00 / Add: 00 / Type: AC / Name: Hall"));
    EXPECT_EQ(table.Senyales(10).Nombre, QString()); // the empty entry after the last
    // A value reaches entry 0, and CLEARALL clears it there too.
    EXPECT_TRUE(table.updateSignal(QStringLiteral("VA00001"), 1));
    EXPECT_EQ(table.Senyales(0).Valor, QStringLiteral("1"));
    table.BorraValores();
    EXPECT_EQ(table.Senyales(0).Valor, QStringLiteral("0"));

    struct Case {
        const char* name;
        QByteArray keys;
        std::vector<int> registers;
        const char* device; // of the first entry
    };
    // PDI=2 counts as no PDI. Type texts are compared exactly, so "ac" and an empty type list
    // nothing. Slots are listed in slot order whatever the key order. Any non-zero Active enables
    // a slot, which then takes AC and the address n - 1: slot 12 gives "0B" and registers
    // 551..560.
    const Case cases[] = {
        {"VENT in slot 64",
         "D64-Active=1\r\nD64-IU=3F\r\nD64-TP=VENT\r\nPDI=1\r\n",
         {3151, 3157, 3158, 3159, 3160, 3161, 3162, 3163, 3164},
         "Unit: 63 / Add: 3F / Type: VENT / Name: "},
        {"PDI 2 is no PDI",
         "D1-Active=1\r\nPDI=2\r\n",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         "Unit: 00 / Add: 00 / Type: AC / Name: "},
        {"a type text other than the four gives nothing", "D1-Active=1\r\nD1-TP=ac\r\nD2-Active=1\r\nD2-TP=\r\n", {}, nullptr},
        {"slots 5 and 2 give slot 2 first",
         "D5-Active=1\r\nD5-TP=VENT\r\nD2-Active=1\r\nD2-TP=VENT\r\nD2-IU=1A\r\n",
         {51, 57, 58, 59, 60, 61, 62, 63, 64, 201, 207, 208, 209, 210, 211, 212, 213, 214},
         "Unit: 01 / Add: 1A / Type: VENT / Name: "},
        {"an enabled slot without keys is AC at the form's address",
         "D12-Active=7\r\n",
         {551, 552, 553, 554, 555, 556, 557, 558, 559, 560},
         "Unit: 11 / Add: 0B / Type: AC / Name: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.keys);
        EXPECT_EQ(addresses(), c.registers);
        if (c.device) {
            EXPECT_EQ(table.Senyales(0).Dispositivo, QString::fromLatin1(c.device));
        }
        expectEveryEntryKeyed();
    }
}

TEST_F(LgeSignals, BuildingTwiceGivesTheSameTable)
{
    // The same file is built more than once into the same table, and the tables must match.
    test::expectRebuildsTheSame(
        table, [this] { build("D3-Active=1\r\nD3-TP=DX\r\nD9-Active=1\r\nD9-Name=Office\r\nPDI=1\r\n"); }, 0);
}

} // namespace
