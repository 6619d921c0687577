/*
 * Checks the DEGD gateway file byte by byte. The fixture stores INI keys for the DEGD type, loads
 * them through the shared Modbus-side parameters, builds the file at the test clock's time and
 * writes it through the fixture's generate step. Each case starts from the all-default file and
 * lists only the offsets it should change, so a byte moving anywhere else fails the comparison.
 * Other tests cover saving the loaded side back, a field that does not fit leaving the earlier
 * file in place, and two generations in one second.
 */
#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "gateways/degd/degdfile.h"

#include <QFile>

using namespace orv;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame(
    {"DEGD", &gw::degd::degdFileFrame, 96, 66, 162, 169, false, "QUENDERLIN-RUZ-DEGD-V.1.0 ", QByteArray(32, '\0')});

// DEGD.Orvn with every key at its default, worked out byte by byte from the file's layout:
// header, 32 NULs, the Modbus block with SoloTCP at 153 (option 1, "ModBus TCP"), then
// ModoModbus 2 and six blanks. The test clock stands at 2026/03/04 05:06:07.
QByteArray degdDefaults()
{
    // Offsets in the byte comments count from after the four leading sum bytes: a 26-character
    // header, the 19-character time and 17 blanks make 62, CRLF makes 64, and 32 NULs bring the
    // Modbus block to 96.
    return QByteArray::fromHex("93 16 00 00") + QByteArray("QUENDERLIN-RUZ-DEGD-V.1.0 2026/03/04 05:06:07") + QByteArray(17, ' ')
           + "\r\n" + QByteArray(32, '\0')
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20" // 96 IP 192.168.0.1
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20" // 112 mask 255.255.255.0
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // 128 no router
                                 "F6 01 00 00"                                     // 144 port 502
                                 "00"                                              // 148 Nagle
                                 "1E 00 00 00"                                     // 149 30 s
                                 "01"                                              // 153 SoloTCP
                                 "00"                                              // 154 RS232
                                 "B0 04 00 00"                                     // 155 1200 baud
                                 "00"                                              // 159 data bits
                                 "00"                                              // 160 none-1stop
                                 "01"                                              // 161 slave 1
                                 "02"                                              // 162 ModoModbus: TCP
                                 "20 20 20 20 20 20");                             // 163 six blanks
}

// storeKeys must come before load, because load reads the Modbus side from whatever keys are
// stored for DEGD at that moment.
class DegdFile : public test::GatewayFileFixture {
protected:
    gw::ModbusSide load() { return gw::loadModbusSide(env.services().settings, gw::degd::degdModbusParams()); }
    QByteArray degdFile(const QByteArray& keys = {})
    {
        storeKeys(QStringLiteral("DEGD"), keys);
        // The content is built at env.clock.now(), so the time in the header follows the test
        // clock.
        return generate(QStringLiteral("DEGD"), gw::degd::degdFile(load(), env.clock.now()));
    }
};

TEST_F(DegdFile, DefaultsGiveThe173ByteFileWithItsSumInFront)
{
    // 173 is the 169 content bytes that the frame declares plus the four sum bytes in front.
    ASSERT_EQ(degdDefaults().size(), 173);
    EXPECT_EQ(degdFile().toHex(' '), degdDefaults().toHex(' '));
}

