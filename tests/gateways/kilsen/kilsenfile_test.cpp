#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "../common/firepanelfile.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/kilsen/kilsen.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::kilsen::KilsenSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame(
    {"KILSEN", &gw::kilsen::kilsenFileFrame, 96, 66, 162, 169, true, "QUENDERLIN-RUZ-KILSEN-V.1.0 ", QByteArray(32, ' ')});

// The content of Kilsen.Orvn with every key at its default, worked out byte by byte from the
// layout; the clock of the test stands at 2026/03/04 05:06:07.
QByteArray defaultContent()
{
    return QByteArray("QUENDERLIN-RUZ-KILSEN-V.1.0 2026/03/04 05:06:07") + QByteArray(15, ' ') + "\r\n"
           + QByteArray(32, ' ') // filler
           + test::firePanelDefaultBlock()
           + QByteArray::fromHex("1E 00 00 00" // keep-alive 30 s
                                 "02"          // TCP mode
                                 "20 20"
                                 "02"      // peripheral 2
                                 "01 00"   // panel 1
                                 "D0 07"); // 2000 ms
}

struct Patch {
    int at; // content offset
    const char* hex;
};

struct FileCase {
    const char* name;
    QByteArray stored; // the settings file; empty: none
    std::vector<Patch> patches;
};

