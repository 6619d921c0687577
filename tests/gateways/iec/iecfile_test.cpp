/*
 * Checks generateIecFile, which writes IEC8705102.Orvn from IecSettings loaded out of
 * IEC8705102.ini. A finished file is a four-byte checksum followed by content: 128 bytes of header
 * and filler, a 48-byte address part, a 25-byte Modbus block and an own part that grows by 21
 * bytes per polled meter. The tests compare the file byte for byte with golden pieces from
 * iecgolden. They cover the defaults, where each setting lands, values that fail and leave the
 * previous file in place, and that two runs differ only in date and checksum.
 */
#include "../common/frameconformance.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/iec/iecfile.h"
#include "gateways/iec/iecsettings.h"
#include "iecgolden.h"
#include "testenv.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using gw::iec::IecSettings;
using namespace test::iecgolden;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame(
    {"IEC8705102", &gw::iec::iecFileFrame, 128, 67, 195, 201, true, "QUENDERLIN-RUZ-IEC8705102-V.1.0 ", QByteArray(64, '\0')});

// Each test works in a "proj" subdirectory of the scratch directory; the two project fields set
// below locate both the ini and the .Orvn there.
class IecFileTest : public ::testing::Test {
protected:
    test::TestEnv env;

    void SetUp() override
    {
        QDir(env.dir()).mkdir(QStringLiteral("proj"));
        env.services().project.PathProyecto = env.path(QStringLiteral("proj"));
        env.services().project.FicheroConfProyecto = QStringLiteral("IEC8705102");
    }
    QString filePath() { return QDir(env.services().project.PathProyecto).filePath(QStringLiteral("IEC8705102.Orvn")); }

    // The given bytes become the whole ini, so an empty one leaves every setting at its default.
    IecSettings settingsFrom(const QByteArray& ini)
    {
        test::writeAll(QDir(env.services().project.PathProyecto).filePath(QStringLiteral("IEC8705102.ini")), ini);
        return IecSettings::load(env.services().settings);
    }
    // Writes the file to filePath() as a side effect; the result only reports success, size and
    // checksum.
    core::GeneratedFile generate(const IecSettings& s) { return gw::iec::generateIecFile(env.services(), s); }
};

TEST_F(IecFileTest, DefaultsGiveThe398ByteFileWithItsChecksum)
{
    const core::GeneratedFile f = generate(settingsFrom({}));
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    // 394 = 128 header and filler + 48 addresses + 25 Modbus block + 193 own part, where 193 = 3 +
    // 64 + 6 x 21 for the six meters polled by default.
    const QByteArray content = headerAndFiller() + hex({kAddresses, kBlock}) + defaultOwnPart();
    ASSERT_EQ(content.size(), 394);
    const QByteArray file = test::readAll(filePath());
    // The file opens with the checksum 0x18A1, low byte first, padded to four bytes with zeros.
    EXPECT_EQ(file.left(4).toHex(' '), QByteArray("a1 18 00 00"));
    EXPECT_EQ(file.toHex(' '), test::finishedFile(content).toHex(' '));
    EXPECT_EQ(f.size, 398);
    EXPECT_EQ(f.checksum, 0x18A1);

    // The summary names the length and the sum.
    ASSERT_FALSE(env.dialogs.shown.empty());
    // The summary gives the translated label, then the length and the checksum in upper-case
    // hexadecimal.
    EXPECT_TRUE(env.dialogs.shown.back().text.startsWith(env.services().Traduce(QStringLiteral("BytesFichero2"))
                                                         + QStringLiteral("398. Checksum:18A1\r")));
}

// One golden case: ini is stored, edit then changes the loaded values, and the three byte arrays
// are the content expected after the header and filler.
struct Golden {
    const char* name;
    const char* ini;
    std::function<void(IecSettings&)> edit; // a value typed in the form, where a stored one cannot say it
    QByteArray addresses;
    QByteArray block;
    QByteArray own;
};

