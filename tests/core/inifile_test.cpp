/*
 * Tests pin down IniFile, which reads and edits one INI file on disk, and Settings, which sends
 * reads and writes to the program's file or to the open project's configuration file. Each test
 * writes the exact bytes with writeAll, acts through the public calls, and compares the bytes back
 * with readAll, so CR LF ends, key case and line order are all checked. Batch writes are held to
 * the bytes that one write per entry gives, and IniValues snapshots to single reads. TestEnv
 * supplies the folder and records every dialog shown.
 */
#include "core/ansi.h"
#include "core/inifile.h"
#include "core/settings.h"
#include "filesizelimit.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using orv::core::IniEntry;
using orv::core::IniFile;
using orv::test::readAll;
using orv::test::TestEnv;
using orv::test::writeAll;

using orv::test::FileSizeLimit;

namespace {

class IniRead : public ::testing::Test {
protected:
    TestEnv env;
    // The path is only named here; each test decides whether the file exists by writing it.
    QString file = env.path(QStringLiteral("Modbus.ini"));
};

TEST_F(IniRead, ReadsAsTheProfileCallsDo)
{
    const QByteArray longValue(300, 'x');
    writeAll(file, "[modbus]\r\nIP=192.168.1.10\r\nK=\r\nSettings=57600,n,8,1\r\nLong=" + longValue
                       + "\r\nBaud=3 (9600)\r\n[Other]\r\nIP=1.1.1.1\r\n");
    IniFile ini(file);
    // Sections and keys match regardless of case. A present but empty value reads empty rather
    // than as the default, a 300-character value is cut to 254, and readInt takes the leading
    // number, so 3 (9600) reads 3.
    EXPECT_EQ(ini.read("MODBUS", "ip", "d"), QStringLiteral("192.168.1.10"));
    EXPECT_EQ(ini.read("Modbus", "K", "0"), QString()) << "present and empty reads empty";
    EXPECT_EQ(ini.read("Modbus", "Missing", "0"), QStringLiteral("0"));
    EXPECT_EQ(ini.read("Modbus", "Settings", ""), QStringLiteral("57600,n,8,1"));
    EXPECT_EQ(ini.read("Modbus", "Long", "").size(), 254);
    EXPECT_EQ(ini.readInt("Modbus", "Baud", 7), 3);
    EXPECT_EQ(ini.readInt("Modbus", "Missing", 7), 7);
    EXPECT_EQ(ini.read("Other", "IP", ""), QStringLiteral("1.1.1.1"));
    EXPECT_EQ(ini.read("Nope", "IP", "def"), QStringLiteral("def"));
}

TEST_F(IniRead, FirstMatchWins)
{
    // With two keys differing only in case, the first line in the file answers.
    writeAll(file, "[A]\r\nk=1\r\nK=2\r\n");
    EXPECT_EQ(IniFile(file).read("a", "k", ""), QStringLiteral("1"));
}

TEST_F(IniRead, MissingFileReadsDefaults)
{
    // A file that does not exist answers every read with its default, an empty one included.
    IniFile ini(env.path(QStringLiteral("none.ini")));
    EXPECT_EQ(ini.read("A", "B", ""), QString());
    EXPECT_EQ(ini.read("A", "B", "x"), QStringLiteral("x"));
    EXPECT_EQ(ini.readInt("A", "B", 5), 5);
}

TEST_F(IniRead, WriteKeepsEveryOtherLine)
{
    // The file holds a comment, a stray line, a blank line and bytes above 0x7F.
    writeAll(file, "; comment\r\n[Modbus]\r\nIP=1\r\nstray line\r\n\r\n[Other]\r\nX=\x80\x81\r\n");
    IniFile ini(file);
    // The three writes replace the IP line in place, spelled as this write gives the key (ip=2).
    // They put Port after the section's last non-blank line, ahead of the blank, and append the
    // new section at the end. Every other line keeps its bytes.
    EXPECT_TRUE(ini.write("MODBUS", "ip", "2").isEmpty());
    EXPECT_TRUE(ini.write("modbus", "Port", "502").isEmpty());
    EXPECT_TRUE(ini.write("New", "A", "b").isEmpty());
    EXPECT_EQ(readAll(file), QByteArray("; comment\r\n[Modbus]\r\nip=2\r\nstray line\r\nPort=502\r\n\r\n[Other]\r\nX=\x80\x81\r\n"
                                        "[New]\r\nA=b\r\n"));
}

TEST_F(IniRead, WriteCreatesTheFile)
{
    IniFile ini(file);
    // An empty returned text means success, and writing to a missing file creates it with just the
    // section and key.
    EXPECT_TRUE(ini.write("Configuracion", "Com", "2").isEmpty());
    EXPECT_EQ(readAll(file), QByteArray("[Configuracion]\r\nCom=2\r\n"));
    EXPECT_EQ(ini.readInt("configuracion", "COM", 1), 2);
}

TEST_F(IniRead, UnwritableFileIsReportedAndReturned)
{
    IniFile ini(env.path(QStringLiteral("no/such/dir/x.ini")));
    // In a folder that does not exist, IniFile returns a non-empty error text. Settings turns the
    // same failure into false and one dialog whose text ends with the path in native separators.
    EXPECT_FALSE(ini.write("A", "B", "C").isEmpty());

    orv::core::Settings& s = env.services().settings;
    EXPECT_FALSE(s.EscribeIniFichero("A", "B", "C", env.path(QStringLiteral("no/such/x.ini"))));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.endsWith(QDir::toNativeSeparators(env.path(QStringLiteral("no/such/x.ini")))));
}

