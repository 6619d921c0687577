/*
 * Checks the Samsung register map: first the description rows that samsungMapRows returns, then
 * the signal table that Carga_Senyales builds from the [Samsung] keys. With no unit the table
 * holds register 1, register 1938 and the 1024 MIM-AC presence registers. Each active unit adds
 * its 14 unit registers and its two address registers. Each MIM in use adds its 9 registers once,
 * in order of first use. Presence and ready keys of MIMs without units resolve to entry 0. The
 * fixture writes the keys, clears the table and rebuilds it before each check.
 */
#include "../common/signallistcheck.h"
#include "core/services.h"
#include "gateways/samsung/samsungmap.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using shell::SignalTable;

namespace {

// The register map's description rows as the points tab shows them, typed from the map's
// layout: the formula texts keep their double and trailing blanks, "º" is U+00BA.
TEST(SamsungMap, TheTwentyEightRowsReadAsTheGatewayDescribesThem)
{
    // The unit formula keeps its double blank before the closing parenthesis. Unit n's k-th
    // register is 1 + (n-1)*14 + k.
    const QString iu = QStringLiteral("1 + ( ( IndoorUnit[1..128] - 1  )  * 14 ) + ");
    const QString mim = QStringLiteral(" 1793 + ( OutdoorUnit[0..15] x 9 ) + ");
    const struct {
        QString addr;
        const char* accessCode;
        const char* signal;
        QString valueList;
    } expected[] = {
        {QStringLiteral("1"), "R", "Communication error", QStringLiteral("0-No error, 1-Error")},
        {iu + "1", "R", "Present", QStringLiteral("0-Not present, 1-Present")},
        {iu + "2", "R", "K2 Switch Off", QStringLiteral("0-K2 On, 1-K2 Off (READY)")},
        {iu + "3", "RW", "On/Off", QStringLiteral("0-Off, 1-On")},
        {iu + "4", "RW", "Mode",
         QStringLiteral("0-Cool, 1-Heat, 2-Dry, 3-Fan, 4-Auto (ERV: 0-Heat Exchange, 1-Bypass, 3-Sleep, 4-Auto)")},
        {iu + "5", "R", "Mode when Auto", QStringLiteral("0-Auto cooling, 1-Auto heating")},
        {iu + "6", "RW", "Setpoint temperature", QStringLiteral("Celsius value, 16 to 30")},
        {iu + "7", "R", "Ambient temperature", QStringLiteral("Celsius value -55 to 200")},
        {iu + "8", "RW", "Fan direction", QStringLiteral("0-Stop, 1-Up/Down, 2-Left/Right, 3-Both")},
        {iu + "9", "RW", "Fan speed", QStringLiteral("0-Auto, 1-Low, 2-Middle, 3-High")},
        {iu + "10", "RW", "Remote Control", QStringLiteral("0-Enabled, 1-Disabled")},
        {iu + "11", "R", "Filter alarm", QStringLiteral("0-Normal, 1-Alarm")},
        {iu + "12", "R", "Error code", QStringLiteral("0-No error, X-Error (100 to 999)")},
        {iu + "13", "RW", "Filter reset", QStringLiteral("1-Filter reset")},
        {iu + "14", "RW", "Last command execution", QStringLiteral("0-Ok, 1-Fail")},
        {mim + "1", "R", "MIM Present", QStringLiteral("0-Not present, 1-Present")},
        {mim + "2", "R", "MIM Ready", QStringLiteral("0-Not ready, 1-Ready")},
        {mim + "3", "R", "Outdoor unit Compressor status", QStringLiteral("0-Off, 1-On")},
        {mim + "4", "R", "Outdoor unit Discharge temperature", QStringLiteral(u"Celsius value 0\u00BAC to 255")},
        {mim + "5", "R", "Outdoor unit CondOut temperature", QStringLiteral("Celsius value -55 to 200")},
        {mim + "6", "R", "Outdoor unit Oil temperature", QStringLiteral("Celsius value -55 to 200")},
        {mim + "7", "R", "Outdoor unit Suction temperature", QStringLiteral("Celsius value -55 to 200")},
        {mim + "8", "R", "Outdoor unit Exterior temperature", QStringLiteral("Celsius value -55 to 200")},
        {mim + "9", "R", "Outdoor unit Error code", QStringLiteral("0-No error, X-Error")},
        {QStringLiteral("1938"), "R", "Doing tracking", QStringLiteral("0-Polling, 1-Tracking")},
        {QStringLiteral(" 1939 + ( MIM[0..15] x 64 ) + AC[0..63]"), "R", "MIM-AC Present in system",
         QStringLiteral("0-Not Present, 1-Present")},
        {QStringLiteral(" 2963 + ( ( IndoorUnit[1..128] - 1 ) x 2 )"), "R", "MIM of Indoor Unit", QStringLiteral("0..15")},
        {QStringLiteral(" 2964 + ( ( IndoorUnit[1..128] - 1 ) x 2 )"), "R", "AC of Indoor Unit", QStringLiteral("0..63")},
    };
    // Rows come in the order expected lists them: general, the 14 unit rows, the 9 MIM rows, then
    // the system rows.
    const auto rows = gw::samsung::samsungMapRows();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QString::fromUtf8(rows[i].addr), expected[i].addr);
        EXPECT_STREQ(rows[i].accessCode, expected[i].accessCode);
        EXPECT_STREQ(rows[i].signal, expected[i].signal);
        EXPECT_EQ(QString::fromUtf8(rows[i].valueList), expected[i].valueList);
    }
}

