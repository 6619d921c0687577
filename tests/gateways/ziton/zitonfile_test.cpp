/*
 * Builds the gateway type's configuration file from settings loaded out of a project ini file plus
 * group rows, and checks it byte for byte against a default content patched at fixed offsets. The
 * fixture's stored() writes the ini text and loads it back, so each case starts from exactly the
 * keys it gives; zitonFile then turns settings, rows and the test clock into FrameBytes, and
 * generate or GeneraFicheroQuenderlin finish and write the file. Other tests cover how text fields
 * are rounded, that a value out of range leaves the previous file and shows one dialog naming the
 * field, how settings save back, and the first row validateGroups refuses.
 */
#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "core/framefile.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "../common/firepanelfile.h"
#include "gateways/ziton/ziton.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::ziton::ZitonGroupRow;
using gw::ziton::ZitonSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
// The filler: the panel number, a NUL, 28 blanks.
const bool kFrame = test::expectFrame({"ZITONZP3", &gw::ziton::zitonFileFrame, 96, 66, 162, 169, true,
                                       "QUENDERLIN-RUZ-ZITONZP3-V.1.0 ", QByteArray("007\0", 4) + QByteArray(28, ' ')});

// ZitonZP3.Orvn's content of a new project (no device state, no group), worked out byte by byte
// from the layout; the test clock stands at 2026/03/04 05:06:07.
QByteArray defaultContent()
{
    // The 16 replaced bytes take a 15-character text plus its NUL, so the block keeps its length
    // and every later offset stays put.
    QByteArray block = test::firePanelDefaultBlock();
    block.replace(0, 16, QByteArray("192.168.100.246") + '\0'); // the type's own default address
    // The fixed part ends at offset 186, after the two-byte group count at 184; each device state
    // adds one byte and each group record four, e.g. ten states and three groups give 186 + 10 +
    // 12 = 208.
    return QByteArray("QUENDERLIN-RUZ-ZITONZP3-V.1.0 2026/03/04 05:06:07") + QByteArray(13, ' ') + "\r\n" + QByteArray("001")
           + '\0' + QByteArray(28, ' ') // panel id 1, then the filler's blanks
           + block
           + QByteArray::fromHex("1E 00 00 00" // keep-alive 30 s
                                 "02 20 20"    // TCP mode, 2 blanks
                                 "30 30 31 00" // 169 gateway id 001
                                 "80 25 00 00" // 173 9600 baud
                                 "00"          // 177 8 data bits
                                 "00"          // 178 none-1stop
                                 "78 00 00 00" // 179 120 s
                                 "00"          // 183 no device state
                                 "00 00");     // 184 no group
}

using Groups = std::vector<ZitonGroupRow>;

// Each row is group, loop and point text, in the order of ZitonGroupRow's fields as the group
// check below uses them.
Groups groups(std::initializer_list<std::array<const char*, 3>> rows)
{
    Groups g;
    for (const auto& r : rows)
        g.push_back({QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2])});
    return g;
}

QByteArray tenStates()
{
    // Ten states with codes 1 to 10, written with three digits, e.g. T3=003-State.
    QByteArray ini = "[DeviceStatus]\r\nNum=10\r\n";
    for (int i = 1; i <= 10; ++i)
        ini += "T" + QByteArray::number(i) + "=" + QByteArray::number(i).rightJustified(3, '0') + "-State\r\n";
    return ini;
}

struct Patch {
    // Offset into the default content where the bytes go.
    int at;
    // Bytes as hex pairs separated by blanks, read with QByteArray::fromHex.
    const char* hex;
};

class ZitonFile : public test::GatewayFileFixture {
protected:
    ZitonSettings stored(const QByteArray& lines)
    {
        // Names the project's config file so the settings read ZitonZP3.ini; an empty text leaves
        // every value at its default.
        env.services().project.FicheroConfProyecto = QStringLiteral("ZitonZP3");
        test::writeAll(projectFile(QStringLiteral("ZitonZP3.ini")), lines);
        return ZitonSettings::load(env.services().settings);
    }
};

