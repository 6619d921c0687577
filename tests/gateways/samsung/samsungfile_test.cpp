#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "gateways/samsung/samsung.h"

#include <QFile>

using namespace orv;
using gw::samsung::SamsungSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame(
    {"SAMSUNG", &gw::samsung::samsungFileFrame, 128, 66, 194, 205, true, "QUENDERLIN-RUZ-SAMSUNG-V.1.0 ", QByteArray(64, ' ')});

// The content of Samsung.Orvn with every key at its default and no unit in use, worked out
// byte by byte from the layout; the test clock stands at 2026/03/04 05:06:07.
QByteArray noUnitContent()
{
    return QByteArray("QUENDERLIN-RUZ-SAMSUNG-V.1.0 2026/03/04 05:06:07") + QByteArray(14, ' ') + "\r\n"
           + QByteArray(64, ' ')                                                   // 64 filler
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20" // 128 IP 192.168.0.1
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20" // 144 mask
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // 160 no router
                                 "F6 01 00 00"                                     // 176 port 502
                                 "00"                                              // 180 Nagle
                                 "1E 00 00 00"                                     // 181 keep-alive 30 s
                                 "01"                                              // 185 SoloTCP
                                 "00"                                              // 186 RS232
                                 "B0 04 00 00"                                     // 187 1200 baud
                                 "00"                                              // 191 data bits
                                 "00"                                              // 192 none-1stop
                                 "01"                                              // 193 slave 1
                                 "02"                                              // 194 ModoModbus: TCP
                                 "00 00 00 00 00 00 00 00 00 00"                   // 195 ten NULs
                                 "0A"                                              // 205 polling cycles 10
                                 "1E 00"                                           // 206 initial tracking 30 s
                                 "14 00"                                           // 208 read after write 20 s
                                 "64 00"                                           // 210 delay 100 ms
                                 "0A"                                              // 212 writes at once 10
                                 "00")                                             // 213 write on change
           + QByteArray(19, '\0')                                                  // 214 reserved
           + QByteArray(1, '\0');                                                  // 233 no unit
}

class SamsungFile : public test::GatewayFileFixture {
protected:
    // The file of a settings file whose [MODBUS] holds `modbus` and [Samsung] `samsung`.
    QByteArray file(const QByteArray& modbus, const QByteArray& samsung = {})
    {
        storeKeys(QStringLiteral("Samsung"), modbus + "[Samsung]\r\n" + samsung);
        const SamsungSettings s = SamsungSettings::load(env.services().settings);
        const core::FrameBytes content = gw::samsung::samsungFile(s, env.clock.now());
        EXPECT_FALSE(content.failed()) << content.failedFields().join(u',').toStdString();
        return generate(QStringLiteral("Samsung"), content);
    }
};

TEST_F(SamsungFile, UnitsInUseFollowTheCountByte)
{
    QByteArray all = noUnitContent();
    all[233] = static_cast<char>(128);
    QByteArray allKeys;
    for (int n = 1; n <= 128; ++n) {
        allKeys += "D" + QByteArray::number(n) + "-Active=1\r\n";
        // Slot n defaults to MIM (n - 1) div 16 and AC (n - 1) mod 16; the file has AC first.
        all += QByteArray(1, static_cast<char>(n - 1)) + QByteArray(1, static_cast<char>((n - 1) % 16))
               + QByteArray(1, static_cast<char>((n - 1) / 16));
    }
    struct Case {
        const char* name;
        QByteArray samsung;
        QByteArray content;
        int size;
    };
    QByteArray one = noUnitContent();
    one[233] = 1;
    const Case cases[] = {
        {"no unit: the count byte ends the file", {}, noUnitContent(), 238},
        {"IU-1 at the defaults", "D1-Active=1\r\n", one + QByteArray(3, '\0'), 241},
        {"an Active other than 0 or 1 counts", "D1-Active=7\r\n", one + QByteArray(3, '\0'), 241},
        {"IU-20 on MIM 1, AC 3: index, AC, MIM", "D20-Active=1\r\nD20-MIM=1\r\nD20-AC=3\r\n",
         one + QByteArray::fromHex("13 03 01"), 241},
        {"every slot", allKeys, all, 622},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = file({}, c.samsung);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(bytes.toHex(' '), test::finishedFile(c.content).toHex(' '));
    }
}

