/*
 * Tests how IecSettings reads and writes the project's IEC8705102.ini through the settings
 * service. It covers defaults for missing keys, parsing of list, integer and check-box values, how
 * numbers typed in the form are rewritten on save, and how a failed write is reported. The fixture
 * points the project folder at a temporary directory and the configuration name at IEC8705102, so
 * load() and save() act on the file that iniPath() names. store() writes raw bytes to that file
 * and stored() reads them back, so tests can compare exact contents, CRLF line ends included.
 */
#include "core/services.h"
#include "gateways/iec/iecsettings.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::iec::IecSettings;

namespace {

class IecSettingsTest : public ::testing::Test {
protected:
    test::TestEnv env;

    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("IEC8705102");
    }
    QString iniPath() const { return QDir(env.dir()).filePath(QStringLiteral("IEC8705102.ini")); }
    void store(const QByteArray& ini) { test::writeAll(iniPath(), ini); }
    QByteArray stored() const { return test::readAll(iniPath()); }
    IecSettings load() { return IecSettings::load(env.services().settings); }
    // In gtest, an ASSERT inside a void helper returns only from the helper. A failed save is
    // recorded, but the calling test goes on.
    void save(const IecSettings& s) { ASSERT_TRUE(s.save(env.services().settings)); }
};

// The whole file the first save of an untouched configuration writes.
const QByteArray kSavedDefaults =
    "[IEC8705102]\r\n"
    "Timeout=3\r\nReps=3\r\nDelayMeters=3\r\n"
    "P0-Mode=2 (IEC8705102 Meters)\r\nP0-RS485=1 (RS485)\r\nP0-Baud=3 (9600)\r\n"
    "P0-Bits=0 (8)\r\nP0-Par=0 (none-1stop)\r\nP0-VPOn=1\r\nP0-VPTcpPort=10001\r\n"
    "P0-VPTmoutInac=30\r\nP0-VPtmInterByte=10\r\nP0-NDevs=3\r\n"
    "P0-D1-On=1\r\nP0-D1-Name=Meter 1\r\nP0-D1-Slv=1\r\nP0-D1-LAdd=1\r\nP0-D1-PAdd=1\r\nP0-D1-Pwd=1\r\n"
    "P0-D2-On=1\r\nP0-D2-Name=Meter 2\r\nP0-D2-Slv=2\r\nP0-D2-LAdd=2\r\nP0-D2-PAdd=1\r\nP0-D2-Pwd=1\r\n"
    "P0-D3-On=1\r\nP0-D3-Name=Meter 3\r\nP0-D3-Slv=3\r\nP0-D3-LAdd=3\r\nP0-D3-PAdd=1\r\nP0-D3-Pwd=1\r\n"
    "P1-Mode=2 (IEC8705102 Meters)\r\nP1-RS485=1 (RS485)\r\nP1-Baud=3 (9600)\r\n"
    "P1-Bits=0 (8)\r\nP1-Par=0 (none-1stop)\r\nP1-VPOn=1\r\nP1-VPTcpPort=10002\r\n"
    "P1-VPTmoutInac=30\r\nP1-VPtmInterByte=10\r\nP1-NDevs=3\r\n"
    "P1-D1-On=1\r\nP1-D1-Name=Meter 4\r\nP1-D1-Slv=4\r\nP1-D1-LAdd=1\r\nP1-D1-PAdd=1\r\nP1-D1-Pwd=1\r\n"
    "P1-D2-On=1\r\nP1-D2-Name=Meter 5\r\nP1-D2-Slv=5\r\nP1-D2-LAdd=2\r\nP1-D2-PAdd=1\r\nP1-D2-Pwd=1\r\n"
    "P1-D3-On=1\r\nP1-D3-Name=Meter 6\r\nP1-D3-Slv=6\r\nP1-D3-LAdd=3\r\nP1-D3-PAdd=1\r\nP1-D3-Pwd=1\r\n"
    "[MODBUS]\r\n"
    "IP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nNagle=0\r\nMBSTCPOn=1\r\nPort=502\r\n"
    "tmoutKeepAlive_sec=30\r\n";