TEST_F(ZitonFile, EveryValueLandsAtItsOffset)
{
    struct Case {
        const char* name;
        QByteArray stored;
        Groups rows;
        std::vector<Patch> patches; // on the default content; a longer tail grows it
        int size;                   // of the finished file
    };
    const Case cases[] = {
        {"defaults: 190 bytes", {}, {}, {}, 190},
        {"ten states and three groups: 208 content bytes",
         tenStates(),
         groups({{"640", "1", "1"}, {"700", "4", "127"}, {"1000", "2", "10"}}),
         {{183, "0A 01 02 03 04 05 06 07 08 09 0A 03 00 00 00 80 02 FE 01 BC 02 89 00 E8 03"}},
         212},
        {"panel id 7 and gateway id 42",
         "[ZitonZP3]\r\nNPanel=7\r\nNCentral=42\r\n",
         {},
         {{64, "30 30 37 00"}, {169, "30 34 32 00"}},
         190},
        {"a code of 200 is one raw byte", "[DeviceStatus]\r\nNum=1\r\nT1=200-Fire\r\n", {}, {{183, "01 C8 00 00"}}, 191},
        {"two rows with one group id give two records",
         {},
         groups({{"640", "1", "1"}, {"640", "1", "2"}}),
         {{184, "02 00 00 00 80 02 01 00 80 02"}},
         198},
        {"rows with an empty or 0 cell give none",
         {},
         groups({{"", "1", "1"}, {"0", "1", "1"}, {"640", "", "1"}, {"640", "1", "0"}}),
         {},
         190},
        {"a negative group id is not written", {}, groups({{"-5", "1", "1"}}), {}, 190},
        {"panel line and time-out",
         "[ZitonZP3]\r\nBaudios=5 (57600)\r\nBits=1 (7)\r\nParidad=3 (2stop)\r\n"
         "TimeoutErrCom_s=600\r\n",
         {},
         {{173, "00 E1 00 00 01 03 58 02 00 00"}},
         190},
        {"keep-alive and RTU mode",
         "[MODBUS]\r\ntmoutKeepAlive_sec=5\r\nRS_TCP=0\r\n",
         {},
         {{153, "00"}, {162, "05 00 00 00 01"}},
         190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZitonSettings z = stored(c.stored);
        QByteArray expected = defaultContent();
        // Each patch overwrites from its offset to at most the content's end and appends what is
        // left, e.g. 25 bytes at 183 replace the last 3 and grow 186 bytes to 208.
        for (const Patch& p : c.patches) {
            const QByteArray bytes = QByteArray::fromHex(p.hex);
            expected.replace(p.at, std::min<qsizetype>(bytes.size(), expected.size() - p.at), bytes);
        }
        const core::FrameBytes content = gw::ziton::zitonFile(z, c.rows, env.clock.now());
        // On failure the named fields are printed to show which value did not fit.
        ASSERT_FALSE(content.failed()) << content.failedFields().join(u',').toStdString();
        const QByteArray file = generate(QStringLiteral("ZitonZP3"), content);
        // Every finished file here is 4 bytes longer than its content, e.g. 186 → 190 and 208 →
        // 212.
        EXPECT_EQ(file.size(), c.size);
        // Comparing hex with blanks makes a mismatch show the differing byte.
        EXPECT_EQ(file.toHex(' '), test::finishedFile(expected).toHex(' '));
    }
}

// The form's fields as they stand at generation: ids rounded half to even, the time-out too.
TEST_F(ZitonFile, FieldsAreTheirLeadingNumbers)
{
    ZitonSettings z = stored({});
    // "7.5" rounds to 8, written as the four bytes 08 00 00 00; "12x" keeps its leading 12,
    // written "012"; "2.5" rounds half to even to 2, written "002".
    z.timeout = QStringLiteral("7.5");
    z.nPanel = QStringLiteral("12x");
    z.nCentral = QStringLiteral("2.5");
    const core::FrameBytes content = gw::ziton::zitonFile(z, {}, env.clock.now());
    ASSERT_FALSE(content.failed());
    EXPECT_EQ(content.bytes().mid(64, 4), QByteArray("012") + '\0');
    EXPECT_EQ(content.bytes().mid(169, 4), QByteArray("002") + '\0');
    EXPECT_EQ(content.bytes().mid(179, 4).toHex(' '), QByteArray("08 00 00 00"));
}

// Values a hand-edited settings file may hold that do not fit: no file, the field named, the
// previous gateway file as it was, and every later field where it belongs.
TEST_F(ZitonFile, AValueThatDoesNotFitKeepsThePreviousFile)
{
    struct Case {
        const char* name;
        QByteArray stored;
        const char* field;
    };
    const Case cases[] = {
        {"panel id 1000", "[ZitonZP3]\r\nNPanel=1000\r\n", "PanelNumber"},
        {"gateway id -1", "[ZitonZP3]\r\nNCentral=-1\r\n", "NCentral"},
        {"a negative error time-out", "[ZitonZP3]\r\nTimeoutErrCom_s=-5\r\n", "TimeoutErrCom_s"},
        {"a code of 256", "[DeviceStatus]\r\nNum=1\r\nT1=256-Fire\r\n", "T1"},
        {"no baud rate chosen", "[ZitonZP3]\r\nBaudios=-1 ()\r\n", "ZitonZP3.ini [ZitonZP3] Baudios"},
    };
    const QString path = projectFile(QStringLiteral("ZitonZP3.Orvn"));
    // The finished default file is written before every case so the check below can see that a
    // failed generation left it byte for byte as it was.
    const QByteArray previous = test::finishedFile(defaultContent());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeAll(path, previous);
        env.dialogs.shown.clear();
        const ZitonSettings z = stored(c.stored);
        const core::FrameBytes content = gw::ziton::zitonFile(z, {}, env.clock.now());
        // Content keeps its full length even when a field fails, 186 bytes plus one per state, so
        // later fields still land at their offsets.
        EXPECT_EQ(content.size(), 186 + static_cast<qsizetype>(z.states.size()));
        // Exactly one field is reported per case, by its settings key or, for the baud rate, by
        // file, section and key.
        EXPECT_EQ(content.failedFields(), QStringList{QString::fromLatin1(c.field)});
        const core::GeneratedFile file = core::GeneraFicheroQuenderlin(env.services(), QStringLiteral("ZitonZP3"), content);
        EXPECT_FALSE(file.ok);
        EXPECT_EQ(test::readAll(path), previous);
        // One dialog per failed generation, and its text names the field.
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_TRUE(env.dialogs.shown[0].text.contains(QString::fromLatin1(c.field)));
    }
}

