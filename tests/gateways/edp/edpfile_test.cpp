#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "core/gridmodel.h"
#include "gateways/edp/edpfile.h"
#include "gateways/edp/edppoints.h"
#include "edprows.h"

#include <QFile>
#include <QFileInfo>

using namespace orv;
using core::GridModel;
using gw::edp::EdpSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame =
    test::expectFrame({"EDP", &gw::edp::edpFileFrame, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-EDP-V.1.0 ", QByteArray(64, ' ')});

// The content of EDP.Orvn with every key at its default and one active detector (panel 1,
// zone 12, detector 5, address 10), worked out byte by byte from the layout; the test clock
// stands at 2026/03/04 05:06:07.
QByteArray oneDetectorContent()
{
    return QByteArray("QUENDERLIN-RUZ-EDP-V.1.0 2026/03/04 05:06:07") + QByteArray(18, ' ') + "\r\n"
           + QByteArray(64, ' ')                                                   // 64 filler
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 32 34 36 00 20 20" // 128 IP 192.168.0.246
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20" // 144 mask
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // 160 no router
                                 "F6 01 00 00"                                     // 176 port 502
                                 "00"                                              // 180 Nagle
                                 "1E 00 00 00"                                     // 181 keep-alive 30 s
                                 "02"                                              // 185 ModoModbus: TCP
                                 "00"                                              // 186 RS232
                                 "80 25 00 00"                                     // 187 9600 baud
                                 "00"                                              // 191 data bits
                                 "00"                                              // 192 parity index
                                 "01")                                             // 193 slave 1
           + QByteArray(7, ' ')                                                    // 194 tail
           + QByteArray::fromHex("00"                                              // 201 panel line RS232
                                 "00 4B 00 00"                                     // 202 19200 baud
                                 "00 00"                                           // 206
                                 "30 75 00 00"                                     // 208 30 s as 30000 ms
                                 "05 00"                                           // 212 Tx delay 5 ms
                                 "FF FF"                                           // 214 no communication-error register
                                 "FF FF"                                           // 216 no general-alarm register
                                 "01"                                              // 218 bitmap coding
                                 "05"                                              // 219 MaxRepsEDP
                                 "00"                                              // 220 no coil
                                 "00 00"                                           // 221 DisableFromZtoD, DisableFromDtoZ
                                 "60 EA 00 00"                                     // 223 resynchronisation 60 s
                                 "20 4E")                                          // 227 ENETReqTime 20 s
           + QByteArray(20, ' ')                                                   // 229
           + QByteArray::fromHex("00 01 05 04 06 03 02 07"                         // 249 bits of priorities 0..7
                                 "01 00"                                           // 257 one point
                                 "09 00 05 0D 18 00 08"); // 259 register 9, 12 x 131072 + 2048 + 5 x 256 + 5, kind 8
}

class EdpFile : public test::GatewayFileFixture {
protected:
    GridModel grid;
    std::unique_ptr<gw::edp::EdpPoints> points;

    void SetUp() override
    {
        GatewayFileFixture::SetUp();
        env.services().project.FicheroConfProyecto = QStringLiteral("EDP");
        points = std::make_unique<gw::edp::EdpPoints>(env.services());
        points->ConfigGrid(grid);
    }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    QString orvn() const { return projectFile(QStringLiteral("EDP.Orvn")); }
    // Appends a row given as cells 1..10 between '|'.
    void add(const QString& cells) { test::addEdpRow(grid, cells); }
    void addDetector() { add(QStringLiteral("0-Data|1|12|5|5-D||Smoke|10|") + tr("2-E/S") + u'|' + tr("1-Si")); }
    void storeEdp(const QByteArray& lines) { test::writeAll(projectFile(QStringLiteral("EDP.ini")), lines); }
    // OK's generation with the settings as stored.
    void generate() { gw::edp::GeneraFicheroEdp(env.services(), EdpSettings::load(env.services().settings), grid); }
};

TEST_F(EdpFile, OneActiveDetector)
{
    addDetector();
    add(QStringLiteral("0-Data|2|13|1|5-D||Inactive|11|") + tr("2-E/S") + u'|' + tr("0-No"));
    generate();
    EXPECT_EQ(test::readAll(orvn()).toHex(' '), test::finishedFile(oneDetectorContent()).toHex(' '));
    EXPECT_EQ(QFileInfo(orvn()).size(), 270);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].icon, 1);
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(tr("Puntos") + QStringLiteral("1, Panels:1\r") + tr("BytesFichero2")
                                                     + QStringLiteral("270. Checksum:")))
        << env.dialogs.shown[0].text.toStdString();
}

