/*
 * Checks the gateway file generator byte for byte against hand-built contents. Each golden case
 * starts from one example project (settings plus the general point rows), applies its own change,
 * generates under the smaller version limits and compares everything after the first four bytes
 * with content(). Those four bytes must be the little-endian byte sum of the rest, and the last
 * dialog's summary is rebuilt from the counts, size and checksum. Other tests cover the English
 * summary, the failures that keep or delete an earlier file, and a file holding only the fixed
 * rows. The fixture pins the clock so the timestamp in the file's first line never varies.
 */
#include "../common/frameconformance.h"
#include "core/framefile.h"
#include "core/services.h"
#include "gateways/mbus/mbusfile.h"
#include "gateways/mbus/mbussettings.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::mbus;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
// The filler: 60 blanks, then the keep-alive (50).
const bool kFrame = test::expectFrame({"MBus", &gw::mbus::mbusFileFrame, 128, 66, 194, 199, true, "QUENDERLIN-RUZ-MBus-V.1.1 ",
                                       QByteArray(60, ' ') + QByteArray("\x32\0\0\0", 4)});

// A point-table row from its row number on: Dev., Cod, Reg, name, format, AddMB, E/S, A/D, Activa.
QStringList row(const char* dev, const char* cod, const char* reg, const char* fmt, const char* addMB, const char* es,
                bool active)
{
    // The row number is always 1 and the name always the same, so only the passed columns differ
    // between rows. The activity flag is the last column, which the no-active-row case relies on
    // when it rewrites r[0].last().
    return {QStringLiteral("1"),        QString::fromLatin1(dev),
            QString::fromLatin1(cod),   QString::fromLatin1(reg),
            QStringLiteral("a point"),  QString::fromLatin1(fmt),
            QString::fromLatin1(addMB), QString::fromLatin1(es),
            QStringLiteral("0-Ana"),    active ? QStringLiteral("1-Si") : QStringLiteral("0-No")};
}

// Bit format for the general rows and the rows that are only counted; measurements use the float
// format below.
const char* const kBit = "1-1 bit";
const char* const kFloat = "5-32 bits float MB";

// The general rows as the table builds them, the first (ErrorComGeneral) active at register 1.
core::DataRows generalRows()
{
    // Only the first row is active and has an AddMB; the three inactive ones add neither cells nor
    // counted points. In the golden contents this row becomes the cell whose first two bytes are
    // 00 00, AddMB 1 minus one, just as register 10 of a measurement comes out as 09 00.
    return {row("0", "0-Error de comunicación", "0", kBit, "1", "0-Ent", true),
            row("0", "1-Forzar lectura del bus", "0", kBit, "", "2-E/S", false),
            row("0", "2-Lectura en curso", "0", kBit, "", "2-E/S", false),
            row("0", "3-Dispositivos leídos", "0", kBit, "", "0-Ent", false)};
}

// The fields go in the order the tests index them (identification, manufacturer, version, medium,
// a fixed description, primary address), so fields[Primary] is the sixth. Every meter built here
// is marked used.
MBusDevice meter(const char* id, const char* maker, const char* version, const char* medium, const char* primary)
{
    MBusDevice d;
    d.fields = {QString::fromLatin1(id),     QString::fromLatin1(maker),   QString::fromLatin1(version),
                QString::fromLatin1(medium), QStringLiteral("Heat meter"), QString::fromLatin1(primary)};
    d.used = true;
    return d;
}

// The example project: one meter by its secondary address, the Modbus side over TCP and RTU.
MBusSettings example()
{
    // Every value below is one that content() spells out, so changing any of them changes every
    // golden case that starts from example().
    MBusSettings s;
    s.side.ip = QStringLiteral("192.168.1.20");
    s.side.netMask = QStringLiteral("255.255.255.0");
    s.side.gateway = QStringLiteral("192.168.1.1");
    // Written as F6 01 00 00, that is 502 = 0x01F6, lowest byte first.
    s.side.port = QStringLiteral("502");
    s.side.nagle = 1;
    // 60 = 0x3C, which gives the default keep-alive bytes 3C 00 00 00 in content().
    s.side.timeout = QStringLiteral("60");       // keep-alive
    // 300 = 0x012C, which gives the default inactivity bytes 2C 01 00 00.
    s.side.otherTimeout = QStringLiteral("300"); // inactivity
    s.side.mode = 2;                             // TCP + RTU
    // These RTU port values come out in content() as 9600 baud, a data-bits byte of 0, even parity
    // with one stop bit, and slave 7.
    s.side.rtu = {gw::RtuPortValues{1, 3, 0, 1, QStringLiteral("7")}};
    // Index 2 is written to the meter bus as 1200 baud, the bytes B0 04 00 00.
    s.baudios = 2; // 1200
    s.rs485 = 0;
    // 2000 = 0x07D0 gives D0 07, and the 1500 below gives DC 05; both are two-byte fields, which
    // the 40000 failure case exceeds.
    s.timeoutUD1 = QStringLiteral("2000");
    s.timeoutNKE = QStringLiteral("1500");
    // 40000 = 0x9C40, written as the default poll bytes 40 9C.
    s.timePollCycle = QStringLiteral("40000");
    s.secondary = true;
    s.readOnStart = true;
    s.resetAtStart = false;
    s.pollContinuos = true;
    // The identification 12345678 is written as 78 56 34 12, lowest digit pair first, and version
    // 15 and medium 13 as 0F and 0D.
    s.devices = {meter("12345678", "LSE", "15", "13", "")};
    return s;
}

