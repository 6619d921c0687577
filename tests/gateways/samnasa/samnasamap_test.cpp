/*
 * Checks the Samsung NASA register map and the signal list built from it. RowsKeepTheirExactTexts
 * reads rows of samNasaMap() directly. The SamNasaSignals fixture writes a SamNASA.ini into the
 * test project, runs Carga_Senyales to fill a SignalTable, and compares each entry's address,
 * name, device text, access and format. In every case here, the first 17 entries are the 16
 * outdoor-unit errors and the addressing error, and the per-unit entries start at index 18.
 */
#include "../common/signallistcheck.h"
#include "core/services.h"
#include "gateways/samnasa/samnasamap.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>
#include <vector>

using namespace orv;
using shell::SignalTable;

namespace {

// Texts the viewer and the points tab rely on exactly: the formula with its blanks, the
// trailing blank of row 11, "º" as U+00BA.
TEST(SamNasaMap, RowsKeepTheirExactTexts)
{
    const auto map = gw::samnasa::samNasaMap();
    struct Case {
        int row;
        const char* addr;
        const char* signal;
        QString valueList;
    };
    // Rows 0 and 1 are the outdoor rows. From row 2 on, each row is per unit: rows up to 24 fall
    // in the first address range and rows from 25 in the second.
    const Case cases[] = {
        {0, "OU_Addr[0..15] + 1", "Communication Error OU", QStringLiteral("0-No error, 1-Error")},
        {1, "17", "OU Addressing Error", QStringLiteral("0-OU Addressing OK; 1-Manual Addr in OU required")},
        {2, "( IU[1..64] * 25 ) + 1", "Communication Status", QStringLiteral("b0-Exist, b1-Ready, b2-Data updated, b3-Type OK")},
        {11, "( IU[1..64] * 25 ) + 10", "Ambient Temperature", QStringLiteral(u"\u00BAC x 10, -41 to 100 \u00BAC ")},
        {24, "( IU[1..64] * 25 ) + 23", "Discharge Current Temp.", QStringLiteral(u"\u00BAC x 10")},
        {25, "( IU[1..64] * 25 ) + 2001", "Hot Water On/Off", QStringLiteral("0-Off, 1-On")},
        {30, "( IU[1..64] * 25 ) + 2006", "Slave Chiller Unit in Error",
         QStringLiteral("b0: 1-Error in Unit 0, ... b7: 1-Error in Unit 7; b8: 1-Error in Unit 8, ... b15: 1-Error in Unit 15")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const gw::samnasa::SamNasaMapRow& r = map[static_cast<std::size_t>(c.row)];
        EXPECT_STREQ(r.addr, c.addr);
        EXPECT_STREQ(r.signal, c.signal);
        EXPECT_EQ(QString::fromUtf8(r.valueList), c.valueList);
    }
    // Every per-unit row's formula ends with its offset: row - 1 up to row 24, row + 1976 after.
    for (int k = 2; k <= 30; ++k) {
        SCOPED_TRACE(k);
        // For example, row 11 ends in + 10 and row 25 ends in + 2001.
        EXPECT_EQ(QString::fromLatin1(map[static_cast<std::size_t>(k)].addr),
                  QStringLiteral("( IU[1..64] * 25 ) + %1").arg(k <= 24 ? k - 1 : k + 1976));
    }
}

// Each test gets a fresh environment, and SetUp makes its directory the project path, which is
// where build() writes the file.
class SamNasaSignals : public ::testing::Test {
protected:
    test::TestEnv env;
    SignalTable table;

    void SetUp() override { env.services().project.PathProyecto = env.dir(); }

    // Builds the list from a settings file whose [SamNASA] holds `keys`.
    void build(const QByteArray& keys)
    {
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("SamNASA.ini")), "[SamNASA]\r\n" + keys);
        // Cleared before each build, so the counts and addresses reflect only this file.
        table.clear();
        gw::samnasa::Carga_Senyales(env.services(), table);
    }
    // Collects the Modbus addresses of the entries from index `from` to the last one, inclusive,
    // since the table numbers its entries from 1.
    std::vector<int> addresses(int from) const
    {
        std::vector<int> out;
        for (int i = from; i <= table.NumSenyales(); ++i)
            out.push_back(table.Senyales(i).AddMB);
        return out;
    }
    // For each entry, looking up the key of its address must give back that entry's index, so no
    // two entries share an address.
    void expectEveryEntryKeyed() const
    {
        for (int i = 1; i <= table.NumSenyales(); ++i)
            ASSERT_EQ(table.IndiceSenyal(SignalTable::keyValue(table.Senyales(i).AddMB)), i) << "entry " << i;
    }
};

