/*
 * Checks how Carga_Senyales builds the signal list of a G50 project from two files:
 * MitsubishiG50.ini, which says which controllers are ticked, and MitsubishiG50.dat, the points
 * table that g50GrabaDat writes from the grid g50ConfigGrid fills. Each listed controller adds
 * 1352 entries, keyed by the Modbus addresses the table's rows describe. The tests cover which
 * controllers a licence digit lets through, how entries are named and addressed, how bad table
 * lines are reported without changing the list, and the exact bytes of the saved table.
 */
#include "core/ansi.h"
#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/g50/g50points.h"
#include "gateways/g50/g50signals.h"
#include "reportedlines.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class G50Signals : public ::testing::Test {
protected:
    test::TestEnv env;

    // Only the path is set here; Carga_Senyales sets FicheroConfProyecto itself, as the first test
    // checks at its end.
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }
    // The grid is configured in the current language, so the translated cells of the written .dat
    // follow whatever language env has loaded.
    void saveTable(bool halfDegree)
    {
        core::GridModel grid;
        core::Columnas gridColumns;
        gw::g50::g50ConfigGrid(grid, gridColumns, env.services().language, halfDegree);
        ASSERT_TRUE(gw::g50::g50GrabaDat(env.services(), grid));
    }
    void settings(const QByteArray& keys)
    {
        // Replaces the whole ini with one section, so no key from an earlier call is left behind.
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("MitsubishiG50.ini")), "[MitsubishiG50]\r\n" + keys);
    }
    QString tr(const char* key) { return env.services().Traduce(QString::fromLatin1(key)); }
};

// Which controllers are listed: Devices, the active keys and the licence digit together.
TEST_F(G50Signals, TheListedControllersFollowDevicesActiveKeysAndTheLicence)
{
    // The data file is written once; only the ini changes between cases.
    saveTable(false);
    struct Case {
        const char* name;
        QByteArray keys;
        int lic;
        int count;
        std::vector<int> errors; // communication-error registers present
    };
    // Each listed controller adds 1352 entries, and the licence digit caps how many active
    // controllers within Devices are listed: licence 0 still lists one, licence 3 lists three
    // (4056), and licence 4 with Devices 2 lists two, since D3 and D4 lie past Devices.
    const Case cases[] = {
        {"one controller, licence 0", "Devices=1\r\nD1-Active=1\r\n", 0, 1352, {1}},
        {"three active, licence 0 takes the first", "Devices=3\r\nD1-Active=1\r\nD2-Active=1\r\nD3-Active=1\r\n", 0, 1352, {1}},
        {"three active, licence 3", "Devices=3\r\nD1-Active=1\r\nD2-Active=1\r\nD3-Active=1\r\n", 3, 4056, {1, 2, 3}},
        {"licence 4 with Devices 2",
         "Devices=2\r\nD1-Active=1\r\nD2-Active=1\r\nD3-Active=1\r\nD4-Active=1\r\n",
         4,
         2704,
         {1, 2}},
        {"the second alone", "Devices=2\r\nD2-Active=1\r\n", 2, 1352, {2}},
        {"four, licence 9", "Devices=4\r\nD1-Active=1\r\nD2-Active=1\r\nD3-Active=1\r\nD4-Active=1\r\n", 9, 5408, {1, 2, 3, 4}},
        {"no settings file", {}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the ini first lets the last case run with no file: then no controller is
        // active, because D1 is off by default, and nothing is listed.
        QFile::remove(QDir(env.dir()).filePath(QStringLiteral("MitsubishiG50.ini")));
        if (!c.keys.isEmpty())
            settings(c.keys);
        shell::SignalTable table;
        gw::g50::Carga_Senyales(env.services(), table, c.lic);
        EXPECT_EQ(table.NumSenyales(), c.count);
        for (int i = 1; i <= 4; ++i) {
            const bool listed = std::find(c.errors.begin(), c.errors.end(), i) != c.errors.end();
            // IndiceSenyal gives a positive index only for a key in the list, so this checks that
            // controller i's communication-error entry is present exactly when i is expected.
            EXPECT_EQ(table.IndiceSenyal(shell::SignalTable::keyValue(i)) > 0, listed) << i;
        }
    }
    // The project's config file name was never set in SetUp, so Carga_Senyales is what set it.
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("MitsubishiG50"));
}

