/*
 * Checks the SIA gateway's configuration file in three ways: the bytes siaFile lays out from
 * stored and edited settings, the refusal to replace the previous file when a stored value is out
 * of range, and the loading and saving of every settings key. It also checks the fixed signal
 * table that Carga_Senyales builds. Every case reads its settings from the project's SIA.ini
 * through the fixture's stored helper, as the form would find them on disk. Expected bytes come
 * from patching defaultContent at the offsets where a setting lands, and finishedFile wraps them
 * before the hex comparison.
 */
#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "core/framefile.h"
#include "core/services.h"
#include "../common/firepanelfile.h"
#include "gateways/sia/sia.h"
#include "gateways/sia/siamap.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using gw::sia::SiaSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame =
    test::expectFrame({"SIA", &gw::sia::siaFileFrame, 128, 66, 194, 201, true, "QUENDERLIN-RUZ-SIA-V.1.0 ", QByteArray(64, ' ')});

// SIA.Orvn's content of a new project without zones, worked out byte by byte from the layout;
// the test clock stands at 2026/03/04 05:06:07.
QByteArray defaultContent()
{
    // The header line is 25 + 19 + 18 + 2 = 64 bytes, and the filler brings the fire-panel block
    // to offset 128. That 66-byte block ends at 194, and the 7 bytes after it reach the password
    // at 201. The following fields reach 243, and 512 zone bytes end the content at 755. The
    // multi-byte numbers are little-endian: B0 04 is 0x04B0 = 1200, 0E 01 is 0x010E = 270.
    return QByteArray("QUENDERLIN-RUZ-SIA-V.1.0 2026/03/04 05:06:07") + QByteArray(18, ' ') + "\r\n"
           + QByteArray(64, ' ')                                                         // filler
           + test::firePanelDefaultBlock() + QByteArray::fromHex("1E 00 00 00 02 20 20") // keep-alive 30 s, TCP mode, 2 blanks
           + QByteArray("730918") + QByteArray(11, '\0')                                 // 201 password
           + QByteArray::fromHex("B0 04 00 00"                                           // 218 1200 baud
                                 "00 00"                                                 // 222 8 bits, none-1stop
                                 "06 03 01"                                              // 224 TmError 6, Reps 3, TmInterFrame 1
                                 "01 00"                                                 // 227 automatic arming, polling on
                                 "0E 01")                                                // 229 270 s
           + QByteArray(12, '\0')                                                        // 231 reserved
           + QByteArray(512, '\0');                                                      // 243 no zone
}

// One expected change to defaultContent: it overwrites bytes.size() bytes starting at content
// offset `at`, which is counted before the checksum that finishedFile adds.
struct Patch {
    int at;
    QByteArray bytes;
};

class SiaFile : public test::GatewayFileFixture {
protected:
    // Writes `lines` as the project's SIA.ini and loads SiaSettings from it; an empty `lines`
    // yields the defaults that defaultContent encodes.
    SiaSettings stored(const QByteArray& lines)
    {
        // The settings are loaded through env.services().settings, so the project's configuration
        // name is set before the ini is written and read.
        env.services().project.FicheroConfProyecto = QStringLiteral("SIA");
        test::writeAll(projectFile(QStringLiteral("SIA.ini")), lines);
        return SiaSettings::load(env.services().settings);
    }
};