// The example's content, worked out from the layout; `keepAlive`, `inactivity`, `primary` and
// `poll` are the bytes the cases change, `own` everything from offset 212 on.
QByteArray content(const char* own, const char* primary = "00", const char* keepAlive = "3C 00 00 00",
                   const char* inactivity = "2C 01 00 00", const char* poll = "40 9C")
{
    // The first line plus CRLF is 64 bytes, so the 60 blanks put the keep-alive at content offsets
    // 124 to 127. The fixed fields that follow place the poll cycle at 199 and 200 and the primary
    // byte at 211, and the own part starts at 212. content(kExampleOwn) is therefore 212 + 41 =
    // 253 bytes, which the English test asserts.
    return QByteArray("QUENDERLIN-RUZ-MBus-V.1.1 2017/01/02 03:04:05") + QByteArray(17, ' ') + "\r\n" + QByteArray(60, ' ')
           + QByteArray::fromHex(keepAlive)
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 31 2E 32 30 00 20 20 20" // 192.168.1.20
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20" // 255.255.255.0
                                 "31 39 32 2E 31 36 38 2E 31 2E 31 00 20 20 20 20" // 192.168.1.1
                                 "F6 01 00 00"                                     // port 502
                                 "01")                                             // Nagle
           + QByteArray::fromHex(inactivity)
           + QByteArray::fromHex("00"          // not TCP alone
                                 "01"          // Modbus on RS485
                                 "80 25 00 00" // 9600 baud
                                 "00"          // data bits
                                 "01"          // even-1stop
                                 "07"          // slave 7
                                 "01"          // continuous polling
                                 "00"          // M-Bus on RS232
                                 "03"          // TCP + RTU
                                 "00"          // PowerInMW
                                 "00")
           + QByteArray::fromHex(poll)
           + QByteArray::fromHex("01"          // read on start
                                 "B0 04 00 00" // 1200 baud on the meter bus
                                 "D0 07"       // SND_UD1 2000 ms
                                 "DC 05"       // SND_NKE 1500 ms
                                 "00")         // no baud switch
           + QByteArray::fromHex(primary) + QByteArray::fromHex(own);
}

// The example's part from offset 212: general error at position 0, no A81, no reset, one
// meter, one point of record 1 at register 10.
const char* const kExampleOwn = "00 00 FF FF 00"
                                "01 00"
                                "78 56 34 12 65 32 0F 0D FF FF 00 01 00 00 FF FF"
                                "01 00"
                                "01 00 00 00 09 00"
                                "02 00"
                                "00 00 00 14"
                                "09 00 00 54";

// Each byte is summed as unsigned char so that bytes above 0x7F add 128 to 255 rather than a
// negative value; the total wraps modulo 2^32, like the four-byte field it is compared with.
std::uint32_t sum(const QByteArray& bytes)
{
    std::uint32_t s = 0;
    for (const char b : bytes)
        s += static_cast<unsigned char>(b);
    return s;
}

// Each test gets a fresh environment, so dialogs, clock and files never carry over from another
// test.
class MBusFileTest : public ::testing::Test {
protected:
    test::TestEnv env;
    // Under these limits the failure cases hit at most 60 used meters and 600 counted rows.
    const VersionLimits udadi = versionLimits(0);
    const VersionLimits extended = versionLimits(1);