TEST_F(ZitonFile, SettingsLoadAndSaveAsTheKeysSay)
{
    // Loading keeps the leading number of a field, "7.5" → "7" and "12x" → "12", maps parity 9 to
    // index 0, and reads Num=3 states as T1 to T3, so the absent T2 gets no text and T3=x gets
    // code 0.
    ZitonSettings z = stored("[ZitonZP3]\r\nTimeoutErrCom_s=7.5\r\nNPanel=12x\r\nBaudios=-1 ()\r\nParidad=9\r\n"
                             "[DeviceStatus]\r\nNum=3\r\nT1=12-Alarm\r\nT3=x\r\nT4=4-Not read\r\n");
    EXPECT_EQ(z.timeout, QStringLiteral("7"));
    EXPECT_EQ(z.nPanel, QStringLiteral("12"));
    EXPECT_EQ(z.baudios, -1);
    EXPECT_EQ(z.parityIndex, 0);
    ASSERT_EQ(z.states.size(), 3u);
    EXPECT_EQ(z.states[0].code, 12);
    EXPECT_EQ(z.states[1].text, QString());
    EXPECT_EQ(z.states[2].code, 0);
    // Saving keeps the leading number of the text as it stands, "7.5x" becoming "7.5".
    z.timeout = QStringLiteral("7.5x");
    ASSERT_TRUE(z.save(env.services().settings));
    const QByteArray saved = test::readAll(projectFile(QStringLiteral("ZitonZP3.ini")));
    EXPECT_TRUE(saved.contains("TimeoutErrCom_s=7.5\r\nNPanel=12\r\nBaudios=-1 ()\r\nParidad=0 (none-1stop)\r\n"))
        << saved.toStdString();
    // Keys already in the file keep their place, T4 included, and the absent T2 is added after
    // them, empty.
    EXPECT_TRUE(saved.contains("Num=3\r\nT1=12-Alarm\r\nT3=x\r\nT4=4-Not read\r\nT2=\r\n")) << saved.toStdString();
    // Saving writes no inactivity time-out key.
    EXPECT_FALSE(saved.contains("tmoutInactivity_sec"));
}

