/*
 * Tests that the 4Slave gateway file is produced byte for byte. A default file is built by hand
 * from the layout and compared whole. Single keys are checked to change only their own bytes at
 * content offsets. A value too large for its byte is named as a failed field. Each test stores
 * keys, loads the settings from them and generates the file at the test clock's time.
 */
#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "gateways/fourslave/fourslave.h"

#include <gtest/gtest.h>

using namespace orv;
using gw::fourslave::FourSlaveSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame({"4SLAVE", &gw::fourslave::fourslaveFileFrame, 96, 73, 169, 185, false,
                                       "QUENDERLIN-RUZ-4SLAVE-V.1.0 ", QByteArray(32, '\0')});

// The finished file with every key at its default, worked out byte by byte from its layout;
// the clock of the test stands at 2026/03/04 05:06:07.
QByteArray fourSlaveDefaults()
{
    // This 8-byte block is used twice, once for port B at content offset 153 and once for port C
    // at offset 161. Baud 9600 is 0x2580, stored low byte first.
    const QByteArray port = QByteArray::fromHex("00 80 25 00 00 00 00 01"); // RS232, 9600, 0, none, slave 1
    // The first four bytes are the checksum; content offsets are counted after them. The first
    // line is 62 characters plus CR LF, and the Modbus block starts at content offset 96. That
    // makes 185 content bytes and 189 in all.
    return QByteArray::fromHex("C2 16 00 00") + QByteArray("QUENDERLIN-RUZ-4SLAVE-V.1.0 2026/03/04 05:06:07")
           + QByteArray(15, ' ') + "\r\n" + QByteArray(32, '\0')
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20"
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20"
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"
                                 "F6 01 00 00"
                                 "00"
                                 "1E 00 00 00")
           + port + port + QByteArray(16, '\0');
}

class FourSlaveFiles : public test::GatewayFileFixture {
protected:
    QByteArray fourSlaveFile(const QByteArray& keys = {})
    {
        // The keys go under the 4Slave section, and settings are loaded only after they are
        // stored.
        storeKeys(QStringLiteral("4Slave"), keys);
        const auto settings = FourSlaveSettings::load(env.services().settings);
        return generate(QStringLiteral("4Slave"), gw::fourslave::fourSlaveFile(settings, env.clock.now()));
    }
};

TEST_F(FourSlaveFiles, FourSlaveDefaultsGiveThe189ByteFile)
{
    const QByteArray file = fourSlaveFile();
    ASSERT_EQ(fourSlaveDefaults().size(), 189);
    EXPECT_EQ(file.toHex(' '), fourSlaveDefaults().toHex(' '));
}

struct Variation {
    const char* name;
    const char* keys; // settings file lines
    // Counted from the byte after the checksum. Port 1502 lands at 144 as DE 05, since 1502 is
    // 0x05DE.
    int at;           // content offset
    const char* hex;
};

const Variation kFourSlave[] = {
    {"keep alive 100000 is clamped to 65535", "tmoutInactivity_sec=100000\r\n", 149, "FF FF 00 00"},
    {"keep alive -1 is written as 0", "tmoutInactivity_sec=-1\r\n", 149, "00 00 00 00"},
    {"port B on RS485 19200 even slave 17",
     "B-RS485=1 (RS485)\r\nB-Baudios=4 (19200)\r\nB-Paridad=1 (even-1stop)\r\nB-Slave=17\r\n", 153, "01 00 4B 00 00 00 01 11"},
    {"port C keeps its own settings", "C-Baudios=6 (57600)\r\nC-Slave=255\r\n", 161, "00 00 E1 00 00 00 00 FF"},
    {"port 1502", "Port=1502\r\n", 144, "DE 05 00 00"},
};

class FourSlaveVariations : public FourSlaveFiles, public ::testing::WithParamInterface<Variation> { };

TEST_P(FourSlaveVariations, ChangeOnlyTheirBytes)
{
    const Variation& v = GetParam();
    // The expected file is the default file with only `hex` written at `at`.
    EXPECT_EQ(fourSlaveFile(v.keys).toHex(' '), test::patchedGatewayFile(fourSlaveDefaults(), v.at, v.hex).toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(FourSlave, FourSlaveVariations, ::testing::ValuesIn(kFourSlave),
                         [](const auto& p) { return test::caseName(p.param.name); });

TEST_F(FourSlaveFiles, ValuesThatDoNotFitNameTheirFields)
{
    storeKeys(QStringLiteral("4Slave"), "C-Slave=300\r\nB-Slave=0\r\n");
    const auto four = gw::fourslave::fourSlaveFile(FourSlaveSettings::load(env.services().settings), env.clock.now());
    // 300 overflows the one-byte slave field, but the content stays at 185 bytes, so the offsets
    // are kept.
    EXPECT_EQ(four.failedFields(), QStringList{QStringLiteral("C-Slave")}); // 0 still fits its byte
    EXPECT_EQ(four.size(), 185);
}

} // namespace
