/*
 * Tests the FC330A gateway file. fc330aFile turns the settings loaded from FC330A.ini and the test
 * clock into frame bytes. core::writeGatewayFile then writes them as FC330A.Orvn in the project
 * folder and reports the size, checksum, path and any error. The tests compare the written bytes
 * with a 198-byte reference built by hand, and patch that reference where one setting changes.
 * They also check that out-of-range values leave an earlier file untouched, that a missing folder
 * is not created, and that only the date and checksum differ between two clock times.
 */
#include "../common/frameconformance.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/fc330a/fc330a.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>
#include <vector>

using namespace orv;
using gw::fc330a::Fc330aSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame(
    {"FC330A", &gw::fc330a::fc330aFileFrame, 96, 66, 162, 169, true, "QUENDERLIN-RUZ-FC330A-V.1.0 ", QByteArray(32, ' ')});

// The finished file of a new project (every key at its default), worked out byte by byte
// from the layout; the test clock stands at 2026/03/04 05:06:07.
QByteArray newProjectFile()
{
    // The file starts with the little-endian sum 0x1B28 in four bytes. The content follows: 28
    // characters of first line, the 19-character time, 15 blanks, CR LF, 32 blanks, the settings
    // block and 20 NULs. Content offsets are counted after the sum, so the IP text starts at
    // content offset 28+19+15+2+32 = 96, which is file byte 100.
    return QByteArray::fromHex("28 1B 00 00") + QByteArray("QUENDERLIN-RUZ-FC330A-V.1.0 2026/03/04 05:06:07")
           + QByteArray(15, ' ') + "\r\n" + QByteArray(32, ' ')
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20" // 192.168.0.1
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20" // 255.255.255.0
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // no router
                                 "F6 01 00 00"                                     // port 502
                                 "00"                                              // Nagle off
                                 "1E 00 00 00"                                     // inactivity 30 s
                                 "01"                                              // TCP alone
                                 "00"                                              // RS232
                                 "B0 04 00 00"                                     // 1200 baud
                                 "00"                                              // data bits
                                 "00"                                              // none-1stop
                                 "01"                                              // slave 1
                                 "1E 00 00 00"                                     // keep-alive 30 s
                                 "02"                                              // TCP
                                 "20 20"
                                 "E8 03 00 00" // poll rate 1000 ms
                                 "00")         // FrZoneAddress
           + QByteArray(20, '\0');
}

// Each test gets a fresh environment with a "proj" folder as the open project, whose configuration
// name is set to FC330A.
class Fc330aFile : public ::testing::Test {
protected:
    test::TestEnv env;

    void SetUp() override
    {
        // The project lives in its own subfolder, so the folder listings below see only its files
        // and a sibling "gone" path can stand for a missing folder.
        QDir(env.dir()).mkdir(QStringLiteral("proj"));
        env.services().project.PathProyecto = env.path(QStringLiteral("proj"));
        env.services().project.FicheroConfProyecto = QStringLiteral("FC330A");
    }
    QString projectFile(const QString& name) const { return QDir(env.path(QStringLiteral("proj"))).filePath(name); }

    // Writing an empty QByteArray leaves an empty FC330A.ini, so every key takes its default.
    core::FrameBytes content(const QByteArray& ini)
    {
        test::writeAll(projectFile(QStringLiteral("FC330A.ini")), ini);
        return gw::fc330a::fc330aFile(Fc330aSettings::load(env.services().settings), env.clock.now());
    }

    core::GeneratedFile generate(const QByteArray& ini)
    {
        return core::writeGatewayFile(env.services(), env.services().project.PathProyecto, QStringLiteral("FC330A"),
                                      content(ini));
    }
};

