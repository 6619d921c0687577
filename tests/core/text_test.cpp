/*
 * Tests how the text helpers read a number from the start of a text and round it half to even, and
 * how they trim blanks and build and read back list and flag values. It also tests conversion
 * between QString and single-byte ANSI text, line splitting, writing lines with CR LF, and finding
 * files whatever the case of their names. The decimal reader has a parameterised suite; the other
 * tables are walked under SCOPED_TRACE. File tests work in a fresh TestEnv folder.
 */
#include "core/ansi.h"
#include "core/files.h"
#include "core/text.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv::core;

namespace {

struct NumberCase {
    const char* name;
    const char* text;
    double number;
    std::int64_t rounded;
};

// leadingNumber skips leading spaces only and takes a sign, digits, a point with its fraction and
// an exponent. It stops at the first other character and gives 0 when no digit came. roundHalfEven
// sends an exact half to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and infinity
// saturates to the largest int64.
const NumberCase kNumbers[] = {
    {"skips leading blanks and stops at letters", " 12abc", 12, 12},
    {"reads a sign", "-3", -3, -3},
    {"rounds 2.5 down to even", "2.5", 2.5, 2},
    {"rounds 3.5 up to even", "3.5", 3.5, 4},
    {"rounds 12.5 down to even", "12.5", 12.5, 12},
    {"rounds 13.5 up to even", "13.5", 13.5, 14},
    {"empty text is 0", "", 0, 0},
    {"a word is 0", "abc", 0, 0},
    {"a stored list value is its index", "3 (9600)", 3, 3},
    {"parentheses alone are 0", "(9600)", 0, 0},
    {"a comma ends the number", "2,5", 2, 2},
    {"a tab is not a blank", "\t7", 0, 0},
    {"reads an exponent", "1e3", 1000, 1000},
    {"a huge exponent saturates", "1e999", std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::max()},
    {"sign without digits is 0", "-", 0, 0},
    {"fraction without integer part", ".5", 0.5, 0},
    {"a fraction is the double nearest to it", ".7", 0.7, 1},
    {"digits past the point add no drift", "1234.5678", 1234.5678, 1235},
    {"a fraction with an exponent is the nearest double", "-12.3e-3", -0.0123, 0},
    {"a value too small for a double is 0", "1e-400", 0, 0},
    {"leading zeros of the fraction keep a tiny value", "0.000001e-320", 0, 0},
};

class LeadingNumber : public ::testing::TestWithParam<NumberCase> { };

TEST_P(LeadingNumber, ReadsAndRounds)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(leadingNumber(QString::fromLatin1(c.text)), c.number);
    EXPECT_EQ(roundHalfEven(leadingNumber(QString::fromLatin1(c.text))), c.rounded);
}

INSTANTIATE_TEST_SUITE_P(Table, LeadingNumber, ::testing::ValuesIn(kNumbers),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST(LeadingNumberOrHex, ReadsAmpersandHAsHexadecimalAndEverythingElseAsDecimal)
{
    // After optional spaces, &H or &h switches to hexadecimal digits, read unsigned and with no
    // fraction, so &HFFFFFFFF is 4294967295 and not -1. Any other text, including &12 and a sign
    // before the prefix, is read as decimal, which gives 0 there.
    const NumberCase cases[] = {
        {"hex digits after &H", "&H1F", 31, 31},
        {"lower case h and digits", "&hff", 255, 255},
        {"blanks before the prefix", "  &H10", 16, 16},
        {"stops at the first non-hex character", "&H1G2", 1, 1},
        {"a prefix without digits is 0", "&H", 0, 0},
        {"a prefix followed by a letter past F is 0", "&HZ", 0, 0},
        {"eight digits are not a sign", "&HFFFFFFFF", 4294967295.0, 4294967295LL},
        {"no fraction after hex digits", "&H1.8", 1, 1},
        {"an ampersand alone reads as decimal 0", "&12", 0, 0},
        {"decimal text is read as before", "2.5", 2.5, 2},
        {"a sign before the prefix is not hex", "-&H10", 0, 0},
        {"a stored list value", "3 (9600)", 3, 3},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leadingNumberOrHex(QString::fromLatin1(c.text)), c.number);
        EXPECT_EQ(roundHalfEven(leadingNumberOrHex(QString::fromLatin1(c.text))), c.rounded);
    }
    // The decimal reader itself does not take the prefix.
    EXPECT_EQ(leadingNumber(u"&H1F"), 0);
}

