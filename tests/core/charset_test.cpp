/*
 * Checks the character sets chosen by number. It covers decoding bytes into text and encoding that
 * text back, the same round trip through a cell that holds the bytes as Windows-1252 text, and the
 * refusal of characters a set lacks. It also checks the order and right-to-left flags of the
 * twelve listed sets. Bytes are written as C escapes in QByteArray literals, and the expected
 * texts as Unicode escapes.
 */
#include "core/ansi.h"
#include "core/charset.h"

#include <gtest/gtest.h>

using namespace orv::core;

namespace {

TEST(CharSets, BytesAndTextGoBothWaysThroughTheChosenSet)
{
    struct Case {
        const char* name;
        int number;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"Hebrew", 177, "\xe0\xe1 12", QStringLiteral("\u05d0\u05d1 12")},
        {"Japanese, two bytes a character", 128, "\x93\xfa\x96\x7b-A", QStringLiteral("\u65e5\u672c-A")},
        {"Russian", 204, "\xcf\xf0\xe8", QStringLiteral("\u041f\u0440\u0438")},
        {"Western European keeps every byte", 0, "\x80\x81\xe9", QStringLiteral("\u20ac\u0081\u00e9")},
        {"an unknown number is Western European", 999, "\xe0\xe1", QStringLiteral("\u00e0\u00e1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeBytes(c.number, c.bytes), c.text);
        QByteArray back;
        // Every case round-trips exactly. An unknown number such as 999 reads and writes as
        // Western European, so 0xE0 0xE1 become à and á.
        ASSERT_TRUE(encodeText(c.number, c.text, &back));
        EXPECT_EQ(back, c.bytes);
        // A cell holds the same bytes as Windows-1252 text.
        const QString cell = fromAnsi(c.bytes);
        EXPECT_EQ(decodeCell(c.number, cell), c.text);
        QString cellBack;
        ASSERT_TRUE(encodeCell(c.number, c.text, &cellBack));
        EXPECT_EQ(cellBack, cell);
    }
}

TEST(CharSets, ACharacterTheSetLacksIsRefused)
{
    struct Case {
        const char* name;
        int number;
        QString text;
    };
    const Case cases[] = {
        {"Japanese in Hebrew", 177, QStringLiteral("\u05d0\u65e5")},
        {"Hebrew in Western European", 0, QStringLiteral("a\u05d0")},
        {"Greek in Russian", 204, QStringLiteral("\u03a9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On a refusal the output keeps its old contents: neither the byte encoder nor the cell
        // encoder leaves a partial result behind.
        QByteArray bytes = "kept";
        EXPECT_FALSE(encodeText(c.number, c.text, &bytes));
        EXPECT_EQ(bytes, QByteArray("kept"));
        QString cell = QStringLiteral("kept");
        EXPECT_FALSE(encodeCell(c.number, c.text, &cell));
        EXPECT_EQ(cell, QStringLiteral("kept"));
    }
}

TEST(CharSets, TheListHasTwelveSetsWithHebrewAndArabicRightToLeft)
{
    const int numbers[] = {0, 238, 177, 204, 161, 162, 186, 178, 128, 134, 136, 129};
    ASSERT_EQ(charSets().size(), std::size(numbers));
    for (std::size_t i = 0; i < charSets().size(); ++i) {
        const CharSet& set = charSets()[i];
        SCOPED_TRACE(set.caption);
        EXPECT_EQ(set.number, numbers[i]);
        // Only 177 and 178 are right to left. charSet returns the very entry of the list for each
        // listed number, and the unlisted -1 gives the Western European entry.
        EXPECT_EQ(set.rightToLeft, set.number == 177 || set.number == 178);
        EXPECT_EQ(&charSet(set.number), &set);
        // Every set turns its own bytes 0x41.. into text and back.
        QByteArray back;
        EXPECT_TRUE(encodeText(set.number, decodeBytes(set.number, "AZ09"), &back));
        EXPECT_EQ(back, QByteArray("AZ09"));
    }
    EXPECT_STREQ(charSet(-1).caption, "Western European");
}

} // namespace
