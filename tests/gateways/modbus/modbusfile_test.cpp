/*
 * Checks the generated Modbus TCP/RTU gateway file byte for byte against a default image worked
 * out by hand. The fixture writes settings lines for the Modbus project and loads them into
 * ModbusTcpRtuSettings. It then builds the frame at the test clock's time and passes it to
 * generate, which returns the finished file. Each parameterised case lays its bytes over the
 * default image at one content offset and expects the generated file to equal the result, so a
 * change to any other byte fails the case. Further tests cover values that do not fit and a second
 * generation at another clock time.
 */
#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "gateways/modbus/modbus.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::modbus::ModbusTcpRtuSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame(
    {"MODBUS", &gw::modbus::modbusTcpRtuFileFrame, 64, 66, 130, 153, false, "QUENDERLIN-RUZ-MODBUS-V.1.0 ", QByteArray()});

// The finished file with every key at its default, worked out byte by
// byte from their layouts; the clock of the test stands at 2026/03/04 05:06:07.
QByteArray modbusDefaults()
{
    // The title line is 28 characters of name, 19 of date, 15 blanks and CR LF, 64 bytes in all,
    // so the Modbus block starts at content offset 64. Its 66 bytes end at 130, and the 23 NUL
    // bytes bring the content to 153, the numbers given to expectFrame. The four leading bytes
    // come ahead of the content, making the file 153 + 4 = 157 bytes.
    return QByteArray::fromHex("A9 16 00 00") + QByteArray("QUENDERLIN-RUZ-MODBUS-V.1.0 2026/03/04 05:06:07")
           + QByteArray(15, ' ') + "\r\n"
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20" // 192.168.0.1
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20" // 255.255.255.0
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // no router
                                 "F6 01 00 00"                                     // port 502
                                 "00"                                              // Nagle
                                 "1E 00 00 00"                                     // 30 s
                                 "00"                                              // RS232
                                 "2C 01 00 00"                                     // 300 baud
                                 "00"                                              // 8 bits
                                 "00"                                              // none-1stop
                                 "E8 03")                                          // 1000 ms
           + QByteArray(23, '\0');
}

class GatewayFiles : public test::GatewayFileFixture {
protected:
    QByteArray modbusFile(const QByteArray& keys = {})
    {
        // The settings are loaded only after the lines are stored, so each call reads just its own
        // keys. With no keys the result is the default file, as the first test checks.
        storeKeys(QStringLiteral("Modbus"), keys);
        const auto settings = ModbusTcpRtuSettings::load(env.services().settings);
        return generate(QStringLiteral("Modbus"), gw::modbus::modbusTcpRtuFile(settings, env.clock.now()));
    }
};

TEST_F(GatewayFiles, ModbusDefaultsGiveThe157ByteFile)
{
    const QByteArray file = modbusFile();
    ASSERT_EQ(modbusDefaults().size(), 157);
    EXPECT_EQ(file.toHex(' '), modbusDefaults().toHex(' '));
}

struct Variation {
    const char* name;
    const char* keys; // settings file lines
    int at;           // content offset
    const char* hex;
};

// The offsets trace through the default block: 64 address, 80 mask, 96 router, 112 port, 116
// Nagle, 117 inactivity, 121 the RS232 flag, 122 baud, 126 bits, 127 parity and 128 polling. The
// RS485 case writes seven bytes from 121, so the unchanged baud and bits bytes sit between its
// flag and the parity at 127.
const Variation kModbus[] = {
    {"baud 9600 is the rate not the index", "Baudios=5 (9600)\r\n", 122, "80 25 00 00"},
    {"baud 115200", "Baudios=9 (115200)\r\n", 122, "00 C2 01 00"},
    {"polling 2_5 rounds down to even", "TimeoutPolling=2.5\r\n", 128, "02 00"},
    {"polling 3_5 rounds up to even", "TimeoutPolling=3.5\r\n", 128, "04 00"},
    {"polling 0 is written as 1", "TimeoutPolling=0\r\n", 128, "01 00"},
    {"inactivity 70000 is clamped to 65535", "tmoutInactivity_sec=70000\r\n", 117, "FF FF 00 00"},
    {"inactivity -5 is clamped to 0", "tmoutInactivity_sec=-5\r\n", 117, "00 00 00 00"},
    {"Nagle 1 is the flag 1", "Nagle=1\r\n", 116, "01"},
    {"RS485 even parity", "RS485=1 (RS485)\r\nParidad=1 (even-1stop)\r\n", 121, "01 2C 01 00 00 00 01"},
    {"a 15 character address keeps one NUL", "IP=255.255.255.255\r\n", 64, "32 35 35 2E 32 35 35 2E 32 35 35 2E 32 35 35 00"},
};

class ModbusVariations : public GatewayFiles, public ::testing::WithParamInterface<Variation> { };

TEST_P(ModbusVariations, ChangeOnlyTheirBytes)
{
    const Variation& v = GetParam();
    // Comparing hex strings prints both files in full when they differ, which shows the offset
    // that moved.
    EXPECT_EQ(modbusFile(v.keys).toHex(' '), test::patchedGatewayFile(modbusDefaults(), v.at, v.hex).toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Modbus, ModbusVariations, ::testing::ValuesIn(kModbus),
                         [](const auto& p) { return test::caseName(p.param.name); });

TEST_F(GatewayFiles, ValuesThatDoNotFitNameTheirFields)
{
    // 40000 does not fit the polling field, so that is the only field named. The baud index 12 is
    // outside its list and falls back without failing. A failed field keeps its width, so the
    // content stays at 153 bytes.
    storeKeys(QStringLiteral("Modbus"), "TimeoutPolling=40000\r\nBaudios=12 (?)\r\n");
    const auto modbus = gw::modbus::modbusTcpRtuFile(ModbusTcpRtuSettings::load(env.services().settings), env.clock.now());
    EXPECT_EQ(modbus.failedFields(), QStringList{QStringLiteral("TimeoutPolling")}); // the index falls back to 300
    EXPECT_EQ(modbus.size(), 153);
}

TEST_F(GatewayFiles, GeneratingTwiceDiffersOnlyInDateAndChecksum)
{
    const QByteArray first = modbusFile();
    env.clock.set(QDateTime(QDate(2027, 12, 31), QTime(23, 59, 58)));
    const QByteArray second = modbusFile();
    ASSERT_EQ(first.size(), second.size());
    // 4 + 28 skips the leading bytes and the title's name to reach the 19-character date. From 4 +
    // 47 onward both files match, so only the first four bytes and the date may differ.
    EXPECT_EQ(first.mid(4 + 28, 19), QByteArray("2026/03/04 05:06:07"));
    EXPECT_EQ(second.mid(4 + 28, 19), QByteArray("2027/12/31 23:59:58"));
    EXPECT_EQ(first.mid(4 + 47), second.mid(4 + 47));
}

} // namespace