TEST_F(IecFileTest, EachSettingLandsInItsBytes)
{
    const QByteArray addresses = QByteArray::fromHex(kAddresses);
    const QByteArray block = QByteArray::fromHex(kBlock);
    // Port lines with no polled meter after them, for ports whose three slots are all off.
    const QByteArray portBEmpty = QByteArray::fromHex("00 02 01 80 25 00 00 00 00 00 00 00 00 00 00 00");
    const QByteArray portCEmpty = QByteArray::fromHex("01 02 01 80 25 00 00 00 00 00 00 00 00 00 00 00");
    const Golden cases[] = {
        {"no polled meter gives 268 bytes of content",
         "[IEC8705102]\r\nP0-D1-On=0\r\nP0-D2-On=0\r\nP0-D3-On=0\r\nP1-D1-On=0\r\nP1-D2-On=0\r\nP1-D3-On=0\r\n",
         {},
         addresses,
         block,
         hex({kPolling}) + portBEmpty + portCEmpty + hex({kRedirectB, kRedirectC})},
        {"PORT B slot 1 with PORT C as RTU slave on RS232 19200 even and keep-alive 0",
         "[IEC8705102]\r\nP0-D2-On=0\r\nP0-D3-On=0\r\nP1-Mode=4 (ModBus RTU slave)\r\nP1-RS485=0 (RS232)\r\n"
         "P1-Baud=4 (19200)\r\nP1-Par=1 (even-1stop)\r\n[MODBUS]\r\ntmoutKeepAlive_sec=0\r\n",
         {},
         addresses,
         // keep-alive raised to 1, mode 3, PORT C's line in the Modbus block
         QByteArray::fromHex("F6 01 00 00  00  01 00 00 00  03  00  00 4B 00 00  00  01  03 00  00 00 00 00 00 00"),
         hex({kPolling, "00 02 01 80 25 00 00 00 00 01 00 00 00 00 00 00", kMeterB1,
              "01 00 00 00 4B 00 00 00 01 00 00 00 00 00 00 00", kRedirectB, "01 00 00 01 1E 00 12 27 00 00 0A 00 00 00 00 00"})},
        {"PORT C redirected to PORT B",
         "[IEC8705102]\r\nP1-Mode=3\r\n",
         {},
         addresses,
         block,
         hex({kPolling, kPortB3, kMeterB1, kMeterB2, kMeterB3, "01 01 01 80 25 00 00 00 00 00 00 00 00 00 00 00", kRedirectB,
              "01 04 01 00 1E 00 12 27 00 00 0A 00 00 00 00 00"})},
        {"PORT B free with its redirection on; PORT C's meters count from 1",
         "[IEC8705102]\r\nP0-Mode=1\r\n",
         {},
         addresses,
         block,
         hex({kPolling, "00 01 01 80 25 00 00 00 00 00 00 00 00 00 00 00", kPortC3,
              "00 01 01 01 00 00 00 01 00 00 00 01 00 00 00 04 00 00 00 00 00",
              "01 01 02 02 00 00 00 01 00 00 00 01 00 00 00 05 00 00 00 00 00",
              "02 01 03 03 00 00 00 01 00 00 00 01 00 00 00 06 00 00 00 00 00", kRedirectB, kRedirectC})},
        {"PORT B free with its redirection off",
         "[IEC8705102]\r\nP0-Mode=1\r\nP0-VPOn=0\r\n",
         {},
         addresses,
         block,
         hex({kPolling, "00 01 01 80 25 00 00 00 00 00 00 00 00 00 00 00", kPortC3,
              "00 01 01 01 00 00 00 01 00 00 00 01 00 00 00 04 00 00 00 00 00",
              "01 01 02 02 00 00 00 01 00 00 00 01 00 00 00 05 00 00 00 00 00",
              "02 01 03 03 00 00 00 01 00 00 00 01 00 00 00 06 00 00 00 00 00", "00 00 00 00 1E 00 11 27 00 00 0A 00 00 00 00 00",
              kRedirectC})},
        {"Modbus TCP off gives mode 4",
         "[MODBUS]\r\nMBSTCPOn=0\r\n",
         {},
         addresses,
         QByteArray::fromHex("F6 01 00 00  00  1E 00 00 00  04  01  80 25 00 00  00  00  03 00  00 00 00 00 00 00"),
         defaultOwnPart()},
        {"PORT C slot 2 alone after three counted slots of PORT B",
         "[IEC8705102]\r\nP0-D1-On=0\r\nP0-D2-On=0\r\nP0-D3-On=0\r\nP1-D1-On=0\r\nP1-D3-On=0\r\n",
         {},
         addresses,
         block,
         hex({kPolling}) + portBEmpty
             + hex({"01 02 01 80 25 00 00 00 00 01 00 00 00 00 00 00",
                    "00 01 05 02 00 00 00 01 00 00 00 01 00 00 00 05 00 00 00 00 00", kRedirectB, kRedirectC})},
        {"PORT C slot 2 alone with PORT B disabled is meter 2",
         "[IEC8705102]\r\nP0-Mode=0\r\nP1-D1-On=0\r\nP1-D3-On=0\r\n",
         {},
         addresses,
         block,
         hex({kPolling, "00 00 01 80 25 00 00 00 00 00 00 00 00 00 00 00", "01 02 01 80 25 00 00 00 00 01 00 00 00 00 00 00",
              "00 01 02 02 00 00 00 01 00 00 00 01 00 00 00 05 00 00 00 00 00", "00 00 00 00 1E 00 11 27 00 00 0A 00 00 00 00 00",
              kRedirectC})},
        {"a 15 character address is followed by one NUL",
         "[MODBUS]\r\nIP=192.168.100.200\r\n",
         {},
         QByteArray::fromHex("31 39 32 2E 31 36 38 2E 31 30 30 2E 32 30 30 00"
                             "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20"
                             "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"),
         block,
         defaultOwnPart()},
        {"keep-alive 70000 is lowered to 65535",
         "[MODBUS]\r\ntmoutKeepAlive_sec=70000\r\n",
         {},
         addresses,
         QByteArray::fromHex("F6 01 00 00  00  FF FF 00 00  02  01  80 25 00 00  00  00  03 00  00 00 00 00 00 00"),
         defaultOwnPart()},
        {"typed numbers: hexadecimal, fractions to even, the extremes of each field", "",
         [](IecSettings& s) {
             // 2.5 and 3.5 round half to even, giving 2 and 4, and "&HA" is read as hexadecimal
             // 10; the other values are the largest or smallest their fields take.
             s.timeout = QStringLiteral("2.5");
             s.reps = QStringLiteral("&HA");
             s.delayMeters = QStringLiteral("32767");
             s.ports[0].meters[0].linkAddress = QStringLiteral("-2147483648");
             s.ports[0].meters[0].pointAddress = QStringLiteral("2147483647");
             s.ports[0].meters[0].password = QStringLiteral("&H10");
             s.ports[0].meters[0].slave = QStringLiteral("255");
             s.ports[1].redirectInactivity = QStringLiteral("32767");
             s.ports[1].redirectInterByte = QStringLiteral("3.5");
             s.ports[1].redirectTcpPort = QStringLiteral("65535");
         },
         addresses, QByteArray::fromHex("F6 01 00 00  00  1E 00 00 00  02  01  80 25 00 00  00  00  FF 7F  00 00 00 00 00 00"),
         hex({"01 02 0A", kPortB3, "00 01 01 00 00 00 80 FF FF FF 7F 10 00 00 00 FF 00 00 00 00 00", kMeterB2, kMeterB3, kPortC3,
              kMeterC1, kMeterC2, kMeterC3, kRedirectB, "01 04 00 01 FF 7F FF FF 00 00 04 00 00 00 00 00"})},
    };
    for (const Golden& c : cases) {
        SCOPED_TRACE(c.name);
        IecSettings s = settingsFrom(c.ini);
        if (c.edit)
            c.edit(s);
        const core::GeneratedFile f = generate(s);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        const QByteArray content = headerAndFiller() + c.addresses + c.block + c.own;
        const QByteArray file = test::readAll(filePath());
        EXPECT_EQ(file.toHex(' '), test::finishedFile(content).toHex(' '));
        // Each polled meter adds one 21-byte line to the own part's fixed 3 + 64 bytes: with no
        // meter the file is 4 + 268 = 272 bytes, and with the six default meters it is 272 + 126 =
        // 398.
        EXPECT_EQ(file.size(), 4 + 268 + (c.own.size() - 3 - 64) / 21 * 21);
    }
}