TEST_F(IecSettingsTest, AFileWithoutKeysGivesTheDefaultsAndOneSaveWritesEveryKeyInOrder)
{
    // Nothing has been stored yet, so every field comes from its default.
    const IecSettings s = load();
    EXPECT_EQ(s.timeout, QStringLiteral("3"));
    EXPECT_EQ(s.reps, QStringLiteral("3"));
    EXPECT_EQ(s.delayMeters, QStringLiteral("3"));
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const gw::iec::IecPort& port = s.ports[static_cast<std::size_t>(p)];
        EXPECT_EQ(port.lists, (std::array<int, 5>{2, 1, 3, 0, 0})); // meters, RS485, 9600, 8, none-1stop
        EXPECT_TRUE(port.redirect);
        EXPECT_EQ(port.redirectTcpPort, QString::number(10001 + p));
        EXPECT_EQ(port.redirectInactivity, QStringLiteral("30"));
        EXPECT_EQ(port.redirectInterByte, QStringLiteral("10"));
        // Names and slaves count on across the ports (PORT C slot 1 is Meter 4 with slave 4),
        // while link addresses restart at 1 in each port.
        for (int slot = 1; slot <= 3; ++slot) {
            const gw::iec::IecMeter& m = port.meters[static_cast<std::size_t>(slot - 1)];
            EXPECT_EQ(m.name, QStringLiteral("Meter %1").arg(3 * p + slot));
            EXPECT_EQ(m.slave, QString::number(3 * p + slot));
            EXPECT_EQ(m.linkAddress, QString::number(slot));
            EXPECT_EQ(m.pointAddress, QStringLiteral("1"));
            EXPECT_EQ(m.password, QStringLiteral("1"));
            EXPECT_TRUE(m.on);
        }
    }
    EXPECT_EQ(s.side.ip, QStringLiteral("192.168.0.1"));
    EXPECT_EQ(s.side.netMask, QStringLiteral("255.255.255.0"));
    EXPECT_EQ(s.side.gateway, QString());
    EXPECT_EQ(s.side.port, QStringLiteral("502"));
    EXPECT_EQ(s.side.timeout, QStringLiteral("30"));
    EXPECT_EQ(s.side.nagle, 0);
    // modbusTcp() is true because MBSTCPOn defaults to 1, as the saved file shows.
    EXPECT_TRUE(s.modbusTcp());

    // The first save writes every key in a fixed order. List values are written as the index
    // followed by its text, for example P0-Baud=3 (9600).
    save(s);
    EXPECT_EQ(stored(), kSavedDefaults);
    // Saved again unchanged, the file stays as it is.
    save(load());
    EXPECT_EQ(stored(), kSavedDefaults);
}

