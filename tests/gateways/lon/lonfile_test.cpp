/*
 * Tests GeneraFicheroLon, which turns LonSettings, LonTuning and the LonPoints grid into the bytes
 * of LON.Orvn, and GeneraFichero, which runs it for the project, writes the file with a 4-byte
 * checksum in front and shows the summary. The helpers assemble expected bytes from little-endian
 * integers, hex literals and 16-byte text fields, so most tests compare files byte for byte. The
 * fixture points the project at a temporary folder and fixes the clock, so the dated first line is
 * the same on each run. The layout is a 128-byte head, a 73-byte Modbus block, a 40-byte node
 * part, the device entries, then the records and the map.
 */
#include "../common/frameconformance.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "core/settings.h"
#include "gateways/lon/lonfile.h"
#include "gateways/lon/lonpoints.h"
#include "gateways/lon/lonsettings.h"
#include "testenv.h"

#include <QDir>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::lon;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame =
    test::expectFrame({"LON", &gw::lon::lonFileFrame, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-LON-V.1.0 ", QByteArray(64, ' ')});

// The same instant feeds the fixture's clock and generate(), so head() matches the dated line.
const QDateTime kWhen(QDate(2024, 1, 2), QTime(3, 4, 5));

// Low byte first; the cast wraps negatives, so -1 gives "ffff" and 99 gives "6300".
QByteArray le16(int v)
{
    const auto u = static_cast<std::uint16_t>(v);
    QByteArray b(2, '\0');
    b[0] = static_cast<char>(u & 0xFF);
    b[1] = static_cast<char>(u >> 8);
    return b;
}
// Four bytes, low first: 502 gives "f6010000".
QByteArray le32(std::int64_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return b;
}
QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}
QByteArray text16(const char* t)
{
    const QByteArray s(t);
    return s + '\0' + QByteArray(15 - s.size(), ' ');
}
// The first line and the filler, dated kWhen.
QByteArray head()
{
    // The line is padded to 62 characters; CRLF brings it to 64 and the 64 spaces of filler end
    // the head at byte 128, where the Modbus block starts.
    QByteArray line("QUENDERLIN-RUZ-LON-V.1.0 2024/01/02 03:04:05");
    return line + QByteArray(62 - line.size(), ' ') + "\r\n" + QByteArray(64, ' ');
}
// Bytes 128..200 of an empty LON.ini: TCP only, 1200 baud, keep-alive and inactivity 30.
QByteArray defaultBlock()
{
    // 48 bytes of three text fields plus 25 of numbers and flags make 73, ending at byte 200.
    return text16("192.168.0.1") + text16("255.255.255.0") + text16("") + le32(502) + hex("00") + le32(30) + hex("01") + hex("00")
           + le32(1200) + hex("000001") + hex("00") + le32(30) + hex("02") + " ";
}
// Bytes 201..240 of an empty LON.ini and no tuning key, with the gateway error register.
QByteArray defaultNode(int gatewayError)
{
    // 40 bytes; the gateway error register lies 24 bytes in, at 225, and the device count follows
    // at 241.
    return hex("0101") + hex("000000000000") + hex("01") + hex("08") + hex("b80b") + hex("0000") + hex("03") + hex("f401")
           + le32(100) + hex("a00f") + hex("00") + le16(gatewayError) + hex("01") + hex("000000") + hex("03") + hex("00")
           + QByteArray(8, '\0');
}
// 17 bytes, the size of the empty record QByteArray(17, '\0') in the expected files.
QByteArray record(int dev, int idx, int offset, int type, int filter, int a, int b, int c, int snvt, int reg)
{
    QByteArray bytes3;
    for (const int v : {offset, type, filter})
        bytes3.append(static_cast<char>(v));
    return le16(dev) + le16(idx) + bytes3 + le16(a) + le16(b) + le16(c) + le16(snvt) + le16(reg);
}

class LonFile : public ::testing::Test {
protected:
    test::TestEnv env;
    core::GridModel grid;
    bool changed = false;
    // Declared after env, grid and changed, so those members are built before points takes them.
    LonPoints points{grid, changed, env.services()};

    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("LON");
        env.clock.set(kWhen);
    }
    QString path(const char* name) const { return QDir(env.dir()).filePath(QString::fromLatin1(name)); }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
    void ini(const QByteArray& text) { test::writeAll(path("LON.ini"), text); }
    LonSettings settings() { return LonSettings::load(env.services().settings); }
    // The grid of `devices` devices with rows appended, cells separated by '|' from column 1.
    void build(int devices, const std::vector<const char*>& extra = {}, int maxRegisters = 3000)
    {
        // ConfigGrid makes the fixed error rows (with two devices the appended rows start at row
        // 4, as TwoDevicesSevenPoints marks), and each extra line is appended after them.
        points.ConfigGrid(devices, maxRegisters);
        for (const char* line : extra) {
            const int r = grid.Rows();
            grid.setRows(r + 1);
            const QStringList cells = QString::fromUtf8(line).split(QLatin1Char('|'));
            for (int c = 0; c < cells.size(); ++c)
                grid.setText(r, c + 1, cells[c]);
        }
    }
    // Makes a communication-error row active on a register.
    void activate(int row, int addMB)
    {
        grid.setText(row, kColAddMB, QString::number(addMB));
        grid.setText(row, kColActive, QStringLiteral("1-Si"));
    }
    // Settings and tuning are loaded afresh on each call, so an ini() written just before is used.
    LonFileResult generate(int maxRegisters = 3000)
    {
        return GeneraFicheroLon(settings(), LonTuning::load(env.services().settings), grid, maxRegisters, kWhen,
                                env.services().language);
    }
};

