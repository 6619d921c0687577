#include "../common/frameconformance.h"
#include "core/ansi.h"
#include "core/framefile.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/algorexprn/algorexprnfile.h"
#include "gateways/algorexprn/algorexprnpoints.h"
#include "gridrows.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::algorexprn::AlgorexPrnSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame({"ALGOREXPRN", &gw::algorexprn::algorexprnFileFrame, 128, 66, 194, 201, true,
                                       "QUENDERLIN-RUZ-ALGOREXPRN-V.1.1 ", QByteArray(64, ' ')});

// Content offsets 0..200 of a project whose Modbus side is at its defaults (TCP alone), worked
// out field by field from the layout; the test clock stands at 2026/03/04 05:06:07.
QByteArray defaultFrame()
{
    return QByteArray("QUENDERLIN-RUZ-ALGOREXPRN-V.1.1 2026/03/04 05:06:07") + QByteArray(11, ' ') + "\r\n" + QByteArray(64, ' ')
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20" // 192.168.0.1
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20" // 255.255.255.0
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // no router
                                 "F6 01 00 00"                                     // port 502
                                 "00"                                              // Nagle off
                                 "1E 00 00 00"                                     // inactivity 30 s
                                 "01"                                              // TCP alone
                                 "00"                                              // RS232
                                 "B0 04 00 00"                                     // 1200 baud
                                 "00"                                              // data bits
                                 "00"                                              // none-1stop
                                 "01"                                              // slave 1
                                 "02"                                              // TCP
                                 "20 20 20 20 20 20");
}

QByteArray nuls(int n)
{
    return QByteArray(n, '\0');
}

class AlgorexFile : public ::testing::Test {
protected:
    test::TestEnv env;
    core::GridModel points{1, gw::algorexprn::kColumnCount};
    core::GridModel ids{1, gw::algorexprn::kIdColumnCount};

    void SetUp() override
    {
        QDir(env.dir()).mkdir(QStringLiteral("proj"));
        env.services().project.PathProyecto = env.path(QStringLiteral("proj"));
        env.services().project.FicheroConfProyecto = QStringLiteral("AlgorexPrn");
    }
    QString gatewayFile() const { return QDir(env.path(QStringLiteral("proj"))).filePath(QStringLiteral("AlgorexPrn.Orvn")); }
    AlgorexPrnSettings settings(const QByteArray& ini)
    {
        test::writeAll(QDir(env.path(QStringLiteral("proj"))).filePath(QStringLiteral("AlgorexPrn.ini")), ini);
        return AlgorexPrnSettings::load(env.services().settings);
    }
    // An identifiers row: Tipo, text, Status.
    void id(const QString& type, const QString& text, const QString& status)
    {
        const int r = ids.Rows();
        ids.insertRows(r, 1);
        ids.setText(r, 0, type);
        ids.setText(r, 4, text);
        ids.setText(r, 5, status);
    }
};

TEST_F(AlgorexFile, OneElementGivesThe318ByteContent)
{
    test::addGridRow(points, QStringLiteral("2-Dialer|-|-|-|-|Dialer|1|0|0|0-No"));
    test::addGridRow(points, QStringLiteral("1-Element|5|0|1|2|Hall|10|0-Ent|0-Ana|1-Si"));
    const gw::algorexprn::AlgorexImage image = gw::algorexprn::algorexPrnFile(settings({}), points, ids, env.clock.now());
    const QByteArray expected = defaultFrame()
                                + QByteArray::fromHex("2C 01 00 00" // printer port 300 baud
                                                      "00 00 00"    // 8 bits, no parity, 0
                                                      "00 00"       // error time-out
                                                      "FF FF"
                                                      "20 20 20"
                                                      "01 00"             // one area
                                                      "05 00 00 00 00"    // area 5: entries 0..0
                                                      "01 00"             // one point
                                                      "66 00 00 00 09 00" // key 102, register 9
                                                      "24")
                                + nuls(72) + nuls(3)                        // the values and characters as never set
                                + QByteArray::fromHex("00 00 00 00 00 00"   // three empty identifier tables
                                                      "FF FF FF FF FF FF"); // no dialler, power supply or battery
    EXPECT_FALSE(image.content.failed());
    EXPECT_EQ(image.pointCount, 1);
    ASSERT_EQ(expected.size(), 318);
    EXPECT_EQ(image.content.bytes().toHex(' '), expected.toHex(' '));

    const core::GeneratedFile f =
        core::writeGatewayFile(env.services(), env.services().project.PathProyecto, QStringLiteral("AlgorexPrn"), image.content);
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.size, 322);
}

