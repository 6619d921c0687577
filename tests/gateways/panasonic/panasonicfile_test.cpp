#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "gateways/panasonic/panasonic.h"

using namespace orv;
using gw::panasonic::PanasonicSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame({"PANASONIC", &gw::panasonic::panasonicFileFrame, 128, 66, 194, 201, true,
                                       "QUENDERLIN-RUZ-PANASONIC-V.1.0 ", QByteArray(64, '\0')});

// Panasonic.Orvn's content with every key at its default and slot 1 in use (link 1, OU 01,
// IU 01, adaptor 0), worked out byte by byte from the layout; the test clock stands at
// 2026/03/04 05:06:07.
QByteArray slotOneContent()
{
    return QByteArray("QUENDERLIN-RUZ-PANASONIC-V.1.0 2026/03/04 05:06:07") + QByteArray(12, ' ') + "\r\n"
           + QByteArray(64, '\0')                                                  // 64 filler
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20" // 128 IP 192.168.0.1
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20" // 144 mask
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // 160 no router
                                 "F6 01 00 00"                                     // 176 port 502
                                 "00"                                              // 180 Nagle
                                 "1E 00 00 00"                                     // 181 keep-alive 30 s
                                 "02"                                              // 185 ModoModbus: TCP
                                 "00"                                              // 186 RS232
                                 "B0 04 00 00"                                     // 187 1200 baud
                                 "00 00 01"                                        // 191 bits, none-1stop, slave 1
                                 "00"                                              // 194 byte order H..L
                                 "01"                                              // 195 write on change
                                 "00 00 00 00 00"                                  // 196 five NULs
                                 "01 01 01"                                        // 201 pulse values 1 kWh
                                 "64 5B 52 1E"                                     // 204 100, 91, 82, 30
                                 "01 00 4B 00 00 00 01"                            // 208 the adaptor line: 1, 19200, 0, 1
                                 "D0 07"                                           // 215 response time-out 2000 ms
                                 "F4 01"                                           // 217 interframe 500 ms
                                 "05 00"                                           // 219 TmInitialTrackingms 5
                                 "0A"                                              // 221 PollingsXTracking 10
                                 "00"                                              // 222 Celsius
                                 "DC 00 C8 00 FF 00 BE 00"                         // 223 22, 20, 25,5, 19 in tenths
                                 "00 01 01"                                        // 231 force, continuous, standby
                                 "00"                                              // 234 SkipScan
                                 "01")                                             // 235 consumption disabled
           + QByteArray(15, '\0')                                                  // 236 reserved
           + QByteArray::fromHex("01 02"                                           // 251 one unit, two links
                                 "00 01 FF"
                                 "00 00 00"  // 253 link 1: address 0, word 0, slot 1
                                 "01 00 FF") // 259 link 2: address 1, none
           + QByteArray(64, '\0');           // 262 every slot on wattmeter 1
}

constexpr const char* kSlotOne = "D1-Active=1\r\n";

class PanasonicFile : public test::GatewayFileFixture {
protected:
    // The file of a settings file whose [MODBUS] holds `modbus` and [Panasonic] `pana`.
    QByteArray file(const QByteArray& modbus, const QByteArray& pana = kSlotOne)
    {
        storeKeys(QStringLiteral("Panasonic"), modbus + "[Panasonic]\r\n" + pana);
        const PanasonicSettings s = PanasonicSettings::load(env.services().settings);
        const core::FrameBytes content = gw::panasonic::panasonicFile(s, env.clock.now());
        EXPECT_FALSE(content.failed()) << content.failedFields().join(u',').toStdString();
        return generate(QStringLiteral("Panasonic"), content);
    }
};

