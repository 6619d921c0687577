#include "../common/frameconformance.h"
#include "core/frame.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/bacnet/bacnetfile.h"
#include "gateways/bacnet/bacnetpoints.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::bacnet;

namespace {

// The file's frame: its first line, the Modbus block at their offsets, the tail and the own part.
const bool kFrame1 =
    test::expectFrame({"BACNET_V1", []() -> const core::FrameVariant& { return gw::bacnet::bacnetFileFrames()[0]; }, 128, 66, 194,
                       201, true, "QUENDERLIN-RUZ-BACNET-V.1.0 ", QByteArray(64, ' ')});
const bool kFrame2 =
    test::expectFrame({"BACNET_V2", []() -> const core::FrameVariant& { return gw::bacnet::bacnetFileFrames()[1]; }, 128, 66, 194,
                       201, true, "QUENDERLIN-RUZ--BACNET-V.2.0 ", QByteArray(64, ' ')});

const QDateTime kWhen(QDate(2026, 3, 14), QTime(9, 26, 53));

// Little-endian fields, as the expectations are written out.
QByteArray le(std::int64_t v, int width)
{
    QByteArray b;
    for (int i = 0; i < width; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    return b;
}
QByteArray blanks(qsizetype n)
{
    return QByteArray(n, ' ');
}

// Content offsets 0..200 of a default Modbus side (TCP, 192.168.0.2, 502, time-out 30, RS232,
// 1200 bauds, slave 1, byte order 0) under the header given.
QByteArray frame(const QByteArray& header)
{
    QByteArray f = header + " 2026/03/14 09:26:53";
    f += blanks(62 - f.size()) + "\r\n";
    f += blanks(64);
    f += QByteArray("192.168.0.2") + '\0' + blanks(4);
    f += QByteArray("255.255.255.0") + '\0' + blanks(2);
    f += QByteArray(1, '\0') + blanks(15);
    f += le(502, 4) + le(0, 1) + le(30, 4);
    f += le(1, 1) + le(0, 1) + le(1200, 4) + le(0, 1) + le(0, 1) + le(1, 1); // SoloTCP, line, baud, bits, parity, slave
    f += le(0, 1) + le(2, 1) + blanks(5);                                    // ByteOrder32, ModoModbus 2 (TCP)
    return f;
}

class BacnetFile : public ::testing::Test {
protected:
    test::TestEnv env;
    BacnetSettings settings;
    core::GridModel grid;
    bool changed = false;
    BacnetPoints points{grid, changed, env.services()};
    BacnetTimings timings{10000, 10000, 10000, 10000, 10000};

    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("Bacnet");
        settings = BacnetSettings::load(env.services().settings);
    }
    // Devices as (on, IP, instance, port, read mode); the grid gets their error rows.
    void devices(const std::vector<std::array<const char*, 5>>& list)
    {
        settings.devices.resize(static_cast<int>(list.size()), 5);
        for (int n = 1; n <= static_cast<int>(list.size()); ++n) {
            const auto& d = list[static_cast<std::size_t>(n - 1)];
            settings.devices.setOn(n, QByteArray(d[0]) == "1");
            for (int f : {kIp, kInstance, kPort, kReadMode})
                settings.devices.setField(n, f, QString::fromLatin1(d[f == kIp ? 1 : f == kInstance ? 2 : f == kPort ? 3 : 4]));
        }
        points.ConfigGrid(static_cast<int>(list.size()));
    }
    // A point from column 1: device, type, property, name, instance, format, address, R/W, active.
    void row(const char* cells)
    {
        const int r = grid.Rows();
        grid.setRows(r + 1);
        const QStringList list = QString::fromUtf8(cells).split(u'|');
        for (int c = 0; c < list.size(); ++c)
            grid.setText(r, c + 1, list[c]);
    }
    QByteArray content(int firmware, int maxRegisters = 500)
    {
        const BacnetImage f = bacnetFile(settings, firmware, maxRegisters, timings, grid, kWhen);
        EXPECT_EQ(f.outcome, BacnetImage::Ready);
        EXPECT_FALSE(f.content.failed()) << f.content.failedFields().join(u',').toStdString();
        return f.content.bytes();
    }
};

// One device, one analog input at address 1: the device record, one point, one map entry.
QByteArray onePointTail()
{
    QByteArray t = le(1, 2);                                                           // devices
    t += QByteArray("192.168.0.10") + blanks(4) + "\xC0\xBA" + le(100, 4) + le(-1, 2); // IP, port 47808, instance, no status
    t += le(1, 1) + le(0, 2) + le(0, 2) + le(1, 2);                                    // COV, first, last, count
    t += le(1, 2) + le(1, 4) + le(1, 2) + le(85, 1);                                   // one point: AI 1 at 1, Present Value
    t += le(1, 2) + le(0, 2) + le(1 * 4096, 4);                                        // one entry
    return t;
}

TEST_F(BacnetFile, TheFirstFirmwareWritesTheShortOwnPart)
{
    devices({{"1", "192.168.0.10", "100", "47808", "1-COV"}});
    row("1|0-Analog Input|85-Present Value|T|1|1-16 bits unsigned|1|0-R|1-Si");
    QByteArray expected = frame("QUENDERLIN-RUZ-BACNET-V.1.0");
    ASSERT_EQ(expected.size(), 201);
    expected += blanks(2) + le(10000, 4).repeated(5) + blanks(8);
    ASSERT_EQ(expected.size(), 231);
    expected += onePointTail();
    ASSERT_EQ(expected.size(), 281);
    EXPECT_EQ(content(0), expected);
}

TEST_F(BacnetFile, TheSecondFirmwareAddsTheBacnetSideAndTheGatewayDevice)
{
    devices({{"1", "192.168.0.10", "100", "47808", "1-COV"}});
    row("1|0-Analog Input|85-Present Value|T|1|1-16 bits unsigned|1|0-R|1-Si");
    settings.lifeTime = QStringLiteral("120");
    settings.priority = 16;
    settings.sequential = true;
    settings.device = QStringLiteral("-5");
    settings.deviceName = QStringLiteral("  ") + QString(49, u'N') + QStringLiteral(" ");
    QByteArray expected = frame("QUENDERLIN-RUZ--BACNET-V.2.0");
    expected += QByteArray("192.168.0.2") + '\0' + blanks(4) + QByteArray("255.255.255.0") + '\0' + blanks(2)
                + QByteArray(1, '\0') + blanks(15);
    expected += blanks(2) + le(10000, 4).repeated(5);
    expected += le(7200, 4) + le(16, 1) + le(1, 1) + le(0, 1) + blanks(21);
    expected +=
        le(0, 2) + le(0, 4) + QByteArray(49, 'N') + QByteArray(1, '\0') + QByteArray("Velmora Software") + QByteArray(4, '\0');
    ASSERT_EQ(expected.size(), 375);
    expected += onePointTail();
    EXPECT_EQ(expected.size(), 281 + 144);
    EXPECT_EQ(content(1), expected);

    // No firmware chosen: the second header and the COV block, without the BACnet side.
    QByteArray none = frame("QUENDERLIN-RUZ--BACNET-V.2.0");
    none += blanks(2) + le(10000, 4).repeated(5) + le(7200, 4) + le(16, 1) + le(1, 1) + le(0, 1) + blanks(21);
    none += onePointTail();
    EXPECT_EQ(content(-1), none);
}

TEST_F(BacnetFile, DevicesPointsAndTheRegisterMap)
{
    devices({{"1", "10.0.0.1", "7", "47808", "0-Polling"},
             {"0", "10.0.0.2", "8", "47808", "1-COV"},
             {"1", "10.0.0.3", "0100", "47809", "2-COV unconf"}});
    // Timing keys 5 and absent, as the settings file gives them.
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Bacnet.ini")),
                   "[Bacnet]\r\nTmWhois=5\r\nTmSuscriveCOV=100\r\nTmRevSts=65536\r\n");
    timings = bacnetTimings(env.services().settings);
    settings.side.timeout = QStringLiteral("70000");
    // Device 3's error row active at 50.
    grid.setText(3, kColAddMB, QStringLiteral("50"));
    grid.setText(3, kColActive, QStringLiteral("1-Si"));
    row("1|3-Binary Input|85-Present Value|B2|2|1-16 bits unsigned|3|0-R|1-Si");
    row("1|0-Analog Input|85-Present Value|A7|7|5-32 bits unsigned|1|0-R|1-Si");
    row("1|0-Analog Input|85-Present Value|A3|3|1-16 bits unsigned|4|0-R|1-Si");
    row("2|0-Analog Input|85-Present Value|off|1|1-16 bits unsigned|9|0-R|1-Si"); // an unchecked device
    row("3|2-Analog Value|85-Present Value|SP|1|7-32 bits float|20|2-RW|1-Si");
    row("3|0-Analog Input|85-Present Value|no|2|1-16 bits unsigned|22|0-R|0-No"); // inactive
    QByteArray expected = frame("QUENDERLIN-RUZ-BACNET-V.1.0");
    expected.replace(181, 4, le(65535, 4)); // the inactivity time-out is clamped
    expected += blanks(2) + le(100, 4) + le(10000, 4) + le(100, 4) + le(10000, 4) + le(65536, 4) + blanks(8);
    expected += le(2, 2);
    expected +=
        QByteArray("10.0.0.1") + blanks(8) + "\xC0\xBA" + le(7, 4) + le(-1, 2) + le(0, 1) + le(0, 2) + le(2, 2) + le(3, 2);
    expected +=
        QByteArray("10.0.0.3") + blanks(8) + le(47809, 2) + le(100, 4) + le(50, 2) + le(2, 1) + le(3, 2) + le(3, 2) + le(1, 2);
    // Device 1's points by object identifier: AI 3, AI 7, BI 2; then device 3's AV 1.
    expected += le(4, 2);
    expected += le(3, 4) + le(4, 2) + le(85, 1);
    expected += le(7, 4) + le(1, 2) + le(85, 1);
    expected += le(3 * 4194304 + 2, 4) + le(3, 2) + le(85, 1);
    expected += le(2 * 4194304 + 1, 4) + le(20, 2) + le(85, 1);
    // The map by address: 1 (AI 7, 32-bit), 3 (BI 2), 4 (AI 3), 20 (AV 1 of device index 1,
    // writable float), 50 (device 3's error row).
    expected += le(5, 2);
    expected += le(0, 2) + le(5 * 4096 + 1, 4);
    expected += le(2, 2) + le(1 * 4096 + 2, 4);
    expected += le(3, 2) + le(1 * 4096 + 0, 4);
    expected += le(19, 2) + le(65536 + (7 + 8) * 4096 + 3, 4);
    expected += le(49, 2) + le(1 * 4096, 4);
    EXPECT_EQ(content(0), expected);

