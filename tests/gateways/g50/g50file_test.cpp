#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "gateways/g50/g50file.h"

#include <QFile>

using namespace orv;
using gw::g50::G50Settings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame =
    test::expectFrame({"MitsubishiG50", &gw::g50::g50FileFrame, 64, 66, 130, 137, true, "QUENDERLIN-RUZ-MitsubishiG50-V.1.0 ",
                       QByteArray(), ' ', QByteArray("\r\n\x01\x02\x03\x04\x05\x06\x07\x08", 10)});

const QByteArray kBlanks5(5, ' ');

// The content of MitsubishiG50.Orvn with every key at its default and controller 1 ticked,
// worked out byte by byte from the layout; the test clock stands at 2026/03/04 05:06:07.
QByteArray defaultContent()
{
    const QByteArray record = "192.168.0.1" + kBlanks5 + QByteArray::fromHex("50 00 00 00"); // port 80
    return QByteArray("QUENDERLIN-RUZ-MitsubishiG50-V.1.0 2026/03/04 05:06:07\r\n")          // 56 bytes, no NUL
           + QByteArray::fromHex("00 00 00 00"                                               // 56 set-point indexes
                                 "00 00 00 00"                                               // 60 type indexes
                                 "31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20"           // 64 IP 192.168.0.1
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20"           // 80 mask
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20"           // 96 no router
                                 "F6 01 00 00"                                               // 112 port 502
                                 "00"                                                        // 116 Nagle
                                 "1E 00 00 00"                                               // 117 inactivity 30 s
                                 "01"                                                        // 121 SoloTCP
                                 "00"                                                        // 122 RS232
                                 "B0 04 00 00"                                               // 123 1200 baud
                                 "00 00 01"                                                  // 127 data bits, parity, slave 1
                                 "1E 00 00 00"                                               // 130 keep-alive 30 s
                                 "02"                                                        // 134 ModoModbus: TCP
                                 "20 20"                                                     // 135
                                 "05 00"                                                     // 137 TmConnectG50_s 5
                                 "1E 00"                                                     // 139 response 30 s
                                 "E8 03 00 00"                                               // 141 polling 1 s
                                 "01 01 01 00 00" // 145 lock, auto, scans, half, dual update
                                 "20")            // 150
           + record + "\x01" + record + '\0' + record + '\0' + record + '\0';
}

class G50File : public test::GatewayFileFixture {
protected:
    QString orvn() const { return projectFile(QStringLiteral("MitsubishiG50.Orvn")); }
    void store(const QByteArray& keys)
    {
        env.services().project.FicheroConfProyecto = QStringLiteral("MitsubishiG50");
        test::writeAll(projectFile(QStringLiteral("MitsubishiG50.ini")), keys);
    }
    QByteArray generated(const QByteArray& keys)
    {
        store("[MitsubishiG50]\r\nD1-Active=1\r\n" + keys);
        gw::g50::GeneraFicheroG50(env.services(), G50Settings::load(env.services().settings));
        return test::readAll(orvn());
    }
};

TEST_F(G50File, DefaultsWithTheFirstController)
{
    EXPECT_EQ(generated({}).toHex(' '), test::finishedFile(defaultContent()).toHex(' '));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].icon, 1);
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(QStringLiteral("G50:1. \r")
                                                     + env.services().Traduce(QStringLiteral("BytesFichero2"))
                                                     + QStringLiteral("239. Checksum:")));
}

// Three controllers of four, a fourth ticked beyond Devices, other indexes, a 15-character
// address, port "abc" on the controller ticked beyond Devices, RTU only, inactivity 70000, keep-alive 100000, the timings at or beyond
// their limits, half-degree on.
TEST_F(G50File, AVariedConfiguration)
{
    const QByteArray file = generated(
        "Devices=3\r\nD1-IP=10.0.0.5\r\nD2-Type=2-Expansion controller 2 (AG150)\r\n"
        "D2-DualSetpCfg=1-Dual setp (EB-50GU/newer)\r\nD3-Active=1\r\nD3-IP=192.168.100.200\r\n"
        "D4-Active=1\r\nD4-Port=abc\r\nD4-Type=3-Expansion controller 3 (AG150)\r\nTmPolling_s=600\r\nTmLocked_con=101\r\n"
        "DesacPollAuto=0\r\nScanAlarmCodes=32\r\nTmResponseG50_s=180\r\nHalfDegreeSP=1\r\nTmConnectG50_s=2\r\n"
        "DisableDualSetpTempUpdate=1\r\n"
        "[MODBUS]\r\nRS_TCP=0\r\ntmoutInactivity_sec=70000\r\ntmoutKeepAlive_sec=100000\r\n");
    QByteArray expected = defaultContent().first(151);
    expected.replace(56, 8, QByteArray::fromHex("00 01 00 00 00 02 00 03"));
    expected.replace(117, 5, QByteArray::fromHex("FF FF 00 00 00")); // inactivity cut to 65535; not TCP only
    expected.replace(130, 5, QByteArray::fromHex("A0 86 01 00 01")); // keep-alive 100000; RTU only
    expected.replace(139, 11, QByteArray::fromHex("B4 00 C0 27 09 00 64 00 21 01 01"));
    expected += "10.0.0.5" + QByteArray(8, ' ') + QByteArray::fromHex("50 00 00 00 01") + "192.168.0.1" + kBlanks5
                + QByteArray::fromHex("50 00 00 00 00") + "192.168.100.200 " + QByteArray::fromHex("50 00 00 00 01")
                + "192.168.0.1" + kBlanks5 + QByteArray::fromHex("00 00 00 00 00");
    EXPECT_EQ(file.toHex(' '), test::finishedFile(expected).toHex(' '));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(QStringLiteral("G50:2. \r")));
}

