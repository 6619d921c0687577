#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "gateways/samnasa/samnasa.h"

using namespace orv;
using gw::samnasa::SamNasaSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame(
    {"SAMNASA", &gw::samnasa::samnasaFileFrame, 128, 66, 194, 205, true, "QUENDERLIN-RUZ-SAMNASA-V.1.0 ", QByteArray(64, ' ')});

// SamNASA.Orvn's content with every key at its default and slot 1 in use as OU 0, IU 5,
// "1-IU", worked out byte by byte from the layout; the test clock stands at
// 2026/03/04 05:06:07.
QByteArray slotOneContent()
{
    return QByteArray("QUENDERLIN-RUZ-SAMNASA-V.1.0 2026/03/04 05:06:07") + QByteArray(14, ' ') + "\r\n"
           + QByteArray(64, ' ')                              // 64 filler
           + test::keepAliveBlockAt246()                      // 128 the Modbus side
           + QByteArray::fromHex("01"                         // 194 write on change
                                 "00"                         // 195 NoDeviceBusy
                                 "00 00 00 00 00 00 00 00 00" // 196 nine NULs
                                 "01 80 25 00 00 00 01"       // 205 the NASA line: 1, 9600, 0, 1
                                 "E8 03"                      // 212 monitoring cycle 1000 ms
                                 "2C 01 00 00"                // 214 installation check 300 s
                                 "E8 03"                      // 218 tracking cycle 1000 ms
                                 "03")                        // 220 missing responses 3
           + QByteArray(24, '\0')                             // 221 reserved
           + QByteArray::fromHex("01"                         // 245 one unit
                                 "05 00 00 01");              // 246 word 5, slot 1, type 1
}

constexpr const char* kSlotOne = "D1-Active=1\r\nD1-IU=5\r\n";

class SamNasaFile : public test::GatewayFileFixture {
protected:
    // The file of a settings file whose [MODBUS] holds `modbus` and [SamNASA] `nasa`.
    QByteArray file(const QByteArray& modbus, const QByteArray& nasa = kSlotOne)
    {
        storeKeys(QStringLiteral("SamNASA"), modbus + "[SamNASA]\r\n" + nasa);
        const SamNasaSettings s = SamNasaSettings::load(env.services().settings);
        const core::FrameBytes content = gw::samnasa::samNasaFile(s, env.clock.now());
        EXPECT_FALSE(content.failed()) << content.failedFields().join(u',').toStdString();
        return generate(QStringLiteral("SamNASA"), content);
    }
};