TEST_F(SamNasaSignals, WithoutUnitsTheOutdoorUnitsAndTheAddressingErrorAreListed)
{
    // No keys under [SamNASA], so no unit is active and only the fixed part is listed.
    build({});
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("SamNASA"));
    ASSERT_EQ(table.NumSenyales(), 17);
    for (int ou = 0; ou < 16; ++ou) {
        SCOPED_TRACE(ou);
        // Entry ou+1 holds OU ou. OU 7, for example, is entry 8 at address 8, named Communication
        // Error OU-7, with the two-digit device OU 07.
        const shell::RegSenyal& e = table.Senyales(ou + 1);
        EXPECT_EQ(e.AddMB, ou + 1);
        EXPECT_EQ(e.Nombre, QStringLiteral("Communication Error OU-%1").arg(ou));
        EXPECT_EQ(e.Dispositivo, QStringLiteral("OU %1").arg(ou, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(e.Referencia, QStringLiteral("R"));
        EXPECT_EQ(e.Formato, QStringLiteral("0-No error, 1-Error"));
    }
    EXPECT_EQ(table.Senyales(17).AddMB, 17);
    EXPECT_EQ(table.Senyales(17).Nombre, QStringLiteral("OU Addressing Error"));
    EXPECT_EQ(table.Senyales(17).Dispositivo, QStringLiteral("All OUs / Any OU"));
    expectEveryEntryKeyed();
}

// The rows each unit type has, typed from the map's rows-by-type table; slot 1's block starts
// at 25 + row - 1, its second range at 25 + 1976 + row.
TEST_F(SamNasaSignals, EachTypeListsTheRowsOfItsColumn)
{
    // Row 2 gives 25 + 2 - 1 = 26, and row 25 gives 25 + 25 + 1976 = 2026.
    const auto address = [](int row) { return row <= 24 ? 25 + row - 1 : 25 + row + 1976; };
    const auto rowsOf = [&](std::initializer_list<int> rows) {
        std::vector<int> out;
        for (const int r : rows)
            out.push_back(address(r));
        return out;
    };
    // Rows 2 and 3 appear for every type, including unknown and missing ones.
    const std::vector<int> iu = rowsOf({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 21, 22, 24});
    const std::vector<int> he = rowsOf({2, 3, 4, 5, 12, 13, 15, 16, 17, 25, 26, 27, 28});
    struct Case {
        const char* type;
        std::vector<int> registers;
    };
    // HE, HT and EHS share one column. A number with no column (9 or 0), a negative number, or an
    // empty type gets only rows 2 and 3, and a bare 3 lists as 3-HT does.
    const Case cases[] = {
        {"1-IU", iu},
        {"2-HE", he},
        {"3-HT", he},
        {"7-EHS", he},
        {"4-AHU", rowsOf({2, 3, 4, 5, 8, 10, 11, 12, 13, 21, 22, 24})},
        {"5-ERV", rowsOf({2, 3, 8, 9, 12, 13, 18, 19, 20})},
        {"6-ERV+", rowsOf({2, 3, 4, 5, 8, 9, 12, 13, 18, 19, 20})},
        {"8-CHILLER", rowsOf({2, 3, 4, 5, 12, 13, 17, 23, 29, 30})},
        {"9-NEW", rowsOf({2, 3})},
        {"0-NONE", rowsOf({2, 3})},
        {"-2-IU", rowsOf({2, 3})},
        {"", rowsOf({2, 3})},
        {"3", he}, // only the number counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        build(QByteArray("D1-Active=1\r\nD1-Type=") + c.type + "\r\n");
        // The 17 fixed entries come before the unit's own.
        EXPECT_EQ(table.NumSenyales(), 17 + static_cast<int>(c.registers.size()));
        EXPECT_EQ(addresses(18), c.registers);
        expectEveryEntryKeyed();
    }
    // The counts of the map's table, as a sum over the types.
    const std::vector<std::pair<const char*, int>> counts = {{"1-IU", 16},   {"2-HE", 13},      {"4-AHU", 12}, {"5-ERV", 9},
                                                             {"6-ERV+", 11}, {"8-CHILLER", 10}, {"12-X", 2}};
    for (const auto& [type, count] : counts) {
        SCOPED_TRACE(type);
        build(QByteArray("D1-Active=1\r\nD1-Type=") + type + "\r\n");
        EXPECT_EQ(table.NumSenyales(), 17 + count);
    }
}

TEST_F(SamNasaSignals, UnitEntriesFollowTheirSlotAndCarryTheirRows)
{
    // Slot 1 typed 1-IU adds 16 entries to the 17 fixed ones, 33 in all.
    build("D1-Active=1\r\nD1-OU=0\r\nD1-IU=5\r\nD1-Type=1-IU\r\nD1-Name=Hall\r\n");
    ASSERT_EQ(table.NumSenyales(), 33);
    EXPECT_EQ(addresses(18), (std::vector<int>{26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 45, 46, 48}));
    const shell::RegSenyal& status = table.Senyales(18);
    EXPECT_EQ(status.Nombre, QStringLiteral("Communication Status"));
    EXPECT_EQ(status.Referencia, QStringLiteral("R"));
    // The device text holds the slot number, OU and IU in two digits each, the type without its
    // number, and the name.
    EXPECT_EQ(status.Dispositivo, QStringLiteral("IU 01 / Add 00-05 / IU / Hall"));
    EXPECT_EQ(table.Senyales(21).Nombre, QStringLiteral("Op. Mode"));
    EXPECT_EQ(table.Senyales(21).Referencia, QStringLiteral("RW"));
    EXPECT_EQ(table.Senyales(25).Nombre, QStringLiteral("Filter Alarm Reset"));
    EXPECT_EQ(table.Senyales(25).Referencia, QStringLiteral("W"));
    EXPECT_EQ(table.Senyales(27).Formato, QStringLiteral(u"\u00BAC x 10, -41 to 100 \u00BAC "));
    EXPECT_EQ(table.Senyales(33).Nombre, QStringLiteral("Discharge Current Temp."));

    // Slot 2's block is 25 further on: row 2 is at 50 + 2 - 1 = 51, and row 29 is at 50 + 29 +
    // 1976 = 2055.
    build("D2-Active=1\r\nD2-OU=3\r\nD2-IU=12\r\nD2-Type=8-CHILLER\r\n");
    ASSERT_EQ(table.NumSenyales(), 27);
    EXPECT_EQ(addresses(18), (std::vector<int>{51, 52, 53, 54, 61, 62, 66, 72, 2055, 2056}));
    // An empty name leaves the device text ending in " / ".
    EXPECT_EQ(table.Senyales(18).Dispositivo, QStringLiteral("IU 02 / Add 03-12 / CHILLER / "));
    EXPECT_EQ(table.Senyales(23).Nombre, QStringLiteral("RC Restriction"));
    EXPECT_EQ(table.Senyales(23).Referencia, QStringLiteral("RW")); // the chiller column

    // The address follows the slot, not the unit's OU and IU.
    build("D64-Active=1\r\nD64-OU=1\r\nD64-IU=1\r\nD64-Type=3-HT\r\n");
    ASSERT_EQ(table.NumSenyales(), 30);
    EXPECT_EQ(table.Senyales(18).AddMB, 1601);
    EXPECT_EQ(table.Senyales(23).Referencia, QStringLiteral("R")); // RC Restriction for the hydro units
    EXPECT_EQ(table.Senyales(30).AddMB, 3604);
    EXPECT_EQ(table.Senyales(30).Nombre, QStringLiteral("Hot Water Current Temp."));

    // An active slot without its other keys is OU 0, IU 0, "1-IU", unnamed; slots in order.
    build("D6-Active=1\r\nD5-Active=1\r\nD5-Type=5-ERV\r\n");
    ASSERT_EQ(table.NumSenyales(), 17 + 9 + 16);
    // Slot 5's 9 ERV rows start at 125 + 1 = 126, so slot 6, as a default 1-IU, starts at entry 18
    // + 9 = 27 with address 150 + 1 = 151.
    EXPECT_EQ(table.Senyales(18).AddMB, 126);
    EXPECT_EQ(table.Senyales(18).Dispositivo, QStringLiteral("IU 05 / Add 00-00 / ERV / "));
    EXPECT_EQ(table.Senyales(27).AddMB, 151);
    EXPECT_EQ(table.Senyales(27).Dispositivo, QStringLiteral("IU 06 / Add 00-00 / IU / "));
    expectEveryEntryKeyed();
}

TEST_F(SamNasaSignals, BuildingTwiceGivesTheSameTable)
{
    // The same file built twice must give identical tables.
    test::expectRebuildsTheSame(table,
                                [this] { build("D7-Active=1\r\nD7-OU=3\r\nD9-Active=1\r\nD9-Name=Office\r\nD9-Type=2-HE\r\n"); });
}

} // namespace
