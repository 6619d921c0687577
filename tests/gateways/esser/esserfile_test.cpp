#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "../common/firepanelfile.h"
#include "bytes.h"
#include "core/framefile.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/esser/esserfile.h"
#include "gateways/esser/esserpoints.h"
#include "gateways/esser/essersettings.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>
#include <algorithm>

using namespace orv;
using core::GridModel;
using namespace orv::gw::esser;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame(
    {"ESSER", &gw::esser::esserFileFrame, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-ESSER-V.1.0 ", QByteArray(64, ' ')});

// The head of Esser.Orvn with every key at its default, worked out byte by byte from the
// layout: first line, 64 blanks, the Modbus block, keep-alive 30 s, TCP mode, two blanks (201
// bytes); the clock of the test stands at 2026/03/04 05:06:07.
QByteArray defaultHead()
{
    return QByteArray("QUENDERLIN-RUZ-ESSER-V.1.0 2026/03/04 05:06:07") + QByteArray(16, ' ') + "\r\n" + QByteArray(64, ' ')
           + test::firePanelDefaultBlock() + QByteArray::fromHex("1E 00 00 00 02 20 20");
}

// The panel part at the defaults up to the status addresses: reserved NULs, RS232, 600 baud,
// 8 bits, none-1stop, 20 s and 8 s, twelve blanks (54 bytes, offsets 201..254).
QByteArray defaultPanel()
{
    return QByteArray(31, '\0') + QByteArray::fromHex("00 58 02 00 00 00 00 14 00 08 00") + QByteArray(12, ' ');
}

// Codes FIRE, TAL and ACTIV, then the reserved byte (offsets 263..270).
const char* const kDefaultCodes = "01 01 01 00 00 00 00 00";

QDateTime testTime()
{
    return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
}

// A table of the six status rows, then point rows; cells 1..9 between '|'.
GridModel table(core::Services& s, const std::vector<const char*>& rows)
{
    GridModel g;
    EsserPoints points(s);
    points.ConfigGrid(g);
    for (const char* cells : rows) {
        const int r = g.Rows();
        g.insertRows(r, 1);
        const QStringList parts = QString::fromLatin1(cells).split(u'|');
        for (int c = 0; c < parts.size(); ++c)
            g.setText(r, c + 1, parts[c]);
    }
    return g;
}

void activate(GridModel& g, int row, const char* address)
{
    g.setText(row, kEsserColAddMB, QString::fromLatin1(address));
    g.setText(row, kEsserColActive, QStringLiteral("1-Si"));
}

// The whole file for a few tables, the own part written out by hand after the shared head.
TEST(EsserFile, TablesBecomeTheirFilesByteForByte)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> status; // status row, address
        std::vector<const char*> rows;
        const char* tail; // from offset 255 on
        int signalList;
    };
    const Case cases[] = {
        {"six status rows at 1..6 and two points (323 bytes)",
         {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}},
         {"0-Data|2|7|0-D|Detector|20|2-E/S|0-Ana|1-Si", "0-Data|2||1-Z|Zone|10|2-E/S|0-Ana|1-Si"},
         "01 00 02 00 04 00 03 00" // status types 1, 2, 4, 3
         "%CODES%"
         "02 00"                                           // two points
         "14 00 07 02 00 00"                               // 20: detector 7 of zone 2
         "0A 00 00 02 00 01"                               // 10: zone 2
         "08 00"                                           // eight signals
         "00 00 00 30 01 00 00 30 02 00 00 30 03 00 00 30" // status types 1..4, read only
         "04 00 00 90 05 00 00 A0"                         // the reset and silence buttons
         "09 00 01 80 13 00 00 80",                        // the points at 10 and 20
         8},
        {"every status row inactive",
         {},
         {"0-Data|2|7|0-D|Detector|20|2-E/S|0-Ana|1-Si", "0-Data|2||1-Z|Zone|10|2-E/S|0-Ana|1-Si"},
         "FF FF FF FF FF FF FF FF %CODES% 02 00 14 00 07 02 00 00 0A 00 00 02 00 01 02 00 09 00 01 80 13 00 00 80",
         2},
        {"two points of one identifier keep their table order",
         {},
         {"0-Data|3|1|0-D|First|7|2-E/S|0-Ana|1-Si", "0-Data|3|1|0-D|Second|5|2-E/S|0-Ana|1-Si",
          "0-Data|3|2|0-D|Inactive|6|2-E/S|0-Ana|0-No"},
         "FF FF FF FF FF FF FF FF %CODES% 02 00 07 00 01 03 00 00 05 00 01 03 00 00 02 00 04 00 01 80 06 00 00 80",
         2},
        {"the last active row of a status type gives the header's address",
         {{3, "30"}},
         {"3-Again|||||31|0-Ent|1-Dig|1-Si", "0-Data|1||2-C|Control|40|2-E/S|0-Ana|1-Si"},
         "FF FF FF FF FF FF 1F 00 %CODES% 01 00 28 00 00 01 00 02 02 00 1D 00 00 30 1E 00 00 30 27 00 00 80",
         2},
        {"a point takes over a status row's address",
         {{1, "9"}},
         {"0-Data|0|1|0-D|Point|9|2-E/S|0-Ana|1-Si"},
         "09 00 FF FF FF FF FF FF %CODES% 01 00 09 00 01 00 00 00 02 00 08 00 00 80",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnv env;
        core::Services& s = env.services();
        GridModel g = table(s, c.rows);
        for (const auto& [row, address] : c.status)
            activate(g, row, address);
        const EsserImage image = esserFile(EsserSettings::load(s.settings), g, testTime());
        ASSERT_FALSE(image.noPoints);
        ASSERT_FALSE(image.content.failed()) << image.content.failedFields().join(u',').toStdString();
        EXPECT_EQ(image.signalList, c.signalList);
        const QByteArray tail = QByteArray(c.tail).replace("%CODES%", kDefaultCodes);
        const QByteArray expected = defaultHead() + defaultPanel() + QByteArray::fromHex(tail);
        EXPECT_EQ(image.content.bytes().toHex(' '), expected.toHex(' '));
        if (c.status.size() == 6) {
            s.project.PathProyecto = env.dir();
            const core::GeneratedFile file = core::writeGatewayFile(s, env.dir(), QStringLiteral("Esser"), image.content);
            ASSERT_TRUE(file.ok) << file.error.toStdString();
            EXPECT_EQ(file.size, 323);
            EXPECT_EQ(test::readAll(file.path), test::finishedFile(expected));
        }
    }
}

