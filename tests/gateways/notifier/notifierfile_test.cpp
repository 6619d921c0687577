/*
 * Checks the NotifierID3000 gateway file. It covers the default content worked out byte by byte,
 * each stored key or table row landing at its offset, values that fail leaving the previous file
 * untouched, and the two helpers that read and check the events table. The NotifierFile fixture
 * names the project, writes the stored lines to its .ini and loads NotifierSettings from it. A
 * case may then edit those settings, as the form's fields would, before notifierFile builds the
 * content at the test clock's time. Expected images are built as content, patched at content
 * offsets and finished by test::finishedFile.
 */
#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "../common/firepanelfile.h"
#include "core/framefile.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/notifier/notifier.h"
#include "testenv.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using gw::notifier::NotifierEventRow;
using gw::notifier::NotifierSettings;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame({"NOTIFIERID3000", &gw::notifier::notifierFileFrame, 96, 66, 162, 168, true,
                                       "QUENDERLIN-RUZ-NOTIFIERID3000-V.1.0 ", QByteArray(32, ' ')});

// NotifierID3000.Orvn's content with every key at its default and no event row, worked out
// byte by byte from the layout; the test clock stands at 2026/03/04 05:06:07.
QByteArray defaultContent()
{
    // The title line is 36 + 19 + 7 + 2 = 64 bytes and the filler adds 32, so the fire-panel block
    // starts at 96 and its 66 bytes end at 162, as in kFrame. The own part then runs from 162 to
    // 196, and the finished file adds 4 bytes, for 200.
    return QByteArray("QUENDERLIN-RUZ-NOTIFIERID3000-V.1.0 2026/03/04 05:06:07") + QByteArray(7, ' ') + "\r\n"
           + QByteArray(32, ' ') // filler
           + test::firePanelDefaultBlock()
           + QByteArray::fromHex("02 20 20 20 20 20" // TCP mode, 5 blanks
                                 "00"                // 168 AUX modules off
                                 "01"                // 169 panel 1
                                 "00"                // 170 full duplex
                                 "58 02 00 00"       // 171 600 baud
                                 "00"                // 175 8 data bits
                                 "00 00"             // 176 none-1stop, twice
                                 "E8 03"             // 178 polling 1000 ms
                                 "F4 01"             // 180 interframe 500 ms
                                 "14 00"             // 182 10 s = 20 periods
                                 "00 00 00 00 00"    // 184 the five options
                                 "00 00"             // 189 no event
                                 "00 00 00 00 00");  // 191 fixed events
}

struct Patch {
    int at; // content offset
    QByteArray hex;
};

using Rows = std::vector<NotifierEventRow>;

Rows rows(std::initializer_list<std::pair<const char*, const char*>> cells)
{
    Rows r;
    for (const auto& [value, event] : cells)
        r.push_back({QString::fromLatin1(value), QString::fromLatin1(event)});
    return r;
}

// n rows with value and event i, for i from 0.
Rows counted(int n)
{
    Rows r;
    for (int i = 0; i < n; ++i)
        r.push_back({QString::number(i), QString::number(i)});
    return r;
}

// This is the expected list for counted(n): two equal bytes per row, since row i holds value i and
// event i. It is returned as spaced hex so it can be joined into a patch string.
QByteArray countedPairs(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += QByteArray(2, static_cast<char>(i));
    return b.toHex(' ');
}

struct FileCase {
    const char* name;
    QByteArray stored; // [NotifierID3000] lines then, when given, [MODBUS] lines
    Rows events;
    std::function<void(NotifierSettings&)> edit; // what the form's fields hold at generation
    std::vector<Patch> patches;                  // on the default content; a longer table grows it
    int size;                                    // of the finished file
};

class NotifierFile : public test::GatewayFileFixture {
protected:
    NotifierSettings stored(const QByteArray& lines)
    {
        // The project is named before the file is written so the settings load from
        // NotifierID3000.ini. Empty lines give an empty file, so every key keeps its default.
        env.services().project.FicheroConfProyecto = QStringLiteral("NotifierID3000");
        test::writeAll(projectFile(QStringLiteral("NotifierID3000.ini")), lines);
        return NotifierSettings::load(env.services().settings);
    }
};

