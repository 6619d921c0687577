/*
 * Checks the generated file byte for byte for the W and Plain layouts. Frame descriptions are
 * checked once at namespace scope; whole contents are compared with golden data; tails are chosen
 * by the grid and settings checked at fixed offsets. The summary dialog is tested in two
 * languages, and refusals must leave an existing file untouched. The fixture writes the ini before
 * every settings load, so each case sees only its own keys. content builds the image in memory
 * through cerberusFile, while generateCerberusFile is used where the written .Orvn file and the
 * dialog matter; bytes are compared as spaced hex so failures print readable differences.
 */
#include "../common/frameconformance.h"
#include "core/framefile.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/cerberus/cerberusfile.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "testenv.h"
#include "tests/gateways/cerberus/cerberusgolden.h"
#include "tests/gateways/common/gatewayfilefixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <array>
#include <initializer_list>

using namespace orv;
using gw::cerberus::CerberusImage;
using gw::cerberus::CerberusSettings;
using gw::cerberus::Variant;

namespace {

// The file's frame: its first line, the Modbus block at their offsets, the tail and the own part.
const bool kFrame1 =
    test::expectFrame({"CERBERUSMK7022_V1", []() -> const core::FrameVariant& { return gw::cerberus::cerberusFileFrames()[0]; },
                       128, 66, 194, 201, true, "QUENDERLIN-RUZ-CERBERUSMK7022-V.1.0 ", QByteArray(64, ' ')});
// Both frames are described with the same numbers and differ only in the header text; each
// expectFrame call runs during dynamic initialisation, before any test.
const bool kFrame2 =
    test::expectFrame({"CERBERUSMK7022_V2", []() -> const core::FrameVariant& { return gw::cerberus::cerberusFileFrames()[1]; },
                       128, 66, 194, 201, true, "QUENDERLIN-RUZ-CERBERUSMK7022-V.2.0 ", QByteArray(64, ' ')});

using namespace test::cerberusgolden;

// The project configuration name set here matches the ini and .Orvn file names the tests read and
// write.
class CerberusFile : public test::GatewayFileFixture {
protected:
    void SetUp() override
    {
        GatewayFileFixture::SetUp();
        env.services().project.FicheroConfProyecto = QStringLiteral("CerberusMK7022");
    }

    CerberusSettings settings(Variant variant, const QByteArray& ini = {})
    {
        // The ini is written even when empty, replacing any keys a previous case left.
        test::writeAll(projectFile(QStringLiteral("CerberusMK7022.ini")), ini);
        return CerberusSettings::load(env.services().settings, variant);
    }