TEST(KilsenFile, EveryValueLandsAtItsOffset)
{
    const FileCase cases[] = {
        {"defaults: 178 bytes", {}, {}},
        {"firmware V.42.1.x changes no byte", "[MODBUS]\r\nFwVersion=V.42.1.x\r\n", {}},
        {"Nagle 3 is written as 1", "[MODBUS]\r\nNagle=3\r\n", {{148, "01"}}},
        {"inactivity 0 stays 0", "[MODBUS]\r\ntmoutInactivity_sec=0\r\n", {{149, "00 00 00 00"}}},
        {"inactivity 70000 is cut to 65535", "[MODBUS]\r\ntmoutInactivity_sec=70000\r\n", {{149, "FF FF 00 00"}}},
        {"keep-alive -5 is written as 0", "[MODBUS]\r\ntmoutKeepAlive_sec=-5\r\n", {{162, "00 00 00 00"}}},
        {"keep-alive 70000 has no upper bound", "[MODBUS]\r\ntmoutKeepAlive_sec=70000\r\n", {{162, "70 11 01 00"}}},
        {"both modes: not TCP only, mode 3", "[MODBUS]\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\n", {{153, "00"}, {166, "03"}}},
        {"RTU only: mode 1", "[MODBUS]\r\nRS_TCP=0\r\n", {{153, "00"}, {166, "01"}}},
        {"serial settings and the parity index",
         "[MODBUS]\r\nRS485=1\r\nBaudios=6\r\nParidad=2\r\nSlave=247\r\n",
         {{154, "01 00 E1 00 00 00 02 F7"}}},
        {"a router and a port",
         "[MODBUS]\r\nGateway=10.0.0.1\r\nPort=1.5\r\n",
         {{128, "31 30 2E 30 2E 30 2E 31 00 20 20 20 20 20 20 20 01 00 00 00"}}},
        // A panel number outside the field's range that the file still carries goes in as stored.
        {"panel-side values", "[Kilsen]\r\nNPerifer=255\r\nNCentral=0\r\nTimeoutErrCom_ms=30000x\r\n", {{169, "FF 00 00 30 75"}}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnv env;
        core::Services& s = env.services();
        s.project.PathProyecto = env.dir();
        s.project.FicheroConfProyecto = QStringLiteral("Kilsen");
        if (!c.stored.isEmpty())
            test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Kilsen.ini")), c.stored);
        QByteArray expected = defaultContent();
        for (const Patch& p : c.patches) {
            const QByteArray bytes = QByteArray::fromHex(p.hex);
            expected.replace(p.at, bytes.size(), bytes);
        }
        const core::FrameBytes content = gw::kilsen::kilsenFile(KilsenSettings::load(s.settings), s.clock.now());
        ASSERT_FALSE(content.failed()) << content.failedFields().join(u',').toStdString();
        const core::GeneratedFile file = core::writeGatewayFile(s, env.dir(), QStringLiteral("Kilsen"), content);
        ASSERT_TRUE(file.ok) << file.error.toStdString();
        EXPECT_TRUE(file.path.endsWith(QStringLiteral("/Kilsen.Orvn")));
        EXPECT_EQ(file.size, 178);
        EXPECT_EQ(test::readAll(file.path).toHex(' '), test::finishedFile(expected).toHex(' '));
    }
}

// The panel-side numbers as the form's fields hold them when the file is written.
TEST(KilsenFile, FieldsAreTheirLeadingNumbersRoundedHalfToEven)
{
    struct Case {
        const char* name;
        const char* nPerifer;
        const char* nCentral;
        const char* timeout;
        const char* bytes;  // content offsets 169..173
        const char* failed; // the fields that fail, comma-separated
    };
    const Case cases[] = {
        {"7.5 is 8", "2", "7.5", "2000", "02 08 00 D0 07", ""},
        {"6.5 is 6", "2", "6.5", "2000", "02 06 00 D0 07", ""},
        {"12x is 12; no number, which would be 0, fails", "12x", "abc", "1500.7", "0C 00 00 DD 05", "NCentral"},
        {"a peripheral above a byte fails its field", "300", "1", "2000", "00 01 00 D0 07", "NPerifer"},
        {"a panel number of 256 fails: the panel takes a byte", "2", "256", "2000", "02 00 00 D0 07", "NCentral"},
        {"a negative time-out fails: its sign would be lost", "2", "1", "-5", "02 01 00 00 00", "TimeoutErrCom_ms"},
        {"panel and time-out beyond 16 bits fail theirs", "2", "-32769", "32768", "02 00 00 00 00", "NCentral,TimeoutErrCom_ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnv env;
        KilsenSettings k = KilsenSettings::load(env.services().settings);
        k.nPerifer = QString::fromLatin1(c.nPerifer);
        k.nCentral = QString::fromLatin1(c.nCentral);
        k.timeout = QString::fromLatin1(c.timeout);
        const core::FrameBytes content = gw::kilsen::kilsenFile(k, env.clock.now());
        // Every field keeps its width, failed or not.
        ASSERT_EQ(content.size(), 174);
        EXPECT_EQ(content.bytes().mid(169).toHex(' '), QByteArray::fromHex(c.bytes).toHex(' '));
        EXPECT_EQ(content.failedFields().join(u','), QString::fromLatin1(c.failed));
    }
}

// A peripheral number of 300 that a hand-edited settings file holds: no file is written, the
// failure names the field, and the file of the last generation stays as it was.
TEST(KilsenFile, AValueThatDoesNotFitKeepsThePreviousFile)
{
    test::TestEnv env;
    core::Services& s = env.services();
    s.project.PathProyecto = env.dir();
    s.project.FicheroConfProyecto = QStringLiteral("Kilsen");
    const QString path = QDir(env.dir()).filePath(QStringLiteral("Kilsen.Orvn"));
    const QByteArray previous = test::finishedFile(defaultContent());
    test::writeAll(path, previous);
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Kilsen.ini")), "[Kilsen]\r\nNPerifer=300\r\n");

    const core::FrameBytes content = gw::kilsen::kilsenFile(KilsenSettings::load(s.settings), s.clock.now());
    const core::GeneratedFile file = core::GeneraFicheroQuenderlin(s, QStringLiteral("Kilsen"), content);
    EXPECT_FALSE(file.ok);
    EXPECT_EQ(test::readAll(path), previous);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("NPerifer")));
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(s.Traduce(QStringLiteral("ErrorAlGenerarFichero"))));
}

} // namespace