// A table entered out of code order, in value coding with coil keys, ENETReqTime 40 and the
// Disable keys 1 and 2: the records come out by their point codes.
TEST_F(EdpFile, AMixedTableComesOutInCodeOrder)
{
    storeEdp("[EDP]\r\nBitmap=0\r\nCoil_Fire=1\r\nCoil_Disable=1\r\nCoil_Unknown=5\r\nENETReqTime=40\r\n"
             "DisableFromZtoD=1\r\nDisableFromDtoZ=2\r\n");
    grid.setText(1, gw::edp::kColAddMB, QStringLiteral("100"));
    grid.setText(1, gw::edp::kColActive, tr("1-Si"));
    grid.setText(2, gw::edp::kColAddMB, QStringLiteral("200"));
    const QString es = tr("2-E/S"), si = u'|' + tr("1-Si");
    add(QStringLiteral("0-Data|2|40||4-Z||Zone 40|5|") + es + si);
    add(QStringLiteral("0-Data|1|111||2-L||Loop|6|") + es + si);
    add(QStringLiteral("0-Data|0|||1-P|6-Buzzer Silence|Silence all|7|") + tr("1-Sal") + si);
    add(QStringLiteral("0-Data|3|||1-P|2-CPU Fault|CPU|8|") + tr("0-Ent") + si);
    add(QStringLiteral("0-Data|3|||1-P|8-Sound Silence|Sound|9|") + es + si);
    add(QStringLiteral("0-Data|1|7||3-C||Control|10|") + es + si);
    add(QStringLiteral("0-Data|1|12|5|5-D||Smoke|11|") + es + si);
    generate();

    QByteArray expected = oneDetectorContent().first(259);
    expected.replace(214, 4, QByteArray::fromHex("63 00 FF FF")); // register 99; general alarm inactive
    expected[218] = 0;                                            // value coding
    expected[220] = static_cast<char>(0x89);                      // coils of bits 0, 3 and 7
    expected[221] = 1;                                            // DisableFromZtoD 1
    expected[222] = 0;                                            // DisableFromDtoZ 2 is off
    expected.replace(227, 2, QByteArray::fromHex("00 7D"));       // 40 s taken as 32 s
    expected.replace(257, 2, QByteArray::fromHex("07 00"));
    expected += QByteArray::fromHex("06 00 00 01 00 00 09"   // panel 0, signal 6: 256
                                    "07 00 4C 19 00 00 01"   // panel 3, signal 2: 3 x 2048 + 256 + 76, input
                                    "08 00 5E 19 00 00 09"   // panel 3, signal 8: 3 x 2048 + 256 + 94
                                    "09 00 00 0B 0E 00 08"   // control group 7, panel 1
                                    "0A 00 05 0D 18 00 08"   // detector 5 of zone 12, panel 1
                                    "04 00 00 14 50 00 08"   // zone 40, panel 2
                                    "05 00 00 0A 22 02 0A"); // loop 111 as 0x111, panel 1
    EXPECT_EQ(test::readAll(orvn()).toHex(' '), test::finishedFile(expected).toHex(' '));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(tr("Puntos") + QStringLiteral("7, Panels:4\r") + tr("BytesFichero2")
                                                     + QStringLiteral("312. Checksum:")));
}