class SamsungSignals : public ::testing::Test {
protected:
    test::TestEnv env;
    SignalTable table;

    // Points the project at the temporary directory, so build writes the Samsung.ini that
    // Carga_Senyales reads.
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }

    // Builds the list from a settings file whose [Samsung] holds `keys`.
    void build(const QByteArray& keys)
    {
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Samsung.ini")), "[Samsung]\r\n" + keys);
        // Cleared first, so a count reflects only this build.
        table.clear();
        gw::samsung::Carga_Senyales(env.services(), table);
    }
    // Looks an entry up by the key of its Modbus address rather than by its position.
    const shell::RegSenyal& at(int address) const { return table.Senyales(table.IndiceSenyal(SignalTable::keyValue(address))); }
    // Returns the entry index for an address. The tests expect 0 for a MIM without units and -1
    // for an address not listed.
    int entryOf(int address) const { return table.IndiceSenyal(SignalTable::keyValue(address)); }
    // Every listed entry is found under the key of its own address.
    void expectEveryEntryKeyed() const
    {
        // Starts at 1 because entry 0 takes in the keys of unused MIMs and is not keyed by its own
        // address.
        for (int i = 1; i <= table.NumSenyales(); ++i)
            ASSERT_EQ(entryOf(table.Senyales(i).AddMB), i) << "entry " << i;
    }
};

TEST_F(SamsungSignals, NoUnitListsTheGeneralRegistersAndTakesInEveryMimsPresence)
{
    build({});
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Samsung"));
    // 1026 = register 1, register 1938, and 16*64 MIM-AC presence registers at 1939..2962.
    ASSERT_EQ(table.NumSenyales(), 1026);
    EXPECT_EQ(table.Senyales(1).AddMB, 1);
    EXPECT_EQ(table.Senyales(1).Nombre, QStringLiteral("Communication error"));
    EXPECT_EQ(table.Senyales(1).Dispositivo, QString());
    EXPECT_EQ(table.Senyales(2).AddMB, 1938);
    EXPECT_EQ(table.Senyales(3).AddMB, 1939);
    EXPECT_EQ(table.Senyales(3).Dispositivo, QStringLiteral("MIM 00 - AC 00"));
    // Presence entries follow entry 3 in MIM-major order, so MIM 5, AC 7 is entry 3 + 320 + 7 =
    // 330.
    EXPECT_EQ(table.Senyales(3 + 64 * 5 + 7).Dispositivo, QStringLiteral("MIM 05 - AC 07"));
    EXPECT_EQ(table.Senyales(1026).AddMB, 2962);
    EXPECT_EQ(table.Senyales(1026).Referencia, QStringLiteral("R"));
    EXPECT_EQ(table.Senyales(1026).Nombre, QStringLiteral("MIM-AC Present in system"));
    expectEveryEntryKeyed();
    for (int mim = 0; mim < 16; ++mim) {
        SCOPED_TRACE(mim);
        // For MIM m, presence is 1794 + 9m and ready is 1795 + 9m. Both resolve to entry 0, while
        // the other MIM registers are not listed.
        EXPECT_EQ(entryOf(1794 + mim * 9), 0);
        EXPECT_EQ(entryOf(1795 + mim * 9), 0);
        EXPECT_EQ(entryOf(1796 + mim * 9), -1);
    }
    // A value for an absent MIM's presence is stored, not refused.
    EXPECT_TRUE(table.updateSignal(SignalTable::keyValue(1803), 1));
    EXPECT_EQ(table.Senyales(0).Valor, QStringLiteral("1"));
}

