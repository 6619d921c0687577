/*
 * Tests FormateaTemperatura, which turns the text typed into one of the four set point fields
 * (OCS, OHS, UCS, UHS) into the text the field keeps, and setPointRange, the interval of values a
 * field keeps unchanged. Each case fills the other fields with setPointDefault for Celsius or
 * Fahrenheit. The first test runs each input under both ',' and '.' as the decimal separator and
 * checks rounding, the outer limits and the gaps the fields keep between each other. The second
 * test steps through the returned range and checks that each value inside it is kept and that one
 * step beyond either end is not.
 */
#include "gateways/panasonic/panasonic.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::panasonic;

namespace {

// A set point field left with a typed text, the other three at the defaults of the unit,
// under a comma and a point as the decimal separator.
TEST(FormateaTemperatura, RoundsLimitsAndKeepsThePairsApart)
{
    struct Case {
        const char* name;
        bool fahrenheit;
        int field;
        const char* typed;
        const char* comma; // shown under ','
        const char* point; // shown under '.'
    };
    // Celsius values round to the nearest half with ties to the even half (22.25 gives 22), and
    // Fahrenheit values round to whole degrees with ties to even. Values are first clipped to
    // -15..60 °C or 5..140 °F and then held against the other fields. For example, "70" in OCS
    // becomes 60 and is then lowered to the UCS default of 25.5. Non-numeric text is read as 0.
    const Case cases[] = {
        {"22,3 to the nearest half", false, OCS, "22,3", "22,5", "22.5"},
        {"22.3 likewise", false, OCS, "22.3", "22,5", "22.5"},
        {"22.25 to the even half", false, OCS, "22.25", "22", "22"},
        {"22.75 up", false, OCS, "22.75", "23", "23"},
        {"21 is 2 above OHS", false, OCS, "21", "22", "22"},
        {"30 stops at UCS", false, OCS, "30", "25,5", "25.5"},
        {"70 is 60, then UCS", false, OCS, "70", "25,5", "25.5"},
        {"no number is 0, then 2 above OHS", false, OCS, "abc", "22", "22"},
        {"OHS above OCS - 2 comes down", false, OHS, "21.5", "20", "20"},
        {"OHS below UHS goes up", false, OHS, "10", "19", "19"},
        {"UCS below UHS + 2 goes up, then to OCS", false, UCS, "18", "22", "22"},
        {"UCS inside the range stays", false, UCS, "27", "27", "27"},
        {"UHS above OHS comes down", false, UHS, "19.5", "19,5", "19.5"},
        {"UHS above UCS - 2, then OHS", false, UHS, "24", "20", "20"},
        {"-20 is -15", false, UHS, "-20", "-15", "-15"},
        {"F: 72.5 ties to 72", true, OCS, "72.5", "72", "72"},
        {"F: 73.5 ties to 74", true, OCS, "73.5", "74", "74"},
        {"F: 200 is 140, then UCS", true, OCS, "200", "78", "78"},
        {"F: OHS 66 stays", true, OHS, "66", "66", "66"},
        {"F: OHS 70 is 4 below OCS", true, OHS, "70", "68", "68"},
        {"F: 2 is 5, then UHS", true, OHS, "2", "66", "66"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each field's default sits at its own constant's index, which assumes OCS to UHS are the
        // four consecutive indices of the array.
        std::array<QString, 4> others;
        for (int p = OCS; p <= UHS; ++p)
            others[static_cast<std::size_t>(p)] = setPointDefault(p, c.fahrenheit);
        const QString typed = QString::fromLatin1(c.typed);
        // The typed text is read the same whichever separator it uses ("22,3" and "22.3" both give
        // 22.5), and the result is written with the separator passed in.
        EXPECT_EQ(FormateaTemperatura(typed, c.field, c.fahrenheit, others, QLatin1Char(',')), QString::fromLatin1(c.comma));
        EXPECT_EQ(FormateaTemperatura(typed, c.field, c.fahrenheit, others, QLatin1Char('.')), QString::fromLatin1(c.point));
    }
}

// The range a set point field keeps as typed, the other three at the defaults of the unit:
// its bounds and what lies between stay as typed when the field is left, what lies just outside
// does not.
TEST(SetPointRange, IsWhatTheFieldKeepsAsTyped)
{
    struct Case {
        const char* name;
        bool fahrenheit;
        int field;
        double lo;
        double hi;
    };
    const Case cases[] = {
        {"OCS: 2 above OHS, up to UCS", false, OCS, 22, 25.5}, {"OHS: from UHS, 2 below OCS", false, OHS, 19, 20},
        {"UCS: from OCS to the top", false, UCS, 22, 60},      {"UHS: from the bottom to OHS", false, UHS, -15, 20},
        {"F: OCS 4 above OHS, up to UCS", true, OCS, 72, 78},  {"F: OHS from UHS, 4 below OCS", true, OHS, 66, 68},
        {"F: UCS from OCS to the top", true, UCS, 72, 140},    {"F: UHS from the bottom to OHS", true, UHS, 5, 68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<QString, 4> others;
        for (int p = OCS; p <= UHS; ++p)
            others[static_cast<std::size_t>(p)] = setPointDefault(p, c.fahrenheit);
        const auto [lo, hi] = setPointRange(c.field, c.fahrenheit, others);
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
        // The step matches the rounding grid, 0.5 °C or 1 °F, and both steps are exact in binary,
        // so the loop visits only representable grid values.
        const double step = c.fahrenheit ? 1 : 0.5;
        const auto kept = [&](double v) {
            // QString::number writes '.' and drops a zero fraction ("22"), the same form
            // FormateaTemperatura returns under '.', so a kept value compares equal.
            const QString typed = QString::number(v);
            return FormateaTemperatura(typed, c.field, c.fahrenheit, others, QLatin1Char('.')) == typed;
        };
        for (double v = lo; v <= hi; v += step)
            EXPECT_TRUE(kept(v)) << v;
        // One step outside is moved to a bound. For example, Celsius OCS 21.5 is raised to 22.
        EXPECT_FALSE(kept(lo - step));
        EXPECT_FALSE(kept(hi + step));
    }
}

} // namespace
