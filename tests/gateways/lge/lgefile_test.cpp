#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "gateways/lge/lge.h"

using namespace orv;
using gw::lge::LgeSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame(
    {"LGE", &gw::lge::lgeFileFrame, 128, 66, 194, 224, true, "QUENDERLIN-RUZ-LGE-V.1.0 ", QByteArray(64, '\0'), '\0'});

// LGE.Orvn's content with every key at its default and slot 1 in use ("AC", address 00),
// worked out byte by byte from the layout; the test clock stands at 2026/03/04 05:06:07.
QByteArray slotOneContent()
{
    return QByteArray("QUENDERLIN-RUZ-LGE-V.1.0 2026/03/04 05:06:07") + QByteArray(18, '\0') + "\r\n"
           + QByteArray(64, '\0')             // 64 filler
           + test::keepAliveBlockAt246()      // 128 the Modbus side
           + QByteArray::fromHex("00"         // 194 byte order H..L
                                 "01")        // 195 write on change
           + QByteArray(28, '\0')             // 196 reserved
           + QByteArray::fromHex("F4 01"      // 224 polling 500 ms
                                 "64 00"      // 226 interframe 100 ms
                                 "00"         // 228 a slave is on the bus
                                 "00"         // 229 no PDI
                                 "14")        // 230 PollReqParaPdi 20
           + QByteArray(25, '\0')             // 231 reserved
           + QByteArray::fromHex("01"         // 256 one unit
                                 "00 00 00"); // 257 address 00, AC, slot 1
}

constexpr const char* kSlotOne = "D1-Active=1\r\n";

class LgeFile : public test::GatewayFileFixture {
protected:
    // The file of a settings file whose [MODBUS] holds `modbus` and [LGE] `lge`.
    QByteArray file(const QByteArray& modbus, const QByteArray& lge = kSlotOne)
    {
        storeKeys(QStringLiteral("LGE"), modbus + "[LGE]\r\n" + lge);
        const LgeSettings s = LgeSettings::load(env.services().settings);
        const core::FrameBytes content = gw::lge::lgeFile(s, env.clock.now());
        EXPECT_FALSE(content.failed()) << content.failedFields().join(u',').toStdString();
        return generate(QStringLiteral("LGE"), content);
    }
};

TEST_F(LgeFile, UnitsInUseFollowTheCountInSlotOrder)
{
    const QByteArray base = slotOneContent().left(256);
    QByteArray allKeys;
    QByteArray all = base + QByteArray(1, 64);
    for (int n = 1; n <= 64; ++n) {
        allKeys += "D" + QByteArray::number(n) + "-Active=1\r\n";
        // Slot n's address defaults to its unit index n - 1.
        all += QByteArray(1, static_cast<char>(n - 1)) + QByteArray(1, '\0') + QByteArray(1, static_cast<char>(n - 1));
    }
    struct Case {
        const char* name;
        QByteArray lge;
        QByteArray content;
        int size;
    };
    const Case cases[] = {
        {"slot 1, AC at 00", kSlotOne, slotOneContent(), 264},
        {"every slot", allKeys, all, 453},
        {"slots 3 and 10 as 1A VENT and 05 AWHP, in slot order",
         "D10-Active=1\r\nD10-IU=05\r\nD10-TP=AWHP\r\nD3-Active=1\r\nD3-IU=1A\r\nD3-TP=VENT\r\n",
         base
             + QByteArray::fromHex("02"
                                   "1A 01 02"
                                   "05 03 09"),
         267},
        {"DX, and a type text other than the four as 3", "D2-Active=1\r\nD2-TP=DX\r\nD4-Active=1\r\nD4-TP=ac\r\n",
         base
             + QByteArray::fromHex("02"
                                   "01 02 01"
                                   "03 03 03"),
         267},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = file({}, c.lge);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(bytes.toHex(' '), test::finishedFile(c.content).toHex(' '));
    }
    // Generating again replaces the file.
    EXPECT_EQ(file({}, kSlotOne).size(), 264);
}

TEST_F(LgeFile, StoredValuesChangeOnlyTheirBytes)
{
    const QByteArray defaults = test::finishedFile(slotOneContent());
    const test::FileChange cases[] = {
        {"keep-alive -5 is written as 0", "tmoutKeepAlive_sec=-5\r\n", {{181, "00 00 00 00"}}},
        {"keep-alive 100000 has no upper bound", "tmoutKeepAlive_sec=100000\r\n", {{181, "A0 86 01 00"}}},
        {"Nagle 3 is the flag 1", "Nagle=3\r\n", {{180, "01"}}},
        {"option 2 is both", "RS_TCP=2 (ModBus TCP + ModBus RTU)\r\n", {{185, "03"}}},
        {"byte order b1b0b3b2", "ByteOrder32=2 (b1b0b3b2)\r\n", {{194, "02"}}},
        {"write on change off", "WriteOnChange=0\r\n", {{195, "00"}}},
        {"PI485 item 0: no other controller", "[LGE]\r\nSlaveLG=0\r\nPDI=0\r\n", {{228, "01 00"}}},
        {"PI485 item 1", "[LGE]\r\nSlaveLG=1\r\nPDI=0\r\n", {}},
        {"PI485 item 2: PDI", "[LGE]\r\nSlaveLG=1\r\nPDI=1\r\n", {{228, "00 01"}}},
        {"PollReqParaPdi as read", "[LGE]\r\nPollReqParaPdi=255\r\n", {{230, "FF"}}},
        {"the time-outs", "[LGE]\r\nTimeoutPolling=30000\r\nTimeoutInterFrame=2000\r\n", {{224, "30 75 D0 07"}}},
        {"the gateway version is not in the file", "GatewayVersion=64AC\r\n", {}},
    };
    test::expectChanges(defaults, cases, [this](const QByteArray& keys) { return file(keys); });
}

// A PollReqParaPdi of 300 that a hand-edited settings file holds: no file is written, the
// failure names the key, and the file of the last generation stays as it was.
TEST_F(LgeFile, AValueThatDoesNotFitKeepsThePreviousFile)
{
    const QString path = projectFile(QStringLiteral("LGE.Orvn"));
    const QByteArray previous = file({});
    struct Case {
        const char* keys;
        const char* field;
    };
    const Case cases[] = {
        {"PollReqParaPdi=300\r\nD1-Active=1\r\n", "PollReqParaPdi"},
        {"D2-Active=1\r\nD2-IU=1FF\r\n", "D2-IU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        storeKeys(QStringLiteral("LGE"), QByteArray("[LGE]\r\n") + c.keys);
        env.dialogs.shown.clear();
        const core::FrameBytes content = gw::lge::lgeFile(LgeSettings::load(env.services().settings), env.clock.now());
        EXPECT_EQ(content.failedFields(), QStringList{QString::fromLatin1(c.field)});
        const core::GeneratedFile f = core::GeneraFicheroQuenderlin(env.services(), QStringLiteral("LGE"), content);
        EXPECT_FALSE(f.ok);
        EXPECT_EQ(test::readAll(path), previous);
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_TRUE(env.dialogs.shown[0].text.contains(QString::fromLatin1(c.field)));
    }
}

} // namespace
