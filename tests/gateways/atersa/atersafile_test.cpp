/*
 * Checks the binary gateway file built from the settings and the test clock. The default content
 * is given byte by byte. Each stored key changes only its own bytes, ticked devices close the file
 * after a count, and a time-out its 16-bit field cannot hold fails the build so no file is
 * written. `generate` and `finishedFile` from the fixture add the framing around the content, so
 * expected and produced files are compared whole.
 */
#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "core/settings.h"
#include "gateways/atersa/atersafile.h"

#include <numeric>

using namespace orv;
using gw::atersa::AtersaSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame(
    {"ATERSA", &gw::atersa::atersaFileFrame, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-ATERSA-V.1.0 ", QByteArray(64, '\0')});

// The content of Atersa.Orvn with every key at its default and no device ticked, worked out
// byte by byte from the file's layout. The test clock stands at 2026/03/04 05:06:07.
QByteArray atersaContent()
{
    // The first line is padded to fixed width before CRLF, then 64 zero bytes, then the block
    // below: 218 bytes, as the first test asserts.
    return QByteArray("QUENDERLIN-RUZ-ATERSA-V.1.0 2026/03/04 05:06:07") + QByteArray(15, ' ') + "\r\n" + QByteArray(64, '\0')
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20" // 128 IP 192.168.0.1
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20" // 144 mask 255.255.255.0
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // 160 no router
                                 "F6 01 00 00"                                     // 176 port 502
                                 "00"                                              // 180 Nagle
                                 "1E 00 00 00"                                     // 181 keep-alive 30 s
                                 "01"                                              // 185 SoloTCP: ModBus TCP
                                 "00"                                              // 186 RS232
                                 "B0 04 00 00"                                     // 187 1200 baud
                                 "00"                                              // 191 data bits
                                 "00"                                              // 192 none-1stop
                                 "02"                                              // 193 ModoModbus: TCP
                                 "00 00 00 00 00 00 00"                            // 194 tail
                                 "00"                                              // 201 bus on RS232
                                 "B0 04 00 00"                                     // 202 bus at 1200
                                 "00"                                              // 206 8 bits
                                 "00"                                              // 207 none-1stop
                                 "E8 03"                                           // 208 response 1000 ms
                                 "F4 01"                                           // 210 between frames 500 ms
                                 "00 00 00 00 00"                                  // 212 reserved
                                 "00");                                            // 217 no device
}

// `load` stores the given keys under the type's name and then loads them. `atersaFile` generates
// the file from those settings at the test clock's time.
class AtersaFile : public test::GatewayFileFixture {
protected:
    AtersaSettings load(const QByteArray& keys)
    {
        storeKeys(QStringLiteral("Atersa"), keys);
        return AtersaSettings::load(env.services().settings);
    }
    QByteArray atersaFile(const QByteArray& keys = {})
    {
        return generate(QStringLiteral("Atersa"), gw::atersa::atersaFile(load(keys), env.clock.now()));
    }
};

TEST_F(AtersaFile, DefaultsGiveThe222ByteFileWithItsSumInFront)
{
    ASSERT_EQ(atersaContent().size(), 218);
    // Comparing spaced hex makes a failure show which byte positions differ.
    EXPECT_EQ(atersaFile().toHex(' '), test::finishedFile(atersaContent()).toHex(' '));
}

TEST_F(AtersaFile, StoredValuesChangeOnlyTheirBytes)
{
    // Each case lists offsets and the new bytes there, and an empty list means the defaults' file.
    // The cases show keep-alive clamped to 1..65535, any nonzero Nagle written as 1 and the router
    // address kept as stored. A bus baud position past the list stays at 1200. Slave, device
    // names, types and NDevs do not enter the file.
    const test::FileChange cases[] = {
        {"option ModBus TCP: SoloTCP 1, mode 2", "RS_TCP=1 (ModBus TCP)\r\n", {}},
        {"option both: SoloTCP 0, mode 3", "RS_TCP=2 (ModBus TCP + ModBus RTU)\r\n", {{185, "00"}, {193, "03"}}},
        {"option RTU: SoloTCP 0, mode 1", "RS_TCP=0 (ModBus RTU RS232/485)\r\n", {{185, "00"}, {193, "01"}}},
        {"keep-alive 0 is written as 1", "tmoutKeepAlive_sec=0\r\n", {{181, "01 00 00 00"}}},
        {"keep-alive 70000 is written as 65535", "tmoutKeepAlive_sec=70000\r\n", {{181, "FF FF 00 00"}}},
        {"the inactivity key is not this type's", "tmoutInactivity_sec=99\r\n", {}},
        {"Nagle 3 is the flag 1", "Nagle=3\r\n", {{180, "01"}}},
        {"port 1502", "Port=1502\r\n", {{176, "DE 05 00 00"}}},
        {"the router goes in as stored",
         "Gateway=192.168.001.010\r\n",
         {{160, "31 39 32 2E 31 36 38 2E 30 30 31 2E 30 31 30 00"}}},
        {"Modbus serial line on RS485 at 38400 with 2stop",
         "RS485=1\r\nBaudios=5\r\nParidad=3\r\n",
         {{186, "01 00 96 00 00 00 03"}}},
        {"bus on RS485, 9600, even parity",
         "[Atersa]\r\nRS485=1 (RS485)\r\nBaudios=3 (9600)\r\nParidad=1 (even-1stop)\r\n",
         {{201, "01 80 25 00 00 00 01"}}},
        {"bus at 38400 with 2stop", "[Atersa]\r\nBaudios=5\r\nParidad=3\r\n", {{202, "00 96 00 00"}, {207, "03"}}},
        {"a bus baud position past the list is 1200", "[Atersa]\r\nBaudios=9 (115200)\r\n", {}},
        {"both time-outs", "[Atersa]\r\nTimeoutPolling=10000\r\nTimeoutInterframe=1\r\n", {{208, "10 27 01 00"}}},
        {"the slave number, names and types stay out",
         "Slave=7\r\n[Atersa]\r\nD1-Name=Pump\r\nD1-Type=MET\r\nD2-Type=CSP\r\nNDevs=99\r\n",
         {}},
    };
    // Each case's keys are turned into a file and compared with the default file patched at the
    // listed offsets.
    test::expectChanges(test::finishedFile(atersaContent()), cases, [this](const QByteArray& keys) { return atersaFile(keys); });
}

TEST_F(AtersaFile, TheTickedDevicesCloseTheFileInListOrder)
{
    std::vector<int> every(99);
    std::iota(every.begin(), every.end(), 1);
    // All 99 devices ticked: the count byte 99, then each device number.
    QByteArray everyTail(1, char(99)); // the count, then the bytes 1 to 99
    for (const int n : every)
        everyTail += char(n);
    struct Case {
        const char* name;
        std::vector<int> ticked;
        QByteArray tail; // from content offset 217
    };
    const Case cases[] = {
        {"none: count 0 and nothing after it", {}, QByteArray::fromHex("00")},
        {"devices 2 and 5", {2, 5}, QByteArray::fromHex("02 02 05")},
        {"all 99", every, everyTail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtersaSettings a = load({});
        // Device n sits at index n-1, so ticking 2 and 5 sets indexes 1 and 4.
        for (const int n : c.ticked)
            a.devices[static_cast<std::size_t>(n - 1)].active = true;
        // The first 217 bytes stay the defaults, and the tail replaces the single count byte.
        // Devices 2 and 5 give "02 02 05", a 224-byte file.
        const QByteArray expected = atersaContent().first(217) + c.tail;
        const QByteArray file = generate(QStringLiteral("Atersa"), gw::atersa::atersaFile(a, env.clock.now()));
        EXPECT_EQ(file.size(), 222 + static_cast<qsizetype>(c.ticked.size()));
        EXPECT_EQ(file.toHex(' '), test::finishedFile(expected).toHex(' '));
    }
}

// The form keeps the time-outs in range; one stored out of range and never edited does not
// fit its 16-bit field, and a negative one would be read by the gateway as a long wait: no file
// is written and the previous one stays.
TEST_F(AtersaFile, ATimeOutTheFieldCannotCarryWritesNoFile)
{
    // Written from the defaults before the cases, this is the file that each failed build must
    // leave untouched.
    const QByteArray previous = atersaFile();
    struct Case {
        const char* name;
        QByteArray keys;
        const char* field;
    };
    const Case cases[] = {
        {"a response time-out beyond sixteen bits", "[Atersa]\r\nTimeoutPolling=40000\r\n", "TimeoutPolling"},
        {"a negative response time-out", "[Atersa]\r\nTimeoutPolling=-5\r\n", "TimeoutPolling"},
        {"a negative pause between frames", "[Atersa]\r\nTimeoutInterframe=-1\r\n", "TimeoutInterframe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::FrameBytes content = gw::atersa::atersaFile(load(c.keys), env.clock.now());
        // A failing field still leaves the content at its full 218 bytes, so the size alone does
        // not show the failure.
        EXPECT_EQ(content.size(), 218);
        ASSERT_EQ(content.failedFields(), QStringList{QString::fromLatin1(c.field)});
        // The failure reports the allowed range, 0 to 32767.
        EXPECT_EQ(content.failures().constFirst().lo, 0);
        EXPECT_EQ(content.failures().constFirst().hi, 32767);
        const core::GeneratedFile f =
            core::writeGatewayFile(env.services(), env.services().project.PathProyecto, QStringLiteral("Atersa"), content);
        EXPECT_FALSE(f.ok);
        EXPECT_EQ(test::readAll(projectFile(QStringLiteral("Atersa.Orvn"))), previous);
    }
}

} // namespace