TEST_F(NotifierFile, EveryValueLandsAtItsOffset)
{
    // The mixed table traces as follows. Event 3 with value 0 is listed and sets the first fixed
    // value to 0. Value 255 on event 23 is not listed and sets that fixed value to 23. 254 on
    // event 24 is listed and fixes 0, and event 50 with 7 is listed. So three pairs follow the
    // count 03 00. Cadence 10 s over 500 ms gives 20 periods, 1 s over 300 ms gives 3, and polling
    // fractions round half to even.
    const FileCase cases[] = {
        {"defaults with a title-only table: 200 bytes", {}, {}, {}, {}, 200},
        {"bit-coded status: no list, fixed values 2 0 1 2 3",
         "[NotifierID3000]\r\nStsBitCoded=1\r\n",
         rows({{"0", "3"}, {"5", "35"}}),
         {},
         {{184, "01"}, {191, "02 00 01 02 03"}},
         200},
        {"the mixed table",
         {},
         rows({{"0", "3"}, {"255", "23"}, {"254", "24"}, {"7", "50"}}),
         {},
         {{189, "03 00 03 00 18 FE 32 07 00 17 00 00 00"}},
         206},
        {"two rows of event 35: both listed, the last decides",
         {},
         rows({{"5", "35"}, {"9", "35"}}),
         {},
         {{189, "02 00 23 05 23 09 00 00 00 00 09"}},
         204},
        {"42 rows: 284 bytes", {}, counted(42), {}, {{189, "2A 00 " + countedPairs(42) + " 03 17 18 22 23"}}, 284},
        {"a 43rd row is not listed", {}, counted(43), {}, {{189, "2A 00 " + countedPairs(42) + " 03 17 18 22 23"}}, 284},
        {"parity odd-1stop twice", "[NotifierID3000]\r\nParidad=2 (odd-1stop)\r\n", {}, {}, {{176, "02 02"}}, 200},
        {"baud 19200", "[NotifierID3000]\r\nBaudios=5 (19200)\r\n", {}, {}, {{171, "00 4B 00 00"}}, 200},
        {"half duplex, 7 bits, panel 125, options",
         "[NotifierID3000]\r\nProtocolo=1\r\nBits=1\r\nPanel=125\r\n"
         "AuxActReq=1\r\nChangeBitOrder=1\r\nCMDtoSector=1\r\n",
         {},
         {},
         {{168, "01 7D 01"}, {175, "01"}, {187, "01 01"}},
         200},
        {"options stored as 2 are written as 2",
         "[NotifierID3000]\r\nAuxActReq=2\r\nCMDtoSector=2\r\n",
         {},
         {},
         {{168, "02"}, {188, "02"}},
         200},
        {"cadence 1 s at 300 ms: 3 periods",
         "[NotifierID3000]\r\nTimeoutPollCadence=1\r\nTimeoutInterframe=300\r\n",
         {},
         {},
         {{180, "2C 01 03 00"}},
         200},
        {"ResetBitAlarmWhenEventEndAlarm 1",
         "[NotifierID3000]\r\nResetBitAlarmWhenEventEndAlarm=1\r\n",
         {},
         {},
         {{185, "01"}},
         200},
        {"Zone3Digits 1", "[NotifierID3000]\r\nZone3Digits=1\r\n", {}, {}, {{186, "01"}}, 200},
        {"polling 150.5 is 150",
         {},
         {},
         [](NotifierSettings& n) { n.timeoutPolling = QStringLiteral("150.5"); },
         {{178, "96 00"}},
         200},
        {"polling 100.5 is 100",
         {},
         {},
         [](NotifierSettings& n) { n.timeoutPolling = QStringLiteral("100.5"); },
         {{178, "64 00"}},
         200},
        {"polling 101.5 is 102",
         {},
         {},
         [](NotifierSettings& n) { n.timeoutPolling = QStringLiteral("101.5"); },
         {{178, "66 00"}},
         200},
        {"inactivity 0 is written as 1", "[MODBUS]\r\ntmoutInactivity_sec=0\r\n", {}, {}, {{149, "01 00 00 00"}}, 200},
        {"RTU only: not TCP only, mode 1", "[MODBUS]\r\nRS_TCP=0\r\n", {}, {}, {{153, "00"}, {162, "01"}}, 200},
    };
    // 42 rows add 42 pairs of two bytes, so 200 + 84 = 284. The 43rd row is left out of the list,
    // so the size stays 284.
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        NotifierSettings n = stored(c.stored);
        // Only cases that give an edit change the loaded settings. This is how the polling
        // fractions, which no stored key here sets, reach the file.
        if (c.edit)
            c.edit(n);
        QByteArray expected = defaultContent();
        for (const Patch& p : c.patches) {
            const QByteArray bytes = QByteArray::fromHex(p.hex);
            // A patch longer than the bytes left after its offset replaces only up to the end and
            // appends the rest. For example, the mixed table's 13 bytes at 189 replace the last 7
            // of the 196 and add 6, giving 202 content bytes and a 206-byte file.
            expected.replace(p.at, std::min<qsizetype>(bytes.size(), expected.size() - p.at), bytes);
        }
        const core::FrameBytes content = gw::notifier::notifierFile(n, c.events, env.clock.now());
        // Every case in this table must fit; a failure prints the fields it names.
        ASSERT_FALSE(content.failed()) << content.failedFields().join(u',').toStdString();
        const QByteArray file = generate(QStringLiteral("NotifierID3000"), content);
        EXPECT_EQ(file.size(), c.size);
        EXPECT_EQ(file.toHex(' '), test::finishedFile(expected).toHex(' '));
    }
}