    void SetUp() override
    {
        // Fixed so that the timestamp in the first line of content() matches what the generator
        // writes.
        env.clock.set(QDateTime(QDate(2017, 1, 2), QTime(3, 4, 5)));
        // The folder and configuration name decide where the generator writes; orvn() builds the
        // same path to read the file back.
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("MBus");
    }
    QString orvn() const { return QDir(env.dir()).filePath(QStringLiteral("MBus.Orvn")); }
    // Empty when no box was shown, so a generation that shows nothing fails the summary comparison
    // instead of crashing.
    QString lastBox() const { return env.dialogs.shown.empty() ? QString() : env.dialogs.shown.back().text; }
    core::GeneratedFile generate(const MBusSettings& s, const core::DataRows& rows, const VersionLimits& limits)
    {
        return generateMBusFile(env.services(), s, rows, limits);
    }
};

TEST_F(MBusFileTest, GoldenFilesOfTheLayout)
{
    struct Case {
        const char* name;
        std::function<void(MBusSettings&, core::DataRows&)> change;
        QByteArray content;
        const char* counts; // the summary's D, P and R
    };
    // Appends one active float input with code 6 for the given meter, record and AddMB; the record
    // becomes the low half of the point key and AddMB minus one the cell's register.
    const auto measurement = [](core::DataRows& rows, const char* dev, const char* reg, const char* addMB) {
        rows.append(row(dev, "6-Medida", reg, kFloat, addMB, "0-Ent", true));
    };
    const Case cases[] = {
        {"one meter by its secondary address", [&](MBusSettings&, core::DataRows& r) { measurement(r, "1", "1", "10"); },
         content(kExampleOwn), "1 Señales:1 ModBus Addresses:2"},
        {"the same by primary address 5",
         [&](MBusSettings& s, core::DataRows& r) {
             // With secondary addressing off, the primary byte argument of content() becomes 01.
             // The meter's eight address bytes become the primary address 05 followed by zeros,
             // with no identification, manufacturer, version or medium.
             s.secondary = false;
             s.devices[0].fields[Primary] = QStringLiteral("5");
             measurement(r, "1", "1", "10");
         },
         content("00 00 FF FF 00 01 00"
                 "05 00 00 00 00 00 00 00 FF FF 00 01 00 00 FF FF"
                 "01 00 01 00 00 00 09 00 02 00 00 00 00 14 09 00 00 54",
                 "01"),
         "1 Señales:1 ModBus Addresses:2"},
        {"wildcards of maker, version and medium",
         [&](MBusSettings& s, core::DataRows& r) {
             // A manufacturer of FFF is written as FF FF, and version and medium FF as FF, in
             // place of the encoded values.
             s.devices[0] = meter("12345678", "FFF", "FF", "FF", "");
             measurement(r, "1", "1", "10");
         },
         content("00 00 FF FF 00 01 00"
                 "78 56 34 12 FF FF FF FF FF FF 00 01 00 00 FF FF"
                 "01 00 01 00 00 00 09 00 02 00 00 00 00 14 09 00 00 54"),
         "1 Señales:1 ModBus Addresses:2"},
        // A new meter in secondary addressing has its identification typed and nothing else: its
        // address (content offsets 219 to 226) asks for any manufacturer, version 0 and medium 0.
        {"a meter of which only the identification was typed",
         [&](MBusSettings& s, core::DataRows& r) {
             s.devices[0] = meter("12345678", "", "", "", "");
             measurement(r, "1", "1", "10");
         },
         content("00 00 FF FF 00 01 00"
                 "78 56 34 12 FF FF 00 00 FF FF 00 01 00 00 FF FF"
                 "01 00 01 00 00 00 09 00 02 00 00 00 00 14 09 00 00 54"),
         "1 Señales:1 ModBus Addresses:2"},
        // A hand-edited "lse" is the manufacturer the field makes of it, LSE: 12901, 65 32.
        {"a manufacturer stored in small letters",
         [&](MBusSettings& s, core::DataRows& r) {
             s.devices[0] = meter("12345678", "lse", "15", "13", "");
             measurement(r, "1", "1", "10");
         },
         content(kExampleOwn), "1 Señales:1 ModBus Addresses:2"},
        {"meter 3 used alone",
         [&](MBusSettings& s, core::DataRows& r) {
             // Only used meters are written and counted, so the summary still shows one device.
             // Meter 3 keeps its list position 2, which appears both as its index byte and in the
             // high half of its point key, 2 × 65536 + 7.
             s.devices = {meter("11111111", "LSE", "1", "1", ""), meter("22222222", "LSE", "1", "1", ""),
                          meter("12345678", "LSE", "15", "13", "")};
             s.devices[0].used = false;
             s.devices[1].used = false;
             measurement(r, "1", "2", "20"); // an unused meter's row does not count
             measurement(r, "3", "7", "10");
         },
         content("00 00 FF FF 00 01 00"
                 "78 56 34 12 65 32 0F 0D FF FF 00 01 02 00 FF FF" // Indice 2
                 "01 00 07 00 02 00 09 00"                         // Clave 131072 + 7
                 "02 00 00 00 00 14 09 00 00 54"),
         "1 Señales:1 ModBus Addresses:2"},
        {"points of meters 2 and 1 come out sorted by key",
         [&](MBusSettings& s, core::DataRows& r) {
             // Meter 2's row is listed before meter 1's, yet meter 1's key 9 sorts before meter
             // 2's key 65536 + 4 (bytes 04 00 01 00). The cells follow in register order: 0, then
             // 19 (13 00), then 29 (1D 00).
             s.devices.push_back(meter("87654321", "ABC", "1", "2", ""));
             measurement(r, "2", "4", "20");
             measurement(r, "1", "9", "30");
         },
         content("00 00 FF FF 00 02 00"
                 "78 56 34 12 65 32 0F 0D FF FF 00 01 00 00 FF FF"
                 "21 43 65 87 43 04 01 02 FF FF 00 01 01 00 FF FF" // ABC: 1024 + 64 + 3
                 "02 00"
                 "09 00 00 00 1D 00" // meter 1, record 9, register 30
                 "04 00 01 00 13 00" // meter 2, record 4, register 20
                 "03 00 00 00 00 14 13 00 00 54 1D 00 00 54"),
         "2 Señales:2 ModBus Addresses:3"},
        {"poll cycle 65535, keep-alive -5 and inactivity 70000",
         [&](MBusSettings& s, core::DataRows& r) {
             // Out-of-range times are written clamped, not refused: 65535 fits the poll field as
             // FF FF, the negative keep-alive becomes 0, and 70000 becomes 65535 in the four-byte
             // inactivity field (FF FF 00 00).
             s.timePollCycle = QStringLiteral("65535");
             s.side.timeout = QStringLiteral("-5");
             s.side.otherTimeout = QStringLiteral("70000");
             measurement(r, "1", "1", "10");
         },
         content(kExampleOwn, "00", "00 00 00 00", "FF FF 00 00", "FF FF"), "1 Señales:1 ModBus Addresses:2"},
        {"a point at 10001 given without the check counts and gets no cell",
         [&](MBusSettings&, core::DataRows& r) { measurement(r, "1", "1", "10001"); },
         content("00 00 FF FF 00 01 00"
                 "78 56 34 12 65 32 0F 0D FF FF 00 01 00 00 FF FF"
                 "01 00 01 00 00 00 00 00" // Registro 0
                 "02 00 00 00 00 14"),
         "1 Señales:1 ModBus Addresses:2"},
        {"every fixed row active, each with its function",
         [&](MBusSettings&, core::DataRows& r) {
             // Fixed rows get cells but are not signals, so the summary reads 0 signals and 7
             // addresses and the point count is 00 00. Their cells are still sorted by AddMB minus
             // one, 0 to 6.
             r = {row("0", "0-x", "0", kBit, "1", "0-Ent", true),  row("0", "1-x", "0", kBit, "2", "2-E/S", true),
                  row("0", "2-x", "0", kBit, "3", "2-E/S", true),  row("0", "3-x", "0", kBit, "4", "0-Ent", true),
                  row("1", "0-x", "0", kBit, "5", "0-Ent", true),  row("1", "4-x", "0", kBit, "6", "2-E/S", true),
                  row("1", "5-x", "0", kFloat, "7", "0-Ent", true)};
         },
         content("00 00 03 00 00 01 00"
                 "78 56 34 12 65 32 0F 0D 04 00 00 00 00 00 06 00" // error at 4, status at 6, no points
                 "00 00"
                 "07 00"
                 "00 00 00 14"   // general error
                 "01 00 F6 91"   // force the bus reading: writable, 502
                 "02 00 F5 91"   // the other gateway command: writable, 501
                 "03 00 00 14"   // A81
                 "04 00 00 14"   // meter 1's error
                 "05 00 01 90"   // force meter 1's reading: writable, meter 1
                 "06 00 00 54"), // meter 1's status
         "1 Señales:0 ModBus Addresses:7"},
    };
    // Each case starts from an untouched example and clears the dialogs, so lastBox() is this
    // generation's summary.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MBusSettings s = example();
        core::DataRows rows = generalRows();
        c.change(s, rows);
        env.dialogs.shown.clear();
        const core::GeneratedFile f = generate(s, rows, udadi);
        ASSERT_TRUE(f.ok) << f.error.toStdString();
        const QByteArray file = test::readAll(orvn());
        // The file is the content plus the four checksum bytes in front.
        ASSERT_EQ(file.size(), c.content.size() + 4);
        EXPECT_EQ(file.mid(4).toHex(' '), c.content.toHex(' '));
        // The checksum covers only the content, not its own four bytes, and is read back
        // little-endian from the start of the file.
        const std::uint32_t checksum = sum(c.content);
        EXPECT_EQ(qFromLittleEndian<quint32>(file.constData()), checksum);
        // The summary joins the counts, the whole file's size (checksum included) and the checksum
        // in uppercase hex; its lines are split with \r, and the path uses native separators.
        EXPECT_EQ(lastBox(),
                  QStringLiteral("Dispositivos:") + QString::fromUtf8(c.counts) + QStringLiteral(". Fichero generado. Bytes: ")
                      + QString::number(file.size()) + QStringLiteral(". Checksum:") + QString::number(checksum, 16).toUpper()
                      + QStringLiteral("\rAhora puede enviar al Quenderlin el fichero:\r") + QDir::toNativeSeparators(orvn()));
    }
}

