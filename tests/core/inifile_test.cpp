#include "core/inifile.h"
#include "core/settings.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using orv::core::IniFile;
using orv::test::readAll;
using orv::test::TestEnv;
using orv::test::writeAll;

namespace {

class IniRead : public ::testing::Test {
protected:
    TestEnv env;
    QString file = env.path(QStringLiteral("Modbus.ini"));
};

TEST_F(IniRead, ReadsAsTheProfileCallsDo)
{
    const QByteArray longValue(300, 'x');
    writeAll(file, "[modbus]\r\nIP=192.168.1.10\r\nK=\r\nSettings=57600,n,8,1\r\nLong=" + longValue
                       + "\r\nBaud=3 (9600)\r\n[Other]\r\nIP=1.1.1.1\r\n");
    IniFile ini(file);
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
    writeAll(file, "[A]\r\nk=1\r\nK=2\r\n");
    EXPECT_EQ(IniFile(file).read("a", "k", ""), QStringLiteral("1"));
}

TEST_F(IniRead, MissingFileReadsDefaults)
{
    IniFile ini(env.path(QStringLiteral("none.ini")));
    EXPECT_EQ(ini.read("A", "B", ""), QString());
    EXPECT_EQ(ini.read("A", "B", "x"), QStringLiteral("x"));
    EXPECT_EQ(ini.readInt("A", "B", 5), 5);
}

TEST_F(IniRead, WriteKeepsEveryOtherLine)
{
    writeAll(file, "; comment\r\n[Modbus]\r\nIP=1\r\nstray line\r\n\r\n[Other]\r\nX=\x80\x81\r\n");
    IniFile ini(file);
    EXPECT_TRUE(ini.write("MODBUS", "ip", "2").isEmpty());
    EXPECT_TRUE(ini.write("modbus", "Port", "502").isEmpty());
    EXPECT_TRUE(ini.write("New", "A", "b").isEmpty());
    EXPECT_EQ(readAll(file), QByteArray("; comment\r\n[Modbus]\r\nip=2\r\nstray line\r\nPort=502\r\n\r\n[Other]\r\nX=\x80\x81\r\n"
                                        "[New]\r\nA=b\r\n"));
}

TEST_F(IniRead, WriteCreatesTheFile)
{
    IniFile ini(file);
    EXPECT_TRUE(ini.write("Configuracion", "Com", "2").isEmpty());
    EXPECT_EQ(readAll(file), QByteArray("[Configuracion]\r\nCom=2\r\n"));
    EXPECT_EQ(ini.readInt("configuracion", "COM", 1), 2);
}

TEST_F(IniRead, UnwritableFileIsReportedAndReturned)
{
    IniFile ini(env.path(QStringLiteral("no/such/dir/x.ini")));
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
    s.project.PathProyecto = env.dir();
    writeAll(env.path(QStringLiteral("MODBUS.ini")), "[MODBUS]\r\nIP=10.0.0.1\r\n");
    EXPECT_EQ(s.settings.LeeIniProyecto("MODBUS", "IP", ""), QStringLiteral("10.0.0.1"))
        << "an empty configuration name reads the section's file";
    s.project.FicheroConfProyecto = QStringLiteral("Modbus");
    EXPECT_EQ(s.settings.LeeIniProyecto("MODBUS", "IP", ""), QStringLiteral("10.0.0.1"))
        << "Modbus.ini is found as MODBUS.ini";
    EXPECT_TRUE(s.settings.EscribeIniProyecto("modbus", "Port", "502"));
    EXPECT_EQ(s.settings.LeeIniProyectoEntero("MODBUS", "PORT", 0), 502);
    EXPECT_FALSE(QFile::exists(env.path(QStringLiteral("Modbus.ini")))) << "the existing file is written";
}

TEST(Settings, AppFileLiesInTheProgramFolder)
{
    TestEnv env(false);
    auto& s = env.services().settings;
    EXPECT_EQ(s.appIniPath(), env.path(QStringLiteral("Orvanta.ini")));
    EXPECT_EQ(s.LeeIniApp("Configuracion", "Settings", "57600,n,8,1"), QStringLiteral("57600,n,8,1"));
    EXPECT_TRUE(s.EscribeIniApp("Configuracion", "Settings", "9600,e,8,1"));
    EXPECT_EQ(s.LeeIniApp("configuracion", "settings", ""), QStringLiteral("9600,e,8,1"));
}

} // namespace