TEST_F(SamsungFile, StoredValuesChangeOnlyTheirBytes)
{
    const QByteArray defaults = test::finishedFile(noUnitContent());
    const test::FileChange cases[] = {
        {"keep-alive 70000 has no upper bound", "tmoutKeepAlive_sec=70000\r\n", {{181, "70 11 01 00"}}},
        {"keep-alive -3 is written as 0", "tmoutKeepAlive_sec=-3\r\n", {{181, "00 00 00 00"}}},
        {"the inactivity key is not this type's", "tmoutInactivity_sec=99\r\n", {}},
        {"option 0 is RTU: SoloTCP 0, mode 1", "RS_TCP=0 (ModBus RTU RS232/485)\r\n", {{185, "00"}, {194, "01"}}},
        {"option 1 is TCP: SoloTCP 1, mode 2", "RS_TCP=1 (ModBus TCP)\r\n", {}},
        {"option 2 is both: SoloTCP 0, mode 3", "RS_TCP=2 (ModBus TCP + ModBus RTU)\r\n", {{185, "00"}, {194, "03"}}},
        {"Nagle 4 is the flag 1", "Nagle=4\r\n", {{180, "01"}}},
        {"RS485 at 57600, odd parity, slave 9",
         "RS485=1 (RS485)\r\nSlave=9\r\nBaudios=6 (57600)\r\nParidad=2\r\n",
         {{186, "01 00 E1 00 00 00 02 09"}}},
        {"the gateway version is not in the file", "GatewayVersion=128AC\r\n", {}},
        {"the timers and write on change",
         "[Samsung]\r\nPollingCyclesPerTracking=254\r\nInitialTimeTracking_s=300\r\n"
         "TimeWaitingValidReadAfterWrite_s=0\r\nDelayBetweenPolls_ms=5000\r\nMaxCmdsContinousAtOnce=1\r\nWriteOnChange=1\r\n",
         {{205, "FE 2C 01 00 00 88 13 01 01"}}},
    };
    test::expectChanges(defaults, cases, [this](const QByteArray& keys) { return file(keys); });
}

// A form's timer field holds 2.5 (kept as typed): the file takes it rounded half to even.
TEST_F(SamsungFile, FieldTextsAreRoundedHalfToEven)
{
    SamsungSettings s = SamsungSettings::load(env.services().settings);
    s.initialTimeTracking = QStringLiteral("2.5");
    s.delayBetweenPolls = QStringLiteral("101.5 ms");
    s.units[4].active = true;
    s.units[4].mim = QStringLiteral("40"); // a hand-edited MIM goes in as read
    const core::FrameBytes content = gw::samsung::samsungFile(s, env.clock.now());
    ASSERT_FALSE(content.failed());
    EXPECT_EQ(content.bytes().mid(206, 2).toHex(' '), "02 00");
    EXPECT_EQ(content.bytes().mid(210, 2).toHex(' '), "66 00");
    EXPECT_EQ(content.bytes().mid(233).toHex(' '), "01 04 04 28");
}

// A value that a hand-edited settings file holds and its field cannot carry (a MIM of 300, a
// negative time the gateway would read as a long one): no file is written, the failure names
// the key, and the file of the last generation stays as it was.
TEST_F(SamsungFile, AValueThatDoesNotFitKeepsThePreviousFile)
{
    struct Case {
        const char* keys;
        const char* field;
    };
    const Case cases[] = {
        {"D3-Active=1\r\nD3-MIM=300\r\n", "D3-MIM"},
        {"InitialTimeTracking_s=-5\r\n", "InitialTimeTracking_s"},
        {"TimeWaitingValidReadAfterWrite_s=-1\r\n", "TimeWaitingValidReadAfterWrite_s"},
        {"DelayBetweenPolls_ms=-100\r\n", "DelayBetweenPolls_ms"},
        {"DelayBetweenPolls_ms=40000\r\n", "DelayBetweenPolls_ms"},
    };
    const QString path = projectFile(QStringLiteral("Samsung.Orvn"));
    const QByteArray previous = file({}, "D1-Active=1\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        storeKeys(QStringLiteral("Samsung"), QByteArray("[Samsung]\r\nD1-Active=1\r\n") + c.keys);
        env.dialogs.shown.clear();
        const core::FrameBytes content =
            gw::samsung::samsungFile(SamsungSettings::load(env.services().settings), env.clock.now());
        EXPECT_EQ(content.failedFields(), QStringList{QString::fromLatin1(c.field)});
        const core::GeneratedFile f = core::GeneraFicheroQuenderlin(env.services(), QStringLiteral("Samsung"), content);
        EXPECT_FALSE(f.ok);
        EXPECT_EQ(test::readAll(path), previous);
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_TRUE(env.dialogs.shown[0].text.contains(QString::fromLatin1(c.field)));
    }
}

} // namespace
