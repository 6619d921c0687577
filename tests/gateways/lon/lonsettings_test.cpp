/*
 * Tests that LonSettings reads LON.ini key by key, fills defaults for missing keys and writes
 * every key back in a fixed order. Also tests the capacity chosen by gateway version and how
 * duplicate device addresses are found. The fixture points the project at the test environment's
 * directory under the name LON, so each load first writes the raw INI bytes and then reads them
 * back through the services' settings. Table cases use SCOPED_TRACE, so a failing check names its
 * case.
 */
#include "core/services.h"
#include "gateways/lon/lonsettings.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::DeviceList;
using gw::lon::LonSettings;

namespace {

class LonSettingsFile : public ::testing::Test {
protected:
    test::TestEnv env;
    // This must run before any load, so that the file iniPath names is the one the settings read
    // and write.
    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("LON");
    }
    QString iniPath() const { return QDir(env.dir()).filePath(QStringLiteral("LON.ini")); }
    QByteArray stored() const { return test::readAll(iniPath()); }
    LonSettings load(const QByteArray& ini)
    {
        // The file is overwritten on every call, so a case never inherits keys from the one before
        // it; an empty array leaves an empty file.
        test::writeAll(iniPath(), ini);
        return LonSettings::load(env.services().settings);
    }
};

// These are the exact bytes of a first save from an empty file: the LON section, then MODBUS, with
// CRLF endings. List-valued keys such as RS_TCP, RS485, Baudios, Paridad and ByteOrder32 are
// written as their index followed by a label in parentheses.
const QByteArray kFirstSave = "[LON]\r\nDomain=\r\nLenDomain=1\r\nSubnet=1\r\nNode=1\r\nAddressing=0\r\nTimeoutPoll=100\r\n"
                              "NDevs=1\r\nD1-On=0\r\nD1-NId=\r\nD1-Sb=1\r\nD1-Nd=1\r\nD1-Nm=\r\n"
                              "[MODBUS]\r\nRS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\n"
                              "Gateway=\r\nPort=502\r\nNagle=0\r\ntmoutKeepAlive_sec=30\r\n"
                              "RS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n"
                              "ByteOrder32=0 (b3b2b1b0 (H..L))\r\nDetecChangeWriteMB=1\r\nGatewayVersion=100-Mini\r\n";

