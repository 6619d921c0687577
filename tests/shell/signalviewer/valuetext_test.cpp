/*
 * Checks the signal viewer's text helpers against tables of expected strings: the hex form of a
 * register value and its cell text, the two-decimal text of a written value, the request and write
 * commands built from a signal, and the number read back from the value editor.
 */
#include "shell/model/signaltable.h"
#include "shell/signalviewer/valuetext.h"

#include <gtest/gtest.h>
#include <optional>

using namespace orv::shell;

namespace {

TEST(SignalValueText, HexadecimalFormOfAValue)
{
    struct Case {
        const char* name;
        const char* val;
        std::optional<QString> hex;
    };
    // Values in 16-bit range, signed or not, get four digits; larger ones get only the digits they
    // need (70000 is 11170); negatives beyond 16 bits use 32-bit two's complement; empty,
    // non-numeric or over-32-bit text gives nullopt.
    const Case cases[] = {
        {"255 in four digits", "255", QStringLiteral("00FF")},
        {"-1 in 16-bit two's complement", "-1", QStringLiteral("FFFF")},
        {"-32768 still 16-bit", "-32768", QStringLiteral("8000")},
        {"70000 with every digit", "70000", QStringLiteral("11170")},
        {"the largest 32-bit value", "4294967295", QStringLiteral("FFFFFFFF")},
        {"-40000 in 32-bit two's complement", "-40000", QStringLiteral("FFFF63C0")},
        {"a fraction rounds half to even", "2.5", QStringLiteral("0002")},
        {"an empty value has none", "", std::nullopt},
        {"a text has none", "abc", std::nullopt},
        {"beyond 32 bits has none", "4294967296", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValorHex(QString::fromLatin1(c.val)), c.hex);
    }
    // With the flag the cell shows the hex form plus "h"; without it the text stays as given.
    EXPECT_EQ(cellValueText(QStringLiteral("255"), true), QStringLiteral("00FFh"));
    EXPECT_EQ(cellValueText(QStringLiteral("abc"), false), QStringLiteral("abc"));
    EXPECT_EQ(cellValueText(QString(), true), std::nullopt);
}

TEST(SignalValueText, WrittenValueHasTwoDecimalsAndNoLeadingZero)
{
    // 16777217 is above 2^24, and its text keeps every digit.
    const std::pair<double, const char*> cases[] = {
        {12, "12.00"}, {0.5, ".50"}, {0, ".00"}, {-1, "-1.00"}, {16777217, "16777217.00"}, {-0.25, "-.25"},
    };
    for (const auto& [x, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(writeValueText(x), QString::fromLatin1(text));
    }
}

TEST(SignalValueText, RequestAndWriteByQueryNameBitGroupAndAddress)
{
    RegSenyal plain;
    plain.AddMB = 10;
    RegSenyal bit;
    bit.AddMB = 100;
    bit.NumBit = 3;
    bit.NumGrupo = 1;
    // query copies bit's register, bit and group, so its expected commands show Consulta replacing
    // all three; of the others, only bit's write adds "b" and a two-digit bit number.
    RegSenyal query = bit;
    query.Consulta = QStringLiteral("TEMP1");
    struct Case {
        const char* name;
        RegSenyal signal;
        const char* request;
        const char* write;
    };
    const Case cases[] = {
        {"a register", plain, "MVA00010?", "MVA00010=5.00"},
        {"a bit of a group", bit, "MVA00100?", "MVA00100b03=5.00"},
        {"a query name whatever the register or group", query, "TEMP1?", "TEMP1=5.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(requestText(c.signal), QString::fromLatin1(c.request));
        EXPECT_EQ(writeText(c.signal, QStringLiteral("5.00")), QString::fromLatin1(c.write));
    }
}

TEST(SignalValueText, NumberTypedInTheEditor)
{
    struct Case {
        const char* name;
        const char* reply;
        bool hex;
        std::optional<double> x;
    };
    // Hex of up to four digits reads as signed 16-bit: 9C40 is 40000, minus 65536 gives -25536;
    // longer hex reads as signed 32-bit, so 11170 stays 70000.
    const Case cases[] = {
        {"decimal", "12", false, 12},
        {"a comma is the decimal point", "1,5", false, 1.5},
        {"text after the number is ignored", "7 units", false, 7},
        {"a text that is no number reads 0", "abc", false, 0},
        {"above 2^24 exactly", "16777217", false, 16777217},
        {"hex FFFF is -1", "FFFF", true, -1},
        {"hex up to FFFF is signed 16-bit", "9C40", true, -25536},
        {"hex above FFFF is signed 32-bit", "11170", true, 70000},
        {"hex of eight digits", "FFFF63C0", true, -40000},
        {"hex stops at a non-digit", "1Fh", true, 31},
        {"hex beyond eight digits is refused", "123456789", true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readEditedValue(QString::fromLatin1(c.reply), c.hex), c.x);
    }
}

} // namespace
