/*
 * Checks the ADAM gateway file against a default image worked out by hand, then checks each stored
 * key and what saving the Modbus side writes. Each fixture call stores the keys in the project
 * settings first, so the Modbus side loaded next reads them, and the file is then built from that
 * side and the test clock. Byte offsets in the cases count from the header's first character,
 * after the four bytes in front.
 */
#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "gateways/adam/adamfile.h"

#include <QFile>

using namespace orv;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame(
    {"ADAM", &gw::adam::adamFileFrame, 128, 66, 194, 201, false, "QUENDERLIN-RUZ-ADAM-V.1.0 ", QByteArray(64, '\0')});

// ADAM.Orvn with every key at its default, worked out byte by byte from the file's layout:
// header, 64 NULs, the Modbus block with SoloTCP at 185 (option 1, "ModBus TCP"), then seven
// blanks and no mode byte. The test clock stands at 2026/03/04 05:06:07.
QByteArray adamDefaults()
{
    // The header is 26 + 19 characters, 17 blanks and CR LF, which makes 64 bytes. With the 64
    // NULs, the Modbus block starts at offset 128 and runs 73 bytes to 200, so the file is 4 + 201
    // = 205 bytes.
    return QByteArray::fromHex("B0 16 00 00") + QByteArray("QUENDERLIN-RUZ-ADAM-V.1.0 2026/03/04 05:06:07") + QByteArray(17, ' ')
           + "\r\n" + QByteArray(64, '\0')
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20" // 128 IP 192.168.0.1
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20" // 144 mask 255.255.255.0
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // 160 no router
                                 "F6 01 00 00"                                     // 176 port 502
                                 "00"                                              // 180 Nagle
                                 "1E 00 00 00"                                     // 181 30 s
                                 "01"                                              // 185 SoloTCP
                                 "00"                                              // 186 RS232
                                 "B0 04 00 00"                                     // 187 1200 baud
                                 "00"                                              // 191 data bits
                                 "00"                                              // 192 none
                                 "01"                                              // 193 slave 1
                                 "20 20 20 20 20 20 20");                          // 194 seven blanks
}

class AdamFile : public test::GatewayFileFixture {
protected:
    gw::ModbusSide load() { return gw::loadModbusSide(env.services().settings, gw::adam::adamModbusParams()); }
    QByteArray adamFile(const QByteArray& keys = {})
    {
        // The keys must be in place before load(), since load reads the Modbus side from the
        // settings at the moment of the call.
        storeKeys(QStringLiteral("ADAM"), keys);
        return generate(QStringLiteral("ADAM"), gw::adam::adamFile(load(), env.clock.now()));
    }
};

TEST_F(AdamFile, DefaultsGiveThe205ByteFileWithItsSumInFront)
{
    // The size is checked first, so an error in the hand-built image fails here rather than as a
    // byte mismatch.
    ASSERT_EQ(adamDefaults().size(), 205);
    EXPECT_EQ(adamFile().toHex(' '), adamDefaults().toHex(' '));
}

TEST_F(AdamFile, StoredValuesChangeOnlyTheirBytes)
{
    // Each case lists its stored keys and the bytes they replace, by offset. An empty list means
    // the file equals the defaults, as with RS_TCP 2 or -1, which still give SoloTCP 1.
    const test::FileChange cases[] = {
        {"option 0 is RTU: SoloTCP 0, the tail stays blank", "RS_TCP=0 (ModBus RTU RS232/485)\r\n", {{185, "00"}}},
        {"RS_TCP 2 opens on TCP", "RS_TCP=2 (ModBus TCP + ModBus RTU)\r\n", {}},
        {"RS_TCP -1 opens on TCP", "RS_TCP=-1\r\n", {}},
        {"parity odd is the byte 2", "Paridad=2 (odd)\r\n", {{192, "02"}}},
        {"a parity index past the three items takes none", "Paridad=3 (2stop)\r\n", {}},
        {"Nagle 5 is the flag 1", "Nagle=5\r\n", {{180, "01"}}},
        {"inactivity 70000 is written as 65535", "tmoutInactivity_sec=70000\r\n", {{181, "FF FF 00 00"}}},
        {"inactivity -3 is written as 0", "tmoutInactivity_sec=-3\r\n", {{181, "00 00 00 00"}}},
        {"an emptied router is NUL and fifteen blanks", "Gateway=\r\n", {}},
        {"RS485 at 19200, slave 17", "RS485=1 (RS485)\r\nBaudios=4 (19200)\r\nSlave=17\r\n", {{186, "01 00 4B 00 00 00 00 11"}}},
    };
    test::expectChanges(adamDefaults(), cases, [this](const QByteArray& keys) { return adamFile(keys); });
}

TEST_F(AdamFile, SavingWritesTheOptionAsOneOrZeroWithItsCaption)
{
    struct Case {
        const char* stored;
        const char* saved;
    };
    // The stored option 2 is saved as 1 with its caption, and the Paridad line is written back
    // unchanged.
    for (const Case c : {Case{"RS_TCP=2\r\nParidad=2 (odd)\r\n", "RS_TCP=1 (ModBus TCP)"},
                         Case{"RS_TCP=0\r\nParidad=2 (odd)\r\n", "RS_TCP=0 (ModBus RTU RS232/485)"}}) {
        SCOPED_TRACE(c.stored);
        storeKeys(QStringLiteral("ADAM"), c.stored);
        const gw::ModbusSide loaded = load();
        env.services().project.FicheroConfProyecto = QStringLiteral("Saved");
        // The old file is removed so that the saved file holds only what this save writes, and the
        // startsWith check reads its first lines.
        QFile::remove(projectFile(QStringLiteral("Saved.ini")));
        ASSERT_TRUE(gw::saveModbusSide(env.services().settings, gw::adam::adamModbusParams(), loaded));
        const QByteArray saved = test::readAll(projectFile(QStringLiteral("Saved.ini")));
        EXPECT_TRUE(saved.startsWith("[MODBUS]\r\n" + QByteArray(c.saved) + "\r\n")) << saved.toStdString();
        EXPECT_TRUE(saved.contains("\r\nParidad=2 (odd)\r\n"));
    }
}

TEST_F(AdamFile, TwoGenerationsInOneSecondAreIdentical)
{
    // The test clock does not move, so both generations carry the same time stamp and must match
    // byte for byte.
    const QByteArray first = adamFile("RS_TCP=0\r\n");
    EXPECT_EQ(adamFile("RS_TCP=0\r\n"), first);
}

} // namespace