    QByteArray content(Variant variant, const core::GridModel& grid, const QByteArray& ini = {}, std::int64_t tuning = 0)
    {
        const CerberusImage f = gw::cerberus::cerberusFile(settings(variant, ini), grid, tuning, env.clock.now());
        // EXPECT rather than ASSERT: the bytes are still returned, so a failing build also shows
        // how its content differs.
        EXPECT_EQ(f.outcome, CerberusImage::Ready);
        EXPECT_FALSE(f.content.failed()) << f.content.failedFields().join(u',').toStdString();
        return f.content.bytes();
    }
};

// Both fixed rows, station A/12 with its elements out of order, station B/3 and an inactive row.
TEST_F(CerberusFile, TheWLayoutByteForByte)
{
    const core::GridModel grid = goldenGridW();
    const QByteArray expected = goldenContentW();
    // The size check catches a change to the golden data before the hex comparison runs.
    ASSERT_EQ(expected.size(), 385);
    const QByteArray got = content(Variant::W, grid);
    EXPECT_EQ(got.toHex(' '), expected.toHex(' '));
}

// The communication-error row and station A/12 with elements 0010, 0002 and 0005.
TEST_F(CerberusFile, ThePlainLayoutByteForByte)
{
    const core::GridModel grid = gridOf({
        {"1 Comunication error with Cerberus", "-", "-", "-", "Comms", "2", "0-Ent", "0-Ana", "1-Si"},
        {"1501 ELEM. DS11-I Interective sensor", "A", "12", "0010", "p1", "3", "0-Ent", "1-Dig", "1-Si"},
        {"1502 ELEM. DS11-I Manual call point", "A", "12", "0002", "p2", "4", "0-Ent", "1-Dig", "1-Si"},
        {"1508 ELEM. DS11-A Analog plus", "A", "12", "0005", "p3", "5", "0-Ent", "1-Dig", "1-Si"},
    });
    // Rows arrive as elements 0010, 0002, 0005 and leave sorted by element, and their grid
    // addresses 3, 4 and 5 appear as registers 2, 3 and 4.
    const QByteArray expected = frameHead("-V.1.0") + QByteArray(7, ' ') + panelLine("01 00") + statesPlain()
                                + QByteArray::fromHex("01 00"                // one station
                                                      "57 0C 00 00 00 02 00" // W, DMS 12, points 0..2
                                                      "03 00"                // three points
                                                      "03 00 14 02 00"       // 0002: register 3, code 20
                                                      "04 00 16 05 00"       // 0005: register 4, code 22
                                                      "02 00 13 10 00");     // 0010: register 2, code 19
    ASSERT_EQ(expected.size(), 260);
    EXPECT_EQ(content(Variant::Plain, grid).toHex(' '), expected.toHex(' '));
}

struct TailCase {
    const char* name;
    Variant variant;
    std::vector<Fila> rows;
    const char* errorRegister; // offset 210
    const char* tail;          // from the station count to the end
};

// What the grid decides, from the station count on.
TEST_F(CerberusFile, StationsPointsAndRegistersFollowTheGrid)
{
    // An error row marked 0-No, to show that an inactive row yields no communication-error
    // register.
    const Fila inactiveError{"1 Comunication error with Cerberus", "-", "-", "-", "", "8", "0-Ent", "0-Ana", "0-No"};
    const TailCase cases[] = {
        {"only synchronisation rows: no station, one record each in grid order",
         Variant::W,
         {inactiveError, kSync9, {"2 Force synchronization of registers", "-", "-", "-", "", "10", "0-Ent", "0-Ana", "1-Si"}},
         "FF FF",
         "00 00 09 00"
         "000000000000 000000000000 000000000000 000000000000 000000000000 000000000000 000000000000"
         "08 00 65 00 00 00 09 00 65 00 00 00"
         "09 00 0000 00A0 0100 01A0 0200 02A0 0300 03A0 0400 04A0 0500 05A0 0600 06A0 0800 07A0 0900 0820"},
        {"DMS 012 and 12 are one station; addresses 8 and 20; E/S 0 against 1",
         Variant::W,
         {kErrorCom8,
          {"1501 ELEM. DS11-I Interactive sensor", "A", "012", "0001", "", "20", "0-Ent", "1-Dig", "1-Si"},
          {"1501 ELEM. DS11-I Interactive sensor", "A", "12", "0002", "", "21", "1-Sal", "1-Dig", "1-Si"}},
         "07 00",
         "01 00 57 0C 00 07 00 08 00 09 00"
         "000000000000 000000000000 000000000000 000000000000 000000000000 000000000000 000000000000"
         "13 00 13 01 00 00 14 00 13 02 00 00"
         "0A 00 0000 00A0 0100 01A0 0200 02A0 0300 03A0 0400 04A0 0500 05A0 0600 06A0 0700 0020 1300 0720 1400 08A0"},
        {"element FFFF whole, a code the table lacks as 0, registers in ascending order",
         Variant::W,
         {{"1501 ELEM. DS11-I Interactive sensor", "A", "1", "FFFF", "", "8", "0-Ent", "1-Dig", "1-Si"},
          {"4711", "A", "1", "0001", "", "9", "0-Ent", "1-Dig", "1-Si"}},
         "FF FF",
         "01 00 57 01 00 07 00 08 00 09 00"
         "000000000000 000000000000 000000000000 000000000000 000000000000 000000000000 000000000000"
         "08 00 00 01 00 00 07 00 13 FF FF 00"
         "09 00 0000 00A0 0100 01A0 0200 02A0 0300 03A0 0400 04A0 0500 05A0 0600 06A0 0700 0820 0800 0720"},
        {"several active communication-error rows: the last gives the register, the count the entries",
         Variant::W,
         {kErrorCom8,
          {"1 Comunication error with Cerberus", "-", "-", "-", "", "12", "0-Ent", "0-Ana", "1-Si"},
          {"1501 ELEM. DS11-I Interactive sensor", "D", "2", "0003", "", "20", "1-Sal", "1-Dig", "1-Si"}},
         "0B 00",
         "01 00 47 02 00 07 00 07 00 08 00"
         "000000000000 000000000000 000000000000 000000000000 000000000000 000000000000 000000000000"
         "13 00 13 03 00 00"
         "0A 00 0000 00A0 0100 01A0 0200 02A0 0300 03A0 0400 04A0 0500 05A0 0600 06A0 0700 0020 0B00 0020 1300 07A0"},
        {"plain: code 2 is a station point with code 0, stations in first-seen order",
         Variant::Plain,
         {{"1601 ZONE. Single logic", "0", "7", "0002", "", "9", "0-Ent", "1-Dig", "1-Si"},
          {"2", "A", "1", "0001", "", "3", "0-Ent", "0-Ana", "1-Si"},
          {"1601 ZONE. Single logic", "0", "7", "0001", "", "10", "0-Ent", "1-Dig", "1-Si"}},
         "FF FF",
         "02 00 5A 07 00 00 00 01 00 57 01 00 02 00 02 00"
         "03 00 09 00 0B 01 00 08 00 0B 02 00 02 00 00 01 00"},
    };
    for (const TailCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows are appended in the case's order, which decides both the record order and the
        // first-seen order of stations.
        core::GridModel grid(1, gw::cerberus::kColumnCount);
        for (const Fila& f : c.rows)
            appendRow(grid, f);
        const QByteArray got = content(c.variant, grid);
        // The two layouts place the station count at different offsets, so the same tail check
        // needs each layout's own start.
        const int stationsAt = c.variant == Variant::W ? 241 : 234;
        // Traced: when the later error row sits at address 12, the register is 0B 00 (eleven, that
        // address less one); with only the inactive error row, it is FF FF.
        EXPECT_EQ(got.mid(210, 2).toHex(' '), QByteArray::fromHex(c.errorRegister).toHex(' '));
        EXPECT_EQ(got.mid(stationsAt).toHex(' '), QByteArray::fromHex(c.tail).toHex(' '));
    }
}

struct ByteCase {
    const char* name;
    Variant variant;
    const char* ini;
    std::int64_t tuning;
    std::vector<std::pair<int, const char*>> bytes; // content offset, expected bytes
};

// What the settings decide: the inactivity bounds of each layout, the mode bytes, the panel line.
TEST_F(CerberusFile, TheSettingsLandAtTheirOffsets)
{
    // In the panel-line case, 2400 baud appears little-endian as 60 09 00 00, the pause 255 as FF,
    // and the 30000 ms time-out as 30 75.
    const ByteCase cases[] = {
        {"W: inactivity 70000 is cut to 65535", Variant::W, "[MODBUS]\ntmoutInactivity_sec=70000\n", 0, {{181, "FF FF 00 00"}}},
        {"W: inactivity -5 is written as 0", Variant::W, "[MODBUS]\ntmoutInactivity_sec=-5\n", 0, {{181, "00 00 00 00"}}},
        {"plain: inactivity 0 is raised to 1", Variant::Plain, "[MODBUS]\ntmoutInactivity_sec=0\n", 0, {{181, "01 00 00 00"}}},
        {"plain: inactivity 70000 is cut to 65535",
         Variant::Plain,
         "[MODBUS]\ntmoutInactivity_sec=70000\n",
         0,
         {{181, "FF FF 00 00"}}},
        {"W: TCP + RTU", Variant::W, "[MODBUS]\nRS_TCP=2 (ModBus TCP + ModBus RTU)\n", 0, {{185, "00"}, {194, "03"}}},
        {"W: TCP", Variant::W, "[MODBUS]\nRS_TCP=1\n", 0, {{185, "01"}, {194, "02"}}},
        {"W: RTU", Variant::W, "[MODBUS]\nRS_TCP=0\n", 0, {{185, "00"}, {194, "01"}}},
        {"W: the Modbus parity from the settings", Variant::W, "[MODBUS]\nParidad=2 (odd-1stop)\n", 0, {{192, "02"}}},
        {"plain: RTU, parity 0 and blanks whatever is stored",
         Variant::Plain,
         "[MODBUS]\nRS_TCP=0\nParidad=2 (odd-1stop)\n",
         0,
         {{185, "00"}, {192, "00"}, {194, "20 20 20 20 20 20 20"}}},
        {"the panel line, the pause and the time-out",
         Variant::W,
         "[CerberusMK7022]\nBaudios=2 (2400)\nBits=1 (7)\nParidad=3 (2stop)\nTimeoutErrCom_ms=30000\n",
         255,
         {{201, "60 09 00 00 01 03 FF 30 75"}}},
        {"changed map values and a command not used",
         Variant::W,
         "[CerberusMK7022]\nE-Disabled=5\nC-Test=255\n",
         0,
         {{219, "05"}, {238, "FF"}}},
    };
    // One active station point, so every case generates and only the settings differ.
    const core::GridModel grid =
        gridOf({{"1501 ELEM. DS11-I Interactive sensor", "A", "1", "0001", "", "8", "0-Ent", "1-Dig", "1-Si"}});
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray got = content(c.variant, grid, c.ini, c.tuning);
        for (const auto& [at, hex] : c.bytes) {
            // fromHex skips the spaces in the expected strings, and the length of want decides how
            // many bytes are cut from the content at that offset.
            const QByteArray want = QByteArray::fromHex(hex);
            EXPECT_EQ(got.mid(at, want.size()).toHex(' '), want.toHex(' ')) << "at " << at;
        }
    }
}

