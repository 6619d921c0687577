#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "core/gridmodel.h"
#include "gateways/fidelio/fideliofile.h"
#include "tests/core/grid/gridtext.h"

#include <QFile>
#include <utility>

using namespace orv;
using namespace orv::gw::fidelio;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame(
    {"FIDELIO", &gw::fidelio::fidelioFileFrame, 128, 66, 194, 205, true, "QUENDERLIN-RUZ-FIDELIO-V.1.0 ", QByteArray(64, ' ')});

const char* const kTitles = "No|Tipo|Nombre|Room|Formato|AddMB|R/W|Activa";
const char* const kErrorOff = "1|0-Error|Error||1-16 bits unsigned|10|0-R|0-No";
const char* const kErrorOn = "1|0-Error|Error||1-16 bits unsigned|10|0-R|1-Si";

// The content of Fidelio.Orvn at every default with rooms 12, 3 and 7 at addresses 1, 2 and 3
// and the communication-error row inactive, worked out byte by byte from the file's layout.
// The test clock stands at 2026/03/04 05:06:07.
QByteArray fidelioContent()
{
    return QByteArray("QUENDERLIN-RUZ-FIDELIO-V.1.0 2026/03/04 05:06:07") + QByteArray(14, ' ') + "\r\n" + QByteArray(64, ' ')
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 32 00 20 20 20 20" // 128 IP 192.168.0.2
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20" // 144 mask 255.255.255.0
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // 160 no router
                                 "F6 01 00 00"                                     // 176 port 502
                                 "00"                                              // 180 Nagle
                                 "1E 00 00 00"                                     // 181 inactivity 30 s
                                 "01"                                              // 185 SoloTCP: ModBus TCP
                                 "00"                                              // 186 RS232
                                 "B0 04 00 00"                                     // 187 1200 baud
                                 "00"                                              // 191 data bits
                                 "00"                                              // 192 none-1stop
                                 "01"                                              // 193 slave 1
                                 "00"                                              // 194 no word order
                                 "1E 00 00 00"                                     // 195 keep-alive 30 s
                                 "02"                                              // 199 ModoModbus: TCP
                                 "20 20 20 20 20"                                  // 200 blanks
                                 "05 00"                                           // 205 wait at start 5 s
                                 "78 00"                                           // 207 TCP connection 120 s
                                 "02 00"                                           // 209 response 2 s
                                 "3C 00"                                           // 211 check every 60 s
                                 "00 00 00 00 00 00"                               // 213
                                 "31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20" // 219 PMS 192.168.0.1
                                 "88 13 00 00"                                     // 235 PMS port 5000
                                 "FF FF"                                           // 239 no error register
                                 "00 00 00 00 00 00 00 00"                         // 241
                                 "03 00"                                           // 249 three rooms
                                 "03 00 00 00 01 00"                               // 251 room 3, register 1
                                 "07 00 00 00 02 00"                               // 257 room 7, register 2
                                 "0C 00 00 00 00 00");                             // 263 room 12, register 0
}

class FidelioFile : public test::GatewayFileFixture {
protected:
    core::GridModel grid = test::makeGrid({kTitles, kErrorOff, "2|1-CheckIn1Out0|A|12|1-16 bits unsigned|1|0-R|1-Si",
                                           "3|1-CheckIn1Out0|B|3|1-16 bits unsigned|2|0-R|1-Si",
                                           "4|1-CheckIn1Out0|C|7|1-16 bits unsigned|3|0-R|1-Si"});

    QString orvn() const { return projectFile(QStringLiteral("Fidelio.Orvn")); }
    // The file written from the stored keys (settings file lines, [MODBUS] first) and the grid.
    QByteArray write(const QByteArray& keys = {}, int maxRegisters = 1501)
    {
        storeKeys(QStringLiteral("Fidelio"), keys);
        QFile::remove(orvn());
        const auto f = generateFidelioFile(env.services(), FidelioSettings::load(env.services().settings), maxRegisters, grid);
        EXPECT_TRUE(f && f->ok);
        return test::readAll(orvn());
    }
    // Room rows after the error row: `rooms` rows, room `first - i` at address i + 1.
    void rooms(int count, const char* error, int first)
    {
        grid = test::makeGrid({kTitles, error});
        grid.setRows(count + 2);
        for (int i = 0; i < count; ++i) {
            const int r = i + 2;
            grid.setText(r, 1, QStringLiteral("1-CheckIn1Out0"));
            grid.setText(r, 3, QString::number(first - i));
            grid.setText(r, 4, QStringLiteral("1-16 bits unsigned"));
            grid.setText(r, 5, QString::number(i + 1));
            grid.setText(r, 7, QStringLiteral("1-Si"));
        }
    }
};

