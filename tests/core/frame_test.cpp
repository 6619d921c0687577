/*
 * Tests the field writer that builds frames byte by byte, plus the checksum that goes in front of
 * a frame's content and the first line of a file. FrameBytes appends each field little-endian,
 * two's complement for signed widths; a value out of range or a run of the wrong length is
 * recorded by field name in failedFields() or failures(), yet the field still takes its full width
 * as NULs. This keeps the offset of every later field fixed whatever fails. The time writer adds a
 * scale and a stored text, so a refusal reports its value and range in the unit the value is
 * stored in.
 */
#include "core/frame.h"
#include "core/framebytes.h"
#include "testenv.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace orv::core;

namespace {

// A fixed moment, so the header test can compare the whole line as an exact string.
const QDateTime kWhen(QDate(2026, 3, 4), QTime(5, 6, 7));

// ---- the byte writer

TEST(FrameBytes, WritesLittleEndianTwosComplement)
{
    FrameBytes w;
    w.byte(QStringLiteral("b"), 255);
    w.int16(QStringLiteral("s"), -2);
    w.int32(QStringLiteral("i"), 115200);
    w.int32(QStringLiteral("n"), -1);
    // Traced: 255 gives FF, -2 in 16 bits gives FE FF, 115200 is 0x0001C200 so 00 C2 01 00, and -1
    // in 32 bits gives four FF; eleven bytes in all.
    EXPECT_EQ(w.bytes(), QByteArray::fromHex("FF FEFF 00C20100 FFFFFFFF"));
    EXPECT_FALSE(w.failed());
}

struct RangeCase {
    const char* name;
    int width;
    std::int64_t value;
};

// Each case lies one step past its width's range (byte 0..255, int16 -32768..32767, int32
// -2^31..2^31-1); RangeEdgesFit checks the edges themselves.
const RangeCase kOutOfRange[] = {
    {"byte 256", 1, 256},
    {"byte -1", 1, -1},
    {"int16 40000", 2, 40000},
    {"int16 -32769", 2, -32769},
    {"int32 2^31", 4, 2147483648LL},
    {"int32 below -2^31", 4, -2147483649LL},
};

class OutOfRange : public ::testing::TestWithParam<RangeCase> { };

TEST_P(OutOfRange, FailsTheNamedFieldAndKeepsItsWidth)
{
    const RangeCase& c = GetParam();
    FrameBytes w;
    w.byte(QStringLiteral("before"), 7);
    // The value is 64-bit, so an out-of-range number reaches the writer whole instead of wrapping
    // at the call.
    if (c.width == 1)
        w.byte(QStringLiteral("Slave"), c.value);
    else if (c.width == 2)
        w.int16(QStringLiteral("Slave"), c.value);
    else
        w.int32(QStringLiteral("Slave"), c.value);
    w.byte(QStringLiteral("after"), 9);
    EXPECT_TRUE(w.failed());
    EXPECT_EQ(w.failedFields(), QStringList{QStringLiteral("Slave")});
    // Width plus the two single bytes around it, e.g. 4 for the int16 cases, because the refused
    // field still holds its bytes.
    ASSERT_EQ(w.size(), c.width + 2);
    EXPECT_EQ(w.bytes().back(), 9); // later offsets do not move
}

INSTANTIATE_TEST_SUITE_P(Frame, OutOfRange, ::testing::ValuesIn(kOutOfRange),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST(FrameBytes, RangeEdgesFit)
{
    FrameBytes w;
    w.byte(QStringLiteral("a"), 0);
    w.byte(QStringLiteral("b"), 255);
    w.int16(QStringLiteral("c"), 32767);
    w.int16(QStringLiteral("d"), -32768);
    w.int32(QStringLiteral("e"), 2147483647);
    w.int32(QStringLiteral("f"), -2147483648LL);
    EXPECT_FALSE(w.failed());
    // 1+1+2+2+4+4 bytes.
    EXPECT_EQ(w.size(), 14);
}

struct TextCase {
    const char* name;
    const char* text;
    const char* hex;
};

const TextCase kText16[] = {
    {"15 characters then one NUL", "255.255.255.255", "3235352E3235352E3235352E323535 00"},
    {"empty gives NUL and 15 blanks", "", "00 202020202020202020202020202020"},
    {"16 characters have no NUL", "0123456789ABCDEF", "30313233343536373839414243444546"},
    {"longer texts are cut to 16", "0123456789ABCDEFGH", "30313233343536373839414243444546"},
    {"short text is padded with blanks", "1.2.3.4", "312E322E332E34 00 2020202020202020"},
};

class Text16 : public ::testing::TestWithParam<TextCase> { };

TEST_P(Text16, FillsSixteenBytes)
{
    FrameBytes w;
    w.text16(QString::fromLatin1(GetParam().text));
    // Both sides go through toHex(' '), so a mismatch prints as spaced hex.
    EXPECT_EQ(w.bytes().toHex(' '), QByteArray::fromHex(GetParam().hex).toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Frame, Text16, ::testing::ValuesIn(kText16),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST(FrameBytes, ExactRunOfWrongLengthFailsAndKeepsWidth)
{
    FrameBytes w;
    // Two characters where three are required: the field fails and the three bytes stay NUL.
    w.exact(QStringLiteral("PanelNumber"), "12", 3);
    EXPECT_EQ(w.failedFields(), QStringList{QStringLiteral("PanelNumber")});
    EXPECT_EQ(w.bytes(), QByteArray(3, '\0'));
}

// ---- checksum

TEST(Checksum, SumsUnsignedBytesInFront)
{
    // Bytes are summed unsigned: 1 + 255 = 256, stored little-endian as 00 01 00 00 ahead of the
    // content; a signed sum would give 0.
    QByteArray content("\x01\xFF", 2);
    EXPECT_EQ(AnadeChecksum(content), 256);
    EXPECT_EQ(content, QByteArray::fromHex("00010000 01FF"));
}

TEST(Checksum, EmptyContentGivesZeroInFront)
{
    QByteArray content;
    EXPECT_EQ(AnadeChecksum(content), 0);
    // Empty content still gets its four-byte sum of zero.
    EXPECT_EQ(content, QByteArray(4, '\0'));
}

// ---- first line

TEST(Header, StandardLineIsPaddedWithBlanksToCrLf)
{
    const QByteArray line = LineaCabecera(HeaderVariant{}, QStringLiteral("Modbus"), kWhen);
    // 47 characters of text, 15 blanks, then CR LF: 64 bytes.
    EXPECT_EQ(line, QByteArray("QUENDERLIN-RUZ-MODBUS-V.1.0 2026/03/04 05:06:07") + QByteArray(15, ' ') + "\r\n");
}

} // namespace

namespace {

TEST(FrameBytes, Uint16TakesZeroTo65535)
{
    struct Case {
        const char* name;
        std::int64_t value;
        const char* hex; // empty: the field fails and keeps its two bytes as NULs
    };
    const Case cases[] = {
        {"0", 0, "0000"},
        {"a poll cycle of 1000", 1000, "E803"},
        {"a code from 0x8000 up", 0x8001, "0180"},
        {"65535", 65535, "FFFF"},
        {"65536 fails", 65536, ""},
        {"-1 fails", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameBytes w;
        w.uint16(QStringLiteral("Ciclo"), c.value);
        w.byte(QStringLiteral("after"), 9);
        // An empty hex string marks a case the writer must refuse.
        const bool fits = c.hex[0] != '\0';
        EXPECT_EQ(w.failed(), !fits);
        // A refused value leaves two NULs, so the byte after it still sits at offset 2.
        EXPECT_EQ(w.bytes(), (fits ? QByteArray::fromHex(c.hex) : QByteArray(2, '\0')) + '\x09');
        EXPECT_EQ(w.failedFields(), fits ? QStringList() : QStringList{QStringLiteral("Ciclo")});
    }
}

// The time rule: a time goes in as the number it is, or is refused by name with what its field
// carries in the unit it is stored in; never with a sign, never cut to its field.
TEST(FrameBytes, TheTimeRuleWritesATimeAsItIsOrRefusesIt)
{
    struct Case {
        const char* name;
        TimeField width;
        std::int64_t written;
        std::int64_t scale;
        const char* stored; // the value as stored, for the refusal
        const char* hex;    // empty: refused, and the field keeps its width as NULs
        std::int64_t hi;    // the refusal's range is 0..hi
    };
    // written is the value in the stored unit; with scale 1000, 300 seconds is written as 300000.
    // A refusal's hi is the field's maximum divided by the scale: 2147483647 / 1000 gives 2147483,
    // 32767 / 1000 gives 32.
    const Case cases[] = {
        {"a byte of 255", TimeField::Byte, 255, 1, "", "FF", 0},
        {"a byte of 256 is refused", TimeField::Byte, 256, 1, "", "", 255},
        {"a negative 16-bit time is refused, not written FB FF", TimeField::Int16, -5, 1, "", "", 32767},
        {"16 bits signed take 32767", TimeField::Int16, 32767, 1, "", "FF7F", 0},
        {"16 bits signed refuse 32768", TimeField::Int16, 32768, 1, "", "", 32767},
        {"16 bits unsigned take 40000", TimeField::UInt16, 40000, 1, "", "409C", 0},
        {"a negative 32-bit time is refused, not written FB FF FF FF", TimeField::Int32, -5, 1, "", "", 2147483647},
        {"0 is a time", TimeField::Int32, 0, 1, "", "00000000", 0},
        {"seconds in milliseconds", TimeField::Int32, 300000, 1000, "300", "E0930400", 0},
        {"seconds beyond 32 bits of milliseconds, told in seconds", TimeField::Int32, 3000000000LL, 1000, "3000000", "", 2147483},
        {"a negative second in 16 bits of milliseconds", TimeField::Int16, -5000, 1000, "-5", "", 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameBytes w;
        w.byte(QStringLiteral("before"), 7);
        w.time(QStringLiteral("T"), c.written, c.width, c.scale, QString::fromLatin1(c.stored));
        w.byte(QStringLiteral("after"), 9);
        // timeShape gives the byte width of each TimeField kind.
        const int bytes = timeShape(c.width).bytes;
        const bool fits = c.hex[0] != '\0';
        EXPECT_EQ(w.bytes(), '\x07' + (fits ? QByteArray::fromHex(c.hex) : QByteArray(bytes, '\0')) + '\x09');
        ASSERT_EQ(w.failures().size(), fits ? 0 : 1);
        if (fits) {
            // The field is noted as a time where it lies.
            ASSERT_EQ(w.written().size(), 3);
            // The "before" byte takes offset 0, so the time field starts at offset 1.
            EXPECT_EQ(w.written()[1].at, 1);
            EXPECT_EQ(w.written()[1].width, bytes);
            EXPECT_TRUE(w.written()[1].isTime);
            continue;
        }
        const FailedField& f = w.failures().constFirst();
        EXPECT_EQ(f.field, QStringLiteral("T"));
        EXPECT_EQ(f.fault, FieldFault::OutOfRange);
        EXPECT_EQ(f.lo, 0);
        EXPECT_EQ(f.hi, c.hi);
        // Without a stored text, the refusal reports the written number itself.
        EXPECT_EQ(f.value, c.stored[0] ? QString::fromLatin1(c.stored) : QString::number(c.written));
    }
}

} // namespace