// Single fields, each case against the one-detector image.
TEST_F(EdpFile, SingleFieldsLandAtTheirOffsets)
{
    const test::FileChange cases[] = {
        {"ENETReqTime missing: 20 s", "", {}},
        {"ENETReqTime 40 is 32 s", "[EDP]\r\nENETReqTime=40\r\n", {{227, "00 7D"}}},
        {"ENETReqTime 32", "[EDP]\r\nENETReqTime=32\r\n", {{227, "00 7D"}}},
        {"ENETReqTime 5", "[EDP]\r\nENETReqTime=5\r\n", {{227, "88 13"}}},
        {"ENETReqTime below 0 is written as 0", "[EDP]\r\nENETReqTime=-3\r\n", {{227, "00 00"}}},
        {"Coil_Fire 1 and Coil_Unknown 5", "[EDP]\r\nCoil_Fire=1\r\nCoil_Unknown=5\r\n", {{220, "81"}}},
        {"a coil key of 0 is off", "[EDP]\r\nCoil_Test=0\r\nCoil_TAL=x\r\n", {}},
        {"DisableFromZtoD 2 is off, DisableFromDtoZ 1 on", "[EDP]\r\nDisableFromZtoD=2\r\nDisableFromDtoZ=1\r\n", {{222, "01"}}},
        {"keep-alive -5 is written as 0", "[MODBUS]\r\ntmoutKeepAlive_sec=-5\r\n", {{181, "00 00 00 00"}}},
        {"keep-alive 70000 as 65535", "[MODBUS]\r\ntmoutKeepAlive_sec=70000\r\n", {{181, "FF FF 00 00"}}},
        {"resynchronisation 86400 s", "[EDP]\r\nResynchTime=86400\r\n", {{223, "00 5C 26 05"}}},
        {"RTU only, RS485 at 57600 on the panel line",
         "[MODBUS]\r\nRS_TCP=0\r\n[EDP]\r\nRS485=1\r\nBaudios=4\r\n",
         {{185, "01"}, {201, "01 00 E1 00 00"}}},
    };
    addDetector();
    test::expectChanges(test::finishedFile(oneDetectorContent()), cases, [&](const QByteArray& keys) {
        storeEdp(keys);
        generate();
        return test::readAll(orvn());
    });
}

// What stops a generation: nothing to write, a value that does not fit, a folder that takes
// no file. An earlier file stays as it was.
TEST_F(EdpFile, AFailedGenerationLeavesTheEarlierFile)
{
    test::writeAll(orvn(), "earlier");
    // Active status rows alone are no points.
    grid.setText(1, gw::edp::kColAddMB, QStringLiteral("1"));
    grid.setText(1, gw::edp::kColActive, tr("1-Si"));
    generate();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, tr("NPuntosConfigurados>0"));
    EXPECT_EQ(env.dialogs.shown[0].icon, 2);
    EXPECT_EQ(test::readAll(orvn()), QByteArray("earlier"));

    addDetector();
    env.dialogs.shown.clear();
    storeEdp("[EDP]\r\nMaxRepsEDP=300\r\n");
    generate();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].icon, 3);
    EXPECT_TRUE(env.dialogs.shown[0].text.contains(QStringLiteral("MaxRepsEDP"))) << env.dialogs.shown[0].text.toStdString();
    EXPECT_EQ(test::readAll(orvn()), QByteArray("earlier"));

    storeEdp("");
    QFile::setPermissions(env.path(QStringLiteral("proj")), QFile::ReadOwner | QFile::ExeOwner);
    const bool guarded = !QFile(projectFile(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
    if (guarded) { // a superuser writes anyway
        env.dialogs.shown.clear();
        generate();
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_EQ(env.dialogs.shown[0].icon, 3);
        EXPECT_EQ(test::readAll(orvn()), QByteArray("earlier"));
    }
    QFile::setPermissions(env.path(QStringLiteral("proj")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The panel line's lists share their keys with the Modbus side's lists on the same tab: a
// stored value outside them is named with its section and file, the Modbus side's by its key.
// The gateway counts its times: a negative one, which it would read as a long wait, fails its
// field; the hidden ENETReqTime is brought to 0 instead (SingleFieldsLandAtTheirOffsets).
TEST_F(EdpFile, AValueItsFieldRefusesIsNamed)
{
    struct Case {
        const char* name;
        const char* keys;
        const char* field;
    };
    const Case cases[] = {
        {"the panel line's baud rate", "[EDP]\r\nBaudios=7\r\n", "EDP.ini [EDP] Baudios"},
        {"the panel line's connection", "[EDP]\r\nRS485=2\r\n", "EDP.ini [EDP] RS485"},
        {"the Modbus side's baud rate", "[MODBUS]\r\nBaudios=9\r\n", "Baudios"},
        {"a transmission delay of -5", "[EDP]\r\nTxDelay=-5\r\n", "TxDelay"},
        {"a communication-error time-out of -5 s", "[EDP]\r\nTimeoutError=-5\r\n", "TimeoutError"},
        {"a resynch time of -1 s", "[EDP]\r\nResynchTime=-1\r\n", "ResynchTime"},
    };
    addDetector();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeEdp(c.keys);
        const gw::edp::EdpImage image = gw::edp::edpFile(EdpSettings::load(env.services().settings), grid, env.clock.now());
        EXPECT_EQ(image.content.failedFields(), QStringList{QString::fromLatin1(c.field)});
    }
}

} // namespace