TEST_F(IecSettingsTest, ListValuesAreReadByTheirLeadingNumberAndAnIndexOutsideItsListTakesTheDefault)
{
    struct Case {
        const char* name;
        const char* key;
        const char* value;
        int port;
        gw::iec::ListId list;
        int index;
    };
    // An index that is negative or past the end of its list falls back to that key's default. For
    // example, baud 6 becomes 3, and mode 4 on PORT B becomes 2 because only PORT C's mode list
    // has the RTU slave item. An empty value is read as index 0, not as the default.
    const Case cases[] = {
        {"index with its text", "P0-Baud", "4 (19200)", 0, gw::iec::BaudList, 4},
        {"a bare 3 selects 9600", "P1-Baud", "3", 1, gw::iec::BaudList, 3},
        {"baud past the list", "P0-Baud", "6 (57600)", 0, gw::iec::BaudList, 3},
        {"PORT C offers the RTU slave mode", "P1-Mode", "4 (ModBus RTU slave)", 1, gw::iec::ModeList, 4},
        {"PORT B does not", "P0-Mode", "4 (ModBus RTU slave)", 0, gw::iec::ModeList, 2},
        {"a negative index", "P0-Par", "-1", 0, gw::iec::ParList, 0},
        {"an empty value is index 0", "P1-RS485", "", 1, gw::iec::RS485List, 0},
        {"data bits past their one item", "P1-Bits", "1 (7)", 1, gw::iec::BitsList, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only one key is stored per case, so every other value keeps its default.
        store(QByteArray("[IEC8705102]\r\n") + c.key + "=" + c.value + "\r\n");
        EXPECT_EQ(load().ports[static_cast<std::size_t>(c.port)].lists[c.list], c.index);
    }
}

TEST_F(IecSettingsTest, IntegerKeysTakeTheirLeadingDigitsOnly)
{
    struct Case {
        const char* value;
        const char* read;
    };
    // Only leading digits count. 2.7 reads as 2 with no rounding. A leading minus or letter gives
    // 0. A value too large for an int reads as 2147483647.
    const Case values[] = {{"2.5", "2"}, {"2.7", "2"}, {"-3", "0"}, {"x7", "0"}, {"12abc", "12"}, {"99999999999", "2147483647"}};
    for (const Case& v : values) {
        SCOPED_TRACE(v.value);
        const QByteArray value(v.value);
        // The same text goes into eleven integer keys across both sections, so one value checks
        // all of them.
        store("[IEC8705102]\r\nTimeout=" + value + "\r\nReps=" + value + "\r\nDelayMeters=" + value + "\r\nP0-VPTcpPort=" + value
              + "\r\nP1-VPTmoutInac=" + value + "\r\nP0-VPtmInterByte=" + value + "\r\nP1-D2-Slv=" + value + "\r\nP1-D2-LAdd="
              + value + "\r\nP1-D2-PAdd=" + value + "\r\nP1-D2-Pwd=" + value + "\r\n[MODBUS]\r\nPort=" + value + "\r\n");
        const IecSettings s = load();
        const QString read = QString::fromLatin1(v.read);
        for (const QString& got : {s.timeout, s.reps, s.delayMeters, s.ports[0].redirectTcpPort, s.ports[1].redirectInactivity,
                                   s.ports[0].redirectInterByte, s.ports[1].meters[1].slave, s.ports[1].meters[1].linkAddress,
                                   s.ports[1].meters[1].pointAddress, s.ports[1].meters[1].password, s.side.port})
            EXPECT_EQ(got, read);
    }
    // The check boxes: any digit but 0 checks, no digit unchecks.
    store("[IEC8705102]\r\nP0-VPOn=-1\r\nP0-D1-On=0.9\r\nP0-D2-On=2\r\nP0-D3-On=x\r\n[MODBUS]\r\nMBSTCPOn=-1\r\n");
    // A leading 0 (as in 0.9), or no leading digit at all (as in -1 and x), unchecks the box. Only
    // P0-D2-On=2 is checked.
    const IecSettings s = load();
    EXPECT_FALSE(s.ports[0].redirect);
    EXPECT_FALSE(s.ports[0].meters[0].on);
    EXPECT_TRUE(s.ports[0].meters[1].on);
    EXPECT_FALSE(s.ports[0].meters[2].on);
    EXPECT_FALSE(s.modbusTcp());
}

TEST_F(IecSettingsTest, TypedNumbersAreSavedAsTheirValueWithTheFractionKept)
{
    IecSettings s = load();
    s.timeout = QStringLiteral("2.5");
    s.reps = QStringLiteral("2.70");
    s.delayMeters = QStringLiteral("");
    s.ports[0].redirectTcpPort = QStringLiteral("0010003");
    s.ports[0].redirectInactivity = QStringLiteral("-3");
    s.ports[1].redirectInterByte = QStringLiteral("&H10");
    s.ports[1].meters[0].slave = QStringLiteral("2.5"); // meter fields are stored as shown
    // The semicolon must come back intact when the file is loaded again, which is checked below.
    s.ports[1].meters[0].name = QStringLiteral("Main board; feeder 2");
    // Save rewrites numeric text as its value. 2.70 becomes 2.7, empty becomes 0, 0010003 becomes
    // 10003, and &H10 is read as hexadecimal, giving 16.
    save(s);
    const QByteArray file = stored();
    for (const char* line : {"\r\nTimeout=2.5\r\n", "\r\nReps=2.7\r\n", "\r\nDelayMeters=0\r\n", "\r\nP0-VPTcpPort=10003\r\n",
                             "\r\nP0-VPTmoutInac=-3\r\n", "\r\nP1-VPtmInterByte=16\r\n", "\r\nP1-D1-Slv=2.5\r\n",
                             "\r\nP1-D1-Name=Main board; feeder 2\r\n"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(file.contains(line));
    }
    // Reading back applies the leading-digit rule again, so the saved 2.5 loads as 2 and -3 loads
    // as 0.
    const IecSettings again = load();
    EXPECT_EQ(again.timeout, QStringLiteral("2"));
    EXPECT_EQ(again.reps, QStringLiteral("2"));
    EXPECT_EQ(again.ports[0].redirectInactivity, QStringLiteral("0"));
    EXPECT_EQ(again.ports[1].meters[0].slave, QStringLiteral("2"));
    EXPECT_EQ(again.ports[1].meters[0].name, QStringLiteral("Main board; feeder 2"));
}

TEST_F(IecSettingsTest, NagleAndKeepAliveAreWrittenBackAsRead)
{
    store("[MODBUS]\r\nNagle=7\r\ntmoutKeepAlive_sec=0\r\n");
    EXPECT_EQ(load().side.timeout, QStringLiteral("0"));
    // Two load-and-save rounds must keep both values unchanged and must not write the Nagle key
    // twice.
    for (int round = 0; round < 2; ++round)
        save(load());
    const QByteArray file = stored();
    EXPECT_TRUE(file.contains("\r\nNagle=7\r\n"));
    EXPECT_TRUE(file.contains("\r\ntmoutKeepAlive_sec=0\r\n"));
    EXPECT_EQ(file.count("Nagle="), 1);

    // Both read as numbers, also when written in hexadecimal.
    store("[MODBUS]\r\nNagle=&H1\r\ntmoutKeepAlive_sec=&H3C\r\n");
    EXPECT_EQ(load().side.nagle, 1);
    EXPECT_EQ(load().side.timeout, QStringLiteral("60"));
}

TEST_F(IecSettingsTest, PortsOutsideMeterModeSaveTheirSlotsUnchecked)
{
    // PORT B is in Free mode and PORT C in Redirected mode, and each has its redirection switched
    // on in the file.
    store("[IEC8705102]\r\nP0-Mode=1 (Free (to use from redirections))\r\nP0-VPOn=1\r\n"
          "P1-Mode=3 (Redirected to PORT B (modem use))\r\nP1-VPOn=1\r\n");
    const IecSettings s = load();
    EXPECT_TRUE(s.ports[0].redirect);  // a free port keeps its redirection
    EXPECT_FALSE(s.ports[1].redirect); // a port redirected to PORT B has none of its own
    save(s);
    const QByteArray file = stored();
    // Both ports still write three slots, each with On=0. The meter names, such as Meter 6, are
    // kept.
    EXPECT_EQ(file.count("-NDevs=3\r\n"), 2);
    for (const char* key : {"P0-D1-On=0", "P0-D2-On=0", "P0-D3-On=0", "P1-D1-On=0", "P1-D2-On=0", "P1-D3-On=0",
                            "P1-D3-Name=Meter 6", "P1-VPOn=0"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(file.contains(QByteArray("\r\n") + key + "\r\n"));
    }
}

TEST_F(IecSettingsTest, AFailedSaveIsReportedOnce)
{
    // A folder where the settings file should be: no write can replace it.
    ASSERT_TRUE(QDir(env.dir()).mkdir(QStringLiteral("IEC8705102.ini")));
    const IecSettings s = load();
    // Loading from a path taken by a folder still gives the defaults.
    EXPECT_EQ(s.timeout, QStringLiteral("3"));
    // The save fails because a directory sits at the file's path. The user must see exactly one
    // dialog, and its texts are printed if the count differs.
    EXPECT_FALSE(s.save(env.services().settings));
    EXPECT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(u'|').toStdString();
}

TEST_F(IecSettingsTest, TheMetersDefaultPasswordIsAProgramSetting)
{
    // The default password is read from the program-wide settings, not from the project file. It
    // applies only to meters that have no Pwd key of their own.
    ASSERT_TRUE(env.services().settings.EscribeIniApp(QStringLiteral("IEC8705102"), QStringLiteral("DefaultMeterPassword"),
                                                      QStringLiteral("7")));
    store("[IEC8705102]\r\nP0-D2-Pwd=5\r\n");
    const IecSettings s = load();
    EXPECT_EQ(s.ports[0].meters[0].password, QStringLiteral("7"));
    EXPECT_EQ(s.ports[0].meters[1].password, QStringLiteral("5"));
    EXPECT_EQ(s.ports[1].meters[2].password, QStringLiteral("7"));
}

} // namespace