TEST_F(MBusFileTest, TheExampleIs257BytesAndItsSummaryReadsInEnglish)
{
    // A separate environment so the language choice does not affect the fixture's own env.
    test::TestEnv english(false);
    english.chooseLanguage(1);
    english.clock.set(QDateTime(QDate(2017, 1, 2), QTime(3, 4, 5)));
    english.services().project.PathProyecto = english.dir();
    english.services().project.FicheroConfProyecto = QStringLiteral("MBus");
    core::DataRows rows = generalRows();
    rows.append(row("1", "6-Measurement", "1", kFloat, "10", "0-Ent", true));
    const core::GeneratedFile f = generateMBusFile(english.services(), example(), rows, udadi);
    ASSERT_TRUE(f.ok);
    // 253 content bytes plus the 4 checksum bytes.
    EXPECT_EQ(f.size, 257);
    const QByteArray own = content(kExampleOwn);
    ASSERT_EQ(own.size(), 253);
    const QString path = QDir::toNativeSeparators(QDir(english.dir()).filePath(QStringLiteral("MBus.Orvn")));
    ASSERT_FALSE(english.dialogs.shown.empty());
    EXPECT_EQ(english.dialogs.shown.back().text,
              QStringLiteral("Devices:1 Signals:1 ModBus Addresses:2. File generated. Bytes: 257. Checksum:")
                  + QString::number(sum(own), 16).toUpper() + QStringLiteral("\rYou can now send the Quenderlin the file:\r")
                  + path);
    // Icon 1 marks a successful generation; the failure cases below expect 3 or 2.
    EXPECT_EQ(english.dialogs.shown.back().icon, 1);
}

