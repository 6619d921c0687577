/*
 * Checks the text formats exchanged with a DALI gateway. The first three tests cover the
 * per-ballast text: DALI_ParseBusCfg reads it into a BallastRow, DALI_BuildBusCfg writes a row
 * back, and DALI_BallastFaults lists what a row must not send. The rest cover the thirteen-field
 * settings text built by DALI_BuildGwCfg and DALI_GwCfg, judged by gwCfgContent and read by
 * DALI_ParseGwCfg. Most tests are tables of cases run under SCOPED_TRACE, each on a fresh row or
 * on fresh exampleSettings, so cases share no state. Parse tests start from marked rows or altered
 * settings so that every untouched cell shows, and build tests check the row afterwards because
 * building rewrites limited levels in place.
 */
#include "gateways/dali/daliconfigtexts.h"
#include "gateways/dali/dalitable.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace orv::gw::dali;

namespace {

// "255," fifteen times: scenes 1 to 15 unset.
QString unsetScenes()
{
    // Each entry is four characters, so the result is 60 characters; after the six leading level
    // fields of officeReceived it fills the 21 level positions that come before the fades.
    return QStringLiteral("255,").repeated(15);
}

// The example ballast as the gateway reports it: levels 85, 85, 254, 254, 254, scene 0 at 254,
// fade rate 7, fade time 0, groups 0 and 2, named "Office 1".
QString officeReceived()
{
    // The mask 00005 is binary 101, which is why groups 0 and 2 are the set ones; the sixth level
    // field, 254, is scene 0.
    return QStringLiteral("085,085,254,254,254,254,") + unsetScenes() + QStringLiteral("007,000,00005,Office 1");
}

// One cell per column, indexed by the kCol constants, every cell an empty QString.
BallastRow emptyRow()
{
    return BallastRow(kColumnCount);
}

// A row whose every cell from the name on holds "x": what a parse leaves alone stays "x".
BallastRow markedRow()
{
    // Only columns from kColName to the end are marked; a column before kColName stays empty in
    // both the parsed and the expected row, so there a skipped write cannot be told from a write
    // of an empty string.
    BallastRow row = emptyRow();
    for (int c = kColName; c < kColumnCount; ++c)
        row[c] = QStringLiteral("x");
    return row;
}

// Reads the example ballast and sends it back: level and scene codes come back as the same three
// digits, while the fade fields go out in two digits (07, 00) where three were received.
TEST(DaliBallastText, TheExampleBallastReadsIntoItsCellsAndIsSentBackWithNarrowFades)
{
    BallastRow row = emptyRow();
    // Starting from an empty row, the cells the text carries are the only ones that can become
    // non-empty.
    DALI_ParseBusCfg(officeReceived(), row);
    // Cells hold percent text with one decimal, not the received code: 085 reads as 1.0 and 254 as
    // 100.0.
    EXPECT_EQ(row[kColPhyMinLv], QStringLiteral("1.0"));
    EXPECT_EQ(row[kColMinLv], QStringLiteral("1.0"));
    for (int c : {int{kColMaxLv}, int{kColPowerOnLv}, int{kColSfLv}, int{kColScene0}})
        EXPECT_EQ(row[c], QStringLiteral("100.0")) << c;
    for (int k = 1; k < kScenes; ++k)
        EXPECT_EQ(row[kColScene0 + k], QString()) << "scene " << k << ": 255 is no level";
    // A fade cell holds a caption: its code, a parenthesis, then a padded number, so code 7 gives
    // "7)  44.725" and code 0 gives "0)   0.000"; building takes the code from before the
    // parenthesis.
    EXPECT_EQ(row[kColFadeRate], QStringLiteral("7)  44.725"));
    EXPECT_EQ(row[kColFadeTime], QStringLiteral("0)   0.000"));
    for (int g = 0; g < kGroups; ++g)
        EXPECT_EQ(row[kColGroup0 + g], g == 0 || g == 2 ? QString::number(g) : QString()) << "group " << g;
    EXPECT_EQ(row[kColName], QStringLiteral("Office 1"));
    EXPECT_EQ(row[kColShort], QString()) << "address and status are not the text's";
    EXPECT_EQ(row[kColStatus], QString());

    // Building turns 1.0 back into 085 and 100.0 into 254, and empty scene cells go as 255, so the
    // levels round-trip exactly.
    EXPECT_EQ(DALI_BuildBusCfg(row),
              QStringLiteral("085,085,254,254,254,254,") + unsetScenes() + QStringLiteral("07,00,00005,Office 1"));
}

TEST(DaliBallastText, ReceivedTextsFillWhatTheyCarryAndStopAtTheFirstMissingComma)
{
    struct Case {
        const char* name;
        QString text;
        // Every case starts from markedRow, so listing only the changed cells is enough to state
        // the whole expected row.
        std::vector<std::pair<int, QString>> cells; // what changes; every other cell stays "x"
    };
    // Five fields of four characters, 20 in all; with sixteen "255," scene fields after them a
    // text is 84 characters long before the fade fields start.
    const QString levels = QStringLiteral("000,001,002,254,255,");
    // Worked: "08" reads as 0.1 %, as 008 would; "1e9" does not fit, so the physical minimum keeps
    // its x while the 085 after it still fills the minimum; "085,085;254,254" stops at the
    // semicolon, so only the first two cells change. The mask 32768 is bit 15 alone, giving only
    // group 15.
    const Case cases[] = {
        {"an empty payload reads level 0 into the physical minimum only", QString(), {{kColPhyMinLv, "0.0"}}},
        {"levels 0, 1, 2, 254 and 255 in percent; the text ends after the system-failure level",
         QStringLiteral("000,001,002,254,255"),
         {{kColPhyMinLv, "0.0"}, {kColMinLv, "0.1"}, {kColMaxLv, "0.1"}, {kColPowerOnLv, "100.0"}, {kColSfLv, "102.8"}}},
        {"a field without its comma ends the text: the next columns keep their cells",
         QStringLiteral("085,085;254,254"),
         {{kColPhyMinLv, "1.0"}, {kColMinLv, "1.0"}}},
        {"a truncated field is read as far as it goes and ends the text", QStringLiteral("08"), {{kColPhyMinLv, "0.1"}}},
        {"fade rate 0 and fade time 16 leave their cells empty; the text ends after the mask",
         levels + QStringLiteral("255,").repeated(16) + QStringLiteral("000,016,32768"),
         {{kColPhyMinLv, "0.0"},
          {kColMinLv, "0.1"},
          {kColMaxLv, "0.1"},
          {kColPowerOnLv, "100.0"},
          {kColSfLv, "102.8"},
          {kColFadeRate, ""},
          {kColFadeTime, ""},
          {kColGroup0 + 15, "15"}}},
        {"fade rate 15 and fade time 15 are their last captions",
         levels + QStringLiteral("255,").repeated(16) + QStringLiteral("015,015,00000,"),
         {{kColPhyMinLv, "0.0"},
          {kColMinLv, "0.1"},
          {kColMaxLv, "0.1"},
          {kColPowerOnLv, "100.0"},
          {kColSfLv, "102.8"},
          {kColFadeRate, "15)   2.795"},
          {kColFadeTime, "15) 90.510"},
          {kColName, ""}}},
        {"a name keeps its blanks, commas and line ends",
         levels + QStringLiteral("255,").repeated(16) + QStringLiteral("001,002,00000, Room 1, left\r"),
         {{kColPhyMinLv, "0.0"},
          {kColMinLv, "0.1"},
          {kColMaxLv, "0.1"},
          {kColPowerOnLv, "100.0"},
          {kColSfLv, "102.8"},
          {kColFadeRate, "1) 357.796"},
          {kColFadeTime, "2)   1.000"},
          {kColName, " Room 1, left\r"}}},
        {"a level that does not fit its number leaves its cell and the text goes on",
         QStringLiteral("1e9,085"),
         {{kColMinLv, "1.0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rows start marked, so a cell the parse skips matches the x kept in the expected
        // row.
        BallastRow row = markedRow();
        BallastRow expected = markedRow();
        for (const auto& [col, text] : c.cells)
            expected[col] = text;
        // 84 characters are 21 four-character fields: the five levels and sixteen scenes. A longer
        // text reaches the fade fields, and by then the parse has written every scene cell (all
        // 255 here, so empty) and every group cell, which is empty unless the mask set it.
        if (c.text.size() > 84) {
            // Past the levels and fades every scene and group cell is written.
            for (int k = 0; k < kScenes; ++k)
                expected[kColScene0 + k] = QString();
            for (int g = 0; g < kGroups; ++g) {
                // A group cell the case listed keeps its expected number; only the still-marked
                // ones are turned empty.
                if (expected[kColGroup0 + g] == QLatin1String("x"))
                    expected[kColGroup0 + g] = QString();
            }
        }
        DALI_ParseBusCfg(c.text, row);
        // Comparing whole rows catches a write to any cell the case did not list.
        EXPECT_EQ(row, expected);
    }
}

// Sending limits each level to 0..100 % except the physical minimum, codes empty cells, and writes
// the limited values back into the row it was given.
TEST(DaliBallastText, SendingLimitsTheLevelsCodesEmptyCellsAndKeepsThePhysicalMinimum)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, QString>> cells;
        QString sent;
        // Cells the build changes in the row; every other cell must come back as it was set.
        std::vector<std::pair<int, QString>> rewritten;
    };
    // Sixteen unset scenes, 64 characters, the scene part of every expected text here.
    const QString scenes255 = QStringLiteral("255,").repeated(16);
    // Worked: in the physical minimum 102.8 goes as 255 unchanged, while in the minimum it is
    // limited to 100, sent as 254 and rewritten "100"; "-3" becomes 0, sent 000 and rewritten "0";
    // "0,1" is read as 0.1 and sent 001. Mask 32770 is 32768 + 2, bits 15 and 1, from a cell
    // holding "15" and one holding a blank. An empty name still goes as one blank.
    const Case cases[] = {
        {"an empty row: levels 0, scenes 255, fades 00, no group, a blank for the name",
         {{kColName, "   "}},
         QStringLiteral("000,000,000,000,000,") + scenes255 + QStringLiteral("00,00,00000, "),
         {}},
        {"102.8 stays 255 in the physical minimum; the other levels are limited to 100 and rewritten",
         {{kColPhyMinLv, "102.8"}, {kColMinLv, "102.8"}, {kColMaxLv, "-3"}, {kColPowerOnLv, "0,1"}, {kColSfLv, "0.2"}},
         QStringLiteral("255,254,000,001,026,") + scenes255 + QStringLiteral("00,00,00000, "),
         {{kColMinLv, "100"}, {kColMaxLv, "0"}}},
        {"a scene of 150 is limited, an empty scene is 255",
         {{kColScene0 + 3, "150"}, {kColScene0 + 4, "1.0"}},
         QStringLiteral("000,000,000,000,000,255,255,255,254,085,") + QStringLiteral("255,").repeated(11)
             + QStringLiteral("00,00,00000, "),
         {{kColScene0 + 3, "100"}}},
        {"fade captions give their numbers; any text in a group cell is membership; the name is trimmed",
         {{kColFadeRate, "12)   7.906"},
          {kColFadeTime, "3)   1.414"},
          {kColGroup0 + 1, " "},
          {kColGroup0 + 15, "15"},
          {kColName, "  Hall  "}},
         QStringLiteral("000,000,000,000,000,") + scenes255 + QStringLiteral("12,03,32770,Hall"),
         {}},
        {"a line end in a name is left to the command line",
         {{kColName, "A\rB"}},
         QStringLiteral("000,000,000,000,000,") + scenes255 + QStringLiteral("00,00,00000,A\rB"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallastRow row = emptyRow();
        for (const auto& [col, text] : c.cells)
            row[col] = text;
        // The expected row starts as the row was filled, so only the listed rewrites may differ
        // after building.
        BallastRow expected = row;
        for (const auto& [col, text] : c.rewritten)
            expected[col] = text;
        // The build runs before the row comparison, which then sees any cell it rewrote.
        EXPECT_EQ(DALI_BuildBusCfg(row), c.sent);
        EXPECT_EQ(row, expected);
    }
}

// The example settings: update-on-fading clear, 192.168.100.246 / 255.255.255.0, no router,
// port 502, keep-alive 30 s, "ModBus TCP", "RS485", 9600, "none-1stop", slave 1, failsafe off
// at level 100.
DaliSettings exampleSettings()
{
    // Only the fields named here are set; updateOnFading, the router, failsafe and failsafeLvl
    // keep their defaults, which the expected text shows as 0, a blank field, -1 (failsafe off)
    // and 100.
    DaliSettings s;
    s.side.ip = QStringLiteral("192.168.100.246");
    s.side.netMask = QStringLiteral("255.255.255.0");
    s.side.port = QStringLiteral("502");
    s.side.timeout = QStringLiteral("30");
    // Mode 1 goes out as 2 in the seventh field.
    s.side.mode = 1;
    orv::gw::RtuPortValues rtu;
    rtu.rs485 = 1;
    // Baud index 3 goes out as 9600.
    rtu.baudios = 3;
    rtu.parityIndex = 0;
    rtu.slave = QStringLiteral("1");
    // One serial port; the text is built from rtu[0].
    s.side.rtu = {rtu};
    // Carried only while failsafe is on; with it off the text holds -1 in its place.
    s.tmoutFailsafe = QStringLiteral("180");
    return s;
}

// What must not reach a ballast: every such cell of a row, in column order, named by its column
// title. Sending limits the levels to 0..100 % itself, so only a loaded table calls those out.
TEST(DaliBallastText, TheFaultsAreEveryCellTheBallastMustNotReceive)
{
    // limitsMend is true for a row about to be sent, whose levels the build limits itself, so a
    // level outside 0..100 is not reported; with it false, as for a loaded table, such a level is
    // a fault naming the bound it would be sent as. Maximum below minimum is checked against the
    // limited values, so 150 and 120 both become 100 and pass, and a minimum that is no number is
    // not compared.
    const struct {
        const char* name;
        std::vector<std::pair<int, const char*>> cells;
        bool limitsMend;
        std::vector<std::pair<int, const char*>> faults; // column and text of each
    } cases[] = {
        {"an empty row goes", {}, false, {}},
        {"cells read from a ballast go",
         {{kColMinLv, "1.0"},
          {kColMaxLv, "100.0"},
          {kColScene0, "100.0"},
          {kColFadeRate, "7)  44.725"},
          {kColFadeTime, "15) 90.510"},
          {kColGroup0, "x"}},
         false,
         {}},
        {"typed levels with a comma go", {{kColMinLv, "5,5"}, {kColMaxLv, "50,5"}}, false, {}},
        {"a maximum level below the minimum",
         {{kColMinLv, "100"}, {kColMaxLv, "0"}},
         true,
         {{kColMaxLv, "MaxLv: 0 % is below MinLv 100 %"}}},
        {"an empty maximum level reads as 0", {{kColMinLv, "20"}}, true, {{kColMaxLv, "MaxLv: 0 % is below MinLv 20 %"}}},
        {"a maximum level equal to the minimum goes", {{kColMinLv, "40"}, {kColMaxLv, "40,0"}}, true, {}},
        {"sending compares the limited levels", {{kColMinLv, "150"}, {kColMaxLv, "120"}}, true, {}},
        {"a level that is no number",
         {{kColPowerOnLv, "1x"}},
         true,
         {{kColPowerOnLv, "PonLv: \"1x\" is not a level in percent"}}},
        {"a scene that is no number",
         {{kColScene0 + 3, "abc"}},
         true,
         {{kColScene0 + 3, "S03: \"abc\" is not a level in percent"}}},
        {"a loaded level above 100", {{kColSfLv, "150"}}, false, {{kColSfLv, "SfLv: \"150\" is outside 0..100 % (sent as 100)"}}},
        {"a loaded scene below 0",
         {{kColScene0 + 15, "-5"}},
         false,
         {{kColScene0 + 15, "S15: \"-5\" is outside 0..100 % (sent as 0)"}}},
        {"the same level about to be sent is limited, not refused", {{kColSfLv, "150"}}, true, {}},
        {"a fade rate of no code of its menu",
         {{kColFadeRate, "16)  1.000"}},
         true,
         {{kColFadeRate, "FadeRate: \"16)  1.000\" is not a value of its menu"}}},
        {"fade rate 0 is no item of its menu",
         {{kColFadeRate, "0)   0.000"}},
         true,
         {{kColFadeRate, "FadeRate: \"0)   0.000\" is not a value of its menu"}}},
        {"a fade time that is no caption",
         {{kColFadeTime, "slow"}},
         true,
         {{kColFadeTime, "FadeTime: \"slow\" is not a value of its menu"}}},
        {"fade time 0 is an item", {{kColFadeTime, "0)   0.000"}}, true, {}},
        {"every fault in column order",
         {{kColScene0, "x"}, {kColMinLv, "50"}, {kColMaxLv, "10"}},
         true,
         {{kColMaxLv, "MaxLv: 10 % is below MinLv 50 %"}, {kColScene0, "S00: \"x\" is not a level in percent"}}},
        {"several faulty values of one loaded row, each named",
         {{kColMinLv, "abc"}, {kColSfLv, "150"}, {kColFadeTime, "slow"}, {kColScene0 + 1, "-5"}},
         false,
         {{kColMinLv, "MinLv: \"abc\" is not a level in percent"},
          {kColSfLv, "SfLv: \"150\" is outside 0..100 % (sent as 100)"},
          {kColFadeTime, "FadeTime: \"slow\" is not a value of its menu"},
          {kColScene0 + 1, "S01: \"-5\" is outside 0..100 % (sent as 0)"}}},
        {"a faulty minimum is not held against the maximum",
         {{kColMinLv, "x"}, {kColMaxLv, "5"}},
         true,
         {{kColMinLv, "MinLv: \"x\" is not a level in percent"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BallastRow row = emptyRow();
        for (const auto& [col, text] : c.cells)
            row[col] = QString::fromLatin1(text);
        // Faults come in column order, each carrying its column and a message led by the column
        // title, as S03 or MaxLv.
        const std::vector<BallastFault> faults = DALI_BallastFaults(row, c.limitsMend);
        // Asserted so that the indexing below stays within both vectors.
        ASSERT_EQ(faults.size(), c.faults.size());
        for (std::size_t i = 0; i < faults.size(); ++i) {
            EXPECT_EQ(faults[i].col, c.faults[i].first);
            EXPECT_EQ(faults[i].text, QString::fromLatin1(c.faults[i].second));
        }
    }
}

TEST(DaliSettingsText, TheExampleSettingsGoOutAsThirteenFieldsAndReadBackTheSame)
{
    // Fields in order: fading flag, address, mask, router (a blank for none), port and keep-alive
    // in five digits, mode, serial line, baud, parity, slave in three digits, failsafe time-out
    // (-1 with failsafe off) and failsafe level in three digits.
    const QString text = QStringLiteral("0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,001,-1,100");
    EXPECT_EQ(DALI_BuildGwCfg(exampleSettings()), text);

    // Every field the text carries is first set to something else, so reading back must overwrite
    // each one, and failsafe starts true so that the -1 must clear it.
    DaliSettings read = exampleSettings();
    read.side.ip = read.side.netMask = QStringLiteral("1.1.1.1");
    read.side.gateway = QStringLiteral("1.1.1.1");
    read.side.mode = 0;
    read.side.rtu[0] = {0, 0, 0, 3, QStringLiteral("9")};
    read.failsafe = true;
    read.failsafeLvl = QStringLiteral("7");
    // The return is the count of fields read.
    EXPECT_EQ(DALI_ParseGwCfg(text, read), 13);
    EXPECT_EQ(DALI_BuildGwCfg(read), text);
    EXPECT_EQ(read.side.gateway, QString()) << "a blank router is none";
    // The -1 clears failsafe but does not overwrite tmoutFailsafe, so the 180 set before survives.
    EXPECT_EQ(read.tmoutFailsafe, QStringLiteral("180")) << "failsafe off keeps the time-out text";
}

// The text sent is made from the values the judge read: a number field goes as the number a
// gateway file writes of its text, so a text with a comma, a blank or a letter after its number
// neither adds a field nor reaches the gateway as typed; the text has 13 fields whatever the
// settings hold, refused or not. Valid settings go as they always went.
TEST(DaliSettingsText, TheTextSentIsWhatTheJudgeReadInThirteenFields)
{
    struct Case {
        const char* name;
        std::function<void(DaliSettings&)> change; // from the example settings
        const char* sent;
        // Field name of the first failure the judge reports, compared below against an empty
        // QString when the case expects none.
        const char* refused = ""; // the key the judge refuses first; "" none
    };
    // Worked: "5,02" goes as 00005 and "80a" as 00080; "0,502" goes as 00000 and is refused as
    // Port; with failsafe off a level of -5 goes as 000 and 99999 as 100, while with failsafe on
    // 99999 goes as typed and is refused; a slave of "12,5" goes as 012; a mask with a comma goes
    // as an empty field.
    const Case cases[] = {
        {"the example settings", [](DaliSettings&) {}, "0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,001,-1,100"},
        {"failsafe on at 180 s and 40 %",
         [](DaliSettings& s) {
             s.failsafe = true;
             s.failsafeLvl = QStringLiteral("40");
         },
         "0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,001,00180,040"},
        {"every field away from its default",
         [](DaliSettings& s) {
             s.updateOnFading = true;
             s.side.ip = QStringLiteral("10.0.0.9");
             s.side.netMask = QStringLiteral("255.0.0.0");
             s.side.gateway = QStringLiteral("10.0.0.1");
             s.side.port = QStringLiteral("65535");
             s.side.timeout = QStringLiteral("0");
             s.side.mode = 2;
             s.side.rtu[0] = {0, 5, 0, 3, QStringLiteral("255")};
             s.failsafe = true;
             s.tmoutFailsafe = QStringLiteral("3600");
             s.failsafeLvl = QStringLiteral("0");
         },
         "1,10.0.0.9,255.0.0.0,10.0.0.1,65535,00000,3,0,38400,3,255,03600,000"},
        {"port 5,02 goes as 5", [](DaliSettings& s) { s.side.port = QStringLiteral("5,02"); },
         "0,192.168.100.246,255.255.255.0, ,00005,00030,2,1,9600,0,001,-1,100"},
        {"port 80a goes as 80", [](DaliSettings& s) { s.side.port = QStringLiteral("80a"); },
         "0,192.168.100.246,255.255.255.0, ,00080,00030,2,1,9600,0,001,-1,100"},
        {"port 5 02 goes as 5", [](DaliSettings& s) { s.side.port = QStringLiteral("5 02"); },
         "0,192.168.100.246,255.255.255.0, ,00005,00030,2,1,9600,0,001,-1,100"},
        {"a port with three commas goes as its leading number", [](DaliSettings& s) { s.side.port = QStringLiteral("1,2,3,4"); },
         "0,192.168.100.246,255.255.255.0, ,00001,00030,2,1,9600,0,001,-1,100"},
        {"port 0,502 is refused as the port 0 a gateway file reads",
         [](DaliSettings& s) { s.side.port = QStringLiteral("0,502"); },
         "0,192.168.100.246,255.255.255.0, ,00000,00030,2,1,9600,0,001,-1,100", "Port"},
        {"a level of -5 with failsafe off goes at 0", [](DaliSettings& s) { s.failsafeLvl = QStringLiteral("-5"); },
         "0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,001,-1,000"},
        {"a level of 99999 with failsafe off goes at 100", [](DaliSettings& s) { s.failsafeLvl = QStringLiteral("99999"); },
         "0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,001,-1,100"},
        {"a level of 99999 with failsafe on is refused",
         [](DaliSettings& s) {
             s.failsafe = true;
             s.failsafeLvl = QStringLiteral("99999");
         },
         "0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,001,00180,99999", "FailsafeLvl"},
        {"commas in the other number fields end their numbers",
         [](DaliSettings& s) {
             s.side.timeout = QStringLiteral("30,5");
             s.side.rtu[0].slave = QStringLiteral("12,5");
             s.failsafe = true;
             s.tmoutFailsafe = QStringLiteral("180,5");
             s.failsafeLvl = QStringLiteral("40,5");
         },
         "0,192.168.100.246,255.255.255.0, ,00502,00030,2,1,9600,0,012,00180,040"},
        {"addresses with a comma are no addresses",
         [](DaliSettings& s) {
             s.side.netMask = QStringLiteral("255,255.0.0");
             s.side.gateway = QStringLiteral("10.0,0.1");
         },
         "0,192.168.100.246,, ,00502,00030,2,1,9600,0,001,-1,100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DaliSettings s = exampleSettings();
        c.change(s);
        // One call gives both the text and the judgement of its content, so the two cannot
        // disagree about the settings they came from.
        const GwCfgText cfg = DALI_GwCfg(s);
        EXPECT_EQ(cfg.text.toStdString(), c.sent);
        // Twelve commas make thirteen fields whatever a setting holds, because no comma inside a
        // value reaches the text.
        EXPECT_EQ(cfg.text.count(QLatin1Char(',')), 12);
        EXPECT_EQ(cfg.content.failed() ? cfg.content.failures().constFirst().field : QString(), QString::fromLatin1(c.refused));
        // The form judges and the dialogue sends through the two faces of the same step.
        EXPECT_EQ(DALI_BuildGwCfg(s), cfg.text);
        EXPECT_EQ(gwCfgContent(s).failures(), cfg.content.failures());
    }
}

TEST(DaliSettingsText, EachReceivedFieldTakesOnlyWhatItsSettingCanHold)
{
    struct Case {
        const char* name;
        QString text;
        int fields;
        std::function<void(DaliSettings&)> change; // from the example settings with failsafe on
    };
    // Six fields; 00503 and 00040 read back as "503" and "40", without their leading zeros.
    const QString head = QStringLiteral("1,10.0.0.9,255.0.0.0,10.0.0.1,00503,00040,");
    // Applies what head carries, so each case names only the fields after it.
    const auto headApplied = [](DaliSettings& s) {
        s.updateOnFading = true;
        s.side.ip = QStringLiteral("10.0.0.9");
        s.side.netMask = QStringLiteral("255.0.0.0");
        s.side.gateway = QStringLiteral("10.0.0.1");
        s.side.port = QStringLiteral("503");
        s.side.timeout = QStringLiteral("40");
    };
    const Case cases[] = {
        {"an empty payload only clears failsafe", QString(), 0, [](DaliSettings& s) { s.failsafe = false; }},
        {"11 fields: a gateway without failsafe settings", head + QStringLiteral("1,0,19200,2,012"), 11,
         [&](DaliSettings& s) {
             headApplied(s);
             s.side.mode = 0;
             s.side.rtu[0] = {0, 4, 0, 2, QStringLiteral("12")};
             s.failsafe = false;
         }},
        {"12 fields: the time-out is taken, failsafe still ends clear", head + QStringLiteral("2,1,9600,0,001,00200"), 12,
         [&](DaliSettings& s) {
             headApplied(s);
             s.tmoutFailsafe = QStringLiteral("200");
             s.failsafe = false;
         }},
        {"13 fields with failsafe on at 30 %", head + QStringLiteral("2,1,9600,0,001,00200,030"), 13,
         [&](DaliSettings& s) {
             headApplied(s);
             s.tmoutFailsafe = QStringLiteral("200");
             s.failsafeLvl = QStringLiteral("30");
         }},
        {"14 fields: the one after the 13th is not read", head + QStringLiteral("2,1,9600,0,001,00200,030,9"), 13,
         [&](DaliSettings& s) {
             headApplied(s);
             s.tmoutFailsafe = QStringLiteral("200");
             s.failsafeLvl = QStringLiteral("30");
         }},
        {"mode 0 is both", head + QStringLiteral("0,1,9600,0,001,-1,100"), 13,
         [&](DaliSettings& s) {
             headApplied(s);
             s.side.mode = 2;
             s.failsafe = false;
         }},
        {"mode 3 is both", head + QStringLiteral("3,1,9600,0,001,-1,100"), 13,
         [&](DaliSettings& s) {
             headApplied(s);
             s.side.mode = 2;
             s.failsafe = false;
         }},
        {"values the settings cannot take leave them: fading 2, bad addresses, mode x, line 2, baud 9601, parity 4",
         QStringLiteral("2,300.1.1.1,1.2.3,x,x,x,x,2,9601,4,x,x,x"), 13,
         [](DaliSettings& s) {
             s.side.ip.clear();
             s.side.netMask.clear();
             s.side.port = QStringLiteral("0");
             s.side.rtu[0].slave = QStringLiteral("0");
             s.failsafeLvl = QStringLiteral("0");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DaliSettings start = exampleSettings();
        // Failsafe starts on, so a parse that clears it shows in the built text.
        start.failsafe = true;
        DaliSettings got = start;
        EXPECT_EQ(DALI_ParseGwCfg(c.text, got), c.fields);
        DaliSettings expected = start;
        c.change(expected);
        // Comparing built texts covers every field the text carries; the time-out is then checked
        // directly because with failsafe off the built text holds -1 instead of it.
        EXPECT_EQ(DALI_BuildGwCfg(got), DALI_BuildGwCfg(expected));
        EXPECT_EQ(got.tmoutFailsafe, expected.tmoutFailsafe);
        EXPECT_EQ(got.side.gateway, expected.side.gateway);
    }
}

TEST(DaliSettingsText, SendingFormatsEveryFieldWithItsDigits)
{
    DaliSettings s = exampleSettings();
    s.updateOnFading = true;
    s.side.ip = QStringLiteral("010.0.0.1");
    s.side.netMask = QStringLiteral("bad");
    s.side.gateway = QStringLiteral("192.168.1.1");
    s.side.port = QStringLiteral("123456");
    s.side.timeout = QStringLiteral("7");
    s.side.mode = 0;
    // Unchosen serial line and parity go as -1, and an unchosen baud rate as an empty field.
    s.side.rtu[0] = {-1, -1, 0, -1, QStringLiteral("12.5")};
    s.failsafe = true;
    s.tmoutFailsafe = QStringLiteral("5");
    s.failsafeLvl = QStringLiteral("1000");
    EXPECT_EQ(DALI_BuildGwCfg(s), QStringLiteral("1,10.0.0.1,,192.168.1.1,123456,00007,1,-1,,-1,012,00005,1000"));
    s.side.port = QStringLiteral("TCP");
    s.side.mode = 2;
    // Section 4..6 is port, keep-alive and mode; mode 2 goes out as 3.
    EXPECT_EQ(DALI_BuildGwCfg(s).section(QLatin1Char(','), 4, 6), QStringLiteral("00000,00007,3"))
        << "a port that is no number goes as the 0 a gateway file reads of it (and is refused)";
    s.side.port = QStringLiteral("-1e30");
    // -9223372036854775808 is the lowest signed 64-bit value, and it goes out with all its digits
    // rather than being padded or cut to five.
    EXPECT_EQ(DALI_BuildGwCfg(s).section(QLatin1Char(','), 4, 4), QStringLiteral("-9223372036854775808"))
        << "the lowest whole number keeps its digits";
}

// What the settings text carries is judged as a gateway file's content is: a negative keep-alive
// goes as none (0), as every gateway file writes it; a port, a serial choice, a slave beyond its
// byte or, with failsafe on, a negative time-out or a level beyond 0..100 % fails its key with the
// value refused and the range the gateway takes. Failsafe off, neither failsafe value is judged:
// the time-out is sent as -1 whatever the field holds, and the level is sent brought within
// 0..100.
TEST(DaliSettingsText, WhatTheTextCarriesIsJudgedAsAGatewayFilesContent)
{
    using orv::core::FieldFault;
    struct Case {
        const char* name;
        std::function<void(DaliSettings&)> change; // from the example settings
        const char* field;                         // the key refused; "" none
        FieldFault fault;
        std::int64_t lo, hi;
        const char* value;
        // section(4) of the built text, since sections count from 0.
        const char* sent = ""; // fields 5 to 13 of the text, where it is sent
    };
    // lo, hi and value are only checked for this fault kind.
    constexpr auto kRange = FieldFault::OutOfRange;
    // The largest signed 32-bit value, the top of the range a negative failsafe time-out is
    // refused against.
    constexpr std::int64_t kInt32 = 2147483647;
    // Worked: a keep-alive of -5 goes as 00000 and 99999 keeps its digits, neither refused; slave
    // 300 or -5 is refused against 0..255, port 0 or 70000 against 1..65535, and "tcp" as
    // NotValid; an unchosen line, baud or parity is NotValid. With failsafe on a level that is
    // empty or has no digits goes as 000. In the last case port and slave are both bad, and port
    // is reported because it comes first in the text.
    const Case cases[] = {
        {"the example", [](DaliSettings&) {}, "", kRange, 0, 0, "", "00502,00030,2,1,9600,0,001,-1,100"},
        {"a negative keep-alive goes as none", [](DaliSettings& s) { s.side.timeout = QStringLiteral("-5"); }, "", kRange, 0, 0,
         "", "00502,00000,2,1,9600,0,001,-1,100"},
        {"a keep-alive beyond 16 bits keeps its digits", [](DaliSettings& s) { s.side.timeout = QStringLiteral("99999"); }, "",
         kRange, 0, 0, "", "00502,99999,2,1,9600,0,001,-1,100"},
        {"slave 0 is taken as the gateway files take it", [](DaliSettings& s) { s.side.rtu[0].slave = QStringLiteral("0"); }, "",
         kRange, 0, 0, "", "00502,00030,2,1,9600,0,000,-1,100"},
        {"slave 255", [](DaliSettings& s) { s.side.rtu[0].slave = QStringLiteral("255"); }, "", kRange, 0, 0, "",
         "00502,00030,2,1,9600,0,255,-1,100"},
        {"slave 300", [](DaliSettings& s) { s.side.rtu[0].slave = QStringLiteral("300"); }, "Slave", kRange, 0, 255, "300"},
        {"slave -5", [](DaliSettings& s) { s.side.rtu[0].slave = QStringLiteral("-5"); }, "Slave", kRange, 0, 255, "-5"},
        {"port 70000", [](DaliSettings& s) { s.side.port = QStringLiteral("70000"); }, "Port", kRange, 1, 65535, "70000"},
        {"port 0", [](DaliSettings& s) { s.side.port = QStringLiteral("0"); }, "Port", kRange, 1, 65535, "0"},
        {"a port without digits", [](DaliSettings& s) { s.side.port = QStringLiteral("tcp"); }, "Port", FieldFault::NotValid, 1,
         65535, "tcp"},
        {"no serial line chosen", [](DaliSettings& s) { s.side.rtu[0].rs485 = -1; }, "RS485", FieldFault::NotValid, 0, -1, ""},
        {"no baud rate chosen", [](DaliSettings& s) { s.side.rtu[0].baudios = -1; }, "Baudios", FieldFault::NotValid, 0, -1, ""},
        {"no parity chosen", [](DaliSettings& s) { s.side.rtu[0].parityIndex = -1; }, "Paridad", FieldFault::NotValid, 0, -1, ""},
        {"failsafe on at 180 s and 40 %",
         [](DaliSettings& s) {
             s.failsafe = true;
             s.failsafeLvl = QStringLiteral("40");
         },
         "", kRange, 0, 0, "", "00502,00030,2,1,9600,0,001,00180,040"},
        {"a failsafe time-out beyond its field keeps its digits",
         [](DaliSettings& s) {
             s.failsafe = true;
             s.tmoutFailsafe = QStringLiteral("123456");
         },
         "", kRange, 0, 0, "", "00502,00030,2,1,9600,0,001,123456,100"},
        {"a negative failsafe time-out",
         [](DaliSettings& s) {
             s.failsafe = true;
             s.tmoutFailsafe = QStringLiteral("-5");
         },
         "TmoutFailsafe", kRange, 0, kInt32, "-5"},
        {"a negative failsafe time-out with failsafe off is not sent", [](DaliSettings& s) { s.tmoutFailsafe = "-5"; }, "",
         kRange, 0, 0, "", "00502,00030,2,1,9600,0,001,-1,100"},
        {"a level of 500 with failsafe on",
         [](DaliSettings& s) {
             s.failsafe = true;
             s.failsafeLvl = QStringLiteral("500");
         },
         "FailsafeLvl", kRange, 0, 100, "500"},
        {"a level of -1 with failsafe on",
         [](DaliSettings& s) {
             s.failsafe = true;
             s.failsafeLvl = QStringLiteral("-1");
         },
         "FailsafeLvl", kRange, 0, 100, "-1"},
        {"a level without digits with failsafe on goes as 0",
         [](DaliSettings& s) {
             s.failsafe = true;
             s.failsafeLvl = QStringLiteral("full");
         },
         "", kRange, 0, 0, "", "00502,00030,2,1,9600,0,001,00180,000"},
        {"an empty level with failsafe on goes as 0",
         [](DaliSettings& s) {
             s.failsafe = true;
             s.failsafeLvl.clear();
         },
         "", kRange, 0, 0, "", "00502,00030,2,1,9600,0,001,00180,000"},
        {"a level of 0 with failsafe on",
         [](DaliSettings& s) {
             s.failsafe = true;
             s.failsafeLvl = QStringLiteral("0");
         },
         "", kRange, 0, 0, "", "00502,00030,2,1,9600,0,001,00180,000"},
        {"a level of 100 with failsafe on", [](DaliSettings& s) { s.failsafe = true; }, "", kRange, 0, 0, "",
         "00502,00030,2,1,9600,0,001,00180,100"},
        {"port 65535", [](DaliSettings& s) { s.side.port = QStringLiteral("65535"); }, "", kRange, 0, 0, "",
         "65535,00030,2,1,9600,0,001,-1,100"},
        {"a level of 500 with failsafe off goes at its bound", [](DaliSettings& s) { s.failsafeLvl = QStringLiteral("500"); }, "",
         kRange, 0, 0, "", "00502,00030,2,1,9600,0,001,-1,100"},
        {"the first refused value is the first one the text carries",
         [](DaliSettings& s) {
             s.side.rtu[0].slave = QStringLiteral("300");
             s.side.port = QStringLiteral("0");
         },
         "Port", kRange, 1, 65535, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DaliSettings s = exampleSettings();
        c.change(s);
        // Judges the settings without building the text.
        const orv::core::FrameBytes judged = gwCfgContent(s);
        // An empty field name marks a case the judge must accept.
        if (*c.field == '\0') {
            EXPECT_FALSE(judged.failed()) << judged.failedFields().join(u' ').toStdString();
            // Accepted settings must still go out as the expected fields 5 to 13.
            EXPECT_EQ(DALI_BuildGwCfg(s).section(QLatin1Char(','), 4), QString::fromLatin1(c.sent));
            continue;
        }
        // Asserted so that constFirst below has an element.
        ASSERT_TRUE(judged.failed());
        const orv::core::FailedField& f = judged.failures().constFirst();
        EXPECT_EQ(f.field, QString::fromLatin1(c.field));
        EXPECT_EQ(f.fault, c.fault);
        // NotValid cases carry range numbers in the table that are not compared.
        if (c.fault == kRange) {
            EXPECT_EQ(f.lo, c.lo);
            EXPECT_EQ(f.hi, c.hi);
            EXPECT_EQ(f.value, QString::fromLatin1(c.value));
        }
    }
}

} // namespace
