/*
 * Table test for NormalizaIP and EsIPValida. Normalising gives an empty string for fewer than four
 * fields, an empty field, or a field above 255. It drops leading zeros, fields beyond the fourth,
 * a trailing point and a leading blank. Only text already in its normalised form is valid, and
 * empty text is not.
 */
#include "gateways/common/ipv4.h"
#include "testenv.h"

#include <gtest/gtest.h>

namespace {

struct IpCase {
    const char* name;
    const char* text;
    const char* normalised;
    bool valid;
};

const IpCase kAddresses[] = {
    {"leading zeros are dropped", "192.168.001.010", "192.168.1.10", false},
    {"canonical text is valid", "192.168.1.10", "192.168.1.10", true},
    {"a fifth field is ignored", "10.0.0.1.5", "10.0.0.1", false},
    {"three fields are not an address", "10.0.0", "", false},
    {"256 fails its field", "10.0.0.256", "", false},
    {"an empty field fails", "10..0.1", "", false},
    {"a huge field fails", "99999.1.1.1", "", false},
    {"a trailing point is not valid", "10.0.0.1.", "10.0.0.1", false},
    {"a leading blank is not valid", " 10.0.0.1", "10.0.0.1", false},
    {"letters are zero fields", "a.b.c.d", "0.0.0.0", false},
    {"the broadcast address", "255.255.255.255", "255.255.255.255", true},
    {"empty text", "", "", false},
};

class Ipv4 : public ::testing::TestWithParam<IpCase> {};

TEST_P(Ipv4, NormalisesAndChecks)
{
    const IpCase& c = GetParam();
    EXPECT_EQ(orv::gw::NormalizaIP(QString::fromLatin1(c.text)), QString::fromLatin1(c.normalised));
    EXPECT_EQ(orv::gw::EsIPValida(QString::fromLatin1(c.text)), c.valid);
}

// Each instantiated case is named from its row's name through caseName.
INSTANTIATE_TEST_SUITE_P(Table, Ipv4, ::testing::ValuesIn(kAddresses),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

} // namespace