// 10 station points, one communication-error row, no synchronisation row.
core::GridModel tenPoints()
{
    core::GridModel grid = gridOf({{"1 Comunication error with Cerberus", "-", "-", "-", "", "8", "0-Ent", "0-Ana", "1-Si"}});
    // Elements are zero-padded to four digits, 0001 to 0010, at addresses 21 to 30, all on station
    // A/1.
    for (int i = 1; i <= 10; ++i)
        appendRow(grid, {QStringLiteral("1501"), QStringLiteral("A"), QStringLiteral("1"),
                         QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QString(), QString::number(20 + i),
                         QStringLiteral("0-Ent"), QStringLiteral("1-Dig"), QStringLiteral("1-Si")});
    return grid;
}

// The summary counts the records, the communication-error register and (W) 4 more, in the
// language of the program.
TEST_F(CerberusFile, TheSummaryInBothLanguages)
{
    struct Case {
        const char* name;
        Variant variant;
        int language;
        const char* lead;
        const char* closing;
    };
    const Case cases[] = {
        {"W in Spanish", Variant::W, 0, "Puntos 22. \rFichero generado. Bytes: ", "Ahora puede enviar"},
        {"W in English", Variant::W, 1, "Points 22. \rFile generated. Bytes: ", "You can now send"},
        {"plain in Spanish", Variant::Plain, 0, "Puntos 11. \rFichero generado. Bytes: ", "Ahora puede enviar"},
        {"plain in English", Variant::Plain, 1, "Points 11. \rFile generated. Bytes: ", "You can now send"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The language is written to the application settings and reloaded, so the summary is
        // built in the case's language.
        env.services().settings.EscribeIniApp(QStringLiteral("Configuracion"), QStringLiteral("Language"),
                                              QString::number(c.language));
        env.services().language.CargaIdioma(env.services().settings);
        // Earlier dialogs are dropped so that only the summary is counted.
        env.dialogs.shown.clear();
        const CerberusSettings s = settings(c.variant);
        const auto file = gw::cerberus::generateCerberusFile(env.services(), s, tenPoints());
        ASSERT_TRUE(file && file->ok);
        // The file is read back from disk, so size and checksum are those of what was written.
        const QByteArray bytes = test::readAll(projectFile(QStringLiteral("CerberusMK7022.Orvn")));
        // W: 247 + 7 + 6 x 17 + 4 x 18; plain: 238 + 7 + 5 x 10; each with the sum in front.
        EXPECT_EQ(bytes.size(), c.variant == Variant::W ? 432 : 299);
        // The checksum adds every byte after the first four as unsigned values in 32 bits; the
        // summary prints it in upper-case hex.
        std::uint32_t sum = 0;
        for (int i = 4; i < bytes.size(); ++i)
            sum += static_cast<unsigned char>(bytes[i]);
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        const QString text = env.dialogs.shown.front().text;
        // For example, W in English expects Points 22, then the size 432, then the checksum and a
        // carriage return.
        const QString expectedStart = QString::fromLatin1(c.lead) + QString::number(bytes.size()) + QStringLiteral(". Checksum:")
                                      + QString::number(sum, 16).toUpper() + QLatin1Char('\r');
        EXPECT_TRUE(text.startsWith(expectedStart)) << text.toStdString() << "\n" << expectedStart.toStdString();
        EXPECT_TRUE(text.mid(expectedStart.size()).startsWith(QString::fromLatin1(c.closing))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QDir::toNativeSeparators(projectFile(QStringLiteral("CerberusMK7022.Orvn")))));
        // The written file must equal what finished makes of everything after its first four
        // bytes.
        EXPECT_EQ(finished(bytes.mid(4)), bytes);
    }
}