TEST_F(IecFileTest, AValueThatDoesNotFitItsFieldFailsNamingItAndKeepsThePreviousFile)
{
    // A good file is written first, so each failure can be checked against it.
    ASSERT_TRUE(generate(settingsFrom({})).ok);
    const QByteArray before = test::readAll(filePath());
    struct Case {
        const char* name;
        std::function<void(IecSettings&)> edit;
        const char* field;
    };
    const Case cases[] = {
        {"redirect inactivity above 32767", [](IecSettings& s) { s.ports[0].redirectInactivity = QStringLiteral("32768"); },
         "P0-VPTmoutInac"},
        {"link address past 32 bits", [](IecSettings& s) { s.ports[1].meters[2].linkAddress = QStringLiteral("2147483648"); },
         "P1-D3-LAdd"},
        {"point address below -2^31", [](IecSettings& s) { s.ports[0].meters[1].pointAddress = QStringLiteral("-2147483649"); },
         "P0-D2-PAdd"},
        {"password past 32 bits", [](IecSettings& s) { s.ports[0].meters[1].password = QStringLiteral("&HFFFFFFFF"); },
         "P0-D2-Pwd"},
        {"slave past its byte", [](IecSettings& s) { s.ports[0].meters[0].slave = QStringLiteral("256"); }, "P0-D1-Slv"},
        {"response time-out past its byte", [](IecSettings& s) { s.timeout = QStringLiteral("300"); }, "Timeout"},
        {"redirect TCP port past 32 bits", [](IecSettings& s) { s.ports[1].redirectTcpPort = QStringLiteral("3e9"); },
         "P1-VPTcpPort"},
        {"inter-byte time-out below -32768", [](IecSettings& s) { s.ports[1].redirectInterByte = QStringLiteral("-40000"); },
         "P1-VPtmInterByte"},
        // The gateway counts these times: a sign it would read as a long wait.
        {"a negative redirect inactivity", [](IecSettings& s) { s.ports[0].redirectInactivity = QStringLiteral("-5"); },
         "P0-VPTmoutInac"},
        {"a negative inter-byte time-out", [](IecSettings& s) { s.ports[1].redirectInterByte = QStringLiteral("-1"); },
         "P1-VPtmInterByte"},
        {"a negative meters polling delay", [](IecSettings& s) { s.delayMeters = QStringLiteral("-3"); }, "MeterDelay"},
        // While the redirect is on the gateway listens on the port: one it cannot open fails.
        {"listening port 70000", [](IecSettings& s) { s.ports[0].redirectTcpPort = QStringLiteral("70000"); }, "P0-VPTcpPort"},
        {"listening port 65536", [](IecSettings& s) { s.ports[1].redirectTcpPort = QStringLiteral("65536"); }, "P1-VPTcpPort"},
        {"listening port 0", [](IecSettings& s) { s.ports[1].redirectTcpPort = QStringLiteral("0"); }, "P1-VPTcpPort"},
        {"a listening port without digits", [](IecSettings& s) { s.ports[0].redirectTcpPort = QStringLiteral("port"); },
         "P0-VPTcpPort"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the defaults and breaks one field only.
        IecSettings s = settingsFrom({});
        c.edit(s);
        // Clearing the dialogs makes the count below that of this run alone.
        env.dialogs.shown.clear();
        const core::GeneratedFile f = generate(s);
        EXPECT_FALSE(f.ok);
        // The error ends with the ini key of the failing field, and the one dialog shown names
        // that key too.
        EXPECT_TRUE(f.error.endsWith(QString::fromLatin1(c.field))) << f.error.toStdString();
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_TRUE(env.dialogs.shown[0].text.contains(QString::fromLatin1(c.field)));
        // A failed run must leave the previous file exactly as it was.
        EXPECT_EQ(test::readAll(filePath()), before);
    }

    // Off, nobody listens on the port: a stored 70000 is written as it stands, in the last
    // line (PORT C's redirect), bytes 6 to 9.
    const core::GeneratedFile off = generate(settingsFrom("[IEC8705102]\r\nP1-VPOn=0\r\nP1-VPTcpPort=70000\r\n"));
    ASSERT_TRUE(off.ok) << off.error.toStdString();
    // 70000 is 0x00011170, stored low byte first as 70 11 01 00.
    EXPECT_EQ(test::readAll(filePath()).right(16).mid(6, 4).toHex(' '), QByteArray("70 11 01 00"));
}

TEST_F(IecFileTest, TwoRunsDifferOnlyInDateAndChecksum)
{
    const IecSettings s = settingsFrom({});
    ASSERT_TRUE(generate(s).ok);
    const QByteArray first = test::readAll(filePath());
    // Only the clock moves between the two runs; the settings are the same object.
    env.clock.set(QDateTime(QDate(2027, 12, 31), QTime(23, 59, 58)));
    ASSERT_TRUE(generate(s).ok);
    const QByteArray second = test::readAll(filePath());
    ASSERT_EQ(first.size(), second.size());
    // A new date changes the content, and so the checksum in the first four bytes.
    EXPECT_NE(first.left(4), second.left(4));
    // The date sits 32 bytes into the content, as 19 characters.
    EXPECT_EQ(second.mid(4 + 32, 19), QByteArray("2027/12/31 23:59:58"));
    EXPECT_EQ(first.mid(4, 32), second.mid(4, 32));
    // Bytes 4 to 35 and everything from 55 on are equal, so only the checksum and the date differ.
    EXPECT_EQ(first.mid(4 + 51), second.mid(4 + 51));
}

} // namespace