TEST_F(FidelioFile, RoomsGoInAscendingOrderWithTheirZeroBasedRegisters)
{
    ASSERT_EQ(fidelioContent().size(), 269);
    EXPECT_EQ(write().toHex(' '), test::finishedFile(fidelioContent()).toHex(' '));
    // The summary names the points, the registers and the finished length.
    ASSERT_FALSE(env.dialogs.shown.empty());
    const QString summary = env.dialogs.shown.back().text;
    EXPECT_TRUE(summary.startsWith(env.services().Traduce(QStringLiteral("Puntos")) + QStringLiteral("3 Regs.ModBus:3")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(env.services().Traduce(QStringLiteral("BytesFichero")) + QStringLiteral("273")));
}

TEST_F(FidelioFile, StoredValuesChangeOnlyTheirBytes)
{
    const QByteArray defaults = test::finishedFile(fidelioContent());
    const test::FileChange cases[] = {
        {"option both: SoloTCP 0, mode 3", "RS_TCP=2 (ModBus TCP + ModBus RTU)\r\n", {{185, "00"}, {199, "03"}}},
        {"option RTU: SoloTCP 0, mode 1", "RS_TCP=0 (ModBus RTU RS232/485)\r\n", {{185, "00"}, {199, "01"}}},
        {"inactivity 70000 is written as 65535", "tmoutInactivity_sec=70000\r\n", {{181, "FF FF 00 00"}}},
        {"a negative keep-alive is written as 0", "tmoutKeepAlive_sec=-3\r\n", {{195, "00 00 00 00"}}},
        {"keep-alive 100000 has no upper bound", "tmoutKeepAlive_sec=100000\r\n", {{195, "A0 86 01 00"}}},
        {"serial line RS485 at 9600, even parity, slave 7",
         "RS485=1\r\nBaudios=3\r\nParidad=1\r\nSlave=7\r\n",
         {{186, "01 80 25 00 00 00 01 07"}}},
        {"hidden time-outs 0, 1000 and missing give 1, 300 and 2",
         "[Fidelio]\r\nTmoutWaitInit_sec=0\r\nTmoutConnectTCP_sec=1000\r\n",
         {{205, "01 00 2C 01"}}},
        {"hidden time-outs above and below their bounds",
         "[Fidelio]\r\nTmoutWaitInit_sec=500\r\nTmoutConnectTCP_sec=2\r\nTmoutResponse_sec=11\r\n",
         {{205, "78 00 05 00 0A 00"}}},
        {"check interval, PMS address and port as stored",
         "[Fidelio]\r\nTmoutCheckActive_sec=3600\r\nIP=10.1.2.3\r\nPort=5001\r\n",
         {{211, "10 0E"}, {219, "31 30 2E 31 2E 32 2E 33 00 20 20 20"}, {235, "89 13"}}},
    };
    test::expectChanges(defaults, cases, [this](const QByteArray& keys) { return write(keys); });
}

TEST_F(FidelioFile, TheCommunicationErrorRowGivesItsRegister)
{
    grid.setText(1, 7, QStringLiteral("1-Si"));
    EXPECT_EQ(write().toHex(' '), test::patchedGatewayFile(test::finishedFile(fidelioContent()), 239, "09 00").toHex(' '));
    EXPECT_TRUE(env.dialogs.shown.back().text.contains(QStringLiteral("3 Regs.ModBus:4")));
    // Active with an empty address it counts as none.
    grid.setText(1, 5, QString());
    EXPECT_EQ(write().toHex(' '), test::finishedFile(fidelioContent()).toHex(' '));
    EXPECT_TRUE(env.dialogs.shown.back().text.contains(QStringLiteral("3 Regs.ModBus:3")));
}

TEST_F(FidelioFile, TwoRoomsMakeA267ByteFile)
{
    grid.setText(4, 7, QStringLiteral("0-No"));
    // Room 7 is off: rooms 3 and 12 remain.
    QByteArray content = fidelioContent().left(249) + QByteArray::fromHex("02 00 03 00 00 00 01 00 0C 00 00 00 00 00");
    const QByteArray file = write();
    EXPECT_EQ(file.toHex(' '), test::finishedFile(content).toHex(' '));
    EXPECT_EQ(file.size(), 267);
    EXPECT_TRUE(env.dialogs.shown.back().text.contains(QStringLiteral("267")));
}

TEST_F(FidelioFile, TheSecondVersionTakes2001RoomsSortedByRoom)
{
    rooms(2001, kErrorOff, 2001); // rooms 2001 down to 1 at addresses 1 up
    const QByteArray file = write("[MODBUS]\r\nGatewayVersion=B-Extended\r\n", 2001);
    ASSERT_EQ(file.size(), 255 + 6 * 2001);
    QByteArray content = fidelioContent().left(249);
    content += QByteArray::fromHex("D1 07");
    for (int room = 1; room <= 2001; ++room) {
        const int reg = 2001 - room; // room k stands at address 2002 - k
        const char record[6] = {static_cast<char>(room & 0xFF), static_cast<char>(room >> 8), 0, 0,
                                static_cast<char>(reg & 0xFF),  static_cast<char>(reg >> 8)};
        content.append(record, 6);
    }
    EXPECT_EQ(file, test::finishedFile(content));
}

TEST_F(FidelioFile, RefusalsLeaveTheOldFileAsItWas)
{
    const QByteArray old = "an older file";
    struct Case {
        const char* name;
        int rooms;
        const char* error;
        QString message;
    };
    const QString a46 = env.services().Traduce(QStringLiteral("A46"));
    const Case cases[] = {
        {"1501 rooms and the error register are 1502", 1501, kErrorOn, a46 + QStringLiteral(" 1502 Max.1501")},
        {"the error register alone is no room point", 0, kErrorOn,
         env.services().Traduce(QStringLiteral("NoEncontradoSenyales"))},
        {"nothing active", 0, kErrorOff, env.services().Traduce(QStringLiteral("NoEncontradoSenyales"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rooms(c.rooms, c.error, 5000);
        test::writeAll(orvn(), old);
        env.dialogs.shown.clear();
        EXPECT_FALSE(generateFidelioFile(env.services(), FidelioSettings::load(env.services().settings), 1501, grid));
        EXPECT_EQ(test::readAll(orvn()), old);
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_EQ(env.dialogs.shown[0].text, c.message);
        EXPECT_EQ(env.dialogs.shown[0].icon, 3);
    }
    // 1500 rooms and the error register fit the first version.
    rooms(1500, kErrorOn, 5000);
    EXPECT_EQ(write({}, 1501).size(), 255 + 6 * 1500);
}

TEST_F(FidelioFile, AFieldThatDoesNotFitWritesNothing)
{
    const QByteArray old = "an older file";
    test::writeAll(orvn(), old);
    grid.setText(2, 3, QStringLiteral("3000000000")); // beyond a 32-bit room
    storeKeys(QStringLiteral("Fidelio"), {});
    const auto f = generateFidelioFile(env.services(), FidelioSettings::load(env.services().settings), 1501, grid);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->ok);
    EXPECT_EQ(test::readAll(orvn()), old);
    // The room is named by the row it stands in, which the form shows it in.
    const FidelioImage image = fidelioImage(env.services(), FidelioSettings::load(env.services().settings), 1501, grid);
    ASSERT_EQ(image.content.failures().size(), 1);
    EXPECT_EQ(image.content.failures().front().field, roomField(2));
    EXPECT_EQ(image.content.failures().front().value, QStringLiteral("3000000000"));

    // A PMS port the gateway cannot call: a text without digits (read as 0, where it was once
    // written as port 0), 0 itself and one beyond 16 bits fail the port. The check interval is
    // counted by the gateway: a sign would read as a long wait, and 40000 does not fit its 16 bits.
    grid.setText(2, 3, QStringLiteral("12"));
    const std::pair<const char*, const char*> refusals[] = {
        {"Port=abc", "PMS Port"},
        {"Port=0", "PMS Port"},
        {"Port=99999", "PMS Port"},
        {"TmoutCheckActive_sec=-5", "TmoutCheckActive_sec"},
        {"TmoutCheckActive_sec=40000", "TmoutCheckActive_sec"},
    };
    for (const auto& [key, field] : refusals) {
        SCOPED_TRACE(key);
        storeKeys(QStringLiteral("Fidelio"), QByteArray("[Fidelio]\r\n") + key + "\r\n");
        const auto refused = generateFidelioFile(env.services(), FidelioSettings::load(env.services().settings), 1501, grid);
        ASSERT_TRUE(refused);
        EXPECT_FALSE(refused->ok);
        EXPECT_TRUE(refused->error.contains(QString::fromLatin1(field))) << refused->error.toStdString();
        EXPECT_EQ(test::readAll(orvn()), old);
    }
}

} // namespace