TEST_F(LonFile, DefaultsWithOnlyTheGatewayErrorRow)
{
    build(1);
    activate(1, 100);
    // 164 registers are enough for register 100.
    const LonFileResult r = generate(164);
    ASSERT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
    // The row's register 100 is written as 99, here in the node part and in the map.
    const QByteArray expected = head() + defaultBlock() + defaultNode(99) + le16(0) // no device entry
                                + le16(0) + le16(1) + QByteArray(17, '\0')          // R1, P, the error row's record
                                + le16(1) + le16(99) + hex("0010");                 // register 100, format 1, record 0
    EXPECT_EQ(r.content.bytes().toHex(), expected.toHex());
    // 128 + 73 + 40 + 2 + 4 + 17 + 6 = 270.
    EXPECT_EQ(r.content.bytes().size(), 270);
    EXPECT_FALSE(r.content.failed());
    EXPECT_EQ(r.lead(), QStringLiteral("Devs:0  LON-> Tot:1 R:0 W:0 RW:0"));
}

// Two devices, five readable points (one RW, one of device 2 first in the grid) and two
// write-only ones, over a Modbus side and node that differ from the defaults everywhere.
TEST_F(LonFile, TwoDevicesSevenPoints)
{
    // tmoutInactivity_sec=70000 is written as 65535, and lonRetries=20 as 0x0b.
    ini("[LON]\r\nDomain=123\r\nLenDomain=3\r\nSubnet=2\r\nNode=9\r\nAddressing=0\r\nTimeoutPoll=250\r\nNDevs=2\r\n"
        "D1-On=1\r\nD1-NId=0001A2B3C4D5\r\nD2-On=1\r\nD2-NId=A1b2\r\nlonRetries=20\r\n"
        "[MODBUS]\r\nRS_TCP=2\r\nIP=10.0.0.5\r\nNetMask=255.0.0.0\r\nGateway=10.0.0.1\r\nPort=1502\r\nNagle=1\r\n"
        "tmoutInactivity_sec=70000\r\ntmoutKeepAlive_sec=45\r\nRS485=1\r\nBaudios=3\r\nParidad=2\r\nSlave=7\r\n"
        "ByteOrder32=1\r\nDetecChangeWriteMB=0\r\nGatewayVersion=B-Extended\r\n");
    build(2, {
                 "2|105|SNVT_temp_p|4|0|2-16bit sig|1|-2|0|3|R|t2|2-16 bits signed|20|0-R|1-Si",     // r4
                 "1|83|SNVT_count|0|1|3-16bit unsig|1|0|0|0|RW|c1|1-16 bits unsigned|1|0-R|1-Si",    // r5
                 "1|8|SNVT_amp_f|2|0|6-32bit float|10|-1|0|2|R|f1|3-16 bits signed * 10|2|0-R|1-Si", // r6
                 "2|22|SNVT_lev|9|0|6-32bit float|1|0|0|0|W|w2|7-32 bits float|300|1-RW|1-Si",       // r7
                 "1|105|SNVT_temp_p|7|0|2-16bit sig|1|0|-5|0|R|t1|6-32 bits signed|4|0-R|1-Si",      // r8
                 "2|81|SNVT_switch|5|2|0-8bit sig|1|0|0|0|R|s2|1-16 bits unsigned|21|0-R|1-Si",      // r9
                 "1|83|SNVT_count|1|0|3-16bit unsig|1|0|0|0|W|w1|1-16 bits unsigned|30|2-W|1-Si",    // r10
                 "1|83|SNVT_count|1|0|3-16bit unsig|1|0|0|0|R|off|1-16 bits unsigned|31|0-R|0-No",   // inactive
             });
    const LonFileResult r = generate();
    ASSERT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
    const QByteArray block = text16("10.0.0.5") + text16("255.0.0.0") + text16("10.0.0.1") + le32(1502) + hex("01") + le32(65535)
                             + hex("00") + hex("01") + le32(9600) + hex("00") + hex("02") + hex("07") + hex("01") + le32(45)
                             + hex("03") + " ";
    const QByteArray node = hex("0209") + hex("123000000000") + hex("03") + hex("08") + hex("b80b") + hex("0000") + hex("03")
                            + hex("f401") + le32(250) + hex("a00f") + hex("00") + hex("ffff") + hex("00") + hex("000000")
                            + hex("0b") + hex("00") + QByteArray(8, '\0');
    // A 12-digit Neuron ID fills six bytes; "A1b2" fills two and the rest is zero. "ffff" follows
    // each entry that has no error register.
    const QByteArray devices = le16(2) + hex("0001a2b3c4d5ffff") + hex("a1b200000000ffff");
    // Record fields come from the grid columns: device minus one, index, offset, the type's
    // leading number, filter, a, b, c, the SNVT number and the register minus one, so r7 at
    // register 300 carries 299. Records are grouped by device, not by grid order.
    const QByteArray records = record(0, 0, 1, 3, 0, 1, 0, 0, 83, 0)      // r5
                               + record(0, 2, 0, 6, 2, 10, -1, 0, 8, 1)   // r6
                               + record(0, 7, 0, 2, 0, 1, 0, -5, 105, 3)  // r8
                               + record(1, 4, 0, 2, 3, 1, -2, 0, 105, 19) // r4
                               + record(1, 5, 2, 0, 0, 1, 0, 0, 81, 20)   // r9
                               + record(1, 9, 0, 6, 0, 1, 0, 0, 22, 299)  // r7
                               + record(0, 1, 0, 3, 0, 1, 0, 0, 83, 29);  // r10
    // Each map entry starts with the register minus one; register 1 gives le16(0), register 300
    // the 299 inside the last entry.
    const QByteArray map = le16(7) + le16(0) + hex("0010") + le16(1) + hex("0130") + le16(3) + hex("0260") + le16(19)
                           + hex("0320") + le16(20) + hex("0410") + le16(29) + hex("0690") + hex("2b0105f0");
    const QByteArray expected = head() + block + node + devices + le16(5) + le16(7) + records + map;
    EXPECT_EQ(r.content.bytes().toHex(), expected.toHex());
    // The written file has the 4-byte checksum in front of these bytes.
    EXPECT_EQ(r.content.bytes().size() + 4, 416);
    EXPECT_EQ(r.lead(), QStringLiteral("Devs:2  LON-> Tot:7 R:4 W:2 RW:1"));

    // Through the project: the summary in its box, the file with its checksum in front.
    const core::GeneratedFile file = GeneraFichero(env.services(), settings(), grid, 3000);
    ASSERT_TRUE(file.ok) << file.error.toStdString();
    const QByteArray written = test::readAll(path("LON.Orvn"));
    EXPECT_EQ(written.size(), 416);
    EXPECT_EQ(written.mid(4), expected);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    // The summary line, the byte count and the checksum appear in the one message box shown.
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(QStringLiteral("Devs:2  LON-> Tot:7 R:4 W:2 RW:1") + tr("BytesFichero")
                                                     + QStringLiteral("416. Checksum:")))
        << env.dialogs.shown[0].text.toStdString();
}