TEST_F(PanasonicFile, UnitsGoByLinkThenOutdoorAndIndoorUnit)
{
    const QByteArray base = slotOneContent().left(251);
    QByteArray allKeys;
    QByteArray link1 = QByteArray::fromHex("00 40 FF");
    QByteArray link2 = QByteArray::fromHex("01 40 FF");
    for (int n = 1; n <= 128; ++n) {
        allKeys += "D" + QByteArray::number(n) + "-Active=1\r\n";
        // Slots 1..64 are link 1 and 65..128 link 2, each OU 01 with IU 01..64: word IU - 1.
        (n <= 64 ? link1 : link2) +=
            QByteArray(1, static_cast<char>((n - 1) % 64)) + QByteArray(1, '\0') + QByteArray(1, static_cast<char>(n - 1));
    }
    struct Case {
        const char* name;
        QByteArray pana;
        QByteArray content;
        int size;
    };
    const Case cases[] = {
        {"slot 1, adaptor 0", kSlotOne, slotOneContent(), 330},
        {"every slot", allKeys, base + QByteArray::fromHex("80 02") + link1 + link2 + QByteArray(64, '\0'), 711},
        {"slot 90 (OU 2) before slot 3 (OU 3), slot 2 on link 2 after them",
         "D3-Active=1\r\nD3-OU=03\r\nD3-IU=01\r\nD2-Active=1\r\nD2-LK=2\r\nD90-Active=1\r\nD90-LK=1\r\nD90-OU=02\r\nD90-IU=01\r\n",
         base
             + QByteArray::fromHex("03 02"
                                   "00 02 FF"
                                   "00 01 59"
                                   "00 02 02"
                                   "01 01 FF"
                                   "01 00 01")
             + QByteArray(64, '\0'),
         336},
        {"adaptor 7 gives links 14 and 15", "D1-Active=1\r\nAddAdaptor=7\r\n",
         base
             + QByteArray::fromHex("01 02"
                                   "0E 01 FF 00 00 00"
                                   "0F 00 FF")
             + QByteArray(64, '\0'),
         330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = file({}, c.pana);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(bytes.toHex(' '), test::finishedFile(c.content).toHex(' '));
    }
}

TEST_F(PanasonicFile, StoredValuesChangeOnlyTheirBytes)
{
    const QByteArray defaults = test::finishedFile(slotOneContent());
    const test::FileChange cases[] = {
        {"keep-alive 0 is written as 1", "tmoutKeepAlive_sec=0\r\n", {{181, "01 00 00 00"}}},
        {"keep-alive 70000 as 65535", "tmoutKeepAlive_sec=70000\r\n", {{181, "FF FF 00 00"}}},
        {"38400 baud, the last item", "Baudios=5 (38400)\r\n", {{187, "00 96 00 00"}}},
        {"byte order L..H", "ByteOrder32=1 (b0b1b2b3 (L..H))\r\n", {{194, "01"}}},
        {"write on change off", "WriteOnChange=0\r\n", {{195, "00"}}},
        {"Celsius 19", "[Panasonic]\r\nOCS=19\r\n", {{223, "BE 00"}}},
        {"Celsius with a decimal comma and a point", "[Panasonic]\r\nOHS=21,5\r\nUCS=26.5\r\n", {{225, "D7 00 09 01"}}},
        {"Fahrenheit at its defaults, 66 for UHS",
         "[Panasonic]\r\nTempUnits=Fahrenheit\r\nUHS=66\r\n",
         {{222, "01 48 00 44 00 4E 00 42 00"}}},
        {"an unknown unit is Celsius", "[Panasonic]\r\nTempUnits=Kelvin\r\n", {}},
        {"slots 1 and 2 on wattmeters 3 and 1", "[Panasonic]\r\nD1-Watt=3\r\nD2-Watt=1\r\n", {{262, "20"}}},
        {"slot 128 on wattmeter 2", "[Panasonic]\r\nD128-Watt=2\r\n", {{325, "01"}}},
        {"the hidden keys as read",
         "[Panasonic]\r\nTmInitialTrackingms=2\r\nPollingsXTracking=255\r\nSkipScan=1\r\n",
         {{219, "02 00 FF"}, {234, "01"}}},
        {"the flags",
         "[Panasonic]\r\nForceOnStartUp=1\r\nContinuousCheck=0\r\nUnoccStandby=0\r\nDisableConsumption=0\r\n",
         {{231, "01 00 00"}, {235, "00"}}},
        {"pulse values and time-outs",
         "[Panasonic]\r\nPulseVal-1=255\r\nPulseVal-3=12a\r\nTimeoutPolling=10000\r\nTimeoutInterframe=10\r\n",
         {{201, "FF 01 0C"}, {215, "10 27 0A 00"}}},
        {"the gateway version is not in the file", "GatewayVersion=128AC\r\n", {}},
    };
    test::expectChanges(defaults, cases, [this](const QByteArray& keys) { return file(keys); });
}

// Values a hand-edited settings file may hold: no file is written, the failure names the
// field, and the file of the last generation stays as it was.
TEST_F(PanasonicFile, AValueThatDoesNotFitKeepsThePreviousFile)
{
    const QString path = projectFile(QStringLiteral("Panasonic.Orvn"));
    const QByteArray previous = file({});
    struct Case {
        const char* keys;
        const char* field;
    };
    const Case cases[] = {
        {"[Panasonic]\r\nD1-Active=1\r\nSkipScan=300\r\n", "SkipScan"},
        {"[Panasonic]\r\nD1-Active=1\r\nD7-Watt=0\r\n", "D7-Watt"},
        {"[Panasonic]\r\nD1-Active=1\r\nD8-Watt=17\r\n", "D8-Watt"},
        {"Baudios=6\r\n[Panasonic]\r\nD1-Active=1\r\n", "Baudios"},
        {"[Panasonic]\r\nD1-Active=1\r\nD4-Active=1\r\nD4-LK=3\r\n", "D4-LK"},
        {"[Panasonic]\r\n", "Units"},
        // A negative time would be read by the gateway as a long one.
        {"[Panasonic]\r\nD1-Active=1\r\nTimeoutPolling=-5\r\n", "TimeoutPolling"},
        {"[Panasonic]\r\nD1-Active=1\r\nTimeoutInterframe=-1\r\n", "TimeoutInterframe"},
        {"[Panasonic]\r\nD1-Active=1\r\nTmInitialTrackingms=-5\r\n", "TmInitialTrackingms"},
        {"[Panasonic]\r\nD1-Active=1\r\nTimeoutPolling=40000\r\n", "TimeoutPolling"},
        // The port goes in 32 bits: 70000 would be written as a port no gateway has.
        {"Port=70000\r\n[Panasonic]\r\nD1-Active=1\r\n", "Port"},
        {"Port=0\r\n[Panasonic]\r\nD1-Active=1\r\n", "Port"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        storeKeys(QStringLiteral("Panasonic"), c.keys);
        env.dialogs.shown.clear();
        const core::FrameBytes content =
            gw::panasonic::panasonicFile(PanasonicSettings::load(env.services().settings), env.clock.now());
        EXPECT_EQ(content.failedFields(), QStringList{QString::fromLatin1(c.field)});
        const core::GeneratedFile f = core::GeneraFicheroQuenderlin(env.services(), QStringLiteral("Panasonic"), content);
        EXPECT_FALSE(f.ok);
        EXPECT_EQ(test::readAll(path), previous);
    }
}

// A refused value's range is what the settings file may hold, not what the scaled number fits:
// a set point in tenths of a degree Celsius, the adaptor doubled with the link added.
TEST_F(PanasonicFile, ARefusalGivesTheRangeOfTheStoredValue)
{
    struct Case {
        const char* keys;
        core::FailedField failure;
    };
    const Case cases[] = {
        {"[Panasonic]\r\nD1-Active=1\r\nOCS=5000\r\n", {"OCS", core::FieldFault::OutOfRange, -3276, 3276, "5000"}},
        {"[Panasonic]\r\nD1-Active=1\r\nUHS=-3277\r\n", {"UHS", core::FieldFault::OutOfRange, -3276, 3276, "-3277"}},
        {"[Panasonic]\r\nD1-Active=1\r\nTempUnits=Fahrenheit\r\nOHS=40000\r\n",
         {"OHS", core::FieldFault::OutOfRange, -32768, 32767, "40000"}},
        {"[Panasonic]\r\nD1-Active=1\r\nAddAdaptor=128\r\n", {"AddAdaptor", core::FieldFault::OutOfRange, 0, 127, "128"}},
        {"[Panasonic]\r\nD1-Active=1\r\nD1-OU=32\r\n", {"D1-OU", core::FieldFault::OutOfRange, 1, 31, "32"}},
        {"[Panasonic]\r\nD1-Active=1\r\nD7-Watt=0\r\n", {"D7-Watt", core::FieldFault::OutOfRange, 1, 3, "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        storeKeys(QStringLiteral("Panasonic"), c.keys);
        const core::FrameBytes content =
            gw::panasonic::panasonicFile(PanasonicSettings::load(env.services().settings), env.clock.now());
        ASSERT_EQ(content.failures().size(), 1);
        EXPECT_EQ(content.failures().front(), c.failure);
    }
    // The edges themselves go in.
    for (const char* keys : {"[Panasonic]\r\nD1-Active=1\r\nOCS=3276\r\nUHS=-3276\r\nAddAdaptor=127\r\n",
                             "[Panasonic]\r\nD1-Active=1\r\nTempUnits=Fahrenheit\r\nOCS=32767\r\n"}) {
        SCOPED_TRACE(keys);
        storeKeys(QStringLiteral("Panasonic"), keys);
        EXPECT_FALSE(gw::panasonic::panasonicFile(PanasonicSettings::load(env.services().settings), env.clock.now()).failed());
    }
}

} // namespace