TEST_F(DegdFile, StoredValuesChangeOnlyTheirBytes)
{
    // Each case gives the stored keys and the offset and bytes it expects changed. An empty list
    // means the file must equal the defaults. Inactivity is written as four little-endian bytes
    // clamped to 0..65535, so 70000 gives FF FF. An RS_TCP value past 2 and a baud index past the
    // list fall back as their descriptions say.
    const test::FileChange cases[] = {
        {"option 0 is RTU: SoloTCP 0, mode 1", "RS_TCP=0 (ModBus RTU RS232/485)\r\n", {{153, "00"}, {162, "01"}}},
        {"option 1 is TCP: SoloTCP 1, mode 2", "RS_TCP=1 (ModBus TCP)\r\n", {}},
        {"option 2 is both: SoloTCP 0, mode 3", "RS_TCP=2 (ModBus TCP + ModBus RTU)\r\n", {{153, "00"}, {162, "03"}}},
        {"RS_TCP 5 reads as both", "RS_TCP=5\r\n", {{153, "00"}, {162, "03"}}},
        {"Nagle 5 is the flag 1", "Nagle=5\r\n", {{148, "01"}}},
        {"inactivity 70000 is written as 65535", "tmoutInactivity_sec=70000\r\n", {{149, "FF FF 00 00"}}},
        {"inactivity -3 is written as 0", "tmoutInactivity_sec=-3\r\n", {{149, "00 00 00 00"}}},
        {"inactivity 12.5 rounds to the even 12", "tmoutInactivity_sec=12.5\r\n", {{149, "0C 00 00 00"}}},
        {"the keep-alive key is not this type's", "tmoutKeepAlive_sec=99\r\n", {}},
        {"an emptied router is NUL and fifteen blanks", "Gateway=\r\n", {}},
        {"a router of blanks loads empty", "Gateway=   \r\n", {}},
        {"a stored router", "Gateway=10.0.0.1\r\n", {{128, "31 30 2E 30 2E 30 2E 31 00 20 20 20 20 20 20 20"}}},
        {"an address with leading zeros is written normalised",
         "IP=192.168.001.010\r\n",
         {{96, "31 39 32 2E 31 36 38 2E 31 2E 31 30 00 20 20 20"}}},
        {"port 1.5 reads as 1", "Port=1.5\r\n", {{144, "01 00 00 00"}}},
        {"port 1502", "Port=1502\r\n", {{144, "DE 05 00 00"}}},
        {"RS485 at 57600 with 2stop and slave 247",
         "RS485=1 (RS485)\r\nBaudios=6 (57600)\r\nParidad=3 (2stop)\r\nSlave=247\r\n",
         {{154, "01 00 E1 00 00 00 03 F7"}}},
        {"a baud index past the list takes 1200", "Baudios=7 (115200)\r\n", {}},
    };
    test::expectChanges(degdDefaults(), cases, [this](const QByteArray& keys) { return degdFile(keys); });
}

TEST_F(DegdFile, SavingWritesBackWhatNoFieldShowsAndTheTimeOutAsRead)
{
    storeKeys(QStringLiteral("DEGD"), "Nagle=5\r\ntmoutInactivity_sec=70000\r\nRS_TCP=5\r\nPort=1.5\r\n");
    const gw::ModbusSide loaded = load();
    env.services().project.FicheroConfProyecto = QStringLiteral("Saved");
    // The save writes the loaded values back. RS_TCP=5 comes back as option 2 with its text and
    // Port 1.5 as 1, but Nagle stays 5 and the time-out stays 70000, because neither is clamped
    // until the file is built.
    ASSERT_TRUE(gw::saveModbusSide(env.services().settings, gw::degd::degdModbusParams(), loaded));
    EXPECT_EQ(QString::fromLatin1(test::readAll(projectFile(QStringLiteral("Saved.ini")))),
              QStringLiteral("[MODBUS]\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\nIP=192.168.0.1\r\n"
                             "NetMask=255.255.255.0\r\nGateway=\r\nPort=1\r\nNagle=5\r\n"
                             "tmoutInactivity_sec=70000\r\nRS485=0 (RS232)\r\nBaudios=0 (1200)\r\n"
                             "Paridad=0 (none-1stop)\r\nSlave=1\r\n"));
    storeKeys(QStringLiteral("DEGD"), "tmoutInactivity_sec=-3\r\n");
    // The loaded time-out keeps the stored text, so -3 only becomes 0 inside the generated file.
    EXPECT_EQ(load().timeout, QStringLiteral("-3"));
}

TEST_F(DegdFile, AFieldThatDoesNotFitWritesNoFileAndKeepsThePreviousOne)
{
    const QByteArray previous = degdFile();
    // Slave 300 does not fit the one-byte slave field at offset 161.
    storeKeys(QStringLiteral("DEGD"), "Slave=300\r\n");
    const core::FrameBytes content = gw::degd::degdFile(load(), env.clock.now());
    // The failing field still takes its place, so the content keeps its full 169 bytes and reports
    // the failure by field name instead.
    EXPECT_EQ(content.size(), 169);
    EXPECT_EQ(content.failedFields(), QStringList{QStringLiteral("Slave")});
    const core::GeneratedFile f =
        core::writeGatewayFile(env.services(), env.services().project.PathProyecto, QStringLiteral("DEGD"), content);
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.error.contains(QStringLiteral("Slave")));
    // writeGatewayFile refuses content with failed fields, so the file from the first generation
    // stays byte-identical.
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("DEGD.Orvn"))), previous);
}

TEST_F(DegdFile, TwoGenerationsInOneSecondAreIdentical)
{
    // The header holds the time only to the second, so two builds at the same clock time must
    // match.
    const QByteArray first = degdFile("RS_TCP=2\r\n");
    EXPECT_EQ(degdFile("RS_TCP=2\r\n"), first);
}

} // namespace