TEST(Settings, ProjectFileFollowsTheConfigurationName)
{
    TestEnv env(false);
    auto& s = env.services();
    // With no configuration name the file named after the section is read from PathProyecto. Once
    // a name is set it picks the file, and a different case still finds the existing MODBUS.ini,
    // which the write then changes instead of creating Modbus.ini.
    s.project.PathProyecto = env.dir();
    writeAll(env.path(QStringLiteral("MODBUS.ini")), "[MODBUS]\r\nIP=10.0.0.1\r\n");
    EXPECT_EQ(s.settings.LeeIniProyecto("MODBUS", "IP", ""), QStringLiteral("10.0.0.1"))
        << "an empty configuration name reads the section's file";
    s.project.FicheroConfProyecto = QStringLiteral("Modbus");
    EXPECT_EQ(s.settings.LeeIniProyecto("MODBUS", "IP", ""), QStringLiteral("10.0.0.1")) << "Modbus.ini is found as MODBUS.ini";
    EXPECT_TRUE(s.settings.EscribeIniProyecto("modbus", "Port", "502"));
    EXPECT_EQ(s.settings.LeeIniProyectoEntero("MODBUS", "PORT", 0), 502);
    EXPECT_FALSE(QFile::exists(env.path(QStringLiteral("Modbus.ini")))) << "the existing file is written";
}

// The sweep of the keys a writer reads rests on this: every way of reading the open
// configuration's file tells the log, and a write or the program's own file does not.
TEST(Settings, EveryReadOfTheProjectFileIsLogged)
{
    TestEnv env(false);
    auto& s = env.services();
    s.project.PathProyecto = env.dir();
    writeAll(env.path(QStringLiteral("MODBUS.ini")), "[MODBUS]\r\nIP=10.0.0.1\r\n");
    QStringList log;
    // The log receives section, key and default of each project read, whether through
    // LeeIniProyecto, LeeIniProyectoEntero or an IniValues from projectValues, the integer default
    // as text; the write and the LeeIniApp read add nothing.
    s.settings.setProjectReadLog(
        [&](const QString& section, const QString& key, const QString& def) { log.append(section + u'/' + key + u'=' + def); });
    s.settings.LeeIniProyecto("MODBUS", "IP", "x");
    s.settings.LeeIniProyectoEntero("Modbus", "Port", 502);
    const orv::core::IniValues values = s.settings.projectValues("MODBUS");
    values.read("MODBUS", "Mode", "");
    values.readInt("MODBUS", "Timeout", -1);
    s.settings.EscribeIniProyecto("MODBUS", "IP", "10.0.0.2");
    s.settings.LeeIniApp("Configuracion", "Settings", "");
    EXPECT_EQ(log, QStringList({"MODBUS/IP=x", "Modbus/Port=502", "MODBUS/Mode=", "MODBUS/Timeout=-1"}));
    // An empty function removes the log, so the later single and snapshot reads leave its four
    // entries untouched.
    s.settings.setProjectReadLog({});
    s.settings.LeeIniProyecto("MODBUS", "IP", "");
    s.settings.projectValues("MODBUS").read("MODBUS", "IP", "");
    EXPECT_EQ(log.size(), 4) << "a log taken away hears nothing more";
}