    const BacnetImage f = bacnetFile(settings, 0, 500, timings, grid, kWhen);
    EXPECT_EQ(f.pointCount, 4);
    EXPECT_EQ(f.regs, 7); // two 32-bit points, three 16-bit ones
    EXPECT_EQ(f.entryList, 5);
}

TEST_F(BacnetFile, RefusalsAndFieldsThatDoNotFit)
{
    devices({{"1", "10.0.0.1", "7", "47808", "1-COV"}, {"1", "10.0.0.2", "8", "47808", "1-COV"}});
    grid.setText(2, kColAddMB, QStringLiteral("5"));
    grid.setText(2, kColActive, QStringLiteral("1-Si"));
    row("1|0-Analog Input|85-Present Value|A|1|1|1|0-R|1-Si");
    BacnetImage f = bacnetFile(settings, 0, 500, timings, grid, kWhen);
    EXPECT_EQ(f.outcome, BacnetImage::DispositivoSinPuntos);
    EXPECT_EQ(f.deviceNo, 2);

    settings.devices.setOn(1, false);
    settings.devices.setOn(2, false);
    f = bacnetFile(settings, 0, 500, timings, grid, kWhen);
    EXPECT_EQ(f.outcome, BacnetImage::NoPoints);

    // A loaded type without a menu entry gives an identifier beyond 32 bits; an address beyond
    // the map fails it too.
    settings.devices.setOn(1, true);
    grid.setText(3, kColType, QStringLiteral("600"));
    f = bacnetFile(settings, 0, 500, timings, grid, kWhen);
    EXPECT_EQ(f.content.failedFields(), QStringList({QStringLiteral("Object Type")}));
    grid.setText(3, kColType, QStringLiteral("0"));
    grid.setText(3, kColAddMB, QStringLiteral("501"));
    f = bacnetFile(settings, 0, 500, timings, grid, kWhen);
    EXPECT_EQ(f.content.failedFields(), QStringList({QStringLiteral("AddMB")}));

    // A device port no device answers on is no other port: the device's port fails, where it was
    // once written as 0.
    grid.setText(3, kColAddMB, QStringLiteral("1"));
    for (const char* port : {"70000", "0", "-1", "port", ""}) {
        SCOPED_TRACE(port);
        settings.devices.setField(1, kPort, QString::fromLatin1(port));
        f = bacnetFile(settings, 0, 500, timings, grid, kWhen);
        EXPECT_EQ(f.content.failedFields(), QStringList({QStringLiteral("M1-Port")}));
    }
}

