/*
 * Builds the binary KNX.Orvn file from fixture projects and compares it byte for byte. The file
 * holds a fixed frame (header line, Modbus block, timing block) followed by group records,
 * listening entries and register records. GeneraFicheroKnx returns the content, its counts and any
 * warnings without writing anything. GeneraFichero also writes the four-byte sum of the content's
 * bytes followed by the content, and shows a summary dialog. Further tests cover runs that stop
 * and must leave an earlier file untouched, a write refused part way, records written when the
 * table check is skipped, and ini values that reach fields of the timing block.
 */
#include "../common/frameconformance.h"
#include "core/services.h"
#include "gateways/knx/knxfile.h"
#include "filesizelimit.h"
#include "knxfixture.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::knx;
using test::bytes;
using test::KnxProject;
using test::le16;
using test::le32;

namespace {

// The file's frame: its first line, the Modbus block at their offsets, the tail and the own part.
const bool kFrame1 = test::expectFrame({"KNX_V1", []() -> const core::FrameVariant& { return gw::knx::knxFileFrames()[0]; }, 128,
                                        66, 194, 202, true, "QUENDERLIN-RUZ-KNX-V.1.0 ", QByteArray(64, ' ')});
// The three frame variants are checked against the same offsets and differ only in their header
// text. These initialisers run during static initialisation, before any test body.
const bool kFrame2 = test::expectFrame({"KNX_V2", []() -> const core::FrameVariant& { return gw::knx::knxFileFrames()[1]; }, 128,
                                        66, 194, 202, true, "QUENDERLIN-RUZ--KNX-V.2.0 ", QByteArray(64, ' ')});
const bool kFrame3 = test::expectFrame({"KNX_V3", []() -> const core::FrameVariant& { return gw::knx::knxFileFrames()[2]; }, 128,
                                        66, 194, 202, true, "QUENDERLIN-RUZ--KNX-V.3.0 ", QByteArray(64, ' ')});

// A fixed moment, so the header's timestamp, and with it every expected byte, is reproducible.
const QDateTime kWhen(QDate(2024, 1, 2), QTime(3, 4, 5));

QByteArray header(const char* prefixNameVersion)
{
    QByteArray line = QByteArray(prefixNameVersion) + "2024/01/02 03:04:05";
    // Prefix and timestamp are padded with blanks to 62 bytes and end in CR LF, 64 bytes in all,
    // so the Modbus block starts at offset 64.
    return line + QByteArray(62 - line.size(), ' ') + "\r\n";
}

QByteArray text16(const char* text)
{
    QByteArray t(text);
    // The text, its terminating NUL, then blanks up to 16 bytes: an 11-character text gets 4
    // blanks.
    return t + '\0' + QByteArray(15 - t.size(), ' ');
}

// Offsets 64..199 with every Modbus-side value at its default: blanks, the three addresses,
// port 502, Nagle off, inactivity 30, TCP only, RS232, 1200 baud, data bits, none-1stop,
// slave 1, write on change, keep-alive 30, mode 2 (TCP).
QByteArray defaultFrame()
{
    // Field widths from offset 64: 64 blanks; three 16-byte texts (128..175); a 4-byte port (176);
    // one byte (180); 4-byte inactivity (181); two bytes; 4-byte baud rate (187); four bytes;
    // 4-byte keep-alive (195); one byte (199). That is 136 bytes, ending at 199.
    return QByteArray(64, ' ') + text16("192.168.0.1") + text16("255.255.255.0") + text16("") + le32(502) + bytes({0}) + le32(30)
           + bytes({1, 0}) + le32(1200) + bytes({0, 0, 1, 1}) + le32(30) + bytes({2});
}

// Offsets 202..250 at the defaults: timings 60, 2000 x4, 6000; no refresh; 15.15.255; no error
// register; delay 4; byte order 0; 11 blanks.
QByteArray defaultTimings()
{
    // Six 4-byte timings (202..225), a byte at 226, 15.15.255 as 65535 (227..230), a byte at 231,
    // a 2-byte -1, two bytes at 234..235 and 11 blanks: 45 bytes, ending at 246. Two 2-byte fields
    // follow at 247, and the first record starts at 251.
    return le32(60) + le32(2000) + le32(2000) + le32(2000) + le32(2000) + le32(6000) + bytes({0}) + le32(65535) + bytes({0})
           + le16(-1) + bytes({4, 0}) + QByteArray(11, ' ');
}

std::uint32_t sumOf(const QByteArray& content)
{
    std::uint32_t sum = 0;
    // Each byte adds 0..255 as unsigned; the sum wraps modulo 2^32.
    for (const char c : content)
        sum += static_cast<unsigned char>(c);
    return sum;
}

// One data point 1/1/1, EIS 1, W and T, format 1, read and write, register 1.
const QStringList kOnePoint{"1-Data", "Light", "1 - Switching (1 bit)", "1/1/1", "", "",     "W",
                            "T",      "",      "1-16 bits unsigned",    "1",     "", "1-RW", "1-Si"};

TEST(KnxFile, OnePointAtFirmware0And1)
{
    struct Case {
        const char* name;
        int firmware;
        QByteArray expected;
    };
    // The 12-byte record of the one group: 2305 for 1/1/1 at its start and end, register 1 next,
    // then a 2-byte -1 and four single bytes.
    const QByteArray record12 = le16(2305) + le16(1) + le16(-1) + bytes({0, 6, 1, 0}) + le16(2305);
    // Firmware 0 puts two blanks at 200..201 and writes 12-byte records. Firmware 1 puts a zero
    // and a blank there, adds a byte to each record, and writes one more 2-byte field after the
    // records.
    const Case cases[] = {
        {"firmware 0: 12-byte record, no points count", 0,
         header("QUENDERLIN-RUZ-KNX-V.1.0 ") + defaultFrame() + "  " + defaultTimings() + le16(0) + le16(1) + record12 + le16(0)
             + le16(1) + le16(0) + le16(0x9000)},
        {"firmware 1: the later header, bit access, 13-byte record, the points count", 1,
         header("QUENDERLIN-RUZ--KNX-V.2.0 ") + defaultFrame() + bytes({0, ' '}) + defaultTimings() + le16(0) + le16(1) + record12
             + bytes({0}) + le16(0) + le16(1) + le16(1) + le16(0) + le16(0x9000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KnxProject p(c.firmware);
        p.add(kOnePoint);
        const KnxFileResult r = GeneraFicheroKnx(p.settings, p.table, kWhen);
        ASSERT_FALSE(r.stopped);
        EXPECT_TRUE(r.messages.empty());
        ASSERT_FALSE(r.content.failed()) << r.content.failedFields().join(u',').toStdString();
        EXPECT_EQ(r.content.bytes().toHex(' ').toStdString(), c.expected.toHex(' ').toStdString());
        // With one record and one register entry, the formulas give 255 + 12 + 4 = 271 bytes for
        // firmware 0 and 257 + 13 + 4 = 274 for firmware 1.
        const int formula = c.firmware == 0 ? 255 + 12 * r.G + 2 * r.L + 4 * r.N : 257 + 13 * r.G + 2 * r.L + 4 * r.N;
        EXPECT_EQ(r.content.size(), formula);
        EXPECT_EQ(std::make_tuple(r.G, r.L, r.P, r.M, r.N), std::make_tuple(1, 0, 1, 1, 1));

        // Written, the sum of the content's bytes goes in front.
        p.env.clock.set(kWhen);
        const core::GeneratedFile file = GeneraFichero(p.env.services(), p.settings, p.table);
        ASSERT_TRUE(file.ok) << file.error.toStdString();
        EXPECT_EQ(test::readAll(file.path), le32(sumOf(c.expected)) + c.expected);
        // The written size counts the four sum bytes in front of the content.
        EXPECT_EQ(file.size, c.expected.size() + 4);
    }
}

// The table that reaches every branch of the file (see fillFirmware2).
TEST(KnxFile, Firmware2TableReachingEveryBranch)
{
    KnxProject p(2, 1);
    test::fillFirmware2(p);
    const QByteArray expected = test::firmware2Content();
    const KnxSettings& s = p.settings;
    const KnxFileResult r = GeneraFicheroKnx(s, p.table, kWhen);
    ASSERT_FALSE(r.stopped);
    ASSERT_FALSE(r.content.failed()) << r.content.failedFields().join(u',').toStdString();
    EXPECT_EQ(r.content.bytes().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    // For the counts asserted below: 257 + 13·8 + 2·3 + 4·5 = 387 bytes.
    EXPECT_EQ(r.content.size(), 257 + 13 * r.G + 2 * r.L + 4 * r.N);
    EXPECT_EQ(std::make_tuple(r.G, r.L, r.P, r.M, r.N), std::make_tuple(8, 3, 8, 6, 5));
    // The EIS conflict of 2/0/5 is a warning: the file is still made.
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].icon, 2);
    const core::Language& lang = p.env.services().language;
    EXPECT_EQ(r.messages[0].text, lang.Traduce(QStringLiteral("EIB37")) + "1" + lang.Traduce(QStringLiteral("EIB38")));

    // Written, the file is the content behind the sum of its bytes.
    p.env.clock.set(kWhen);
    const core::GeneratedFile file = GeneraFichero(p.env.services(), s, p.table);
    ASSERT_TRUE(file.ok) << file.error.toStdString();
    const QByteArray written = test::readAll(QDir(p.env.dir()).filePath(QStringLiteral("KNX.Orvn")));
    EXPECT_EQ(written.mid(4), expected);
    EXPECT_EQ(written.left(4), le32(sumOf(expected)));
    EXPECT_EQ(file.checksum, static_cast<std::int32_t>(sumOf(expected)));
    const QStringList shown = p.env.dialogs.texts();
    // Two dialogs: the warning first, then the summary.
    ASSERT_EQ(shown.size(), 2);
    // The summary's 391 bytes are the 387-byte content plus the four-byte sum in front of it.
    EXPECT_TRUE(shown[1].startsWith(lang.Traduce(QStringLiteral("Grupos")) + " KNX:8 Add.Listen:3. "
                                    + lang.Traduce(QStringLiteral("Puntos")) + "8 Regs.ModBus:6"
                                    + lang.Traduce(QStringLiteral("BytesFichero")) + "391. Checksum:"))
        << shown[1].toStdString();
    EXPECT_TRUE(shown[1].contains(lang.Traduce(QStringLiteral("A20"))));
}

QByteArray previousFile()
{
    // Bytes unlike any generated file, so a rewrite shows up on comparison.
    return QByteArray("previous file");
}

// Each stop ends the run with its message and leaves an earlier KNX.Orvn as it was.
TEST(KnxFile, StopsLeaveThePreviousFile)
{
    struct Case {
        const char* name;
        int firmware;
        int capacity;
        std::function<void(KnxProject&)> fill;
        const char* key; // nullptr: the text below as it stands
        QString rest;    // after the key's text
        bool written;
    };
    // One point on 1/1/1 plus n rows with groups of their own, each listening to 1/1/1, at
    // registers 2 and up. i = 255 gives 2/0/255, so 255 listeners pass and the 256th exceeds the
    // limit.
    const auto listeners = [](int n) {
        return [n](KnxProject& p) {
            p.add(kOnePoint);
            for (int i = 0; i < n; ++i)
                p.add({"1-Data", "", "1 - Switching (1 bit)", QStringLiteral("2/%1/%2").arg(i / 256).arg(i % 256), "1/1/1", "",
                       "W", "", "", "1-16 bits unsigned", QString::number(2 + i), "", "0-R", "1-Si"});
        };
    };
    const auto entries = [](int n) {
        // n listening entries over groups of 200 listeners each.
        return [n](KnxProject& p) {
            // Uses ceil(n/200) group rows, 1/1/1 upward at registers 1 and up: 1000 entries need 5
            // of them, and 1001 add a sixth with a single listener. Listener registers start at
            // 100, clear of the group rows'.
            for (int g = 0; g * 200 < n; ++g)
                p.add({"1-Data", "", "1 - Switching (1 bit)", QStringLiteral("1/1/%1").arg(g + 1), "", "", "W", "T", "",
                       "1-16 bits unsigned", QString::number(g + 1), "", "1-RW", "1-Si"});
            for (int i = 0; i < n; ++i)
                p.add({"1-Data", "", "1 - Switching (1 bit)", QStringLiteral("3/%1/%2").arg(i / 256).arg(i % 256),
                       QStringLiteral("1/1/%1").arg(i / 200 + 1), "", "W", "", "", "1-16 bits unsigned", QString::number(100 + i),
                       "", "0-R", "1-Si"});
        };
    };
    // n 32-bit points at registers 1, 3, 5 and so on, each taking two registers: 55 points fill
    // 110 registers, and 56 need 112.
    const auto wide = [](int n) {
        return [n](KnxProject& p) {
            for (int i = 0; i < n; ++i)
                p.add({"1-Data", "", "9 - Float IEEE (32 bit)", QStringLiteral("1/1/%1").arg(i + 1), "", "", "W", "", "",
                       "5-32 bits unsigned", QString::number(1 + 2 * i), "", "0-R", "1-Si"});
        };
    };
    // key and rest together form the start of the last dialog. Each settings case spoils one field
    // after adding a valid point, so that field alone makes the run fail.
    const Case cases[] = {
        {"no active data point: EIB36",
         0,
         0,
         [](KnxProject& p) {
             // The fixed row is active on register 5 and the only data point is inactive, so no
             // active data point remains.
             p.setFixed({"0-Error com. KNX", "", "", "", "", "", "", "", "", "1-16 bits unsigned", "5", "", "0-R", "1-Si"});
             QStringList inactive = kOnePoint;
             inactive.last() = QStringLiteral("0-No");
             p.add(inactive);
         },
         "EIB36",
         {},
         false},
        {"255 listeners of one group pass", 1, 1, listeners(255), nullptr, {}, true},
        {"256 listeners of one group: EIB39", 1, 1, listeners(256), "EIB39", QStringLiteral("256 Max.255"), false},
        {"1000 listening entries pass", 1, 1, entries(1000), nullptr, {}, true},
        {"1001 listening entries: EIB40", 1, 1, entries(1001), "EIB40", QStringLiteral("1001 Max.1000"), false},
        {"55 32-bit points pass 100-Tiny", 1, 2, wide(55), nullptr, {}, true},
        {"56 32-bit points: A46 at 112 of 110", 1, 2, wide(56), "A46", QStringLiteral(" 112 Max.110"), false},
        {"a row listing two own groups: an internal failure, no file", 0, 0,
         [](KnxProject& p) {
             QStringList two = kOnePoint;
             // Two groups in one group cell: the writer stops with its own literal text, which is
             // matched as it stands.
             two[3] = QStringLiteral("1/1/1, 1/1/2");
             p.add(two);
         },
         nullptr, QStringLiteral("Unexpected error 2"), false},
        {"a serial line without a choice fails its field",
         0,
         0,
         [](KnxProject& p) {
             p.add(kOnePoint);
             p.settings.side.rtu.front().rs485 = -1;
         },
         "ErrorAlGenerarFichero",
         {},
         false},
        {"a baud rate without a choice",
         0,
         0,
         [](KnxProject& p) {
             p.add(kOnePoint);
             p.settings.side.rtu.front().baudios = -1;
         },
         "ErrorAlGenerarFichero",
         {},
         false},
        {"a parity without a choice",
         0,
         0,
         [](KnxProject& p) {
             p.add(kOnePoint);
             p.settings.side.rtu.front().parityIndex = -1;
         },
         "ErrorAlGenerarFichero",
         {},
         false},
        {"a byte order without a choice",
         0,
         0,
         [](KnxProject& p) {
             p.add(kOnePoint);
             p.settings.ByteOrder32 = -1;
         },
         "ErrorAlGenerarFichero",
         {},
         false},
        {"slave 0",
         0,
         0,
         [](KnxProject& p) {
             p.add(kOnePoint);
             p.settings.side.rtu.front().slave = QStringLiteral("0");
         },
         "ErrorAlGenerarFichero",
         {},
         false},
        {"port 0",
         0,
         0,
         [](KnxProject& p) {
             p.add(kOnePoint);
             p.settings.side.port = QStringLiteral("0");
         },
         "ErrorAlGenerarFichero",
         {},
         false},
        {"port 70000",
         0,
         0,
         [](KnxProject& p) {
             p.add(kOnePoint);
             p.settings.side.port = QStringLiteral("70000");
         },
         "ErrorAlGenerarFichero",
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KnxProject p(c.firmware, c.capacity);
        c.fill(p);
        const QString path = QDir(p.env.dir()).filePath(QStringLiteral("KNX.Orvn"));
        // An earlier file is put in place before each run, so a run that stops can be seen to
        // leave it as it was.
        test::writeAll(path, previousFile());
        const core::GeneratedFile file = GeneraFichero(p.env.services(), p.settings, p.table);
        EXPECT_EQ(file.ok, c.written);
        const QStringList shown = p.env.dialogs.texts();
        ASSERT_FALSE(shown.isEmpty());
        if (c.written) {
            EXPECT_NE(test::readAll(path), previousFile());
            // A run that writes the file ends with a dialog of icon 1.
            EXPECT_EQ(p.env.dialogs.shown.back().icon, 1) << shown.back().toStdString();
            continue;
        }
        EXPECT_EQ(test::readAll(path), previousFile());
        // The expected start is the key's translation, or nothing when key is null, followed by
        // rest.
        const QString expected = (c.key ? p.env.services().Traduce(QString::fromLatin1(c.key)) : QString()) + c.rest;
        EXPECT_TRUE(shown.back().startsWith(expected)) << shown.back().toStdString();
    }
}

// The disk refuses the bytes half way: the earlier file stays as it was, and nothing else is left.
TEST(KnxFile, AFailedWriteKeepsThePreviousFile)
{
    KnxProject p;
    p.add(kOnePoint);
    const QString path = QDir(p.env.dir()).filePath(QStringLiteral("KNX.Orvn"));
    test::writeAll(path, previousFile());
    core::GeneratedFile file;
    {
        // Files can grow past 100 bytes only while this object is in scope. The one-point file is
        // larger than that, so its write fails part way.
        const test::FileSizeLimit limit(100);
        file = GeneraFichero(p.env.services(), p.settings, p.table);
    }
    EXPECT_FALSE(file.ok);
    EXPECT_EQ(test::readAll(path), previousFile());
    // Lists hidden files too, with the name in either case, so any temporary file left by the
    // failed write would show up here.
    EXPECT_EQ(QDir(p.env.dir()).entryList({QStringLiteral("*KNX*"), QStringLiteral("*knx*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("KNX.Orvn")});
    ASSERT_FALSE(p.env.dialogs.shown.empty());
    EXPECT_TRUE(p.env.dialogs.texts().back().startsWith(p.env.services().Traduce(QStringLiteral("ErrorAlGenerarFichero"))));
}

// Without the check: a register past the map stores no entry and its group names none.
TEST(KnxFile, ARegisterPastTheMapStoresNoEntry)
{
    KnxProject p(0, 2); // 100-Tiny: registers 1..110
    QStringList past = kOnePoint;
    past[10] = QStringLiteral("111");
    p.add(past);
    // Called directly, without ValidaDatos, so register 111 reaches the writer.
    const KnxFileResult r = GeneraFicheroKnx(p.settings, p.table, kWhen);
    ASSERT_FALSE(r.stopped);
    ASSERT_FALSE(r.content.failed());
    EXPECT_EQ(std::make_tuple(r.G, r.P, r.M, r.N), std::make_tuple(1, 1, 0, 0));
    // The record at 251 keeps group 2305 but holds -1 where register 1 would stand.
    EXPECT_EQ(r.content.bytes().mid(251, 4), le16(2305) + le16(-1));
    // One 12-byte record and no register record: 255 + 12 = 267.
    EXPECT_EQ(r.content.size(), 255 + 12);
}

// Without the check: a later point on the register of an earlier one replaces its entry, and the
// file counts the entries it holds, so its length stays what its counts say.
TEST(KnxFile, ARepeatedRegisterHoldsOneEntry)
{
    KnxProject p;
    p.add(kOnePoint);
    QStringList again = kOnePoint;
    // Same register 1, but another group (1/1/2), format 2 and read access.
    again[3] = QStringLiteral("1/1/2");
    again[9] = QStringLiteral("2-16 bits signed");
    again[12] = QStringLiteral("0-R");
    p.add(again);
    const KnxFileResult r = GeneraFicheroKnx(p.settings, p.table, kWhen);
    ASSERT_FALSE(r.stopped);
    ASSERT_FALSE(r.content.failed());
    EXPECT_EQ(std::make_tuple(r.G, r.P, r.M, r.N), std::make_tuple(2, 2, 2, 1));
    // Two records and a single 4-byte register record: 255 + 24 + 4 = 283.
    EXPECT_EQ(r.content.size(), 255 + 12 * 2 + 4);
    // The last field differs from the one-point file's 0x9000, so the entry kept is the later
    // point's.
    EXPECT_EQ(r.content.bytes().right(6), le16(1) + le16(0) + le16(0x2001));
}

// The cases the writer's tables must give.
TEST(KnxFile, BitPointsShareOneEntryAndListenersPointAtTheirRows)
{
    KnxProject p(1);
    // Three bit points on register 7, bits 0..2, each with its own group.
    for (int bit = 0; bit < 3; ++bit)
        p.add({"1-Data", "", "1 - Switching (1 bit)", QStringLiteral("1/1/%1").arg(bit + 1), "", "", "W", "", "",
               "4-16 bits digitals", "7", QString::number(bit), "0-R", "1-Si"});
    const KnxFileResult r = GeneraFicheroKnx(p.settings, p.table, kWhen);
    ASSERT_FALSE(r.stopped);
    EXPECT_EQ(std::make_tuple(r.P, r.M, r.N), std::make_tuple(3, 1, 1));
    const QByteArray& b = r.content.bytes();
    // Records are 13 bytes from offset 251; within each, bytes 2..3 hold the register and byte 12
    // the bit.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(b.mid(251 + 13 * k + 2, 2), le16(7));
        EXPECT_EQ(b.at(251 + 13 * k + 12), static_cast<char>(k));
    }
    // The one register record: slot 6, the first row's entry (format 4, record 0).
    EXPECT_EQ(b.right(4), le16(6) + le16(0x4000));
}

TEST(KnxFile, HiddenTimingsAndResetFlags)
{
    struct Case {
        const char* name;
        QByteArray ini;
        QByteArray at202; // offsets 202..226
        QByteArray at231; // 231..235
    };
    // The expected fields follow the ini values. A wait of 70 gives 70, then 100 three times. A
    // wait of 10, with a check of 0 and a connection wait of 500, gives 5, 50, then 100. Refresh
    // after reset sets the bytes at 226 and 231, and the delay takes the place of the 4 at 234.
    const Case cases[] = {
        {"defaults", "", le32(60) + le32(2000) + le32(2000) + le32(2000) + le32(2000) + le32(6000) + bytes({0}),
         bytes({0}) + le16(-1) + bytes({4, 0})},
        {"a wait of 70", "[KNX]\r\ntMS_WaitUpdate=70\r\n",
         le32(60) + le32(70) + le32(100) + le32(100) + le32(100) + le32(6000) + bytes({0}),
         bytes({0}) + le16(-1) + bytes({4, 0})},
        {"a wait of 10, a check of 0, a connection wait of 500",
         "[KNX]\r\ntMS_WaitUpdate=10\r\ntS_ChekEIB=0\r\ntMS_WaitInConect=500\r\n",
         le32(5) + le32(50) + le32(100) + le32(100) + le32(100) + le32(6000) + bytes({0}), bytes({0}) + le16(-1) + bytes({4, 0})},
        {"refresh after reset, a delay of 7", "[KNX]\r\nUpdateOnResetoErrEIB=1\r\ntS_DelayUpdateBus=7\r\n",
         le32(60) + le32(2000) + le32(2000) + le32(2000) + le32(2000) + le32(6000) + bytes({1}),
         bytes({1}) + le16(-1) + bytes({7, 0})},
        {"keep-alive -5 and inactivity 70000", "[MODBUS]\r\ntmoutKeepAlive_sec=-5\r\ntmoutInactivity_sec=70000\r\n",
         le32(60) + le32(2000) + le32(2000) + le32(2000) + le32(2000) + le32(6000) + bytes({0}),
         bytes({0}) + le16(-1) + bytes({4, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KnxProject p;
        test::writeAll(QDir(p.env.dir()).filePath(QStringLiteral("KNX.ini")), c.ini);
        // Settings are loaded again so that they pick up the ini file just written.
        p.settings = KnxSettings::load(p.env.services().settings);
        p.add(kOnePoint);
        const KnxFileResult r = GeneraFicheroKnx(p.settings, p.table, kWhen);
        ASSERT_FALSE(r.content.failed());
        const QByteArray& b = r.content.bytes();
        EXPECT_EQ(b.mid(202, 25).toHex(' ').toStdString(), c.at202.toHex(' ').toStdString());
        EXPECT_EQ(b.mid(231, 5).toHex(' ').toStdString(), c.at231.toHex(' ').toStdString());
        // Only the keep-alive case checks the Modbus block: inactivity 70000 is written as 65535
        // at 181, and keep-alive -5 as 0 at 195.
        if (QByteArray(c.name).startsWith("keep-alive")) {
            EXPECT_EQ(b.mid(181, 4), le32(65535));
            EXPECT_EQ(b.mid(195, 4), le32(0));
        }
    }
}

} // namespace