// Values a hand-edited settings file may hold that do not fit: the file is not written, the
// failure names the field, and the gateway file of the last generation stays as it was.
TEST_F(NotifierFile, AValueThatDoesNotFitKeepsThePreviousFile)
{
    struct Case {
        const char* name;
        QByteArray stored;
        const char* field;
    };
    const Case cases[] = {
        {"interframe 0: the cadence is not divided, and the interframe time is named",
         "[NotifierID3000]\r\nTimeoutInterframe=0\r\n", "TimeoutInterframe"},
        {"Zone3Digits 300", "[NotifierID3000]\r\nZone3Digits=300\r\n", "Zone3Digits"},
        {"ResetBitAlarmWhenEventEndAlarm 256", "[NotifierID3000]\r\nResetBitAlarmWhenEventEndAlarm=256\r\n",
         "ResetBitAlarmWhenEventEndAlarm"},
        {"panel 300", "[NotifierID3000]\r\nPanel=300\r\n", "Panel"},
        {"a negative polling time-out would be read as a long one", "[NotifierID3000]\r\nTimeoutPolling=-5\r\n",
         "TimeoutPolling"},
        {"polling time-out 40000", "[NotifierID3000]\r\nTimeoutPolling=40000\r\n", "TimeoutPolling"},
        {"a negative interframe time", "[NotifierID3000]\r\nTimeoutInterframe=-5\r\n", "TimeoutInterframe"},
        {"a negative hidden cadence would be counted as -20 periods", "[NotifierID3000]\r\nTimeoutPollCadence=-10\r\n",
         "TimeoutPollCadence"},
    };
    const QString path = projectFile(QStringLiteral("NotifierID3000.Orvn"));
    const QByteArray previous = test::finishedFile(defaultContent());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same previous file is written again before each case, so each case checks on its own
        // that a failing generation leaves it byte for byte as it was.
        test::writeAll(path, previous);
        // Dialogs from the last case are dropped so the single message expected below belongs to
        // this case.
        env.dialogs.shown.clear();
        const NotifierSettings n = stored(c.stored);
        const core::FrameBytes content = gw::notifier::notifierFile(n, {}, env.clock.now());
        // Every field keeps its width, failed or not.
        EXPECT_EQ(content.size(), 196);
        EXPECT_EQ(content.failedFields(), QStringList{QString::fromLatin1(c.field)});
        // The direct call exposes ok and the dialog. Content with a failed field must show exactly
        // one message naming that field and must leave the file on disk unchanged.
        const core::GeneratedFile file = core::GeneraFicheroQuenderlin(env.services(), QStringLiteral("NotifierID3000"), content);
        EXPECT_FALSE(file.ok);
        EXPECT_EQ(test::readAll(path), previous);
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        EXPECT_TRUE(env.dialogs.shown[0].text.contains(QString::fromLatin1(c.field)));
    }
}