TEST(ZitonGroupCheck, RefusesTheFirstBadRow)
{
    test::TestEnv env;
    const core::Language& lang = env.services().language;
    const auto tr = [&](const char* k) { return lang.Traduce(QString::fromLatin1(k)); };
    // Expected range messages are built from the same translations the check uses: points 1 to
    // 127, loops 1 to 4.
    const QString point = tr("ElPuntoDebeSerNumeroEntre") + QStringLiteral(" 1") + tr("y") + QStringLiteral("127.");
    const QString loop = tr("ElLazoDebeSerNumeroEntre") + QStringLiteral(" 1") + tr("y") + QStringLiteral("4.");
    struct Case {
        const char* name;
        Groups rows;
        QString text; // empty: passes
        int row;
        int col;
    };
    // With loop i/127+1 and point i%127+1 the 361 rows never repeat a pair, e.g. i = 127 gives
    // loop 2, point 1, so only the row count can fail them.
    Groups many;
    for (int i = 0; i < 361; ++i)
        many.push_back({QStringLiteral("640"), QString::number(i / 127 + 1), QString::number(i % 127 + 1)});
    // The first 360 rows, the most that pass.
    const Groups full(many.begin(), many.end() - 1);
    // Group ids 640 to 1000 pass; the point is checked before the loop, so "700, 5, 0" reports
    // column 2; a repeated loop and point pair is reported on its second row in column 1; too many
    // rows give row 0, column -1.
    const Case cases[] = {
        {"640, 1000 and two rows of one group pass",
         groups({{"640", "1", "1"}, {"1000", "4", "127"}, {"640", "2", "1"}}),
         {},
         0,
         0},
        {"639", groups({{"640", "1", "1"}, {"639", "1", "2"}}), tr("A120"), 2, 0},
        {"1001", groups({{"1001", "1", "1"}}), tr("A120"), 1, 0},
        {"point 0 before loop 5", groups({{"700", "5", "0"}}), point, 1, 2},
        {"loop 5", groups({{"700", "5", "3"}}), loop, 1, 1},
        {"a repeated pair", groups({{"640", "1", "10"}, {"700", "1", "10"}}),
         tr("Lazo") + QStringLiteral(":1 - Punto:10") + tr("repetido"), 2, 1},
        {"empty, 0 and negative group ids are not checked",
         groups({{"", "9", "999"}, {"0", "9", "9"}, {"-5", "0", "0"}}),
         {},
         0,
         0},
        {"360 rows in use pass", full, {}, 0, 0},
        {"361 rows", many, tr("A130") + QStringLiteral("361"), 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One header row and four columns; data rows follow it, so grid row r+1 holds rows[r].
        core::GridModel g(1, 4);
        g.setRows(static_cast<int>(c.rows.size()) + 1);
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            g.setText(static_cast<int>(r) + 1, 0, c.rows[r].group);
            g.setText(static_cast<int>(r) + 1, 1, c.rows[r].loop);
            g.setText(static_cast<int>(r) + 1, 2, c.rows[r].point);
        }
        const auto fault = gw::ziton::validateGroups(g, lang);
        if (c.text.isEmpty()) {
            EXPECT_FALSE(fault.has_value()) << fault->message.toStdString();
            continue;
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->message, c.text);
        EXPECT_EQ(fault->row, c.row);
        EXPECT_EQ(fault->col, c.col);
    }
}

} // namespace