TEST(LeadingInt, ClampsTo32Bits)
{
    // Values beyond the int range clamp to its limits instead of wrapping.
    EXPECT_EQ(leadingInt(u"99999999999"), std::numeric_limits<int>::max());
    EXPECT_EQ(leadingInt(u"-99999999999"), std::numeric_limits<int>::min());
}

// The three readers side by side, so a text shows where they part: the leading number, the
// leading digits with and without a sign, and the number of a text with its blanks skipped.
TEST(NumberReaders, ReadTheSameTextsTheirOwnWay)
{
    struct Case {
        const char* text;
        double leading;
        int digitsSigned;
        int digitsUnsigned;
        double ofText;
    };
    // leadingDigits takes only digits, plus a sign when its flag is true, so 1e3 stops at 1.
    // Without the flag, a sign gives 0, and it clamps like leadingInt. numberOfText reads past
    // inner blanks, so 3 0 gives 30 and 1 . 5 e 1 gives 15. A tab still stops every reader.
    const Case cases[] = {
        {"1.5", 1.5, 1, 1, 1.5},
        {"-3", -3, -3, 0, -3},
        {"-3x", -3, -3, 0, -3},
        {"+7", 7, 7, 0, 7},
        {"3 0", 3, 3, 3, 30},
        {" 12", 12, 12, 12, 12},
        {"- 4", 0, 0, 0, -4},
        {"1 . 5 e 1", 1, 1, 1, 15},
        {"2 (RS485)", 2, 2, 2, 2},
        {"1e3", 1000, 1, 1, 1000},
        {"", 0, 0, 0, 0},
        {"abc", 0, 0, 0, 0},
        {"-", 0, 0, 0, 0},
        {"99999999999", 99999999999.0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 99999999999.0},
        {"-99999999999", -99999999999.0, std::numeric_limits<int>::min(), 0, -99999999999.0},
        {"-2147483648", -2147483648.0, std::numeric_limits<int>::min(), 0, -2147483648.0},
        {"\t5", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(leadingNumber(t), c.leading);
        EXPECT_EQ(leadingDigits(t, true), c.digitsSigned);
        EXPECT_EQ(leadingDigits(t, false), c.digitsUnsigned);
        EXPECT_EQ(numberOfText(t), c.ofText);
    }
    // Whole numbers from the number of a text round halves to even.
    EXPECT_EQ(roundHalfEven(numberOfText(u"2 5 4 . 5")), 254);
    EXPECT_EQ(roundHalfEven(numberOfText(u"1 3.5")), 14);
}

TEST(TrimBlanks, TrimsBlanksButKeepsTabs)
{
    // Only spaces count as blanks: tabs stay, and an all-space text becomes empty.
    EXPECT_EQ(trimBlanks(u"  a b  "), QStringLiteral("a b"));
    EXPECT_EQ(trimBlanks(u"\ta\t"), QStringLiteral("\ta\t"));
    EXPECT_EQ(trimBlanks(u" \t x \t "), QStringLiteral("\t x \t"));
    EXPECT_EQ(trimBlanks(u"   "), QString());
}

TEST(ListValue, StoresIndexAndText)
{
    // listIndex reads back the number in front of the parenthesis.
    EXPECT_EQ(listValue(3, QStringLiteral("9600")), QStringLiteral("3 (9600)"));
    EXPECT_EQ(listIndex(u"3 (9600)"), 3);
}

// What the settings writers store for a flag, whatever the test that gives it, and what their
// readers take back from it.
TEST(FlagText, StoresASetFlagAsOneAndAClearedOneAsZero)
{
    struct Case {
        const char* name;
        bool on;
        const char* stored;
    };
    const int addressing = 2;
    const int mode = 2;
    // flagText sees only the bool, so however it was computed, true gives 1 and false gives 0, and
    // leadingInt of that text gives the bool back.
    const Case cases[] = {
        {"a set flag", true, "1"},
        {"a cleared flag", false, "0"},
        {"a choice compared with 1 (addressing 2 is not the flag)", addressing == 1, "0"},
        {"a mode other than 0 is on", mode != 0, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(flagText(c.on), QLatin1String(c.stored));
        EXPECT_EQ(leadingInt(flagText(c.on)) != 0, c.on);
    }
}

TEST(Ansi, EveryByteRoundTrips)
{
    QByteArray all;
    // Every byte value from 0 to 255 must survive fromAnsi and then toAnsi unchanged.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(toAnsi(fromAnsi(all)), all);
}

TEST(Ansi, MapsTheWindowsRangeToItsCharacters)
{
    // Bytes 0x80, 0x8A, 0x99 and 0x9F map to the Windows-1252 characters euro sign, S with caron,
    // trade mark sign and Y with diaeresis. A character with no byte becomes ?.
    EXPECT_EQ(fromAnsi(QByteArray("\x80\x8a\x99\x9f")), QString::fromUtf8("\u20AC\u0160\u2122\u0178"));
    EXPECT_EQ(toAnsi(QString::fromUtf8("\u20AC\u00E9")), QByteArray("\x80\xe9"));
    EXPECT_EQ(toAnsi(QString::fromUtf8("\u4E2D")), QByteArray("?"));
}

TEST(Ansi, SplitsEveryLineEnd)
{
    // CR LF, LF and a lone CR each end one line. A final line end adds no empty line, but an empty
    // line between two ends is kept, and an empty text gives no lines.
    EXPECT_EQ(splitLines(QStringLiteral("a\r\nb\nc\rd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines(QStringLiteral("a\r\n\r\n")), (QStringList{"a", ""}));
    EXPECT_TRUE(splitLines(QString()).isEmpty());
}

TEST(Ansi, WritesCrLfInOneStep)
{
    orv::test::TestEnv env(false);
    const QString p = env.path(QStringLiteral("t.txt"));
    // Each line, the last one too, is written with CR LF after it, and the euro sign becomes byte
    // 0x80. An empty error text means success.
    EXPECT_TRUE(writeAnsiLines(p, {QStringLiteral("\u20ACuro"), QStringLiteral("x")}).isEmpty());
    EXPECT_EQ(orv::test::readAll(p), QByteArray("\x80uro\r\nx\r\n"));
    const TextFile back = readAnsiLines(p);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.lines, (QStringList{QStringLiteral("\u20ACuro"), "x"}));
    // A folder that does not exist makes the write return an error text, and reading a missing
    // file leaves ok false.
    EXPECT_FALSE(writeAnsiLines(env.path(QStringLiteral("missing/t.txt")), {}).isEmpty());
    EXPECT_FALSE(readAnsiLines(env.path(QStringLiteral("nothing.txt"))).ok);
}

TEST(Files, FindsNamesWhateverTheirCase)
{
    orv::test::TestEnv env(false);
    orv::test::writeAll(env.path(QStringLiteral("Modbus.ini")), "x");
    // findFileNoCase returns the file's real name on disk whatever case is asked, and empty when
    // nothing matches. pathNoCase still gives a path for a name that does not exist, keeping the
    // asked spelling.
    EXPECT_EQ(QFileInfo(findFileNoCase(env.dir(), QStringLiteral("MODBUS.INI"))).fileName(), QStringLiteral("Modbus.ini"));
    EXPECT_EQ(QFileInfo(findFileNoCase(env.dir(), QStringLiteral("modbus.ini"))).fileName(), QStringLiteral("Modbus.ini"));
    EXPECT_TRUE(findFileNoCase(env.dir(), QStringLiteral("Other.ini")).isEmpty());
    EXPECT_EQ(QFileInfo(pathNoCase(env.dir(), QStringLiteral("Other.ini"))).fileName(), QStringLiteral("Other.ini"));
}

} // namespace
