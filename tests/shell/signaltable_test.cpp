/*
 * Tests SignalTable, which holds RegSenyal entries found through text keys made by keyValue and
 * groups bit signals of one register. addWithKey numbers entries from 1, while addFromZero fills
 * from 0. updateSignal looks an entry up by key and either stores the value as text or, for a
 * grouped entry, spreads it over the group's members as ReparteBits does. clear resets entries,
 * keys, groups and CharSetSenyales. Any index outside the table reads as a blank entry, and writes
 * to it are not kept.
 */
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using orv::shell::RegSenyal;
using orv::shell::SignalTable;

namespace {

// Builds an entry for register addMB, bit and device slave. Valor is set to stale so tests can see
// that adding an entry blanks it.
RegSenyal at(int addMB, int bit = 0, int slave = 0)
{
    RegSenyal s;
    s.AddMB = addMB;
    s.NumBit = bit;
    s.Slave = slave;
    s.Nombre = QStringLiteral("S%1.%2").arg(addMB).arg(bit);
    s.Valor = QStringLiteral("stale");
    return s;
}

TEST(SignalTableKeys, HaveTheRegisterOrDeviceAndRegisterPadded)
{
    // A register alone is padded to five digits after VA. With a device first, the key is a
    // three-digit device, a dash and a five-digit register, e.g. 3 and 42 give VA003-00042. A
    // minus sign stays in front of the padding (-5 gives VA-00005), and wider values are never
    // cut.
    EXPECT_EQ(SignalTable::keyValue(42), QStringLiteral("VA00042"));
    EXPECT_EQ(SignalTable::keyValue(0), QStringLiteral("VA00000"));
    EXPECT_EQ(SignalTable::keyValue(65535), QStringLiteral("VA65535"));
    EXPECT_EQ(SignalTable::keyValue(3, 42), QStringLiteral("VA003-00042"));
    EXPECT_EQ(SignalTable::keyValue(247, 40001), QStringLiteral("VA247-40001"));
    EXPECT_EQ(SignalTable::keyValue(-5), QStringLiteral("VA-00005"));
    EXPECT_EQ(SignalTable::keyValue(7, 12), QStringLiteral("VA007-00012"));
    EXPECT_EQ(SignalTable::keyValue(-123456), QStringLiteral("VA-123456"));
    EXPECT_EQ(SignalTable::keyValue(std::numeric_limits<int>::min()), QStringLiteral("VA-2147483648"));
    EXPECT_EQ(SignalTable::keyValue(-1, std::numeric_limits<int>::max()), QStringLiteral("VA-001-2147483647"));
}

TEST(SignalTable, FirstEntryOfARegisterOwnsItsKeyLaterOnesAreListedOnly)
{
    SignalTable t;
    // Indexes are returned from 1 upward. The second entry for 42 gets index 3, but the key stays
    // with index 1, and addKey on a taken key returns false.
    EXPECT_EQ(t.addWithKey(at(42)), 1);
    EXPECT_EQ(t.addWithKey(at(7)), 2);
    EXPECT_EQ(t.addWithKey(at(42)), 3);
    EXPECT_EQ(t.NumSenyales(), 3);
    EXPECT_EQ(t.keyCount(), 2);
    EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA00042")), 1);
    EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA00007")), 2);
    EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA00043")), -1);
    EXPECT_FALSE(t.addKey(QStringLiteral("VA00042"), 3));
    EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA00042")), 1);
    for (int i = 1; i <= t.NumSenyales(); ++i)
        EXPECT_TRUE(t.Senyales(i).Valor.isEmpty()) << i;
}

TEST(SignalTable, DeviceKeyedEntriesQueryUnderTheirKey)
{
    SignalTable t;
    // The true argument keys the entry by device and register, and its Consulta becomes M followed
    // by that key.
    const int i = t.addWithKey(at(42, 0, 3), true);
    EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA003-00042")), i);
    EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA00042")), -1);
    EXPECT_EQ(t.Senyales(i).Consulta, QStringLiteral("MVA003-00042"));
}

TEST(SignalTable, ClearEmptiesEntriesIndexGroupsAndCharacterSet)
{
    SignalTable t;
    t.addToBitGroup(t.addWithKey(at(42, 1)));
    // Any nonzero character set, so the test can see that clear sets it back to 0.
    t.CharSetSenyales = 161;
    t.clear();
    EXPECT_EQ(t.NumSenyales(), 0);
    EXPECT_EQ(t.keyCount(), 0);
    EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA00042")), -1);
    EXPECT_EQ(t.NumGruposBits(), 0);
    EXPECT_EQ(t.CharSetSenyales, 0);

    // The group of a register starts afresh after the clear.
    const int i = t.addWithKey(at(42, 2));
    ASSERT_TRUE(t.addToBitGroup(i));
    EXPECT_EQ(t.NumGruposBits(), 1);
    EXPECT_EQ(t.GruposBits(1).NumMiembros, 1);
}

TEST(SignalTableBitGroups, OneGroupPerRegisterOfAtMostSixteenMembers)
{
    SignalTable t;
    // Sixteen bits of register 100 fill group 1 with members 1 to 16. Register 101 opens group 2,
    // and a seventeenth entry for 100 is refused and keeps NumGrupo 0.
    for (int bit = 0; bit < 16; ++bit)
        ASSERT_TRUE(t.addToBitGroup(t.addWithKey(at(100, bit))));
    const int other = t.addWithKey(at(101, 3));
    ASSERT_TRUE(t.addToBitGroup(other));
    const int seventeenth = t.addWithKey(at(100, 0));
    EXPECT_FALSE(t.addToBitGroup(seventeenth));

    ASSERT_EQ(t.NumGruposBits(), 2);
    EXPECT_EQ(t.GruposBits(1).NumMiembros, 16);
    for (int m = 0; m < 16; ++m)
        EXPECT_EQ(t.GruposBits(1).Miembros[static_cast<std::size_t>(m)], m + 1);
    EXPECT_EQ(t.Senyales(16).NumGrupo, 1);
    EXPECT_EQ(t.Senyales(other).NumGrupo, 2);
    EXPECT_EQ(t.Senyales(seventeenth).NumGrupo, 0);
}

struct SpreadCase {
    const char* name;
    double value;
    // Each character is one member's Valor after the spread, in the order of bits 0, 1, 2 and 15.
    const char* expected; // values of the members on bits 0, 1, 2 and 15
};
void PrintTo(const SpreadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReparteBits : public ::testing::TestWithParam<SpreadCase> { };

TEST_P(ReparteBits, SetsEachMemberFromItsBit)
{
    SignalTable t;
    for (int bit : {0, 1, 2, 15})
        t.addToBitGroup(t.addWithKey(at(42, bit)));
    for (int i = 1; i <= 4; ++i)
        t.Senyales(i).Valor = QStringLiteral("x");
    t.ReparteBits(1, GetParam().value);
    QString got;
    for (int i = 1; i <= 4; ++i)
        got += t.Senyales(i).Valor;
    EXPECT_EQ(got, QString::fromLatin1(GetParam().expected));
}

// The value is rounded half to even before its bits are read (2.5 gives 2, 3.5 gives 4). Minus 1
// sets all sixteen bits, and values beyond 32 bits or NaN leave the members as they were.
INSTANTIATE_TEST_SUITE_P(
    Values, ReparteBits,
    ::testing::Values(SpreadCase{"5 sets bits 0 and 2", 5, "1010"}, SpreadCase{"2.5 rounds to 2", 2.5, "0100"},
                      SpreadCase{"3.5 rounds to 4", 3.5, "0010"}, SpreadCase{"minus 1 sets every bit", -1, "1111"},
                      SpreadCase{"32768 is bit 15", 32768, "0001"}, SpreadCase{"0 clears every bit", 0, "0000"},
                      SpreadCase{"beyond 32 bits keeps the values", 1e12, "xxxx"},
                      SpreadCase{"not a number keeps the values", std::numeric_limits<double>::quiet_NaN(), "xxxx"}),
    [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST(SignalTable, UnknownGroupIsIgnoredAndClearAllZeroesEveryValue)
{
    SignalTable t;
    t.BorraValores(); // nothing to do on an empty table
    t.addWithKey(at(1));
    t.addWithKey(at(2));
    // Group 0 and a group that does not exist are both ignored, leaving Valor blank.
    t.ReparteBits(0, 1);
    t.ReparteBits(1, 1);
    EXPECT_TRUE(t.Senyales(1).Valor.isEmpty());
    // BorraValores sets every entry's Valor to "0".
    t.BorraValores();
    EXPECT_EQ(t.Senyales(1).Valor, QStringLiteral("0"));
    EXPECT_EQ(t.Senyales(2).Valor, QStringLiteral("0"));
}

TEST(SignalTable, ReportedValueIsStoredShortestOrSpreadOverItsBits)
{
    SignalTable t;
    const int plain = t.addWithKey(at(1));
    const int device = t.addWithKey(at(3, 0, 1), true);
    for (int bit : {0, 1})
        t.addToBitGroup(t.addWithKey(at(10, bit)));

    EXPECT_TRUE(t.updateSignal(QStringLiteral("VA00001"), 12.5));
    EXPECT_EQ(t.Senyales(plain).Valor, QStringLiteral("12.5"));
    // Fractions keep the shortest text that reads back exactly, e.g. 0.1+0.2 gives
    // 0.30000000000000004.
    EXPECT_TRUE(t.updateSignal(QStringLiteral("VA00001"), 0.1 + 0.2));
    EXPECT_EQ(t.Senyales(plain).Valor, QStringLiteral("0.30000000000000004"));
    EXPECT_TRUE(t.updateSignal(QStringLiteral("VA001-00003"), -3));
    EXPECT_EQ(t.Senyales(device).Valor, QStringLiteral("-3"));
    // Register 10 is grouped, so 2 is spread over its bits: bit 0 gets "0" and bit 1 gets "1".
    EXPECT_TRUE(t.updateSignal(QStringLiteral("VA00010"), 2));
    EXPECT_EQ(t.Senyales(3).Valor + t.Senyales(4).Valor, QStringLiteral("01"));

    // An unknown key, or a key in lower case, returns false and changes nothing.
    EXPECT_FALSE(t.updateSignal(QStringLiteral("VA00002"), 1));
    EXPECT_FALSE(t.updateSignal(QStringLiteral("va00001"), 1));
    EXPECT_EQ(t.Senyales(plain).Valor, QStringLiteral("0.30000000000000004"));
}

TEST(SignalTable, WholeNumbersAreStoredAsTheirDigits)
{
    struct Case {
        const char* name;
        double value;
        const char* text;
    };
    // Whole numbers are written as plain digits without an exponent, even beyond 32 bits. Negative
    // zero is written as 0.
    const Case cases[] = {
        {"100000, not 1e+05", 100000, "100000"},        {"a fraction keeps its shortest text", 2.5, "2.5"},
        {"a negative whole number", -3, "-3"},          {"a negative zero", -0.0, "0"},
        {"beyond 32 bits", 4294967296.0, "4294967296"}, {"a small fraction", 0.000125, "0.000125"},
    };
    SignalTable t;
    const int i = t.addWithKey(at(5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(t.updateSignal(QStringLiteral("VA00005"), c.value));
        EXPECT_EQ(t.Senyales(i).Valor, QString::fromLatin1(c.text));
    }
}

TEST(SignalTable, EntryZeroIsAnEntryLikeTheOthers)
{
    SignalTable t;
    EXPECT_EQ(t.NumSenyales(), 0);
    t.Senyales(0).Nombre = QStringLiteral("first");
    // Entry 0 can be keyed and updated like any other, but NumSenyales does not count it after
    // addWithKey.
    EXPECT_TRUE(t.addKey(QStringLiteral("VA00000"), 0));
    EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA00000")), 0);
    EXPECT_TRUE(t.updateSignal(QStringLiteral("VA00000"), 7));
    EXPECT_EQ(t.Senyales(0).Valor, QStringLiteral("7"));
    t.addWithKey(at(1));
    t.BorraValores();
    EXPECT_EQ(t.Senyales(0).Valor, QStringLiteral("0"));
    EXPECT_EQ(t.Senyales(1).Valor, QStringLiteral("0"));
    EXPECT_EQ(t.NumSenyales(), 1) << "a build from entry 1 leaves entry 0 uncounted";
    t.clear();
    EXPECT_EQ(t.NumSenyales(), 0);
    EXPECT_TRUE(t.Senyales(0).Nombre.isEmpty());
    EXPECT_TRUE(t.Senyales(0).Valor.isEmpty());
    EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA00000")), -1);

    // A builder that fills from entry 0: 40 entries, 0..39, and a blank entry 40.
    for (int k = 0; k < 40; ++k) {
        RegSenyal s = at(k + 1);
        // addFromZero returns indexes from 0 and counts them all, so forty calls give NumSenyales
        // 40. The keys are added separately.
        EXPECT_EQ(t.addFromZero(s), k);
        t.addKey(SignalTable::keyValue(s.AddMB), k);
    }
    EXPECT_EQ(t.NumSenyales(), 40);
    EXPECT_EQ(t.Senyales(0).AddMB, 1);
    EXPECT_EQ(t.Senyales(39).AddMB, 40);
    EXPECT_TRUE(t.Senyales(40).Nombre.isEmpty());
    EXPECT_TRUE(t.updateSignal(QStringLiteral("VA00001"), 3));
    EXPECT_EQ(t.Senyales(0).Valor, QStringLiteral("3"));
}

// Run under the sanitizers: an index outside the table must never reach memory outside it.
TEST(SignalTable, AnIndexOutsideTheTableReadsAndWritesNothingOfIt)
{
    SignalTable t;
    const SignalTable& empty = t;
    // Every index here lies outside the empty table. Writes to them are not kept, and reads stay
    // blank.
    for (int i : {-1, 1, 2, 1000}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(empty.Senyales(i).Nombre.isEmpty());
        t.Senyales(i).Nombre = QStringLiteral("lost");
        EXPECT_TRUE(empty.Senyales(i).Nombre.isEmpty());
        EXPECT_TRUE(t.Senyales(i).Nombre.isEmpty());
    }
    // Grouping an entry that does not exist is refused and creates no group.
    EXPECT_FALSE(t.addToBitGroup(3));
    EXPECT_EQ(t.NumGruposBits(), 0);
    t.addWithKey(at(9));
    // Index 2 is still outside a table holding one entry, so it reads blank.
    EXPECT_TRUE(t.Senyales(2).Nombre.isEmpty());
    EXPECT_EQ(t.NumSenyales(), 1);
}

} // namespace