TEST_F(SamsungSignals, UnitsAddTheirBlocksAndTheirMimsOnce)
{
    struct Case {
        const char* name;
        QByteArray keys;
        int count;
        std::vector<std::pair<int, int>> entries;         // entry, address
        std::vector<std::pair<int, const char*>> devices; // address, Dispositivo
        std::vector<int> toEntryZero;                     // presence keys of MIMs without units
    };
    // Worked counts: one unit gives 1026 + 14 + 9 + 2 = 1051. Unit 128 on MIM 7 gives unit
    // registers 1780..1793, MIM registers 1793 + 63 + 1 = 1857 onward, and address registers 2963
    // + 2*127 = 3217 and 3218. Three units on two MIMs give 3*16 + 2*9 + 1026 = 1092, and MIM 5's
    // block comes first because unit 1 uses it.
    const Case cases[] = {
        {"IU-1 on MIM 0, AC 0",
         "D1-Active=1\r\nD1-MIM=0\r\nD1-AC=0\r\n",
         1051,
         {{3, 2}, {16, 15}, {17, 1794}, {25, 1802}, {26, 1939}, {1049, 2962}, {1050, 2963}, {1051, 2964}},
         {{2, "MIM 00 - AC 00 - IU 1 "}, {1794, "MIM 0"}, {2963, "IU 1"}},
         {1803, 1804, 1929, 1930}},
        {"unit 128 on MIM 7, AC 15",
         "D128-Active=1\r\nD128-MIM=7\r\nD128-AC=15\r\n",
         1051,
         {{3, 1780}, {16, 1793}, {17, 1857}, {25, 1865}, {1050, 3217}, {1051, 3218}},
         {{1793, "MIM 07 - AC 15 - IU 128 "}, {1857, "MIM 7"}, {3218, "IU 128"}},
         {1794, 1795}},
        {"without MIM and AC keys a unit is on MIM 0, AC 0",
         "D20-Active=1\r\nD20-Name=Hall\r\n",
         1051,
         {{3, 268}, {17, 1794}},
         {{268, "MIM 00 - AC 00 - IU 20 Hall"}},
         {1803}},
        {"MIM 1, AC 3, named",
         "D20-Active=1\r\nD20-MIM=1\r\nD20-AC=3\r\nD20-Name=Hall\r\n",
         1051,
         {{17, 1803}},
         {{281, "MIM 01 - AC 03 - IU 20 Hall"}, {1811, "MIM 1"}},
         {1794, 1795}},
        {"MIM blocks follow the first use, not the MIM number",
         "D1-Active=1\r\nD1-MIM=5\r\nD2-Active=1\r\nD2-MIM=2\r\nD3-Active=1\r\nD3-MIM=5\r\nD3-AC=1\r\n",
         16 * 3 + 9 * 2 + 1026,
         {{3, 2}, {44, 43}, {45, 1839}, {54, 1812}, {62, 1820}, {63, 1939}, {1087, 2963}, {1092, 2968}},
         {{1839, "MIM 5"}, {1812, "MIM 2"}, {2966, "IU 2"}},
         {1794, 1795}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.keys);
        ASSERT_EQ(table.NumSenyales(), c.count);
        for (const auto& [entry, address] : c.entries)
            EXPECT_EQ(table.Senyales(entry).AddMB, address) << "entry " << entry;
        for (const auto& [address, device] : c.devices)
            EXPECT_EQ(at(address).Dispositivo, QString::fromLatin1(device)) << "address " << address;
        for (const int address : c.toEntryZero)
            EXPECT_EQ(entryOf(address), 0) << "address " << address;
        expectEveryEntryKeyed();
    }
}

// The fields of a unit's entries come from the map rows; no other field is set.
TEST_F(SamsungSignals, UnitEntriesCarryTheirRowsTexts)
{
    build("D1-Active=1\r\n");
    const auto rows = gw::samsung::samsungMapRows();
    // Row 0 is register 1, so row k describes the unit's k-th register, which sits in entry 2 + k.
    for (int k = 1; k <= 14; ++k) {
        SCOPED_TRACE(k);
        const shell::RegSenyal& e = table.Senyales(2 + k);
        EXPECT_EQ(e.Nombre, QString::fromUtf8(rows[static_cast<std::size_t>(k)].signal));
        EXPECT_EQ(e.Referencia, QString::fromLatin1(rows[static_cast<std::size_t>(k)].accessCode));
        EXPECT_EQ(e.Formato, QString::fromUtf8(rows[static_cast<std::size_t>(k)].valueList));
        EXPECT_EQ(e.Slave, 0);
        EXPECT_EQ(e.Valor, QString());
    }
    EXPECT_EQ(table.Senyales(3).Nombre, QStringLiteral("Present"));
    EXPECT_EQ(table.Senyales(17).Nombre, QStringLiteral("MIM Present"));
    EXPECT_EQ(table.Senyales(20).Formato, QStringLiteral(u"Celsius value 0\u00BAC to 255"));
    EXPECT_EQ(table.Senyales(1050).Nombre, QStringLiteral("MIM of Indoor Unit"));
    EXPECT_EQ(table.Senyales(1051).Nombre, QStringLiteral("AC of Indoor Unit"));
}

TEST_F(SamsungSignals, BuildingTwiceGivesTheSameTable)
{
    // Building again from the same keys must reproduce the table entry for entry.
    test::expectRebuildsTheSame(table, [this] { build("D7-Active=1\r\nD7-MIM=3\r\nD9-Active=1\r\nD9-Name=Office\r\n"); });
}

} // namespace