TEST_F(BacnetFile, TimingKeysByTheirLeadingNumberRaisedTo100)
{
    test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Bacnet.ini")),
                   "[Bacnet]\r\nTmWhois=5\r\nTmReadSystemStatus=250ms\r\nTmPolling=abc\r\nTmRevSts=1e3\r\n");
    EXPECT_EQ(bacnetTimings(env.services().settings), (BacnetTimings{100, 250, 10000, 100, 1000}));
}

TEST_F(BacnetFile, GenerationWritesTheFileAndReportsTheSummary)
{
    devices({{"1", "192.168.0.10", "100", "47808", "1-COV"}});
    row("1|0-Analog Input|85-Present Value|T|1|1-16 bits unsigned|1|0-R|1-Si");
    env.clock.set(kWhen);
    const std::optional<core::GeneratedFile> file = generateBacnetFile(env.services(), settings, 0, 500, grid);
    ASSERT_TRUE(file && file->ok);
    EXPECT_EQ(file->size, 285);
    const QString path = QDir(env.dir()).filePath(QStringLiteral("Bacnet.Orvn"));
    QByteArray expected =
        frame("QUENDERLIN-RUZ-BACNET-V.1.0") + blanks(2) + le(10000, 4).repeated(5) + blanks(8) + onePointTail();
    const std::int32_t sum = core::AnadeChecksum(expected);
    EXPECT_EQ(test::readAll(path), expected);
    ASSERT_EQ(env.dialogs.texts().size(), 1);
    const QString summary = env.dialogs.texts().first();
    EXPECT_TRUE(summary.startsWith(env.services().Traduce(QStringLiteral("Puntos")) + QStringLiteral(":1 Regs.ModBus:1 ")
                                   + env.services().Traduce(QStringLiteral("Ent")) + QStringLiteral(":1 ")
                                   + env.services().Traduce(QStringLiteral("Sal")) + QStringLiteral(":0")
                                   + env.services().Traduce(QStringLiteral("BytesFichero")) + QStringLiteral("285. Checksum:")
                                   + QString::number(sum, 16).toUpper()))
        << summary.toStdString();

    // A refusal leaves the file as it was.
    settings.devices.setOn(1, false);
    env.dialogs.shown.clear();
    EXPECT_FALSE(generateBacnetFile(env.services(), settings, 0, 500, grid).has_value());
    EXPECT_EQ(env.dialogs.texts(), QStringList({env.services().Traduce(QStringLiteral("NoEncontradoSenyales"))}));
    EXPECT_EQ(test::readAll(path), expected);
}

} // namespace