// Groups by anchor, sorting within a group, special registers, the values, the characters and
// the three identifier tables in one file.
TEST_F(AlgorexFile, ARicherTableByteForByte)
{
    const AlgorexPrnSettings s = settings("[AlgorexPrn]\r\nBaudios=3 (9600)\r\nBits=1 (7)\r\nParidad=2 (odd)\r\n"
                                          "TimeoutErrCom_ms=500\r\nCharSet=177\r\nC1S1=-1\r\nC1S2=5\r\nC11S3=300\r\n"
                                          "C12S1=12\r\nSTS1txt=*\r\nSTS3txt=A\r\n");
    for (const char* row : {
             "2-Dialer|-|-|-|-|Dialer|1|0|0|1-Si",    // 1
             "2-Dialer|-|-|-|-|Second|2|0|0|1-Si",    // 2: the lower dialler wins
             "3-Pwr.Supply|-|-|-|-|PSU|3|0|0|0-No",   // 3: inactive, no register
             "0-Err.com|7|0|0|9|above|4|0|0|1-Si",    // 4: above its area's anchor
             "1-Element|7|0|1|1|inactive|5|0|0|0-No", // 5: passed over
             "1-Element|7|2|0|3|anchor 7|6|0|0|1-Si", // 6: key 200003
             "1-Element|3|0|0|1|anchor 3|7|0|0|1-Si", // 7: key 1
             "1-Element|7|0|5|0|x|8|0|0|1-Si",        // 8: key 500
             "0-Err.com|7|2|0|3|same key|9|0|0|1-Si", // 9: key 200003, after the anchor
             "1-Element|3|1|0|0|y|10|0|0|1-Si",       // 10: key 100000
             "4-Battery|-|-|-|-|Bat|11|0|0|1-Si",     // 11
             "1-Element|7|0|0|7|z|12|0|0|1-Si",       // 12: key 7
         })
        test::addGridRow(points, QString::fromLatin1(row));
    id(QStringLiteral("1"), QStringLiteral("Fire alarm"), QStringLiteral("1-Alarm"));
    id(QStringLiteral("2"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn"), QStringLiteral("300-x"));
    id(QStringLiteral("7"), QString(), QString());
    id(QString(), QStringLiteral("X"), QStringLiteral("10-Test"));
    id(QStringLiteral("1"), QStringLiteral("Y"), QStringLiteral("3-Fault"));

    const gw::algorexprn::AlgorexImage image = gw::algorexprn::algorexPrnFile(s, points, ids, env.clock.now());
    const QByteArray values = QByteArray::fromHex("FF FF 05 00") + nuls(60) + QByteArray::fromHex("2C 01 0C 00 00 00 00 00");
    const QByteArray expected =
        defaultFrame()
        + QByteArray::fromHex("80 25 00 00" // 9600 baud
                              "01 02 00"    // 7 bits, odd
                              "F4 01"       // 500 ms
                              "FF FF 20 20 20"
                              "02 00"
                              "07 00 00 03 00" // area 7: entries 0..3
                              "03 04 00 05 00" // area 3: entries 4..5
                              "06 00"
                              "07 00 00 00 0B 00" // row 12
                              "F4 01 00 00 07 00" // row 8
                              "43 0D 03 00 05 00" // row 6, the anchor
                              "43 0D 03 00 08 00" // row 9
                              "01 00 00 00 06 00" // row 7
                              "A0 86 01 00 09 00" // row 10
                              "24")
        + values + QByteArray::fromHex("2A 00 41") + QByteArray::fromHex("02 00") + QByteArray::fromHex("00") + "alarm Fire"
        + nuls(28) + QByteArray::fromHex("02") + "Y" + nuls(37) + QByteArray::fromHex("01 00") + QByteArray::fromHex("00")
        + "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijk" + nuls(1) + QByteArray::fromHex("02 00") + nuls(1) + nuls(38)
        + QByteArray::fromHex("09") + "X" + nuls(37) + QByteArray::fromHex("01 00 FF FF 0A 00");
    ASSERT_EQ(values.size(), 72);
    ASSERT_EQ(expected.size(), 307 + 5 * 2 + 6 * 6 + 39 * 5);
    EXPECT_FALSE(image.content.failed());
    EXPECT_EQ(image.pointCount, 6);
    EXPECT_EQ(image.content.bytes().toHex(' '), expected.toHex(' '));
}

// Cells the check would refuse still give a file of the same length, each failing field named.
TEST_F(AlgorexFile, NumbersBeyondTheirFieldsFailByName)
{
    test::addGridRow(points, QStringLiteral("1-Element|300|1e30|0|0|x|-1e30|0|0|1-Si"));
    const gw::algorexprn::AlgorexImage image = gw::algorexprn::algorexPrnFile(settings({}), points, ids, env.clock.now());
    EXPECT_EQ(image.content.size(), 318);
    EXPECT_EQ(image.content.failedFields(),
              (QStringList{QStringLiteral("Area"), QStringLiteral("Section"), QStringLiteral("AddMB")}));
}

// The text field: at most 37 bytes cut where a character of the set ends, then NULs up to 38.
TEST_F(AlgorexFile, IdentifierTextsAreCutAtACharacterOfTheSet)
{
    const QByteArray kanji = QByteArray("\x93\xFA").repeated(20); // twenty Shift_JIS characters
    struct Case {
        const char* name;
        QByteArray cell;
        int charSet;
        QByteArray text; // before the NULs
    };
    const Case cases[] = {
        {"twenty Shift_JIS characters: eighteen whole ones", kanji, 128, kanji.left(36)},
        {"the same bytes in a single-byte set: 37", kanji, 0, kanji.left(37)},
        // Every letter from 128 up is a unit of its own: the Hebrew text comes back reversed.
        {"two Hebrew words", QByteArray("\xF9\xEC\xE5\xED \xF2\xE5\xEC\xED"), 177,
         QByteArray("\xED\xEC\xE5\xF2 \xED\xE5\xEC\xF9")},
        {"Arabic too", QByteArray("ab cd"), 178, QByteArray("cd ab")},
        {"Greek keeps the order", QByteArray("ab cd"), 161, QByteArray("ab cd")},
        {"empty", QByteArray(), 0, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray field = gw::algorexprn::identifierText(core::fromAnsi(c.cell), c.charSet);
        ASSERT_EQ(field.size(), 38);
        EXPECT_EQ(field.toHex(' '), (c.text + nuls(38 - static_cast<int>(c.text.size()))).toHex(' '));
    }
}

// No active element row: the message, and the file of the earlier generation stays as it was;
// so does it when a value does not fit its field.
TEST_F(AlgorexFile, AGenerationThatCannotWriteLeavesTheEarlierFile)
{
    test::writeAll(gatewayFile(), "earlier file");
    test::addGridRow(points, QStringLiteral("2-Dialer|-|-|-|-|Dialer|1|0|0|1-Si"));
    gw::algorexprn::GeneraFicheroAlgorex(env.services(), settings({}), points, ids);
    EXPECT_EQ(env.dialogs.texts(), QStringList{env.services().Traduce(QStringLiteral("NPuntosConfigurados>0"))});
    EXPECT_EQ(test::readAll(gatewayFile()), QByteArray("earlier file"));

    test::addGridRow(points, QStringLiteral("1-Element|5|0|1|2|Hall|10|0|0|1-Si"));
    // The printer port counts its time-out: beyond 16 bits it does not fit, and a sign would read
    // as a long wait.
    for (const char* timeout : {"70000", "-5"}) {
        SCOPED_TRACE(timeout);
        env.dialogs.shown.clear();
        gw::algorexprn::GeneraFicheroAlgorex(
            env.services(), settings(QByteArray("[AlgorexPrn]\r\nTimeoutErrCom_ms=") + timeout + "\r\n"), points, ids);
        ASSERT_EQ(env.dialogs.texts().size(), 1);
        EXPECT_TRUE(env.dialogs.texts().front().contains(QStringLiteral("TimeoutErrCom_ms")));
        EXPECT_EQ(test::readAll(gatewayFile()), QByteArray("earlier file"));
    }

    env.dialogs.shown.clear();
    gw::algorexprn::GeneraFicheroAlgorex(env.services(), settings({}), points, ids);
    ASSERT_EQ(env.dialogs.texts().size(), 1);
    EXPECT_TRUE(
        env.dialogs.texts().front().startsWith(env.services().Traduce(QStringLiteral("Puntos")) + QStringLiteral("1. \r")));
    EXPECT_EQ(test::readAll(gatewayFile()).size(), 322);
}

} // namespace