TEST_F(LonSettingsFile, AnEmptyFileGivesTheDefaultsAndOneSaveWritesEveryKeyInOrder)
{
    const LonSettings s = load({});
    // Each default here matches what kFirstSave writes, for example RS_TCP=1 and
    // tmoutKeepAlive_sec=30.
    EXPECT_EQ(s.side.mode, 1);
    EXPECT_EQ(s.side.timeout, QStringLiteral("30"));
    EXPECT_EQ(s.side.otherTimeout, QStringLiteral("30"));
    EXPECT_EQ(s.side.byteOrder, 0);
    EXPECT_TRUE(s.detecChangeWriteMB);
    EXPECT_EQ(s.gatewayVersion, QStringLiteral("100-Mini"));
    EXPECT_EQ(s.timeoutPoll, QStringLiteral("100"));
    EXPECT_EQ(s.addressing, 0);
    // With no NDevs there is still one device, written as D1-Sb=1 and D1-Nd=1.
    ASSERT_EQ(s.devices.count(), 1);
    EXPECT_FALSE(s.devices.on(1));
    EXPECT_EQ(s.devices.field(1, gw::lon::kSubnet), QStringLiteral("1"));
    EXPECT_EQ(s.devices.field(1, gw::lon::kNode), QStringLiteral("1"));
    // Comparing the whole file checks key order, labels and line endings, not just the values.
    ASSERT_TRUE(s.save(env.services().settings));
    EXPECT_EQ(stored(), kFirstSave);
    // A new project starts from what a first save writes.
    EXPECT_EQ(test::readAll(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/LON.ini"))), kFirstSave);
}

TEST_F(LonSettingsFile, StoredValuesReadByTheirRules)
{
    struct Case {
        const char* name;
        const char* ini;
        std::function<void(const LonSettings&)> check;
    };
    // Numbers are taken from the leading digits, so "1 (ModBus TCP)" reads as 1. RS_TCP above 2
    // reads as 2. A version, domain length or byte order outside its list falls back to the first
    // entry, and addressing 3 falls back to 0.
    const Case cases[] = {
        {"RS_TCP 0 is RTU", "[MODBUS]\r\nRS_TCP=0\r\n", [](const LonSettings& s) { EXPECT_EQ(s.side.mode, 0); }},
        {"RS_TCP 1 is TCP", "[MODBUS]\r\nRS_TCP=1 (ModBus TCP)\r\n", [](const LonSettings& s) { EXPECT_EQ(s.side.mode, 1); }},
        {"RS_TCP 2 is both", "[MODBUS]\r\nRS_TCP=2\r\n", [](const LonSettings& s) { EXPECT_EQ(s.side.mode, 2); }},
        {"RS_TCP 7 is both", "[MODBUS]\r\nRS_TCP=7\r\n", [](const LonSettings& s) { EXPECT_EQ(s.side.mode, 2); }},
        {"a version naming no entry loads the first", "[MODBUS]\r\nGatewayVersion=Z-Other\r\n",
         [](const LonSettings& s) { EXPECT_EQ(s.gatewayVersion, QStringLiteral("100-Mini")); }},
        {"a domain length naming no entry loads 1", "[LON]\r\nLenDomain=4\r\n",
         [](const LonSettings& s) { EXPECT_EQ(s.lenDomain, QStringLiteral("1")); }},
        {"domain length 6", "[LON]\r\nLenDomain=6\r\n",
         [](const LonSettings& s) { EXPECT_EQ(s.lenDomain, QStringLiteral("6")); }},
        {"addressing 1 is subnet/node", "[LON]\r\nAddressing=1\r\n", [](const LonSettings& s) { EXPECT_EQ(s.addressing, 1); }},
        {"addressing 3 is the default", "[LON]\r\nAddressing=3\r\n", [](const LonSettings& s) { EXPECT_EQ(s.addressing, 0); }},
        {"a byte order outside its list is the first", "[MODBUS]\r\nByteOrder32=5 (x)\r\n",
         [](const LonSettings& s) { EXPECT_EQ(s.side.byteOrder, 0); }},
        {"byte order 2", "[MODBUS]\r\nByteOrder32=2 (b1b0b3b2)\r\n",
         [](const LonSettings& s) { EXPECT_EQ(s.side.byteOrder, 2); }},
        {"write on change 0", "[MODBUS]\r\nDetecChangeWriteMB=0\r\n",
         [](const LonSettings& s) { EXPECT_FALSE(s.detecChangeWriteMB); }},
        {"subnet and node by their leading numbers", "[LON]\r\nSubnet=12.5x\r\nNode=abc\r\n",
         [](const LonSettings& s) {
             // "12.5x" keeps only its leading digits, "12"; "abc" has no digits and reads as "0".
             EXPECT_EQ(s.subnet, QStringLiteral("12"));
             EXPECT_EQ(s.node, QStringLiteral("0"));
         }},
        {"poll period as its number", "[LON]\r\nTimeoutPoll=250ms\r\n",
         [](const LonSettings& s) { EXPECT_EQ(s.timeoutPoll, QStringLiteral("250")); }},
        {"inactivity time-out kept as read", "[MODBUS]\r\ntmoutInactivity_sec=90\r\n",
         [](const LonSettings& s) { EXPECT_EQ(s.side.otherTimeout, QStringLiteral("90")); }},
    };
    // Every case loads a fresh file holding only its own keys, so every other field takes its
    // default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(load(c.ini));
    }
}

TEST_F(LonSettingsFile, DevicesLoadWithTheirDefaultsAndTheCountLimited)
{
    struct Case {
        const char* name;
        const char* ini;
        int count;
    };
    // NDevs is limited to 128 at the top, and a missing, zero or negative count gives one device.
    const Case cases[] = {
        {"no NDevs gives one device", "[LON]\r\n", 1},
        {"NDevs 200 gives 128", "[LON]\r\nNDevs=200\r\n", 128},
        {"NDevs 0 gives one device", "[LON]\r\nNDevs=0\r\n", 1},
        {"NDevs -3 gives one device", "[LON]\r\nNDevs=-3\r\n", 1},
        {"NDevs 5", "[LON]\r\nNDevs=5\r\nD5-On=2\r\nD5-NId=00000000abcd\r\nD5-Nm=Boiler\r\n", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LonSettings s = load(c.ini);
        ASSERT_EQ(s.devices.count(), c.count);
        // Only the last device is checked, because it is the one the count decides.
        const int n = c.count;
        // Device n without keys gets node n and subnet 1.
        if (n != 5) {
            EXPECT_FALSE(s.devices.on(n));
            EXPECT_EQ(s.devices.field(n, gw::lon::kNeuronId), QString());
            EXPECT_EQ(s.devices.field(n, gw::lon::kName), QString());
        } else {
            EXPECT_TRUE(s.devices.on(5));
            EXPECT_EQ(s.devices.field(5, gw::lon::kNeuronId), QStringLiteral("00000000abcd"));
            EXPECT_EQ(s.devices.field(5, gw::lon::kName), QStringLiteral("Boiler"));
        }
        // Case 5 sets neither subnet nor node, so its defaults apply as well.
        EXPECT_EQ(s.devices.field(n, gw::lon::kSubnet), QStringLiteral("1"));
        EXPECT_EQ(s.devices.field(n, gw::lon::kNode), QString::number(n));
    }
}

// Lowering the count leaves the keys of the devices above it; raising it again brings them back.
TEST_F(LonSettingsFile, KeysAboveTheCountStayInTheFile)
{
    LonSettings s = load("[LON]\r\nNDevs=3\r\nD3-On=1\r\nD3-Nm=Third\r\n");
    // This drops device 3 from the list, but its keys are still in the file.
    s.devices.resize(2, 4);
    ASSERT_TRUE(s.save(env.services().settings));
    // The save rewrites NDevs yet leaves the D3 keys in place.
    EXPECT_TRUE(stored().contains("D3-Nm=Third\r\n"));
    EXPECT_TRUE(stored().contains("NDevs=2\r\n"));
    // NDevs is raised straight through the settings, without LonSettings, so the reload meets the
    // D3 keys that were left behind.
    ASSERT_TRUE(env.services().settings.EscribeIniProyecto(QStringLiteral("LON"), QStringLiteral("NDevs"), QStringLiteral("3")));
    s = LonSettings::load(env.services().settings);
    ASSERT_EQ(s.devices.count(), 3);
    EXPECT_TRUE(s.devices.on(3));
    EXPECT_EQ(s.devices.field(3, gw::lon::kName), QStringLiteral("Third"));
}

// "100-Mini" gives 64 devices and 164 registers; an empty or unknown version gets the same 128 and
// 3000 as "B-Extended".
TEST(LonCapacity, FollowsTheEntryChosen)
{
    struct Case {
        const char* version;
        int devices;
        int registers;
    };
    // "V-Udadi" is the 600-register version whatever letter it starts with.
    const Case cases[] = {
        {"100-Mini", 64, 164}, {"V-Udadi", 64, 600}, {"B-Extended", 128, 3000}, {"", 128, 3000}, {"A-Other", 128, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const gw::lon::LonCapacity cap = gw::lon::lonCapacity(QString::fromLatin1(c.version));
        EXPECT_EQ(cap.maxMachines, c.devices);
        EXPECT_EQ(cap.maxRegisters, c.registers);
    }
}

// firstDuplicate returns the number of the later device that repeats an earlier device's address,
// comparing only devices in use, and 0 when there is none. In the third case devices 1 and 3 share
// 1/5, so the result is 3.
TEST(LonDevices, TwoDevicesInUseWithOneAddressAreFound)
{
    struct Dev {
        bool on;
        const char* nid;
        const char* sb;
        const char* nd;
    };
    struct Case {
        const char* name;
        int addressing;
        std::vector<Dev> devices;
        int duplicate;
    };
    const Case cases[] = {
        {"Neuron-IDs differing in case", 0, {{true, "00000000ABCD", "1", "1"}, {true, "00000000abcd", "1", "2"}}, 2},
        {"an unchecked repeat is not compared", 0, {{true, "00000000ABCD", "1", "1"}, {false, "00000000abcd", "1", "2"}}, 0},
        {"subnet/node 1/5 twice", 1, {{true, "1", "1", "5"}, {true, "2", "2", "5"}, {true, "3", "1", "5"}}, 3},
        {"the same Neuron-ID under subnet/node addressing", 1, {{true, "A", "1", "1"}, {true, "A", "1", "2"}}, 0},
        {"different addresses", 0, {{true, "1", "1", "1"}, {true, "2", "1", "1"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceList list;
        // The list gets one device per Dev. Devices are numbered from 1, hence the index n - 1.
        list.resize(static_cast<int>(c.devices.size()), 4);
        for (int n = 1; n <= list.count(); ++n) {
            const Dev& d = c.devices[static_cast<std::size_t>(n - 1)];
            list.setOn(n, d.on);
            list.setField(n, gw::lon::kNeuronId, QString::fromLatin1(d.nid));
            list.setField(n, gw::lon::kSubnet, QString::fromLatin1(d.sb));
            list.setField(n, gw::lon::kNode, QString::fromLatin1(d.nd));
        }
        // The lambda maps device n to its address under this addressing: the Neuron-ID, compared
        // without case, under 0, and subnet/node under 1, where equal Neuron-IDs do not clash.
        const int mode = c.addressing;
        EXPECT_EQ(list.firstDuplicate([mode](const DeviceList& l, int n) { return gw::lon::deviceAddress(l, n, mode); }),
                  c.duplicate);
    }
}

} // namespace