TEST_F(G50File, SingleFieldsLandAtTheirOffsets)
{
    const test::FileChange cases[] = {
        {"31 scan cycles", "ScanAlarmCodes=31\r\n", {{147, "1F"}}},
        {"32 scan cycles are written as 33", "ScanAlarmCodes=32\r\n", {{147, "21"}}},
        {"34 scan cycles", "ScanAlarmCodes=34\r\n", {{147, "22"}}},
        {"100 scan cycles", "ScanAlarmCodes=100\r\n", {{147, "64"}}},
        {"150 scan cycles are 100", "ScanAlarmCodes=150\r\n", {{147, "64"}}},
        {"lock 100", "TmLocked_con=100\r\n", {{145, "64"}}},
        {"lock 101 is 100", "TmLocked_con=101\r\n", {{145, "64"}}},
        {"lock 0", "TmLocked_con=0\r\n", {{145, "00"}}},
        {"polling 0 is one second", "TmPolling_s=0\r\n", {}},
        {"polling 600", "TmPolling_s=600\r\n", {{141, "C0 27 09 00"}}},
        {"connect missing is 5", "", {}},
        {"connect 2 is 5", "TmConnectG50_s=2\r\n", {}},
        {"connect 12", "TmConnectG50_s=12\r\n", {{137, "0C 00"}}},
        {"keep-alive -5 is 0", "[MODBUS]\r\ntmoutKeepAlive_sec=-5\r\n", {{130, "00 00 00 00"}}},
        {"inactivity -1 is 0", "[MODBUS]\r\ntmoutInactivity_sec=-1\r\n", {{117, "00 00 00 00"}}},
    };
    test::expectChanges(test::finishedFile(defaultContent()), cases, [&](const QByteArray& keys) { return generated(keys); });

    // An address of 16 characters fills its field with no blank.
    G50Settings g = G50Settings::load(env.services().settings);
    g.d[0].ip = QStringLiteral("192.168.100.2001");
    const core::FrameBytes content = gw::g50::g50File(g, env.services().clock.now());
    EXPECT_EQ(content.bytes().mid(151, 16), QByteArray("192.168.100.2001"));
}

// A controller's type or set-point choice is written as its list position; one its list does not
// hold, whether or not a byte would carry it, is refused by its key as the settings file holds it,
// on every controller, with the text stored.
TEST_F(G50File, AChoiceNoEntryHoldsIsRefusedByItsKey)
{
    struct Case {
        const char* name;
        int controller;
        bool type; // the type list; otherwise the set-point list
        const char* stored;
        const char* refused; // the key refused; nullptr: written
    };
    const Case cases[] = {
        {"the last type", 2, true, "3-Expansion controller 3 (AG150)", nullptr},
        {"a type after the last", 2, true, "4", "D2-Type"},
        {"a type of 300", 1, true, "300-x", "D1-Type"},
        {"a negative type", 4, true, "-1", "D4-Type"},
        {"the dual set point", 3, false, "1-Dual setp (EB-50GU/newer)", nullptr},
        {"a set point after the last", 3, false, "2", "D3-DualSetpCfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G50Settings g = G50Settings::load(env.services().settings);
        gw::g50::G50Controller& unit = g.d[static_cast<std::size_t>(c.controller - 1)];
        (c.type ? unit.type : unit.dualSetp) = QString::fromLatin1(c.stored);
        const core::FrameBytes content = gw::g50::g50File(g, env.services().clock.now());
        if (!c.refused) {
            EXPECT_FALSE(content.failed()) << content.failedFields().join(u' ').toStdString();
            continue;
        }
        ASSERT_EQ(content.failedFields(), QStringList{QString::fromLatin1(c.refused)});
        EXPECT_EQ(content.failures().constFirst().value, QString::fromLatin1(c.stored));
    }
}

// No controller counts, or a value that does not fit: the earlier file stays as it was.
TEST_F(G50File, AFailedGenerationLeavesTheEarlierFile)
{
    test::writeAll(orvn(), "earlier");
    store("[MitsubishiG50]\r\nDevices=1\r\nD2-Active=1\r\n");
    gw::g50::GeneraFicheroG50(env.services(), G50Settings::load(env.services().settings));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, env.services().Traduce(QStringLiteral("A116")));
    EXPECT_EQ(env.dialogs.shown[0].icon, 2);
    EXPECT_EQ(test::readAll(orvn()), QByteArray("earlier"));

    env.dialogs.shown.clear();
    EXPECT_EQ(generated("TmConnectG50_s=40000\r\nD1-Type=300-x\r\n"), QByteArray("earlier"));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].icon, 3);
    EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("TmConnectG50_s")));
    // The controller's choice by its key as the settings file holds it, not by the file's run.
    EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("D1-Type")));
    EXPECT_FALSE(env.dialogs.shown[0].text.contains(QStringLiteral("G50Setting")));
}

} // namespace
