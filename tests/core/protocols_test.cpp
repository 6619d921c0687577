/*
 * Tests ProtocolRegistry after CargaProtocolos in both directions. NumeroProtocolo turns a name
 * into a number and gives an empty optional for an unknown name. NombreProtocolo turns a number
 * into a name and gives an empty string for a gap or an out-of-range number. Entry 0 starts empty
 * and takes whatever name setNombreProtocolo0 gives it.
 */
#include "core/protocols.h"

#include <gtest/gtest.h>

using orv::core::ProtocolRegistry;

namespace {

struct Lookup {
    const char* name;
    int number; // -1: no such type
};

class ProtocolLookup : public ::testing::TestWithParam<Lookup> { };

TEST_P(ProtocolLookup, MatchesWithoutRegardToCase)
{
    ProtocolRegistry r;
    r.CargaProtocolos();
    // Lookup ignores case but not blanks: a leading space, an extra character or an empty name
    // gives no number.
    const auto found = r.NumeroProtocolo(QString::fromLatin1(GetParam().name));
    if (GetParam().number < 0)
        EXPECT_FALSE(found.has_value());
    else
        EXPECT_EQ(found.value_or(-1), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Table, ProtocolLookup,
                         ::testing::Values(Lookup{"kilsen", 23}, Lookup{"KILSEN", 23}, Lookup{"Kilsen", 23}, Lookup{"MODBUS", 5},
                                           Lookup{"4slave", 82}, Lookup{"lge", 94}, Lookup{"Tester", 1},
                                           Lookup{"panasonic_ifu", 44}, Lookup{"", -1}, Lookup{"Kilsen2", -1},
                                           Lookup{" Kilsen", -1}));

TEST(ProtocolRegistry, HoldsFiftyEightNamesAndEmptyGaps)
{
    ProtocolRegistry r;
    r.CargaProtocolos();
    EXPECT_EQ(r.count(), 58);
    EXPECT_EQ(r.NombreProtocolo(24), QString());
    EXPECT_EQ(r.NombreProtocolo(84), QString());
    EXPECT_EQ(r.NombreProtocolo(47), QStringLiteral("KNX"));
    EXPECT_EQ(r.NombreProtocolo(95), QString());
    EXPECT_EQ(r.NombreProtocolo(-1), QString());
    // Counting non-empty names over 1 to 94 must also give 58, so every counted name lies in that
    // range.
    int named = 0;
    for (int n = 1; n <= 94; ++n)
        named += r.NombreProtocolo(n).isEmpty() ? 0 : 1;
    EXPECT_EQ(named, 58);
}

TEST(ProtocolRegistry, EntryZeroIsNamedByTheCaller)
{
    ProtocolRegistry r;
    r.CargaProtocolos();
    EXPECT_EQ(r.NombreProtocolo(0), QString());
    r.setNombreProtocolo0(QStringLiteral("MODBUS"));
    EXPECT_EQ(r.NombreProtocolo(0), QStringLiteral("MODBUS"));
    // A name held by both entry 0 and entry 5 still looks up as 5.
    EXPECT_EQ(r.NumeroProtocolo(QStringLiteral("MODBUS")).value_or(-1), 5);
}

} // namespace