// What stops a generation, and what it leaves of an earlier file.
TEST_F(MBusFileTest, OutcomesThatWriteNoNewFile)
{
    // Written before each case under two spellings of the name, so the test sees whether the
    // generator kept or removed either one.
    const QByteArray previous("an earlier file");
    struct Case {
        const char* name;
        std::function<void(MBusSettings&, core::DataRows&)> change;
        const char* message; // the start of the box's text
        const char* end;     // and its end
        int icon;
        // When false, the generation must delete the earlier files rather than leave them.
        bool previousKept;
    };
    const Case cases[] = {
        {"61 used meters under V-Udadi",
         [](MBusSettings& s, core::DataRows&) { s.devices.assign(61, meter("12345678", "LSE", "15", "13", "")); },
         "Demasiados dispositivos en uso:61 Max.60", "", 3, true},
        {"601 counted rows under V-Udadi, fixed rows among them",
         [](MBusSettings&, core::DataRows& r) {
             // 597 measurements, the 3 fixed rows appended below and the one active general row
             // make 601, one over the 600 limit. The three inactive general rows are not counted.
             for (int i = 0; i < 597; ++i)
                 r.append(row("1", "6-Medida", "1", kBit, "20", "0-Ent", true));
             r.append(row("1", "0-x", "0", kBit, "21", "0-Ent", true));
             r.append(row("0", "3-x", "0", kBit, "22", "0-Ent", true));
             r.append(row("0", "9-x", "0", kBit, "23", "0-Ent", true));
         },
         "Demasiados puntos: 601", "", 3, true},
        {"PowerInMW 300", [](MBusSettings&, core::DataRows&) {}, "Error al generar el fichero", "PowerInMW", 3, true},
        // The gateway counts these times: a sign it would read as a long wait, 40000 its field cannot hold.
        {"a SND_UD1 time-out of -7", [](MBusSettings& s, core::DataRows&) { s.timeoutUD1 = QStringLiteral("-7"); },
         "Error al generar el fichero", "TimeoutUD1", 3, true},
        {"a SND_NKE time-out of -1", [](MBusSettings& s, core::DataRows&) { s.timeoutNKE = QStringLiteral("-1"); },
         "Error al generar el fichero", "TimeoutNKE", 3, true},
        {"a SND_UD1 time-out of 40000", [](MBusSettings& s, core::DataRows&) { s.timeoutUD1 = QStringLiteral("40000"); },
         "Error al generar el fichero", "TimeoutUD1", 3, true},
        {"256 points of one meter",
         [](MBusSettings& s, core::DataRows& r) {
             // The second meter is used, so its 256 rows count against the per-meter limit of 255
             // shown in the message; meter 1's single row does not add to them.
             s.devices.push_back(meter("87654321", "LSE", "15", "13", ""));
             r.append(row("1", "6-Medida", "1", kBit, "20", "0-Ent", true));
             for (int i = 0; i < 256; ++i)
                 r.append(row("2", "6-Medida", "1", kBit, "21", "0-Ent", true));
         },
         "Demasiados puntos: Dev.2 Max.255", "", 3, true},
        {"no active row",
         [](MBusSettings&, core::DataRows& r) {
             // The only active row left belongs to device 2, which example() does not define, so
             // no row counts as an active signal. This failure is shown with icon 2 and removes
             // the earlier files.
             r[0].last() = QStringLiteral("0-No");
             r.append(row("1", "6-Medida", "1", kFloat, "10", "0-Ent", false));
             r.append(row("2", "6-Medida", "1", kFloat, "10", "0-Ent", true)); // no such meter
         },
         "No se ha encontrado ninguna señal activa", "", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeAll(orvn(), previous);
        // On a case-insensitive file system both names are one file; either way, no file of either
        // spelling may survive a case that deletes.
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("MBUS.ORVN")), previous);
        // PowerInMW comes from MBus.ini, not from MBusSettings, so only the PowerInMW case writes
        // 300; every other case writes 0.
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("MBus.ini")),
                       QByteArray("[MBus]\r\nPowerInMW=") + (QByteArray(c.name).startsWith("PowerInMW") ? "300" : "0") + "\r\n");
        MBusSettings s = example();
        core::DataRows rows = generalRows();
        c.change(s, rows);
        env.dialogs.shown.clear();
        const core::GeneratedFile f = generate(s, rows, udadi);
        EXPECT_FALSE(f.ok);
        // Exactly one box is expected: the failure message, with no summary after it.
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_TRUE(lastBox().startsWith(QString::fromUtf8(c.message))) << lastBox().toStdString();
        EXPECT_TRUE(lastBox().endsWith(QString::fromUtf8(c.end))) << lastBox().toStdString();
        EXPECT_EQ(env.dialogs.shown.back().icon, c.icon);
        if (c.previousKept) {
            EXPECT_EQ(test::readAll(orvn()), previous);
        } else {
            EXPECT_FALSE(QFile::exists(orvn()));
            EXPECT_FALSE(QFile::exists(QDir(env.dir()).filePath(QStringLiteral("MBUS.ORVN"))));
        }
    }
}

// Meters but no measurement point: the file holds the fixed rows and the generation succeeds.
TEST_F(MBusFileTest, NoMeasurementPointStillWritesTheFile)
{
    // Extended limits, and only the general rows: one meter record, no points (00 00), and the
    // single cell of the active general row at register 0.
    const core::GeneratedFile f = generate(example(), generalRows(), extended);
    ASSERT_TRUE(f.ok) << f.error.toStdString();
    EXPECT_EQ(test::readAll(orvn()).mid(4),
              content("00 00 FF FF 00 01 00 78 56 34 12 65 32 0F 0D FF FF 00 00 00 00 FF FF 00 00 01 00 00 00 00 14"));
    // A file without measurement points still counts as a success, shown with icon 1.
    EXPECT_EQ(env.dialogs.shown.back().icon, 1);
}

} // namespace
