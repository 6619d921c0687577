#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "gateways/mhi/mhifile.h"

using namespace orv;
using gw::mhi::MhiSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame(
    {"MHI", &gw::mhi::mhiFileFrame, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-MHI-V.1.0 ", QByteArray(64, '\0')});

// MHI.Orvn's content with every key at its default and unit 0 ticked, worked out byte by byte
// from the layout; the test clock stands at 2026/03/04 05:06:07.
QByteArray defaultContent()
{
    return QByteArray("QUENDERLIN-RUZ-MHI-V.1.0 2026/03/04 05:06:07") + QByteArray(18, ' ') + "\r\n" // 0
           + QByteArray(64, '\0')                                                                    // 64
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20"                   // 128 IP 192.168.0.1
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20"                   // 144 mask
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"                   // 160 no router
                                 "F6 01 00 00"                                                       // 176 port 502
                                 "00"                                                                // 180 Nagle
                                 "1E 00 00 00"                                                       // 181 keep-alive 30 s
                                 "02"                                                                // 185 ModoModbus: TCP
                                 "00"                                                                // 186 RS232
                                 "B0 04 00 00"                                                       // 187 1200 baud
                                 "00 00 01"             // 191 data bits, parity, slave 1
                                 "00 00 00 00 00 00 00" // 194
                                 "00"                   // 201 air-conditioning line RS232
                                 "00 4B 00 00"          // 202 19200 baud
                                 "00 00"                // 206 8 bits, none-1stop
                                 "D0 07"                // 208 response 2000 ms
                                 "F4 01"                // 210 interframe 500 ms
                                 "60 EA 00 00"          // 212 monitoring 60000 ms
                                 "00 00 00 00 00"       // 216
                                 "01 00");              // 221 one unit: 0
}

class MhiFile : public test::GatewayFileFixture {
protected:
    // The file generated from the stored keys, by default with unit 0 ticked in front of them.
    QByteArray generated(const QByteArray& keys, const QByteArray& unit = "D0-Active=1\r\n")
    {
        return generate(QStringLiteral("MHI"), content(keys, unit));
    }
    core::FrameBytes content(const QByteArray& keys, const QByteArray& unit = "D0-Active=1\r\n")
    {
        env.services().project.FicheroConfProyecto = QStringLiteral("MHI");
        test::writeAll(projectFile(QStringLiteral("MHI.ini")), "[MHI]\r\n" + unit + keys);
        return gw::mhi::mhiFile(MhiSettings::load(env.services().settings), env.services().clock.now());
    }
};

TEST_F(MhiFile, DefaultsWithUnitZero)
{
    const QByteArray file = generated({});
    EXPECT_EQ(file.size(), 227);
    EXPECT_EQ(file.toHex(' '), test::finishedFile(defaultContent()).toHex(' '));
}

// Units 5 and 100, the line on RS-485 at 38400 with "2stop", the timings at their maxima,
// keep-alive 0, TCP + RTU, a router.
TEST_F(MhiFile, AVariedConfiguration)
{
    const QByteArray file = generated("D5-Active=1\r\nD100-Active=1\r\nRS485=1 (RS485)\r\n"
                                      "Baudios=5 (38400)\r\nParidad=3 (2stop)\r\nTimeoutPolling=10000\r\n"
                                      "TimeoutInterframe=3000\r\nTimeoutMonitoring=600\r\n"
                                      "[MODBUS]\r\nRS_TCP=2\r\ntmoutKeepAlive_sec=0\r\nGateway=192.168.0.254\r\n",
                                      {});
    QByteArray expected = defaultContent().first(221);
    expected.replace(160, 16, QByteArray("192.168.0.254") + '\0' + "  ");
    expected.replace(181, 5, QByteArray::fromHex("01 00 00 00 03"));
    expected.replace(201, 15, QByteArray::fromHex("01 00 96 00 00 00 03 10 27 B8 0B C0 27 09 00"));
    expected += QByteArray::fromHex("02 05 64");
    EXPECT_EQ(file.toHex(' '), test::finishedFile(expected).toHex(' '));
}

TEST_F(MhiFile, EveryUnit)
{
    QByteArray keys;
    for (int u = 1; u < 128; ++u)
        keys += "D" + QByteArray::number(u) + "-Active=1\r\n";
    QByteArray expected = defaultContent().first(221) + '\x80';
    for (int u = 0; u < 128; ++u)
        expected += static_cast<char>(u);
    const QByteArray file = generated(keys);
    EXPECT_EQ(file.size(), 354);
    EXPECT_EQ(file.toHex(' '), test::finishedFile(expected).toHex(' '));
}

TEST_F(MhiFile, SingleFieldsLandAtTheirOffsets)
{
    const test::FileChange cases[] = {
        {"keep-alive 0 is written as 1", "[MODBUS]\r\ntmoutKeepAlive_sec=0\r\n", {{181, "01 00 00 00"}}},
        {"keep-alive 65535", "[MODBUS]\r\ntmoutKeepAlive_sec=65535\r\n", {{181, "FF FF 00 00"}}},
        {"monitoring 600 s", "TimeoutMonitoring=600\r\n", {{212, "C0 27 09 00"}}},
        {"response 10000 ms", "TimeoutPolling=10000\r\n", {{208, "10 27"}}},
        {"interframe 3000 ms", "TimeoutInterframe=3000\r\n", {{210, "B8 0B"}}},
        {"TCP + RTU is mode 3", "[MODBUS]\r\nRS_TCP=2\r\n", {{185, "03"}}},
        {"RTU alone is mode 1", "[MODBUS]\r\nRS_TCP=0\r\n", {{185, "01"}}},
    };
    test::expectChanges(test::finishedFile(defaultContent()), cases, [&](const QByteArray& keys) { return generated(keys); });
}

// A hand-edited value the form would never keep, or a list left without a choice, fails its
// field by name: the file is not made. The line's lists, which no control shows and whose keys
// the Modbus side's visible lists share, are named with their file and section.
TEST_F(MhiFile, AValueThatDoesNotFitFailsItsField)
{
    struct Case {
        const char* name;
        const char* keys;
        const char* field;
    };
    const Case cases[] = {
        {"a 16-bit time-out of 40000", "TimeoutPolling=40000\r\n", "TimeoutPolling"},
        {"a line index outside its list", "RS485=7 (x)\r\n", "MHI.ini [MHI] RS485"},
        {"a baud index outside its list", "Baudios=9\r\n", "MHI.ini [MHI] Baudios"},
        {"a data-bits index outside its list", "Bits=1 (7)\r\n", "MHI.ini [MHI] Bits"},
        {"a parity index outside its list", "Paridad=-1 ()\r\n", "MHI.ini [MHI] Paridad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::FrameBytes image = content(c.keys);
        EXPECT_EQ(image.failedFields(), QStringList{QString::fromLatin1(c.field)});
        EXPECT_EQ(image.size(), 223); // later fields keep their offsets
    }
}

// The message the user reads: the baud rate of the hidden line list, not the Modbus side's
// "Baudios" on the connection tab, and the file it was read from; no file is left behind.
TEST_F(MhiFile, AHiddenListOutsideItsListIsReportedWithItsSettingsFile)
{
    const core::FrameBytes image = content("Baudios=9 ()\r\n");
    env.dialogs.shown.clear();
    const core::GeneratedFile f = core::GeneraFicheroQuenderlin(env.services(), QStringLiteral("MHI"), image, {});
    EXPECT_FALSE(f.ok);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    const auto tr = [this](const char* key) { return env.services().Traduce(QString::fromLatin1(key)); };
    EXPECT_EQ(env.dialogs.shown[0].text,
              tr("ErrorAlGenerarFichero") + QDir::toNativeSeparators(projectFile(QStringLiteral("MHI.Orvn")))
                  + QStringLiteral("\rError: ") + tr("ValorNoValidoEn") + QStringLiteral("MHI.ini [MHI] Baudios"));
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("MHI.Orvn"))));
}

} // namespace