// The entries of one controller: first and last keys, names and the alarm-name boundaries.
TEST_F(G50Signals, EntriesAreNamedFromThePointsTable)
{
    // The table is saved with half-degree on; in this setup the VA15703 entry below carries the
    // "(ºC x10)" suffix.
    saveTable(true);
    settings("Devices=4\r\nD4-Active=1\r\n");
    shell::SignalTable table;
    // Licence 4 with only D4 active lists the fourth controller alone, so its 1352 entries make up
    // the whole list.
    gw::g50::Carga_Senyales(env.services(), table, 4);
    ASSERT_EQ(table.NumSenyales(), 1352);
    // Entry 1 is the communication error, addressed by the controller number itself, here 4.
    const shell::RegSenyal& error = table.Senyales(1);
    EXPECT_EQ(error.AddMB, 4);
    EXPECT_EQ(error.Dispositivo, QStringLiteral("G50:4"));
    EXPECT_EQ(error.Nombre, tr("ErrorComunicacion") + QStringLiteral(" G50"));
    EXPECT_EQ(error.Formato, QStringLiteral("0-OK, 1-ERROR"));
    EXPECT_EQ(error.Referencia, QStringLiteral("R"));
    const auto at = [&](const char* key) -> const shell::RegSenyal& {
        return table.Senyales(table.IndiceSenyal(QString::fromLatin1(key)));
    };
    // Keys are VA plus the address (G50# - 1) x 5000 + group x 100 + P: controller 4, group 1, P1
    // gives 15000 + 100 + 1 = 15101.
    EXPECT_EQ(at("VA15101").Dispositivo, QStringLiteral("G50:4 G01 P1"));
    EXPECT_EQ(at("VA15101").Referencia, QStringLiteral("RW"));
    EXPECT_EQ(at("VA15703").Dispositivo, QStringLiteral("G50:4 G07 P3"));
    EXPECT_EQ(at("VA15703").Nombre, tr("A106") + QStringLiteral(" (\u00BAC x10)"));
    // Group 50, P22 gives 15000 + 5000 + 22 = 20022, shown as "G50 P22".
    EXPECT_EQ(at("VA20022").Dispositivo, QStringLiteral("G50:4 G50 P22"));
    struct Alarm {
        const char* key;
        const char* name;
    };
    // Alarm codes sit at 20000 + G50# x 1000 + M-Net.Add, so controller 4 uses 24000 to 24250;
    // each name range is checked at both ends: 0 the G50, 1-50 indoor, 51-100 outdoor, 101-200
    // remote and 201-250 system controllers.
    for (const Alarm& a :
         {Alarm{"VA24000", "AlarmCode G50"}, Alarm{"VA24050", "AlarmCode Indoor unit 50"},
          Alarm{"VA24051", "AlarmCode Outdoor unit 51"}, Alarm{"VA24100", "AlarmCode Outdoor unit 100"},
          Alarm{"VA24101", "AlarmCode Remote controller 101"}, Alarm{"VA24200", "AlarmCode Remote controller 200"},
          Alarm{"VA24201", "AlarmCode System controller 201"}, Alarm{"VA24250", "AlarmCode System controller 250"}}) {
        SCOPED_TRACE(a.key);
        EXPECT_EQ(at(a.key).Nombre, QString::fromLatin1(a.name));
        EXPECT_EQ(at(a.key).Formato, QStringLiteral("0..9999 (0 no Alarm)"));
        EXPECT_EQ(at(a.key).Referencia, QStringLiteral("R"));
    }
    // The last entry is the alarm code of M-Net.Add 250, so the alarm codes close the list.
    EXPECT_EQ(table.Senyales(1352).Dispositivo, QStringLiteral("G50:4 M-Net.Add:250"));
}