TEST(Settings, AppFileLiesInTheProgramFolder)
{
    TestEnv env(false);
    auto& s = env.services().settings;
    // The program's file is looked for in TestEnv's folder, and a written value reads back
    // regardless of case.
    EXPECT_EQ(s.appIniPath(), env.path(QStringLiteral("Orvanta.ini")));
    EXPECT_EQ(s.LeeIniApp("Configuracion", "Settings", "57600,n,8,1"), QStringLiteral("57600,n,8,1"));
    EXPECT_TRUE(s.EscribeIniApp("Configuracion", "Settings", "9600,e,8,1"));
    EXPECT_EQ(s.LeeIniApp("configuracion", "settings", ""), QStringLiteral("9600,e,8,1"));
}

TEST(IniEdit, PlacesEachKeyAsSingleWritesPlaceIt)
{
    struct Case {
        const char* name;
        QByteArray before;
        QList<IniEntry> entries;
        // A null before means no file exists beforehand; after must match both the batch write and
        // the single writes.
        QByteArray after; // worked out by hand
    };
    // Two sections differ only in case, and a blank and a stray line with high bytes sit in KNX,
    // to show where keys land.
    const QByteArray odd = "; head\r\n[KNX]\r\nPhyAdd=1.1.1\r\n\r\nstray \x80\xff line\r\n[modbus]\r\nIP=1\r\n"
                           "[MODBUS]\r\nPort=9\r\n";
    // A key goes to the first section whose name matches regardless of case. Its line takes the
    // key spelling of the last write, while a new section keeps its first spelling. A key holding
    // = or brackets is written verbatim, so in the last case a=b=1 is later found as key a and
    // becomes a=2. [C=D] ends B, so k=v lands right after [B], and section c=d then matches [C=D].
    const Case cases[] = {
        {"replaces keys in place, whatever their case",
         odd,
         {{"knx", "phyadd", "15.15.255"}, {"Modbus", "ip", "10.0.0.1"}},
         "; head\r\n[KNX]\r\nphyadd=15.15.255\r\n\r\nstray \x80\xff line\r\n[modbus]\r\nip=10.0.0.1\r\n[MODBUS]\r\nPort=9\r\n"},
        {"adds a key after the section's last non-blank line, in the first section of the name",
         odd,
         {{"KNX", "tS_DelayUpdateBus", "4"}, {"MODBUS", "Port", "502"}},
         "; head\r\n[KNX]\r\nPhyAdd=1.1.1\r\n\r\nstray \x80\xff line\r\ntS_DelayUpdateBus=4\r\n[modbus]\r\nIP=1\r\n"
         "Port=502\r\n[MODBUS]\r\nPort=9\r\n"},
        {"appends a missing section once and later keys under it",
         "[A]\r\nx=1\r\n",
         {{"New", "k1", "a"}, {"A", "y", "2"}, {"new", "k2", "b"}, {"NEW", "K1", "c"}},
         "[A]\r\nx=1\r\ny=2\r\n[New]\r\nK1=c\r\nk2=b\r\n"},
        {"creates the file",
         {},
         {{"MODBUS", "IP", "1.2.3.4"}, {"KNX", "PhyAdd", "1.1.1"}},
         "[MODBUS]\r\nIP=1.2.3.4\r\n[KNX]\r\nPhyAdd=1.1.1\r\n"},
        {"writes a key twice: the later value stays", "[A]\r\n", {{"A", "k", "1"}, {"a", "K", "2"}}, "[A]\r\nK=2\r\n"},
        {"a key whose line reads as another key, or as a section, is found by that reading",
         "[A]\r\nx=1\r\n",
         {{"A", "a=b", "1"}, {"A", "a", "2"}, {"A", "y", "3"}, {"B", "[C", "D]"}, {"B", "k", "v"}, {"c=d", "z", "1"}},
         "[A]\r\nx=1\r\na=2\r\ny=3\r\n[B]\r\nk=v\r\n[C=D]\r\nz=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env(false);
        const QString batch = env.path(QStringLiteral("batch.ini"));
        const QString single = env.path(QStringLiteral("single.ini"));
        // isNull, not isEmpty, marks the case with no file, so both writes must create it.
        if (!c.before.isNull()) {
            writeAll(batch, c.before);
            writeAll(single, c.before);
        }
        // Each write goes to its own copy, and the batch and the per-entry writes must produce
        // identical bytes.
        EXPECT_TRUE(IniFile(batch).write(c.entries).isEmpty());
        for (const IniEntry& e : c.entries)
            EXPECT_TRUE(IniFile(single).write(e.section, e.key, e.value).isEmpty());
        EXPECT_EQ(readAll(batch), c.after);
        EXPECT_EQ(readAll(single), c.after);
    }
}

TEST(IniEdit, ALineBreakInAValueIsWrittenAsABlank)
{
    struct Case {
        const char* name;
        QString value;
        QByteArray line;
    };
    // Each CR and each LF becomes one blank, so CR LF gives two blanks; a pasted key or section
    // line stays inside the one value.
    const Case cases[] = {
        {"CR", QStringLiteral("Hall\rEast"), "Name=Hall East"},
        {"LF", QStringLiteral("Hall\nEast"), "Name=Hall East"},
        {"CR LF", QStringLiteral("Hall\r\nEast"), "Name=Hall  East"},
        {"a pasted key line", QStringLiteral("x\r\nIP=6.6.6.6\r\n[Evil]"), "Name=x  IP=6.6.6.6  [Evil]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env(false);
        const QString file = env.path(QStringLiteral("a.ini"));
        const QString other = env.path(QStringLiteral("b.ini"));
        writeAll(file, "[SIA]\r\nIP=1.1.1.1\r\n");
        writeAll(other, "[SIA]\r\nIP=1.1.1.1\r\n");
        EXPECT_TRUE(IniFile(file).write("SIA", "Name", c.value).isEmpty());
        EXPECT_TRUE(IniFile(other).write({{"SIA", "Name", c.value}}).isEmpty());
        const QByteArray expected = "[SIA]\r\nIP=1.1.1.1\r\n" + c.line + "\r\n";
        EXPECT_EQ(readAll(file), expected);
        EXPECT_EQ(readAll(other), expected);
        // IP still reads its old value, so the pasted IP line did not become a key of its own.
        EXPECT_EQ(IniFile(file).read("SIA", "IP", ""), QStringLiteral("1.1.1.1"));
    }
}

TEST(IniEdit, AFailedSaveLeavesTheFileAndIsReportedOnce)
{
    TestEnv env;
    auto& s = env.services();
    QDir(env.dir()).mkdir(QStringLiteral("P"));
    s.project.PathProyecto = env.path(QStringLiteral("P"));
    s.project.FicheroConfProyecto = QStringLiteral("SIA");
    const QString file = env.path(QStringLiteral("P/SIA.ini"));
    const QByteArray before = "[SIA]\r\nName=old\r\n\x80\x81 kept\r\n";
    writeAll(file, before);
    QList<IniEntry> entries;
    for (int i = 0; i < 530; ++i)
        entries.append({QStringLiteral("SIA"), QStringLiteral("Key%1").arg(i), QStringLiteral("value %1").arg(i)});
    {
        // While the limit lives, files can grow only 64 bytes past the old size, far too little
        // for 530 new keys, so the save cannot complete.
        const FileSizeLimit limit(static_cast<rlim_t>(before.size()) + 64);
        EXPECT_FALSE(s.settings.EscribeIniProyecto(entries));
    }
    // The failed save keeps the old bytes, shows one dialog naming the file by its name alone, and
    // leaves no other file in the folder.
    EXPECT_EQ(readAll(file), before);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].text, s.Traduce(QStringLiteral("ErrorAlEscribirEn")) + QStringLiteral("SIA.ini"));
    EXPECT_EQ(QDir(s.project.PathProyecto).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("SIA.ini")})
        << "no scratch file left";

    // With the limit gone the same entries save, the old Name stays, and no second dialog appears.
    EXPECT_TRUE(s.settings.EscribeIniProyecto(entries));
    const orv::core::IniValues values = s.settings.projectValues(QStringLiteral("SIA"));
    EXPECT_EQ(values.read("sia", "KEY529", ""), QStringLiteral("value 529"));
    EXPECT_EQ(values.read("SIA", "Name", ""), QStringLiteral("old"));
    EXPECT_EQ(env.dialogs.shown.size(), 1u);
}