TEST_F(LonFile, SubnetNodeAddressingWithADeviceErrorRow)
{
    // Addressing=1 writes the device entry with subnet and node instead of a Neuron ID.
    ini("[LON]\r\nAddressing=1\r\nNDevs=1\r\nD1-On=1\r\nD1-Sb=1\r\nD1-Nd=5\r\n");
    build(1, {"1|105|SNVT_temp_p|4|0|2-16bit sig|1|0|0|0|R|t|1-16 bits unsigned|1|0-R|1-Si"});
    // Row 2 is the error row of device 1, so its register 50 is written as 49 in the entry and the
    // map.
    activate(2, 50);
    const LonFileResult r = generate();
    ASSERT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
    // No gateway error row is active, so its register is written as -1, "ffff".
    QByteArray node = defaultNode(-1);
    node[23] = 1; // addressing, at 224
    const QByteArray expected = head() + defaultBlock() + node + le16(1) + hex("0105000000003100") + le16(1) + le16(2)
                                + record(0, 4, 0, 2, 0, 1, 0, 0, 105, 0) + QByteArray(17, '\0') + le16(2) + le16(0) + hex("0010")
                                + le16(49) + hex("0110");
    EXPECT_EQ(r.content.bytes().toHex(), expected.toHex());
    EXPECT_EQ(r.lead(), QStringLiteral("Devs:1  LON-> Tot:2 R:1 W:0 RW:0"));
}