// A line that is no property row is told in one box and leaves the list as the sound table makes
// it: the rows are taken by their property number, wherever they stand.
TEST_F(G50Signals, ALineThatIsNoPropertyRowIsToldAndChangesNoSignal)
{
    // The reference list comes from the table as saved; each case then rewrites the .dat and must
    // give the same list.
    saveTable(false);
    settings("Devices=1\r\nD1-Active=1\r\n");
    const QString dat = QDir(env.dir()).filePath(QStringLiteral("MitsubishiG50.dat"));
    const auto list = [this] {
        shell::SignalTable table;
        gw::g50::Carga_Senyales(env.services(), table, 0);
        QStringList out;
        for (int i = 1; i <= table.NumSenyales(); ++i) {
            const shell::RegSenyal& e = table.Senyales(i);
            out << QStringList{QString::number(e.AddMB), e.Dispositivo, e.Nombre, e.Formato, e.Referencia}.join(u'|');
        }
        return out;
    };
    const QStringList sound = list();
    ASSERT_EQ(sound.size(), 1352);
    ASSERT_TRUE(env.dialogs.shown.empty());

    const QByteArray file = test::readAll(dat);
    // Splitting on LF leaves the CR on each line: 4 header lines, then the rows from property 0 to
    // the alarm-code row with property 23.
    QList<QByteArray> lines = file.split('\n'); // each ending in CR, an empty rest after the last
    ASSERT_EQ(lines.size(), 29);
    // Dropping the empty rest leaves indices 0 to 27, with the header at 0-3 and the alarm-code
    // row at 27.
    lines.removeLast();
    const auto joined = [](const QList<QByteArray>& parts) { return parts.join('\n') + '\n'; };
    QList<QByteArray> alarmFirst = lines;
    // Moves the alarm-code row to index 4, ahead of every other row, to show that rows are taken
    // by property and not by position.
    alarmFirst.move(27, 4);
    QList<QByteArray> strayBeforeAlarm = lines;
    strayBeforeAlarm.insert(27, "stray\r");
    QList<QByteArray> blankAmong = lines;
    blankAmong.insert(10, "\r");
    // This index counts the line inserted just before, and the tab-only line must be taken as
    // blank, not as a bad row.
    blankAmong.insert(20, "\t\t\t\t\t\t\r");

    struct Case {
        const char* name;
        QByteArray bytes;
        int told;  // lines told in the one box; 0: no box
        int first; // the first of them
    };
    const Case cases[] = {
        {"a stray line appended", file + "garbage\r\n", 1, 29},
        {"a stray line before the alarm-code row", joined(strayBeforeAlarm), 1, 28},
        {"a row whose property is no number", file + "\tx\tabc\tR\tName\tv\t\r\n", 1, 29},
        {"properties outside the table's", file + "\tx\t24\tR\tName\tv\t\r\n\tx\t-1\tR\tName\tv\t\r\n\tx\t\tR\tName\tv\t\r\n", 3,
         29},
        {"the alarm-code row first", joined(alarmFirst), 0, 0},
        {"blank lines among the rows", joined(blankAmong), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        test::writeAll(dat, c.bytes);
        // Every bad line is skipped, so the list must match the reference in every field of every
        // entry.
        EXPECT_EQ(list(), sound);
        if (c.told == 0) {
            EXPECT_EQ(env.dialogs.texts(), QStringList());
            continue;
        }
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(u'|').toStdString();
        // The expected result is a single box that reports c.told lines.
        EXPECT_EQ(test::damagedFileBoxes(env.services(), env.dialogs.shown), std::vector<int>{c.told});
        EXPECT_TRUE(
            env.dialogs.shown[0].text.contains(tr("PrimeraLineaNoLeida") + QString::number(c.first) + QStringLiteral(": ")))
            << env.dialogs.shown[0].text.toStdString();
    }
}

// The header-only data file of the templates lists the alarm codes alone, with an empty format; no data file
// lists nothing.
TEST_F(G50Signals, AHeaderOnlyTableOrNoTable)
{
    // No data file exists yet: the list stays empty and one dialog is shown.
    settings("Devices=1\r\nD1-Active=1\r\n");
    shell::SignalTable table;
    gw::g50::Carga_Senyales(env.services(), table, 0);
    EXPECT_EQ(table.NumSenyales(), 0);
    EXPECT_EQ(env.dialogs.shown.size(), 1u);
    QFile::copy(test::resourcesDir() + QStringLiteral("/TemplatesMB/MitsubishiG50.dat"),
                QDir(env.dir()).filePath(QStringLiteral("MitsubishiG50.dat")));
    gw::g50::Carga_Senyales(env.services(), table, 0);
    // The template holds only the header, yet 251 entries appear: the alarm codes for M-Net.Add 0
    // to 250 of the one controller.
    ASSERT_EQ(table.NumSenyales(), 251);
    EXPECT_EQ(table.Senyales(1).Nombre, QStringLiteral("AlarmCode G50"));
    // With no alarm-code row in the file, the format is left empty.
    EXPECT_EQ(table.Senyales(1).Formato, QString());
}

// The data file holds the fixed table whole: 28 lines, each data line opening with a TAB.
TEST_F(G50Signals, TheDataFileHoldsTheWholeTable)
{
    saveTable(false);
    const QByteArray bytes = test::readAll(QDir(env.dir()).filePath(QStringLiteral("MitsubishiG50.dat")));
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 29); // the last line end leaves an empty rest
    // Each line keeps its CR, since the split was on LF alone.
    EXPECT_EQ(lines[0], QByteArray("PROTOCOLO=39-MITSUBISHIG50\r"));
    EXPECT_EQ(lines[1], QByteArray("VERSION=RUZ.1.0\r"));
    EXPECT_EQ(lines[2], QByteArray("CAMPOS=6\r"));
    // The header cells are single-byte ANSI text: the Spanish literal is written that way, and
    // translated cells pass through core::toAnsi.
    EXPECT_EQ(lines[3], QByteArray("#\tDirecci\xF3n Modbus\tProperty\tR/W\t") + core::toAnsi(tr("Senyal")) + "\t"
                            + core::toAnsi(tr("A98")) + "\t\r");
    EXPECT_EQ(lines[4], "\tG50#\t0\tR\t" + core::toAnsi(tr("ErrorComunicacion")) + " G50\t0-OK, 1-ERROR\t\r");
    EXPECT_EQ(lines[5], "\t" + core::toAnsi(tr("A115")) + "\t1\tRW\t" + core::toAnsi(tr("G504")) + "\t0-OFF, 1-ON\t\r");
    // The alarm-code row is not translated; its formula gives the addresses behind the VA2xxxx
    // keys.
    EXPECT_EQ(lines[27], QByteArray("\t20000 + ( G50# X 1000 ) + M-Net.Add\t23\tR\tM-Net device's AlarmCode. (M-Net.Add: 0 "
                                    "G50, 1..50 Indoors, 51..100 Outdoors, 101..200 Remote controllers, 201..250 System "
                                    "controllers)\t0..9999 (0 no Alarm)\t\r"));
    EXPECT_TRUE(lines[28].isEmpty());

    // In English the translated cells change; numbers, access and the address rules stay.
    env.services().settings.EscribeIniApp(QStringLiteral("Configuracion"), QStringLiteral("Language"), QStringLiteral("1"));
    // Reloading the language after the app setting is written switches Traduce to English for the
    // next save.
    env.services().language.CargaIdioma(env.services().settings);
    saveTable(false);
    const QList<QByteArray> english = test::readAll(QDir(env.dir()).filePath(QStringLiteral("MitsubishiG50.dat"))).split('\n');
    ASSERT_EQ(english.size(), 29);
    EXPECT_EQ(english[3], QByteArray("#\tModbus address\tProperty\tR/W\tSignal\tValues\t\r"));
    EXPECT_EQ(english[4], QByteArray("\tG50#\t0\tR\tCommunication error G50\t0-OK, 1-ERROR\t\r"));
    EXPECT_EQ(english[5], QByteArray("\t(G50# - 1) X 5000 + Group X 100 + P\t1\tRW\tOn/Off\t0-OFF, 1-ON\t\r"));
    // The alarm-code row is the same byte for byte in both languages.
    EXPECT_EQ(english[27], lines[27]);
}

} // namespace
