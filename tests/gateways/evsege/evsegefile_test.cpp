/*
 * Tests the generation of the gateway type's configuration file from its stored settings. A frame
 * declaration states the file's layout, and a hand-built byte image gives the expected content for
 * the defaults. The fixture writes INI keys, loads EvsegeSettings from them and generates the file
 * through the common path. The tests check the defaults after a first save, which bytes each
 * stored key changes (with clamping), and that a value that does not fit fails the whole file.
 */
#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "core/settings.h"
#include "gateways/evsege/evsegefile.h"

using namespace orv;
using gw::evsege::EvsegeSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame(
    {"EVSEGE", &gw::evsege::evsegeFileFrame, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-EVSEGE-V.1.0 ", QByteArray(64, '\0')});

// EVSEGE.Orvn of a project saved once with the defaults, worked out byte by byte from the
// file's layout. The test clock stands at 2026/03/04 05:06:07.
QByteArray evsegeContent()
{
    // The first line is the 28-character tag, a 19-character timestamp, 15 blanks and CRLF, 64
    // bytes in all; the 64 NULs then put the IP at offset 128. The fields run to offset 226, the
    // size the next test asserts.
    return QByteArray("QUENDERLIN-RUZ-EVSEGE-V.1.0 2026/03/04 05:06:07") + QByteArray(15, ' ') + "\r\n" + QByteArray(64, '\0')
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20"   // 128 IP 192.168.0.1
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20"   // 144 mask 255.255.255.0
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"   // 160 no router
                                 "F6 01 00 00"                                       // 176 port 502
                                 "00"                                                // 180 Nagle
                                 "1E 00 00 00"                                       // 181 keep-alive 30 s
                                 "02"                                                // 185 ModoModbus: TCP
                                 "00"                                                // 186 RS232
                                 "B0 04 00 00"                                       // 187 1200 baud
                                 "00"                                                // 191 data bits
                                 "00"                                                // 192 none-1stop
                                 "01"                                                // 193 slave 1
                                 "00 00 00 00 00 00 00"                              // 194 tail
                                 "02"                                                // 201 NDevs 2
                                 "1C 25 00 00"                                       // 202 listening port 9500
                                 "D0 07 00 00"                                       // 206 chargers' keep-alive 2000
                                 "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"); // 210 reserved
}

class EvsegeFile : public test::GatewayFileFixture {
protected:
    EvsegeSettings load(const QByteArray& keys)
    {
        // keys is INI text. Lines after an "[EVSEGE]" line set the gateway's own section, as the
        // Port and NDevs cases use; the other keys go wherever storeKeys puts them.
        storeKeys(QStringLiteral("EVSEGE"), keys);
        return EvsegeSettings::load(env.services().settings);
    }
    QByteArray evsegeFile(const QByteArray& keys = {})
    {
        // The generated file is compared with finishedFile of the content, which is 230 bytes for
        // the 226-byte content, the size the form test also expects.
        return generate(QStringLiteral("EVSEGE"), gw::evsege::evsegeFile(load(keys), env.clock.now()));
    }
};

TEST_F(EvsegeFile, DefaultsAfterTheFirstSaveGiveThe230ByteFile)
{
    ASSERT_EQ(evsegeContent().size(), 226);
    // The first save stores the chargers' keep-alive the file then takes.
    const EvsegeSettings first = load({});
    env.services().project.FicheroConfProyecto = QStringLiteral("EVSEGE");
    // Saving the loaded defaults writes Port and the chargers' keep-alive but not NDevs. The file
    // generated from the reloaded settings then matches the image with 2000 at offset 206.
    ASSERT_TRUE(first.save(env.services().settings));
    const QByteArray ini = test::readAll(projectFile(QStringLiteral("EVSEGE.ini")));
    EXPECT_TRUE(ini.contains("[EVSEGE]\r\nPort=9500\r\ntmoutKeepAlive_sec=2000\r\n")) << ini.toStdString();
    EXPECT_FALSE(ini.contains("NDevs"));
    const QByteArray file = generate(QStringLiteral("EVSEGE"),
                                     gw::evsege::evsegeFile(EvsegeSettings::load(env.services().settings), env.clock.now()));
    EXPECT_EQ(file.toHex(' '), test::finishedFile(evsegeContent()).toHex(' '));
}

TEST_F(EvsegeFile, StoredValuesChangeOnlyTheirBytes)
{
    // Each case lists only the offsets it changes; every other byte must equal the default image.
    // Numbers are little-endian: port 443 is 0x01BB, written BB 01 00 00. Keep-alives are clamped
    // to 1..65535. RS_TCP n gives mode n+1, so option 1 equals the default and changes nothing.
    // NDevs inside 16 bits is clamped to 1..4, except that 0 stays 0.
    const test::FileChange cases[] = {
        {"Modbus keep-alive 0 is written as 1", "tmoutKeepAlive_sec=0\r\n", {{181, "01 00 00 00"}}},
        {"Modbus keep-alive 70000 is written as 65535", "tmoutKeepAlive_sec=70000\r\n", {{181, "FF FF 00 00"}}},
        {"option RTU: mode 1", "RS_TCP=0 (ModBus RTU RS232/485)\r\n", {{185, "01"}}},
        {"option TCP: mode 2", "RS_TCP=1 (ModBus TCP)\r\n", {}},
        {"option both: mode 3", "RS_TCP=2 (ModBus TCP + ModBus RTU)\r\n", {{185, "03"}}},
        {"a 15-character IP: one NUL and no blank",
         "IP=192.168.100.200\r\n",
         {{128, "31 39 32 2E 31 36 38 2E 31 30 30 2E 32 30 30 00"}}},
        {"serial line, baud rate, parity and the hidden slave",
         "RS485=1\r\nBaudios=5\r\nParidad=2\r\nSlave=247\r\n",
         {{186, "01 00 96 00 00 00 02 F7"}}},
        {"NDevs -3 is written as 1", "[EVSEGE]\r\nNDevs=-3\r\n", {{201, "01"}}},
        {"NDevs 0 stays 0", "[EVSEGE]\r\nNDevs=0\r\n", {{201, "00"}}},
        {"NDevs 4 stays 4", "[EVSEGE]\r\nNDevs=4\r\n", {{201, "04"}}},
        {"NDevs 9 is written as 4", "[EVSEGE]\r\nNDevs=9\r\n", {{201, "04"}}},
        {"NDevs 32767, the largest 16-bit count, is written as 4", "[EVSEGE]\r\nNDevs=32767\r\n", {{201, "04"}}},
        {"NDevs -32768 is written as 1", "[EVSEGE]\r\nNDevs=-32768\r\n", {{201, "01"}}},
        {"listening port 443", "[EVSEGE]\r\nPort=443\r\n", {{202, "BB 01 00 00"}}},
        {"chargers' keep-alive 0 is written as 1", "[EVSEGE]\r\ntmoutKeepAlive_sec=0\r\n", {{206, "01 00 00 00"}}},
        {"chargers' keep-alive 70000 is written as 65535", "[EVSEGE]\r\ntmoutKeepAlive_sec=70000\r\n", {{206, "FF FF 00 00"}}},
    };
    test::expectChanges(test::finishedFile(evsegeContent()), cases, [this](const QByteArray& keys) { return evsegeFile(keys); });
}

// A value that does not fit fails the file by name, under the error message instead of the
// summary: the previous file stays. NDevs, which no control shows, is named with its file and
// section.
TEST_F(EvsegeFile, AValueThatDoesNotFitWritesNoFileAndKeepsThePreviousOne)
{
    struct Case {
        const char* name;
        const char* keys;
        const char* field;
    };
    const Case cases[] = {
        {"slave 300", "Slave=300\r\n", "Slave"},
        {"NDevs 70000, beyond 16 bits", "[EVSEGE]\r\nNDevs=70000\r\n", "EVSEGE.ini [EVSEGE] NDevs"},
        {"NDevs 32768", "[EVSEGE]\r\nNDevs=32768\r\n", "EVSEGE.ini [EVSEGE] NDevs"},
        {"NDevs -32769", "[EVSEGE]\r\nNDevs=-32769\r\n", "EVSEGE.ini [EVSEGE] NDevs"},
    };
    // A good file is generated first, so the check below can show that each failed generation
    // leaves it in place.
    const QByteArray previous = evsegeFile();
    const QString path = QDir::toNativeSeparators(projectFile(QStringLiteral("EVSEGE.Orvn")));
    const auto tr = [this](const char* key) { return env.services().Traduce(QString::fromLatin1(key)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Even when a field fails, the content keeps its full 226 bytes; the failure is carried in
        // failedFields.
        const core::FrameBytes content = gw::evsege::evsegeFile(load(c.keys), env.clock.now());
        EXPECT_EQ(content.size(), 226);
        // Slave is a single byte at 193, so 300 cannot fit, while 247 from the earlier case is
        // written F7. NDevs fails only outside the 16-bit range, -32768..32767.
        EXPECT_EQ(content.failedFields(), QStringList{QString::fromLatin1(c.field)});
        env.dialogs.shown.clear();
        EXPECT_FALSE(core::GeneraFicheroQuenderlin(env.services(), QStringLiteral("EVSEGE"), content).ok);
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        // The message joins the error text, the native path of the file, the translated
        // out-of-range text and the field's name.
        EXPECT_EQ(env.dialogs.shown[0].text, tr("ErrorAlGenerarFichero") + path + QStringLiteral("\rError: ")
                                                 + tr("ValorFueraDeRangoEn") + QString::fromLatin1(c.field));
        EXPECT_EQ(env.dialogs.shown[0].icon, 3);
        EXPECT_EQ(test::readAll(projectFile(QStringLiteral("EVSEGE.Orvn"))), previous);
    }
}

} // namespace