// Single fields and entries by the rules of their encodings.
TEST_F(LonFile, Variations)
{
    struct Case {
        const char* name;
        QByteArray ini;
        int at;
        const char* bytes;
    };
    const QByteArray device = "NDevs=1\r\nD1-On=1\r\n";
    const Case cases[] = {
        {"no tuning key", "", 210, "08b80b000003f401"},
        {"no tuning key: resetTimeMs", "", 222, "a00f"},
        {"lonRetries 20 is written as 11", "[LON]\r\nlonRetries=20\r\n", 231, "0b"},
        {"lonRetries 11", "[LON]\r\nlonRetries=11\r\n", 231, "0b"},
        {"lonRetries 4", "[LON]\r\nlonRetries=4\r\n", 231, "04"},
        {"domain A5", "[LON]\r\nDomain=A5\r\n", 203, "a50000000000"},
        {"domain 123", "[LON]\r\nDomain=123\r\n", 203, "123000000000"},
        {"an empty domain", "[LON]\r\nDomain=\r\n", 203, "000000000000"},
        {"domain with a lower-case pair and a stray letter", "[LON]\r\nDomain=a5G1z\r\n", 203, "a50000000000"},
        {"a Neuron-ID entry", "[LON]\r\n" + device + "D1-NId=0001A2B3C4D5\r\n", 243, "0001a2b3c4d5ffff"},
        {"a subnet/node entry", "[LON]\r\nAddressing=1\r\n" + device + "D1-Sb=1\r\nD1-Nd=5\r\n", 243, "010500000000ffff"},
        {"the gateway error register", "[LON]\r\n" + device, 225, "6300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ini(c.ini);
        build(1, {"1|105|SNVT_temp_p|4|0|2-16bit sig|1|0|0|0|R|t|1-16 bits unsigned|1|0-R|1-Si"});
        activate(1, 100);
        const LonFileResult r = generate();
        ASSERT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
        const QByteArray want = QByteArray::fromHex(c.bytes);
        // Each case compares only the slice at its offset, so one field can be checked on its own.
        EXPECT_EQ(r.content.bytes().mid(c.at, want.size()).toHex(), want.toHex());
    }
}

// Device n takes node n unless the user gives it another: device 128 of a full list, in
// subnet/node addressing, is written with subnet 1 and node 128 (0x80). Its entry is the only
// one: the count at 241, the entry at 243 (subnet, node, four NULs, no error register).
TEST_F(LonFile, TheLastDeviceOfAFullListKeepsItsOwnNode)
{
    ini("[LON]\r\nAddressing=1\r\nNDevs=128\r\nD128-On=1\r\n");
    build(128, {"128|105|SNVT_temp_p|4|0|2-16bit sig|1|0|0|0|R|t|1-16 bits unsigned|1|0-R|1-Si"});
    const LonFileResult r = generate();
    ASSERT_TRUE(r.refusal.isEmpty()) << r.refusal.toStdString();
    EXPECT_FALSE(r.content.failed()) << r.content.failedFields().join(u',').toStdString();
    EXPECT_EQ(r.content.bytes().mid(241, 10).toHex(' '), QByteArray("01 00 01 80 00 00 00 00 ff ff"));
}

TEST_F(LonFile, MapEntriesPackFormatWriteFlagAndRecord)
{
    // The first record at register 1, format 1, read only; the sixth at 300, format 7, writable.
    std::vector<const char*> rows{"1|83|N|0|0|3-16bit unsig|1|0|0|0|R|p|1-16 bits unsigned|1|0-R|1-Si"};
    for (const char* r : {"1|83|N|0|0|3-16bit unsig|1|0|0|0|R|p|1-16 bits unsigned|2|0-R|1-Si",
                          "1|83|N|0|0|3-16bit unsig|1|0|0|0|R|p|1-16 bits unsigned|3|0-R|1-Si",
                          "1|83|N|0|0|3-16bit unsig|1|0|0|0|R|p|1-16 bits unsigned|4|0-R|1-Si",
                          "1|83|N|0|0|3-16bit unsig|1|0|0|0|R|p|1-16 bits unsigned|5|0-R|1-Si",
                          "1|83|N|0|0|6-32bit float|1|0|0|0|RW|p|7-32 bits float|300|1-RW|1-Si"})
        rows.push_back(r);
    ini("[LON]\r\nNDevs=1\r\nD1-On=1\r\n");
    build(1, rows);
    const QByteArray bytes = generate().content.bytes();
    // The map is the file's tail: six entries of four bytes each.
    const QByteArray map = bytes.right(6 * 4);
    EXPECT_EQ(map.left(4).toHex(), QByteArray("00000010"));
    EXPECT_EQ(map.right(4).toHex(), QByteArray("2b0105f0"));
}

// A refused or failed generation leaves the earlier file as it was and says why.
TEST_F(LonFile, RefusalsKeepThePreviousFile)
{
    struct Case {
        const char* name;
        QByteArray ini;
        std::vector<const char*> rows;
        int maxRegisters;
        QString says;
    };
    // Several cases list fewer devices in the ini than the two the grid is built with.
    const QByteArray twoDevices = "[LON]\r\nNDevs=2\r\nD1-On=1\r\nD2-On=1\r\n";
    const char* const readable = "1|105|T|4|0|2-16bit sig|1|0|0|0|R|t|1-16 bits unsigned|1|0-R|1-Si";
    const Case cases[] = {
        {"a device in use with only write-only rows",
         twoDevices,
         {readable, "2|105|T|4|0|2-16bit sig|1|0|0|0|W|w|1-16 bits unsigned|2|0-R|1-Si"},
         3000,
         tr("NoSenyalesEntradaDispositivo") + QStringLiteral("2") + tr("RevisarConfiguracionODesactivarDispositivo")},
        {"no point", "[LON]\r\nNDevs=1\r\n", {}, 3000, tr("NoEncontradoSenyales")},
        {"more points than registers",
         "[LON]\r\nNDevs=1\r\nD1-On=1\r\n",
         {readable, "1|105|T|4|0|2-16bit sig|1|0|0|0|W|w|1-16 bits unsigned|2|0-R|1-Si"},
         1,
         tr("DemasiadosPuntos") + QStringLiteral("2 Max.1")},
        {"lnkTimeoutMs 40000",
         "[LON]\r\nNDevs=1\r\nD1-On=1\r\nlnkTimeoutMs=40000\r\n",
         {readable},
         3000,
         QStringLiteral("lnkTimeoutMs")},
        {"an Offset of 300",
         "[LON]\r\nNDevs=1\r\nD1-On=1\r\n",
         {"1|105|T|4|300|2-16bit sig|1|0|0|0|R|t|1-16 bits unsigned|1|0-R|1-Si"},
         3000,
         QStringLiteral("Offset")},
        {"a scaling factor of 40000",
         "[LON]\r\nNDevs=1\r\nD1-On=1\r\n",
         {"1|105|T|4|0|2-16bit sig|1|40000|0|0|R|t|1-16 bits unsigned|1|0-R|1-Si"},
         3000,
         QStringLiteral("a")},
        // Its characters are the six bytes: no zero byte stands for a character that is none.
        {"a Neuron ID that is not hexadecimal",
         "[LON]\r\nNDevs=1\r\nD1-On=1\r\nD1-NId=XYZ\r\n",
         {readable},
         3000,
         QStringLiteral("D1-NId")},
        {"a register outside the map",
         "[LON]\r\nNDevs=1\r\nD1-On=1\r\n",
         {"1|105|T|4|0|2-16bit sig|1|0|0|0|R|t|1-16 bits unsigned|5|0-R|1-Si"},
         3,
         QStringLiteral("AddMB")},
    };
    const QByteArray previous = "previous file";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ini(c.ini);
        build(2, c.rows);
        test::writeAll(path("LON.Orvn"), previous);
        env.dialogs.shown.clear();
        const core::GeneratedFile file = GeneraFichero(env.services(), settings(), grid, c.maxRegisters);
        EXPECT_FALSE(file.ok);
        // The earlier file must still hold its old bytes after the refusal.
        EXPECT_EQ(test::readAll(path("LON.Orvn")), previous);
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        // For an out-of-range value the message names the key or column at fault.
        EXPECT_TRUE(env.dialogs.shown[0].text.contains(c.says)) << env.dialogs.shown[0].text.toStdString();
    }
}

TEST(LonHexPair, ReadsTheLeadingHexDigits)
{
    struct Case {
        const char* pair;
        int value;
    };
    // Up to two leading hex digits are read, stopping at the first other character: "5G" gives 5,
    // "G5" gives 0, "F" gives 15.
    const Case cases[] = {{"A5", 0xA5}, {"a5", 0xA5}, {"5G", 5}, {"G5", 0}, {"", 0}, {"F", 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        EXPECT_EQ(parHex(QString::fromLatin1(c.pair)), c.value);
    }
}

} // namespace