TEST_F(SiaFile, EveryValueLandsAtItsOffset)
{
    struct Case {
        const char* name;
        QByteArray stored;
        std::function<void(SiaSettings&)> edit; // what the form's fields hold at generation
        std::vector<Patch> patches;
    };
    const auto hex = [](const char* h) { return QByteArray::fromHex(h); };
    // An empty patch list means the file must equal defaultContent. TmError 2.5 gives 2 and 3.5
    // gives 4, so a half rounds to the even number. AuthTime 300 is 0x012C, written as 2C 01.
    // 38400 baud is 0x9600, written as 00 96 00 00, followed by the bits index 01 and the parity
    // index 03. Zone 512 lands at 243 + 511 = 754.
    const Case cases[] = {
        {"defaults without zones: 759 bytes", {}, {}, {}},
        {"a password of 16 characters leaves one NUL",
         "[SIA]\r\nPass=ABCDEFGHIJKLMNOP\r\n",
         {},
         {{201, QByteArray("ABCDEFGHIJKLMNOP") + '\0'}}},
        {"a password of 4 characters and 13 NULs",
         "[SIA]\r\nPass=1234\r\n",
         {},
         {{201, QByteArray("1234") + QByteArray(13, '\0')}}},
        // A longer one would be cut: the writers' refusals show it failing the field.
        {"a password of 16 characters keeps its terminator",
         {},
         [](SiaSettings& z) { z.pass = QStringLiteral("0123456789ABCDEF"); },
         {{201, QByteArray("0123456789ABCDEF") + '\0'}}},
        {"a password in the ANSI code page",
         {},
         [](SiaSettings& z) { z.pass = QStringLiteral("\u00f1\u20ac12"); },
         {{201, hex("F1 80 31 32 00 00")}}},
        {"zones 1 and 512", "[SIA]\r\nZ1on=1\r\nZ512on=7\r\n", {}, {{243, hex("01")}, {754, hex("01")}}},
        {"AuthTime 300", "[SIA]\r\nAuthTime=300\r\n", {}, {{229, hex("2C 01")}}},
        {"AuthTime 0", "[SIA]\r\nAuthTime=0\r\n", {}, {{229, hex("00 00")}}},
        // The two fields keep a text without a number as typed: it counts as 0.
        {"TmInterFrame abc is 0", {}, [](SiaSettings& z) { z.tmInterFrame = QStringLiteral("abc"); }, {{226, hex("00")}}},
        {"AuthTime x is 0", {}, [](SiaSettings& z) { z.authTime = QStringLiteral("x"); }, {{229, hex("00 00")}}},
        {"TmError 2.5 is 2", {}, [](SiaSettings& z) { z.tmError = QStringLiteral("2.5"); }, {{224, hex("02")}}},
        {"TmError 3.5 is 4", {}, [](SiaSettings& z) { z.tmError = QStringLiteral("3.5"); }, {{224, hex("04")}}},
        {"7 data bits, 2stop, 38400 baud",
         "[SIA]\r\nBits=1 (7)\r\nParidad=3 (2stop)\r\nBaudios=5 (38400)\r\n",
         {},
         {{218, hex("00 96 00 00 01 03")}}},
        {"Reps 5", "[SIA]\r\nReps=5\r\n", {}, {{225, hex("05")}}},
        {"automatic arming stored as 2", "[SIA]\r\nautoArmGroups=2\r\nPollDisabled=1\r\n", {}, {{227, hex("02 01")}}},
        {"no baud rate chosen writes 0", "[SIA]\r\nBaudios=-1 ()\r\n", {}, {{218, hex("00 00 00 00")}}},
        {"keep-alive and both modes",
         "[MODBUS]\r\ntmoutKeepAlive_sec=9\r\nRS_TCP=2\r\n",
         {},
         {{185, hex("00")}, {194, hex("09 00 00 00 03")}}},
    };
    // All cases share one fixture, and stored() rewrites SIA.ini each time, so no case sees
    // another's settings.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SiaSettings z = stored(c.stored);
        // The edit runs after loading, standing for what the form's boxes hold when the file is
        // generated.
        if (c.edit)
            c.edit(z);
        QByteArray expected = defaultContent();
        for (const Patch& p : c.patches)
            expected.replace(p.at, p.bytes.size(), p.bytes);
        // The fixture clock gives the header's timestamp, which defaultContent encodes.
        const core::FrameBytes content = gw::sia::siaFile(z, env.clock.now());
        // On failure the message lists the refused field names joined by commas.
        ASSERT_FALSE(content.failed()) << content.failedFields().join(u',').toStdString();
        const QByteArray file = generate(QStringLiteral("SIA"), content);
        // 759 is the 755 content bytes plus the 4-byte checksum.
        EXPECT_EQ(file.size(), 759);
        // The comparison is on spaced hex text, so a mismatch shows which byte differs.
        EXPECT_EQ(file.toHex(' '), test::finishedFile(expected).toHex(' '));
    }
}