// The table's cells as the scan reads them: rows that show the event itself or that are no
// event are not listed, and only the last row of a fixed event decides its value.
TEST(NotifierEventScan, ListsWhatTheGatewayNeeds)
{
    struct Case {
        const char* name;
        Rows rows;
        std::vector<std::pair<int, int>> list;
        std::array<std::int64_t, 5> fixed;
    };
    const Case cases[] = {
        {"empty table", {}, {}, {0, 0, 0, 0, 0}},
        {"255 shows the event, 254 is 0 for a fixed event", rows({{"255", "3"}, {"254", "34"}}), {{34, 254}}, {3, 0, 0, 0, 0}},
        {"fractions round half to even", rows({{"2.5", "23.5"}, {"3.5", "35"}}), {{24, 2}, {35, 4}}, {0, 0, 2, 0, 4}},
        {"an event from 128 on is not listed", rows({{"9", "128"}}), {}, {0, 0, 0, 0, 0}},
        {"an event that is no byte is skipped", rows({{"9", "300"}, {"1", "-3"}}), {}, {0, 0, 0, 0, 0}},
        {"letters read as 0", rows({{"abc", "x"}}), {{0, 0}}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // list holds (event, value) pairs in row order. fixed holds the values of events 3, 23,
        // 24, 34 and 35, as the 42-row file case shows. Fractions round half to even: 2.5 gives 2,
        // 23.5 gives 24 and 3.5 gives 4.
        const gw::notifier::NotifierEventScan scan = gw::notifier::scanNotifierEvents(false, c.rows);
        EXPECT_EQ(scan.list, c.list);
        EXPECT_EQ(scan.fixed, c.fixed);
    }
}

// The check of the events table: the first fault in row order, its message and its cell.
TEST(NotifierEventCheck, RefusesTheFirstBadCell)
{
    struct Case {
        const char* name;
        Rows rows;
        const char* text; // empty: passes
        int row;
        int col;
    };
    const Case cases[] = {
        {"255 and 254 pass, an empty value is 0", rows({{"255", "1"}, {"254", "2"}, {"", "3"}}), "", 0, 0},
        {"256", rows({{"1", "1"}, {"256", "2"}}), "ModBus value:256 A82", 2, 0},
        {"-1", rows({{"-1", "2"}}), "ModBus value:-1 A82", 1, 0},
        {"event 128", rows({{"1", "128"}}), "Event:128 A82", 1, 1},
        {"255.5 reads 256", rows({{"255.5", "1"}}), "ModBus value:256 A82", 1, 0},
        {"254.5 reads 254", rows({{"254.5", "1"}}), "", 0, 0},
        {"42 rows pass", counted(42), "", 0, 0},
        {"43 rows", counted(43), "Too much events defined:43. Max:42", 43, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The grid's row 0 holds the titles and data rows start at 1, so a fault's row counts from
        // 1. The 43-row case reports row 43 in the event column.
        core::GridModel g(1, 5);
        g.setText(0, 0, QStringLiteral("ModBus value"));
        g.setText(0, 1, QStringLiteral("Event"));
        g.setRows(static_cast<int>(c.rows.size()) + 1);
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            g.setText(static_cast<int>(r) + 1, 0, c.rows[r].value);
            g.setText(static_cast<int>(r) + 1, 1, c.rows[r].event);
        }
        // Values are read as the scan reads them, so 255.5 rounds to 256 and fails while 254.5
        // rounds to 254 and passes. An empty value counts as 0.
        const auto fault = gw::notifier::validateEvents(g, QStringLiteral("A82"));
        if (*c.text == '\0') {
            EXPECT_FALSE(fault.has_value());
            continue;
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->message, QString::fromLatin1(c.text));
        EXPECT_EQ(fault->row, c.row);
        EXPECT_EQ(fault->col, c.col);
    }
}

} // namespace