// Whatever stops a generation leaves the file that was there byte for byte; a written file
// replaces one of another letter case.
TEST_F(CerberusFile, ARefusedGenerationKeepsThePreviousFile)
{
    const QString path = projectFile(QStringLiteral("CerberusMK7022.Orvn"));
    const QByteArray previous("previous file");
    // `points` points, `perStation` to a station, at addresses from 8.
    const auto manyPoints = [](int points, int perStation) {
        core::GridModel g(1, gw::cerberus::kColumnCount);
        for (int r = 1; r <= points; ++r)
            appendRow(g, {QStringLiteral("1501"), QStringLiteral("A"), QString::number(1 + (r - 1) / perStation),
                          QString::number(1 + (r - 1) % perStation, 16), QString(), QString::number(7 + r),
                          QStringLiteral("0-Ent"), QStringLiteral("1-Dig"), QStringLiteral("1-Si")});
        return g;
    };
    struct Case {
        const char* name;
        core::GridModel grid;
        const char* tuning;
        const char* message;
        const char* keys = ""; // further keys of [CerberusMK7022]
    };
    // 4090 points plus the 7 date and time records make 4097, one past the limit of 4096.
    const Case cases[] = {
        {"only communication-error rows", gridOf({kErrorCom8}), "0", "El número de puntos configurados"},
        {"no active row", gridOf({{"1501", "A", "1", "0001", "", "8", "0-Ent", "1-Dig", "0-No"}}), "0",
         "El número de puntos configurados"},
        {"257 stations", manyPoints(257, 1), "0", "admite como máximo estas estaciones: 256"},
        {"4090 station points make 4097 records", manyPoints(4090, 20), "0",
         "admite como máximo estos registros de punto (los 7 de fecha y hora incluidos): 4096"},
        {"a pause that does not fit its byte", gridOf({kErrorCom8, kSync9}), "256", "TimeoutBetweenBytesTx_ms"},
        {"a negative pause", gridOf({kErrorCom8, kSync9}), "-1", "TimeoutBetweenBytesTx_ms"},
        // The panel's time-out is counted by the gateway: a sign would read as a long wait.
        {"a negative panel time-out", gridOf({kErrorCom8, kSync9}), "0", "TimeoutErrCom_ms", "TimeoutErrCom_ms=-5\n"},
        {"a panel time-out beyond sixteen bits", gridOf({kErrorCom8, kSync9}), "0", "TimeoutErrCom_ms",
         "TimeoutErrCom_ms=99999\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous file is rewritten before every case, so each refusal is checked against the
        // same bytes.
        test::writeAll(path, previous);
        env.dialogs.shown.clear();
        const CerberusSettings s =
            settings(Variant::W, QByteArray("[CerberusMK7022]\nTimeoutBetweenBytesTx_ms=") + c.tuning + "\n" + c.keys);
        gw::cerberus::generateCerberusFile(env.services(), s, c.grid);
        EXPECT_EQ(test::readAll(path), previous);
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        // Messages are read as UTF-8 because they carry accented characters, and only a part of
        // each message is matched.
        EXPECT_TRUE(env.dialogs.shown.front().text.contains(QString::fromUtf8(c.message)))
            << env.dialogs.shown.front().text.toStdString();
    }
    // 4089 station points and the clock's 7 records fit the 12-bit index exactly.
    env.dialogs.shown.clear();
    const auto fits = gw::cerberus::generateCerberusFile(env.services(), settings(Variant::W), manyPoints(4089, 20));
    // The dialog texts are joined into the failure output, so a refused fit shows why it was
    // refused.
    ASSERT_TRUE(fits && fits->ok) << env.dialogs.texts().join(u'|').toStdString();

    QFile::remove(path);
    test::writeAll(projectFile(QStringLiteral("CERBERUSMK7022.ORVN")), previous);
    const auto file =
        gw::cerberus::generateCerberusFile(env.services(), settings(Variant::Plain),
                                           gridOf({kErrorCom8, {"1501", "A", "1", "0001", "", "9", "0-Ent", "1-Dig", "1-Si"}}));
    ASSERT_TRUE(file && file->ok);
    // QDir name filters ignore case unless told otherwise, so the lower-case pattern lists both
    // spellings, and a single mixed-case entry shows the upper-case file is gone.
    EXPECT_EQ(QDir(env.path(QStringLiteral("proj"))).entryList({QStringLiteral("*.orvn")}, QDir::Files),
              QStringList{QStringLiteral("CerberusMK7022.Orvn")});
}

} // namespace