// A new project's settings file is the shipped template, or none at all.
TEST_F(Fc330aFile, NewProjectGivesThe198ByteFile)
{
    ASSERT_EQ(newProjectFile().size(), 198);
    const QByteArray shipped = test::readAll(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/FC330A.ini")));
    ASSERT_FALSE(shipped.isEmpty());
    // Both an empty settings file and the shipped template are expected to give the same bytes.
    for (const QByteArray& ini : {QByteArray(), shipped}) {
        SCOPED_TRACE(ini.isEmpty() ? "no settings" : "template");
        const core::GeneratedFile f = generate(ini);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        EXPECT_EQ(f.size, 198);
        // The checksum equals the first four bytes of the reference read little-endian (28 1B
        // becomes 0x1B28).
        EXPECT_EQ(f.checksum, 0x1B28);
        EXPECT_EQ(f.path, projectFile(QStringLiteral("FC330A.Orvn")));
        // The bytes are compared as spaced hex, so a mismatch shows which byte differs.
        EXPECT_EQ(test::readAll(f.path).toHex(' '), newProjectFile().toHex(' '));
    }
}

TEST_F(Fc330aFile, EachSettingChangesOnlyItsBytes)
{
    struct Patch {
        int at; // content offset
        const char* hex;
    };
    struct Case {
        const char* name;
        const char* ini; // settings file lines
        std::vector<Patch> patches;
    };
    // The expected bytes are little-endian. Port 1502 is 0x05DE, written DE 05 00 00. Keep-alive
    // 70000 is 0x011170, written 70 11 01 00, while inactivity is clamped to 65535 (FF FF 00 00).
    // Baud index 3 writes the rate 9600 (0x2580) as 80 25 00 00. The RS485 case writes eight bytes
    // from 154: 01, the rate 57600 (00 E1 00 00), data bits 00, parity 02 and slave F7.
    const Case cases[] = {
        {"RTU alone: SoloTCP 0, mode 1", "[MODBUS]\r\nRS_TCP=0 (ModBus RTU RS232/485)\r\n", {{153, "00"}, {166, "01"}}},
        {"TCP + RTU: SoloTCP 0, mode 3", "[MODBUS]\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\n", {{153, "00"}, {166, "03"}}},
        {"any other mode is TCP + RTU", "[MODBUS]\r\nRS_TCP=7\r\n", {{153, "00"}, {166, "03"}}},
        {"inactivity 70000 is clamped to 65535", "[MODBUS]\r\ntmoutInactivity_sec=70000\r\n", {{149, "FF FF 00 00"}}},
        {"inactivity -3 is written as 0", "[MODBUS]\r\ntmoutInactivity_sec=-3\r\n", {{149, "00 00 00 00"}}},
        {"keep-alive -5 is written as 0", "[MODBUS]\r\ntmoutKeepAlive_sec=-5\r\n", {{162, "00 00 00 00"}}},
        {"keep-alive 70000 has no upper bound", "[MODBUS]\r\ntmoutKeepAlive_sec=70000\r\n", {{162, "70 11 01 00"}}},
        {"keep-alive and inactivity each in its place",
         "[MODBUS]\r\ntmoutKeepAlive_sec=45\r\ntmoutInactivity_sec=20\r\n",
         {{149, "14 00 00 00"}, {162, "2D 00 00 00"}}},
        {"Nagle 5 is the flag 1", "[MODBUS]\r\nNagle=5\r\n", {{148, "01"}}},
        {"a 15 character address keeps one NUL and no blank",
         "[MODBUS]\r\nIP=192.168.100.100\r\n",
         {{96, "31 39 32 2E 31 36 38 2E 31 30 30 2E 31 30 30 00"}}},
        {"router 10.0.0.1", "[MODBUS]\r\nGateway=10.0.0.1\r\n", {{128, "31 30 2E 30 2E 30 2E 31 00 20"}}},
        {"port 1502", "[MODBUS]\r\nPort=1502\r\n", {{144, "DE 05 00 00"}}},
        {"RS485 at 57600, odd parity, slave 247",
         "[MODBUS]\r\nRS485=1 (RS485)\r\nBaudios=6 (57600)\r\nParidad=2 (odd-1stop)\r\nSlave=247\r\n",
         {{154, "01 00 E1 00 00 00 02 F7"}}},
        {"baud 9600 is the rate, not the index", "[MODBUS]\r\nBaudios=3 (9600)\r\n", {{155, "80 25 00 00"}}},
        {"a baud index outside the list is 1200", "[MODBUS]\r\nBaudios=9 (x)\r\n", {}},
        {"poll rate 250", "[FC330A]\r\nTimeoutPollRate_ms=250\r\n", {{169, "FA 00 00 00"}}},
        {"FrZoneAddress 5", "[FC330A]\r\nFrZoneAddress=5\r\n", {{173, "05"}}},
        {"FrZoneAddress 255 still fits", "[FC330A]\r\nFrZoneAddress=255\r\n", {{173, "FF"}}},
    };
    // Each case starts from the reference. A patch at content offset at lands at file byte at + 4,
    // as the FrZoneAddress check in the form tests shows with byte 4 + 173.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const core::GeneratedFile f = generate(c.ini);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        QByteArray expected = newProjectFile();
        for (const Patch& p : c.patches)
            expected = test::patchedGatewayFile(expected, p.at, p.hex);
        EXPECT_EQ(test::readAll(f.path).toHex(' '), expected.toHex(' '));
    }
}

