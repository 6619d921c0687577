/*
 * Checks NormalizaIP and EsIPValida on a table of texts. Only the canonical dotted form counts as
 * valid, while normalising may still yield an address from texts with leading zeros, extra fields
 * or stray blanks.
 */
#include "shell/model/ipaddress.h"
#include "testenv.h"

#include <gtest/gtest.h>

namespace {

// One row per text: the gtest case name, the input, the expected NormalizaIP result, and the
// expected EsIPValida verdict.
struct IpCase {
    const char* name;
    const char* text;
    const char* normalised;
    bool valid;
};
// Lets gtest print a failing row by its name instead of its raw bytes.
void PrintTo(const IpCase& c, std::ostream* os) { *os << c.name; }

class IpAddress : public ::testing::TestWithParam<IpCase> {};

TEST_P(IpAddress, NormalisesAndValidates)
{
    const IpCase& c = GetParam();
    EXPECT_EQ(orv::shell::NormalizaIP(QString::fromLatin1(c.text)), QString::fromLatin1(c.normalised));
    EXPECT_EQ(orv::shell::EsIPValida(QString::fromLatin1(c.text)), c.valid);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IpAddress,
    ::testing::Values(IpCase{"canonical", "192.168.1.10", "192.168.1.10", true},
                      IpCase{"leading zeros dropped", "192.168.001.010", "192.168.1.10", false},
                      IpCase{"fifth field ignored", "10.0.0.1.5", "10.0.0.1", false},
                      IpCase{"three fields", "10.0.0", "", false}, IpCase{"field above 255", "10.0.0.256", "", false},
                      IpCase{"empty field", "10..0.1", "", false}, IpCase{"huge field", "99999.1.1.1", "", false},
                      IpCase{"letters read as 0", "a.b.c.d", "0.0.0.0", false},
                      IpCase{"trailing point", "10.0.0.1.", "10.0.0.1", false},
                      IpCase{"leading blank", " 10.0.0.1", "10.0.0.1", false},
                      IpCase{"blank field", "10. .0.1", "", false}, IpCase{"negative field", "10.-1.0.1", "", false},
                      IpCase{"empty text", "", "", false}),
    [](const auto& p) { return orv::test::caseName(p.param.name); });

} // namespace