// The panel values as the connection tab holds them, and the keep-alive in the Modbus tail.
TEST(EsserFile, PanelValuesCodesAndKeepAliveLandAtTheirOffsets)
{
    struct Case {
        const char* name;
        const char* stored; // the settings file
        std::vector<std::pair<int, const char*>> bytes;
    };
    const Case cases[] = {
        {"defaults", "", {}},
        {"panel line, 2400 baud, 7 bits, 2stop",
         "[Esser]\r\nRS485=1 (RS485)\r\nBaudios=2 (2400)\r\nBits=1 (7)\r\nParidad=3 (2stop)\r\n",
         {{232, "01 60 09 00 00 01 03"}}},
        {"time-outs as typed: 12s reads 12", "[Esser]\r\nTimeoutError=12s\r\nTimeoutStatus=120\r\n", {{239, "0C 00 78 00"}}},
        {"codes TEST and DISCONNECT alone",
         "[Esser]\r\nCOD_FIRE=0\r\nCOD_TAL=0\r\nCOD_ACTIV=0\r\nCOD_TEST=2\r\nCOD_DISCONNECT=1\r\n",
         {{263, "00 00 00 01 00 00 01 00"}}},
        {"keep-alive -5 is written as 0", "[MODBUS]\r\ntmoutKeepAlive_sec=-5\r\n", {{194, "00 00 00 00"}}},
        {"keep-alive 70000 has no upper bound", "[MODBUS]\r\ntmoutKeepAlive_sec=70000\r\n", {{194, "70 11 01 00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnv env;
        core::Services& s = env.services();
        s.project.PathProyecto = env.dir();
        s.project.FicheroConfProyecto = QStringLiteral("Esser");
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Esser.ini")), c.stored);
        GridModel g = table(s, {"0-Data|1||1-Z|Zone|1|2-E/S|0-Ana|1-Si"});
        QByteArray expected = defaultHead() + defaultPanel()
                              + QByteArray::fromHex(QByteArray("FF FF FF FF FF FF FF FF ") + kDefaultCodes
                                                    + " 01 00 01 00 00 01 00 01 01 00 00 00 00 80");
        for (const auto& [at, hex] : c.bytes) {
            const QByteArray b = QByteArray::fromHex(hex);
            expected.replace(at, b.size(), b);
        }
        const EsserImage image = esserFile(EsserSettings::load(s.settings), g, testTime());
        ASSERT_FALSE(image.content.failed()) << image.content.failedFields().join(u',').toStdString();
        EXPECT_EQ(image.content.bytes().toHex(' '), expected.toHex(' '));
    }
}

// 3000 points in reverse identifier order: the list comes out sorted, every address has its
// entry, and the length is the one the layout gives.
TEST(EsserFile, AFullTableIsSortedAndMapped)
{
    test::TestEnv env;
    core::Services& s = env.services();
    GridModel g = table(s, {});
    const int n = kEsserMaxAddress;
    g.insertRows(g.Rows(), n);
    for (int i = 0; i < n; ++i) {
        const int r = 7 + i;
        const int k = n - 1 - i; // identifiers fall down the table
        g.setText(r, kEsserColType, QStringLiteral("0-Data"));
        g.setText(r, kEsserColZone, QString::number(k / 32));
        g.setText(r, kEsserColDetector, QString::number(k % 32 + 1));
        g.setText(r, kEsserColDzc, QStringLiteral("0-D"));
        g.setText(r, kEsserColAddMB, QString::number(i + 1));
        g.setText(r, kEsserColActive, QStringLiteral("1-Si"));
    }
    const EsserImage image = esserFile(EsserSettings::load(s.settings), g, testTime());
    ASSERT_FALSE(image.content.failed());
    const QByteArray b = image.content.bytes();
    ASSERT_EQ(b.size(), 275 + 6 * n + 4 * n);
    const auto int16At = [&b](int at) {
        return static_cast<int>(static_cast<qint16>(static_cast<quint8>(b[at]) | (static_cast<quint8>(b[at + 1]) << 8)));
    };
    EXPECT_EQ(int16At(271), n);
    for (int k = 0; k < n; ++k) {
        // The point of identifier rank k stands at address n - k.
        ASSERT_EQ(int16At(273 + 6 * k), n - k) << k;
        ASSERT_EQ(test::int32At(b, 275 + 6 * k), (k / 32) * 256 + k % 32 + 1) << k;
    }
    EXPECT_EQ(int16At(273 + 6 * n), n);
    for (int a = 1; a <= n; ++a) {
        const int at = 275 + 6 * n + 4 * (a - 1);
        ASSERT_EQ(int16At(at), a - 1);
        ASSERT_EQ(static_cast<quint16>(int16At(at + 2)), 32768 + (n - a)) << a;
    }
}

// No active point: nothing to write, the earlier file untouched. An address of 3001 that a
// hand-edited data file brought fails the field and writes nothing either.
TEST(EsserFile, NoPointOrAnAddressOutsideTheTableWritesNothing)
{
    test::TestEnv env;
    core::Services& s = env.services();
    s.project.PathProyecto = env.dir();
    const QString path = QDir(env.dir()).filePath(QStringLiteral("Esser.Orvn"));
    test::writeAll(path, "earlier file");

    GridModel onlyStatus = table(s, {"0-Data|1||1-Z|Zone|5|2-E/S|0-Ana|0-No"});
    activate(onlyStatus, 1, "1");
    EXPECT_TRUE(esserFile(EsserSettings::load(s.settings), onlyStatus, testTime()).noPoints);

    for (const char* address : {"3001", "0"}) {
        SCOPED_TRACE(address);
        GridModel g = table(s, {"0-Data|1||1-Z|Zone|1|2-E/S|0-Ana|1-Si"});
        activate(g, 2, address);
        const EsserImage image = esserFile(EsserSettings::load(s.settings), g, testTime());
        EXPECT_FALSE(image.noPoints);
        EXPECT_EQ(image.content.failedFields(), QStringList{QStringLiteral("AddMB")});
        const core::GeneratedFile file = core::writeGatewayFile(s, env.dir(), QStringLiteral("Esser"), image.content);
        EXPECT_FALSE(file.ok);
        EXPECT_TRUE(file.error.endsWith(QStringLiteral("AddMB")));
        EXPECT_EQ(test::readAll(path), "earlier file");
    }
}

// The panel's time-outs are counted by the gateway: a sign would read as a long wait, and 99999
// does not fit their 16 bits. The field fails by name; the rest of the content keeps its offsets.
TEST(EsserFile, ATimeOutTheFieldCannotCarryFailsByName)
{
    struct Case {
        const char* name;
        const char* keys;
        const char* field;
    };
    const Case cases[] = {
        {"a negative status time-out", "[Esser]\r\nTimeoutStatus=-5\r\n", "TimeoutStatus"},
        {"a negative error time-out", "[Esser]\r\nTimeoutError=-1\r\n", "TimeoutError"},
        {"an error time-out of 99999", "[Esser]\r\nTimeoutError=99999\r\n", "TimeoutError"},
    };
    test::TestEnv env;
    core::Services& s = env.services();
    s.project.PathProyecto = env.dir();
    s.project.FicheroConfProyecto = QStringLiteral("Esser");
    const GridModel g = table(s, {"0-Data|1||1-Z|Zone|1|2-E/S|0-Ana|1-Si"});
    const qsizetype size = esserFile(EsserSettings::load(s.settings), g, testTime()).content.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Esser.ini")), c.keys);
        const EsserImage image = esserFile(EsserSettings::load(s.settings), g, testTime());
        EXPECT_EQ(image.content.failedFields(), QStringList{QString::fromLatin1(c.field)});
        EXPECT_EQ(image.content.size(), size);
    }
}

} // namespace