TEST_F(SamNasaFile, UnitsAreWrittenByTheirAddressWord)
{
    const QByteArray base = slotOneContent().left(245);
    QByteArray allKeys;
    QByteArray all = base + QByteArray(1, 64);
    for (int n = 1; n <= 64; ++n) {
        allKeys += "D" + QByteArray::number(n) + "-Active=1\r\n";
        // Slot n defaults to OU (n - 1) div 16, IU (n - 1) mod 16: the words rise with the slot.
        all += QByteArray(1, static_cast<char>((n - 1) % 16)) + QByteArray(1, static_cast<char>((n - 1) / 16))
               + QByteArray(1, static_cast<char>(n - 1)) + QByteArray(1, 1);
    }
    struct Case {
        const char* name;
        QByteArray nasa;
        QByteArray content;
        int size;
    };
    const Case cases[] = {
        {"slot 1 as OU 0, IU 5", kSlotOne, slotOneContent(), 254},
        {"every slot", allKeys, all, 506},
        {"slot 2 (word 256) after slot 7 (word 63)",
         "D2-Active=1\r\nD2-OU=1\r\nD2-IU=0\r\nD2-Type=8-CHILLER\r\nD7-Active=1\r\nD7-OU=0\r\nD7-IU=63\r\nD7-Type=5-ERV\r\n",
         base
             + QByteArray::fromHex("02"
                                   "3F 00 06 05"
                                   "00 01 01 08"),
         258},
        {"equal words keep slot order; the type is the number of its text",
         "D9-Active=1\r\nD9-OU=2\r\nD9-IU=1\r\nD9-Type=3\r\nD4-Active=1\r\nD4-OU=2\r\nD4-IU=1\r\nD4-Type=12-X\r\n",
         base
             + QByteArray::fromHex("02"
                                   "01 02 03 0C"
                                   "01 02 08 03"),
         258},
        {"a hand-edited OU 40 goes in as read", "D3-Active=1\r\nD3-OU=40\r\nD3-IU=2\r\n",
         base
             + QByteArray::fromHex("01"
                                   "02 28 02 01"),
         254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = file({}, c.nasa);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(bytes.toHex(' '), test::finishedFile(c.content).toHex(' '));
    }
}

TEST_F(SamNasaFile, StoredValuesChangeOnlyTheirBytes)
{
    const QByteArray defaults = test::finishedFile(slotOneContent());
    const test::FileChange cases[] = {
        {"Nagle 5 is the flag 1", "Nagle=5\r\n", {{180, "01"}}},
        {"keep-alive -3 is written as 0", "tmoutKeepAlive_sec=-3\r\n", {{181, "00 00 00 00"}}},
        {"keep-alive 100000 has no upper bound", "tmoutKeepAlive_sec=100000\r\n", {{181, "A0 86 01 00"}}},
        {"option 0 is RTU", "RS_TCP=0 (ModBus RTU RS232/485)\r\n", {{185, "01"}}},
        {"option 2 is both", "RS_TCP=2 (ModBus TCP + ModBus RTU)\r\n", {{185, "03"}}},
        {"RS485 at 57600, odd parity, slave 9",
         "RS485=1 (RS485)\r\nSlave=9\r\nBaudios=6 (57600)\r\nParidad=2\r\n",
         {{186, "01 00 E1 00 00 00 02 09"}}},
        {"NoDeviceBusy missing is 0", "", {}},
        {"NoDeviceBusy 0", "NoDeviceBusy=0\r\n", {}},
        {"NoDeviceBusy 2 is not 1", "NoDeviceBusy=2\r\n", {}},
        {"NoDeviceBusy 1", "NoDeviceBusy=1\r\n", {{195, "01"}}},
        {"the gateway version is not in the file", "GatewayVersion=64AC\r\n", {}},
        {"write on change off", "[SamNASA]\r\nWriteOnChange=0\r\n", {{194, "00"}}},
        {"MaxMissingResponsesPerUnit 255", "[SamNASA]\r\nMaxMissingResponsesPerUnit=255\r\n", {{220, "FF"}}},
        {"tracking 1, monitoring 3", "[SamNASA]\r\nTimeoutTracking_s=1\r\nTimeoutMonitoring_s=3\r\n", {{212, "B8 0B"}}},
        {"tracking 2", "[SamNASA]\r\nTimeoutTracking_s=2\r\n", {{218, "D0 07"}}},
        {"a cycle that is no item is the first", "[SamNASA]\r\nTimeoutTracking_s=7\r\n", {}},
        {"installation check off", "[SamNASA]\r\nPeriodicInstallCheck_s=0\r\n", {{214, "00 00 00 00"}}},
        {"installation check 30000 s", "[SamNASA]\r\nPeriodicInstallCheck_s=30000\r\n", {{214, "30 75 00 00"}}},
    };
    // A case's [SamNASA] lines come after its [MODBUS] ones; the unit in use joins that section.
    test::expectChanges(defaults, cases, [this](const QByteArray& keys) { return file(keys); });
}

// A limit of 256 that a hand-edited settings file holds: no file is written, the failure
// names the key, and the file of the last generation stays as it was.
TEST_F(SamNasaFile, AValueThatDoesNotFitKeepsThePreviousFile)
{
    const QString path = projectFile(QStringLiteral("SamNASA.Orvn"));
    const QByteArray previous = file({});
    struct Case {
        const char* keys;
        const char* field;
    };
    const Case cases[] = {
        {"MaxMissingResponsesPerUnit=256\r\nD1-Active=1\r\n", "MaxMissingResponsesPerUnit"},
        {"D2-Active=1\r\nD2-Type=300-X\r\n", "D2-Type"},
        {"D2-Active=1\r\nD2-OU=200\r\n", "D2-OU"},
        {"PeriodicInstallCheck_s=-5\r\nD1-Active=1\r\n", "PeriodicInstallCheck_s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        storeKeys(QStringLiteral("SamNASA"), QByteArray("[SamNASA]\r\n") + c.keys);
        env.dialogs.shown.clear();
        const core::FrameBytes content =
            gw::samnasa::samNasaFile(SamNasaSettings::load(env.services().settings), env.clock.now());
        EXPECT_EQ(content.failedFields(), QStringList{QString::fromLatin1(c.field)});
        const core::GeneratedFile f = core::GeneraFicheroQuenderlin(env.services(), QStringLiteral("SamNASA"), content);
        EXPECT_FALSE(f.ok);
        EXPECT_EQ(test::readAll(path), previous);
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_TRUE(env.dialogs.shown[0].text.contains(QString::fromLatin1(c.field)));
    }
}

} // namespace