// A value from a hand-edited settings file that no byte can hold: the earlier file stays as it
// was, no other file appears, and the message names the field.
TEST_F(Fc330aFile, AValueThatDoesNotFitKeepsTheEarlierFile)
{
    struct Case {
        const char* name;
        const char* ini;
        const char* field;
    };
    // Slave and FrZoneAddress each take one byte in the layout, so 256 and -1 cannot be written.
    // Inactivity and keep-alive are instead clamped or written as 0.
    const Case cases[] = {
        {"slave 256", "[MODBUS]\r\nSlave=256\r\n", "Slave"},
        {"slave -1", "[MODBUS]\r\nSlave=-1\r\n", "Slave"},
        {"FrZoneAddress 256", "[FC330A]\r\nFrZoneAddress=256\r\n", "FrZoneAddress"},
        {"FrZoneAddress -1", "[FC330A]\r\nFrZoneAddress=-1\r\n", "FrZoneAddress"},
    };
    // A known content lets the test prove that the failed generation left the file byte for byte
    // as it was.
    const QByteArray earlier = QByteArray("an earlier gateway file");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeAll(projectFile(QStringLiteral("FC330A.Orvn")), earlier);
        env.dialogs.shown.clear();
        const core::GeneratedFile f = generate(c.ini);
        EXPECT_FALSE(f.ok);
        // Reporting the failed result raises the single message that is checked below.
        core::reportGatewayFile(env.services(), f);
        EXPECT_EQ(test::readAll(projectFile(QStringLiteral("FC330A.Orvn"))), earlier);
        // The folder is expected to hold exactly the settings file and the earlier gateway file,
        // with no leftover file from the failed write.
        EXPECT_EQ(QDir(env.path(QStringLiteral("proj"))).entryList(QDir::Files),
                  QStringList({QStringLiteral("FC330A.ini"), QStringLiteral("FC330A.Orvn")}));
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        // The message is built as the translated ErrorAlGenerarFichero, the native path, "\rError:
        // ", the translated ValorFueraDeRangoEn and then the field's key.
        EXPECT_EQ(env.dialogs.shown[0].text,
                  env.services().Traduce(QStringLiteral("ErrorAlGenerarFichero"))
                      + QDir::toNativeSeparators(projectFile(QStringLiteral("FC330A.Orvn"))) + QStringLiteral("\rError: ")
                      + env.services().Traduce(QStringLiteral("ValorFueraDeRangoEn")) + QLatin1String(c.field));
    }
}

TEST_F(Fc330aFile, AMissingProjectFolderWritesNothing)
{
    env.services().project.PathProyecto = env.path(QStringLiteral("gone"));
    // content({}) still writes FC330A.ini into "proj". Only the target passed to the writer is the
    // missing folder.
    const core::GeneratedFile f =
        core::writeGatewayFile(env.services(), env.services().project.PathProyecto, QStringLiteral("FC330A"), content({}));
    EXPECT_FALSE(f.ok);
    EXPECT_FALSE(f.error.isEmpty());
    // The failed write is expected not to create the folder.
    EXPECT_FALSE(QDir(env.path(QStringLiteral("gone"))).exists());
}

TEST_F(Fc330aFile, TwoGenerationsDifferOnlyInTheDateAndTheChecksum)
{
    const QByteArray first = test::readAll(generate({}).path);
    env.clock.set(QDateTime(QDate(2027, 12, 31), QTime(23, 59, 58)));
    const QByteArray second = test::readAll(generate({}).path);
    ASSERT_EQ(second.size(), 198);
    // The time starts after the sum and the 28-character first line, so it sits at byte 32 and
    // runs for 19 characters.
    EXPECT_EQ(first.mid(4 + 28, 19), QByteArray("2026/03/04 05:06:07"));
    EXPECT_EQ(second.mid(4 + 28, 19), QByteArray("2027/12/31 23:59:58"));
    EXPECT_EQ(first.mid(4, 28), second.mid(4, 28));
    // Everything after the time (from byte 51) is expected to be the same in both files.
    EXPECT_EQ(first.mid(4 + 47), second.mid(4 + 47));
    // The sum differs because it covers the changed date bytes.
    EXPECT_NE(first.left(4), second.left(4));
    EXPECT_EQ(second, test::patchedGatewayFile(second, 0, "")); // the sum covers bytes 4..197
}

} // namespace