TEST(IniValues, AnswerAsSingleReads)
{
    TestEnv env(false);
    const QString file = env.path(QStringLiteral("odd.ini"));
    // The file mixes a key before any section, a padded section name, a padded key and value,
    // case-duplicate keys and sections, an over-long value, a number with trailing text, code-page
    // bytes, an empty section name, an empty key and a line with no =.
    writeAll(file, "k=before any section\r\n[ Modbus ]\r\n IP = 10.0.0.1 \r\nk=\r\nK=second\r\nLong=" + QByteArray(300, 'y')
                       + "\r\nnum=12.5 (x)\r\n[Other]\r\nk=o\r\n[MODBUS]\r\nk=third\r\nlate=1\r\n[\xc9t\xe9]\r\n"
                         "\xe9=\xc9\r\n[]\r\n=empty key\r\nbad line\r\n");
    const IniFile ini(file);
    const orv::core::IniValues values = ini.values();
    // Each probe goes to the snapshot and to a single read with the same default, so the two
    // readers must agree whatever the single read returns, padded and empty names included.
    const char* const probes[][2] = {
        {"modbus", "ip"}, {"Modbus", "k"}, {"MODBUS", "late"}, {"Modbus", "Long"},    {"Modbus", "num"},     {"Other", "K"},
        {"", "k"},        {"", ""},        {"Missing", "k"},   {"Modbus", "missing"}, {"\xc9T\xc9", "\xc9"}, {" modbus ", " IP "},
    };
    for (const auto& p : probes) {
        const QString section = orv::core::fromAnsi(p[0]);
        const QString key = orv::core::fromAnsi(p[1]);
        SCOPED_TRACE(std::string(p[0]) + "/" + p[1]);
        EXPECT_EQ(values.read(section, key, QStringLiteral("def")), ini.read(section, key, QStringLiteral("def")));
        EXPECT_EQ(values.readInt(section, key, -7), ini.readInt(section, key, -7));
    }
    // The snapshot cuts the long value to kMaxValue, reads 12 from 12.5 (x), answers k with the
    // empty first value, and a snapshot of a missing file gives the default.
    EXPECT_EQ(values.read("Modbus", "Long", "").size(), IniFile::kMaxValue);
    EXPECT_EQ(values.readInt("Modbus", "num", 0), 12);
    EXPECT_EQ(values.read("Modbus", "k", "def"), QString()) << "present and empty";
    EXPECT_EQ(IniFile(env.path(QStringLiteral("none.ini"))).values().read("A", "B", "x"), QStringLiteral("x"));
}

} // namespace