// TmError 300 in a hand-edited file whose box was never focused: no file, the field named, the
// previous gateway file as it was.
TEST_F(SiaFile, AValueThatDoesNotFitKeepsThePreviousFile)
{
    const QString path = projectFile(QStringLiteral("SIA.Orvn"));
    // The file a previous good generation left: the default content wrapped with its checksum.
    const QByteArray previous = test::finishedFile(defaultContent());
    struct Case {
        const char* stored;
        const char* field;
    };
    // TmError and Reps each fill one byte, and 300 and 256 are above 255; AuthTime 40000 lies
    // above the 300 the form allows.
    const Case cases[] = {
        {"[SIA]\r\nTmError=300\r\n", "TmError"},
        {"[SIA]\r\nReps=256\r\n", "Reps"},
        {"[SIA]\r\nAuthTime=40000\r\n", "AuthTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The previous file is rewritten for each case, so an overwrite by the refused generation
        // would show in the comparison below.
        test::writeAll(path, previous);
        env.dialogs.shown.clear();
        const core::FrameBytes content = gw::sia::siaFile(stored(c.stored), env.clock.now());
        // A refused value still yields the full 755 bytes; only failedFields marks the content as
        // unusable.
        EXPECT_EQ(content.size(), 755);
        EXPECT_EQ(content.failedFields(), QStringList{QString::fromLatin1(c.field)});
        // GeneraFicheroQuenderlin must refuse the failed content, leave the file on disk untouched
        // and show exactly one dialog naming the field.
        EXPECT_FALSE(core::GeneraFicheroQuenderlin(env.services(), QStringLiteral("SIA"), content).ok);
        EXPECT_EQ(test::readAll(path), previous);
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_TRUE(env.dialogs.shown[0].text.contains(QString::fromLatin1(c.field)));
    }
}

TEST_F(SiaFile, SettingsLoadAndSaveEveryKey)
{
    // Paridad=9 is out of range and loads as index 0, autoArmGroups=5 loads as 0 while 2 loads as
    // 2, and Baudios=-1 stays -1.
    SiaSettings z = stored("[SIA]\r\nTmError=2.5\r\nBaudios=-1 ()\r\nParidad=9\r\nautoArmGroups=5\r\nReps=4\r\n");
    EXPECT_EQ(z.pass, QStringLiteral("730918"));
    EXPECT_EQ(z.tmError, QStringLiteral("2"));
    EXPECT_EQ(z.baudios, -1);
    EXPECT_EQ(z.parityIndex, 0);
    EXPECT_EQ(z.autoArm, 0);
    EXPECT_EQ(z.reps, 4);
    // zones is indexed from 0, so entries 0 and 511 are saved as Z1on and Z512on.
    z.zones[0] = true;
    z.zones[511] = true;
    z.bits = 1;
    ASSERT_TRUE(z.save(env.services().settings));
    const QString saved = QString::fromLatin1(test::readAll(projectFile(QStringLiteral("SIA.ini"))));
    EXPECT_TRUE(saved.contains(QStringLiteral("Baudios=-1 ()\r\n")));
    EXPECT_TRUE(saved.contains(QStringLiteral("Paridad=0 (none-1stop)\r\n")));
    EXPECT_TRUE(saved.contains(QStringLiteral("Bits=1 (7)\r\n")));
    EXPECT_TRUE(saved.contains(QStringLiteral("Z1on=1\r\nZ2on=0\r\n")));
    EXPECT_TRUE(saved.contains(QStringLiteral("Z511on=0\r\nZ512on=1\r\n")));
    // 512 zone keys with two switched on leave 510 saved as off.
    EXPECT_EQ(saved.count(QStringLiteral("on=0\r\n")), 510);
    // Reps is never written.
    EXPECT_TRUE(saved.contains(QStringLiteral("Reps=4\r\n")));
    // Saving must leave exactly one Reps key, with the loaded value 4.
    EXPECT_EQ(saved.count(QStringLiteral("Reps=")), 1);
    // The program settings name the default password.
    test::writeAll(env.services().settings.appIniPath(), "[SIA]\r\nDefaultPass=4321\r\n");
    EXPECT_EQ(stored({}).pass, QStringLiteral("4321"));
}

TEST(SiaSignals, TheThirteenBlocksInOrder)
{
    test::TestEnv env;
    // Carga_Senyales looks for SIA.ini in the project folder, so the path is set to the test
    // directory.
    env.services().project.PathProyecto = env.dir();
    shell::SignalTable table;
    gw::sia::Carga_Senyales(env.services(), table);
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("SIA"));
    // 2675 is the sum of the block counts below: 1 + 1 + 32 + 32 + 3 × 512 + 256 + 1 + 302 + 1 + 1
    // + 512.
    ASSERT_EQ(table.NumSenyales(), 2675);
    struct Block {
        int first; // position of the block's first entry
        int count;
        int address;
        const char* name; // of the first entry
        int es;
    };
    // Positions run on without gaps from 1, but addresses jump between blocks: Event 1 to Event
    // 302 cover 2205..2506, and Unknown event sits at 2712.
    const Block blocks[] = {
        {1, 1, 1, "Wrong passcode", 0},
        {2, 1, 2, "Communication Error / Max. retries reached", 0},
        {3, 32, 11, "Status Group 1", 2},
        {35, 32, 51, "Alarm Group 1", 0},
        {67, 512, 101, "Status Zone 1", 0},
        {579, 512, 701, "Alarm Zone 1", 0},
        {1091, 512, 1301, "Omit Zone 1", 2},
        {1603, 256, 1901, "Status Output 1", 2},
        {1859, 1, 2201, "Reset Events", 1},
        {1860, 302, 2205, "Event 1", 2},
        {2162, 1, 2712, "Unknown event", 2},
        {2163, 1, 2800, "Polling of configured zones enabled", 2},
        {2164, 512, 2801, "Polling enabled for Zone 1", 2},
    };
    for (const Block& b : blocks) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(table.Senyales(b.first).Nombre, QString::fromLatin1(b.name));
        for (int i = b.first; i < b.first + b.count; ++i) {
            const shell::RegSenyal& e = table.Senyales(i);
            // Inside a block each entry's address is the block's first address plus its distance
            // from the block's first position.
            EXPECT_EQ(e.AddMB, b.address + i - b.first);
            EXPECT_EQ(e.ES, b.es);
            EXPECT_EQ(e.AD, 0);
            // The key built from an entry's address must lead back to that entry's position.
            EXPECT_EQ(table.IndiceSenyal(shell::SignalTable::keyValue(e.AddMB)), i);
        }
    }
    EXPECT_EQ(table.Senyales(2675).Nombre, QStringLiteral("Polling enabled for Zone 512"));
    // The last entry is Zone 512's polling entry at 2801 + 511 = 3312.
    EXPECT_EQ(table.Senyales(2675).AddMB, 3312);
    // A key that no entry has gives a position of 0 or below.
    EXPECT_LE(table.IndiceSenyal(QStringLiteral("VA02202")), 0);

    // The zones in use change nothing.
    test::writeAll(QDir(env.services().project.PathProyecto).filePath(QStringLiteral("SIA.ini")), "[SIA]\r\nZ1on=1\r\n");
    shell::SignalTable again;
    gw::sia::Carga_Senyales(env.services(), again);
    EXPECT_EQ(again.NumSenyales(), 2675);
}

} // namespace
