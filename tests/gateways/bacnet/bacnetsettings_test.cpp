/*
 * Tests that BacnetSettings reads a project's Bacnet.ini into typed fields and writes it back. On
 * load, each key either is kept, falls back to a default, or is clamped by its own rule. A save
 * writes every key back in a fixed order. The fixture points the project services at a temporary
 * folder with the config name "Bacnet", so load() writes raw ini bytes and parses them through the
 * settings service. Further tests cover the device count limit, device keys that outlive a lowered
 * count, the register capacity chosen by the version text, and duplicate detection among active
 * devices.
 */
#include "core/services.h"
#include "gateways/bacnet/bacnetsettings.h"
#include "testenv.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::bacnet;
using gw::DeviceList;

namespace {

// SetUp must run before any load, because the settings service finds the ini from PathProyecto and
// FicheroConfProyecto. iniPath() rebuilds that same path so a test can write and compare the raw
// bytes.
class BacnetSettingsFile : public ::testing::Test {
protected:
    test::TestEnv env;
    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("Bacnet");
    }
    // The file name must match the "Bacnet" config name set in SetUp, or load and stored() would
    // touch a different file from the one the service reads.
    QString iniPath() const { return QDir(env.dir()).filePath(QStringLiteral("Bacnet.ini")); }
    QByteArray stored() const { return test::readAll(iniPath()); }
    // Each call overwrites the whole file before parsing, so no key from an earlier call survives.
    // An empty QByteArray gives an empty file, where every key takes its default.
    BacnetSettings load(const QByteArray& ini)
    {
        test::writeAll(iniPath(), ini);
        return BacnetSettings::load(env.services().settings);
    }
};

// These are the exact bytes a save from defaults produces: CRLF line ends, [Bacnet] before
// [MODBUS], and the M1- keys between Maquinas and Device. Combo values are saved with their label,
// as in "RS_TCP=1 (ModBus TCP)", while loading uses only the leading number, as the ByteOrder32
// case below shows.
const QByteArray kFirstSave = "[Bacnet]\r\nMaquinas=1\r\nM1-Activada=0\r\nM1-Nombre=\r\nM1-IP=192.168.0.1\r\nM1-Port=47808\r\n"
                              "M1-Device=100\r\nM1-Lectura=1-COV\r\nDevice=2460\r\nDevName=Modbus Gateway\r\n"
                              "TmLifetimeSuscriveCOVmin=0\r\nGlobalPriorityWrite=0\r\nSecuencialComms=0\r\n"
                              "SendWhoIs2DirectIp=0\r\nFirmwareVersion=V.4.0.x\r\n"
                              "[MODBUS]\r\nRS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.2\r\nNetMask=255.255.255.0\r\n"
                              "Gateway=\r\nPort=502\r\nNagle=0\r\ntmoutInactivity_sec=30\r\n"
                              "RS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n"
                              "ByteOrder32=0 (b3b2b1b0 (H..L))\r\nGatewayVersion=V-Udadi\r\n";

// One pass checks both halves: every field of an all-default load, then the byte-for-byte text
// that saving those defaults writes.
TEST_F(BacnetSettingsFile, AnEmptyFileGivesTheDefaultsAndOneSaveWritesEveryKeyInOrder)
{
    const BacnetSettings s = load({});
    EXPECT_EQ(s.side.mode, 1);
    EXPECT_EQ(s.side.ip, QStringLiteral("192.168.0.2"));
    EXPECT_EQ(s.side.timeout, QStringLiteral("30"));
    EXPECT_EQ(s.side.byteOrder, 0);
    EXPECT_EQ(s.gatewayVersion, QStringLiteral("V-Udadi"));
    EXPECT_EQ(s.firmware, QStringLiteral("V.4.0.x"));
    // The index follows the firmware's entry: "V.4.0.x" is 0 and "V.4.1.x" is 1 in the cases
    // below.
    EXPECT_EQ(s.firmwareIndex(), 0);
    EXPECT_EQ(s.device, QStringLiteral("2460"));
    EXPECT_EQ(s.deviceName, QStringLiteral("Modbus Gateway"));
    EXPECT_EQ(s.lifeTime, QStringLiteral("0"));
    EXPECT_EQ(s.priority, 0);
    EXPECT_FALSE(s.sequential);
    EXPECT_FALSE(s.whoIsDirect);
    ASSERT_EQ(s.devices.count(), 1);
    // The default device starts unchecked, with an empty name.
    EXPECT_FALSE(s.devices.on(1));
    EXPECT_EQ(s.devices.field(1, kIp), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(s.devices.field(1, kInstance), QStringLiteral("100"));
    EXPECT_EQ(s.devices.field(1, kPort), QStringLiteral("47808"));
    EXPECT_EQ(s.devices.field(1, kName), QString());
    EXPECT_EQ(s.devices.field(1, kReadMode), QStringLiteral("1-COV"));
    // save reports success as a bool; the stored file must then equal kFirstSave exactly, key
    // order included.
    ASSERT_TRUE(s.save(env.services().settings));
    EXPECT_EQ(stored(), kFirstSave);
    // A new project starts from what a first save writes.
    EXPECT_EQ(test::readAll(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/Bacnet.ini"))), kFirstSave);
}

// Each case writes only one or two keys, so every other key takes its default and only the rule
// under test decides the checked value.
TEST_F(BacnetSettingsFile, StoredValuesReadByTheirRules)
{
    struct Case {
        const char* name;
        const char* ini;
        std::function<void(const BacnetSettings&)> check;
    };
    // Rules shown here: RS_TCP above 2 reads as 2 (7 gives 2), and an IP with a part over 255
    // loads empty rather than the default. Firmware, priority, life time and gateway version that
    // name no entry fall back to their first or default entry (priority 17 gives 0, life time 5
    // gives "0"). A check box is set only by 1, so 2 reads as clear. Device texts keep leading
    // zeros, and only tmoutInactivity_sec feeds the time-out.
    const Case cases[] = {
        {"RS_TCP 0 is RTU", "[MODBUS]\r\nRS_TCP=0\r\n", [](const BacnetSettings& s) { EXPECT_EQ(s.side.mode, 0); }},
        {"RS_TCP 2 is both", "[MODBUS]\r\nRS_TCP=2\r\n", [](const BacnetSettings& s) { EXPECT_EQ(s.side.mode, 2); }},
        {"RS_TCP 7 is both", "[MODBUS]\r\nRS_TCP=7\r\n", [](const BacnetSettings& s) { EXPECT_EQ(s.side.mode, 2); }},
        {"an invalid IP loads empty", "[MODBUS]\r\nIP=192.168.0.300\r\n",
         [](const BacnetSettings& s) { EXPECT_EQ(s.side.ip, QString()); }},
        {"a firmware naming no entry opens as V.4.0.x", "[Bacnet]\r\nFirmwareVersion=V.5\r\n",
         [](const BacnetSettings& s) {
             EXPECT_EQ(s.firmware, QStringLiteral("V.4.0.x"));
             EXPECT_EQ(s.firmwareIndex(), 0);
         }},
        {"firmware V.4.1.x", "[Bacnet]\r\nFirmwareVersion=V.4.1.x\r\n",
         [](const BacnetSettings& s) { EXPECT_EQ(s.firmwareIndex(), 1); }},
        {"priority 16 and life time 120 as stored", "[Bacnet]\r\nGlobalPriorityWrite=16\r\nTmLifetimeSuscriveCOVmin=120\r\n",
         [](const BacnetSettings& s) {
             EXPECT_EQ(s.priority, 16);
             EXPECT_EQ(s.lifeTime, QStringLiteral("120"));
         }},
        {"priority 17 and life time 5 name no entry", "[Bacnet]\r\nGlobalPriorityWrite=17\r\nTmLifetimeSuscriveCOVmin=5\r\n",
         [](const BacnetSettings& s) {
             EXPECT_EQ(s.priority, 0);
             EXPECT_EQ(s.lifeTime, QStringLiteral("0"));
         }},
        {"both check boxes set", "[Bacnet]\r\nSecuencialComms=1\r\nSendWhoIs2DirectIp=1\r\n",
         [](const BacnetSettings& s) {
             EXPECT_TRUE(s.sequential);
             EXPECT_TRUE(s.whoIsDirect);
         }},
        {"a check of 2 is clear", "[Bacnet]\r\nSecuencialComms=2\r\n",
         [](const BacnetSettings& s) { EXPECT_FALSE(s.sequential); }},
        {"identity texts as stored", "[Bacnet]\r\nDevice=0099\r\nDevName=Plant room\r\n",
         [](const BacnetSettings& s) {
             EXPECT_EQ(s.device, QStringLiteral("0099"));
             EXPECT_EQ(s.deviceName, QStringLiteral("Plant room"));
         }},
        {"the version text in [MODBUS]", "[MODBUS]\r\nGatewayVersion=100-Tiny\r\n",
         [](const BacnetSettings& s) { EXPECT_EQ(s.gatewayVersion, QStringLiteral("100-Tiny")); }},
        {"a version naming no entry loads the first", "[MODBUS]\r\nGatewayVersion=A-Other\r\n",
         [](const BacnetSettings& s) { EXPECT_EQ(s.gatewayVersion, QStringLiteral("V-Udadi")); }},
        {"byte order 1", "[MODBUS]\r\nByteOrder32=1 (b0b1b2b3 (L..H))\r\n",
         [](const BacnetSettings& s) { EXPECT_EQ(s.side.byteOrder, 1); }},
        {"the time-out key is the inactivity one", "[MODBUS]\r\ntmoutInactivity_sec=90\r\ntmoutKeepAlive_sec=7\r\n",
         [](const BacnetSettings& s) { EXPECT_EQ(s.side.timeout, QStringLiteral("90")); }},
    };
    // SCOPED_TRACE tags any failure with the case name. load() rewrites the file each time, so one
    // case cannot affect the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(load(c.ini));
    }
}

// Maquinas that is missing, 0 or negative gives one device, and 40 is clamped to 16. Every device
// in the range gets the default IP and port. A long-form IP is rewritten as plain numbers. A read
// mode other than 1 or 2 loads as "1-COV", while "2" is kept as written.
TEST_F(BacnetSettingsFile, DevicesLoadWithTheirDefaultsAndTheCountLimited)
{
    struct Case {
        const char* name;
        const char* ini;
        int count;
        const char* ip;
        const char* readMode;
    };
    const Case cases[] = {
        {"no Maquinas gives one device", "[Bacnet]\r\n", 1, "192.168.0.1", "1-COV"},
        {"Maquinas 0 gives one device", "[Bacnet]\r\nMaquinas=0\r\n", 1, "192.168.0.1", "1-COV"},
        {"Maquinas -1 gives one device", "[Bacnet]\r\nMaquinas=-1\r\n", 1, "192.168.0.1", "1-COV"},
        {"Maquinas 40 gives 16", "[Bacnet]\r\nMaquinas=40\r\n", 16, "192.168.0.1", "1-COV"},
        {"an IP field above 255 loads empty", "[Bacnet]\r\nM1-IP=192.168.0.300\r\n", 1, "", "1-COV"},
        {"an IP in long form is rewritten", "[Bacnet]\r\nM1-IP=192.168.001.010\r\n", 1, "192.168.1.10", "1-COV"},
        {"read mode 7 loads 1-COV", "[Bacnet]\r\nM1-Lectura=7-x\r\n", 1, "192.168.0.1", "1-COV"},
        {"read mode 3 loads 1-COV", "[Bacnet]\r\nM1-Lectura=3\r\n", 1, "192.168.0.1", "1-COV"},
        {"read mode -1 loads 1-COV", "[Bacnet]\r\nM1-Lectura=-1\r\n", 1, "192.168.0.1", "1-COV"},
        {"read mode 2 stays as stored", "[Bacnet]\r\nM1-Lectura=2\r\n", 1, "192.168.0.1", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BacnetSettings s = load(c.ini);
        ASSERT_EQ(s.devices.count(), c.count);
        // Indexing by c.count checks the last device, so with 40 clamped to 16, device 16 must
        // also carry the default IP and port.
        EXPECT_EQ(s.devices.field(c.count, kIp), QString::fromLatin1(c.ip));
        EXPECT_EQ(s.devices.field(1, kReadMode), QString::fromLatin1(c.readMode));
        EXPECT_EQ(s.devices.field(c.count, kPort), QStringLiteral("47808"));
    }
    // Unlike the Bacnet check boxes, M2-Activada=3 counts as on. The instance "0100x" loads as
    // "100", keeping the leading digits without the zero, and the port "abc" loads as "0".
    const BacnetSettings s =
        load("[Bacnet]\r\nMaquinas=2\r\nM2-Activada=3\r\nM2-Device=0100x\r\nM2-Port=abc\r\nM2-Nombre=AHU\r\n");
    EXPECT_TRUE(s.devices.on(2));
    EXPECT_EQ(s.devices.field(2, kInstance), QStringLiteral("100"));
    EXPECT_EQ(s.devices.field(2, kPort), QStringLiteral("0"));
    EXPECT_EQ(s.devices.field(2, kName), QStringLiteral("AHU"));
}

// Lowering the count leaves the keys of the devices above it; raising it again brings them back.
TEST_F(BacnetSettingsFile, KeysAboveTheCountStayInTheFile)
{
    // Devices 3 and 4 have keys in the file before the count is lowered.
    BacnetSettings s = load("[Bacnet]\r\nMaquinas=4\r\nM3-Activada=1\r\nM3-Nombre=Third\r\nM4-IP=10.0.0.4\r\n");
    // resize(2, 5) leaves two devices of five fields each; the loop then sets fields 0 to 4 of
    // both to "1".
    s.devices.resize(2, 5);
    for (int n = 1; n <= 2; ++n) {
        for (int f = 0; f < 5; ++f)
            s.devices.setField(n, f, QStringLiteral("1"));
    }
    ASSERT_TRUE(s.save(env.services().settings));
    EXPECT_TRUE(stored().contains("Maquinas=2\r\n"));
    // The count is raised straight in the file, bypassing BacnetSettings. Reloading then shows
    // that the save at count 2 left the M3 and M4 keys in place.
    ASSERT_TRUE(
        env.services().settings.EscribeIniProyecto(QStringLiteral("Bacnet"), QStringLiteral("Maquinas"), QStringLiteral("4")));
    s = BacnetSettings::load(env.services().settings);
    ASSERT_EQ(s.devices.count(), 4);
    EXPECT_TRUE(s.devices.on(3));
    EXPECT_EQ(s.devices.field(3, kName), QStringLiteral("Third"));
    EXPECT_EQ(s.devices.field(4, kIp), QStringLiteral("10.0.0.4"));
}

// The cases show maxMachines is 16 for every version. maxRegisters is 500 for "V-Udadi", 100 for
// "100-Tiny", and 3000 for "B-Extended", the empty text and "A".
TEST(BacnetCapacity, FollowsTheEntryChosen)
{
    struct Case {
        const char* version;
        int registers;
    };
    // "V-Udadi" is the 500-register version, though it does not begin with "A".
    const Case cases[] = {{"V-Udadi", 500}, {"B-Extended", 3000}, {"100-Tiny", 100}, {"", 3000}, {"A", 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const BacnetCapacity cap = bacnetCapacity(QString::fromLatin1(c.version));
        EXPECT_EQ(cap.maxMachines, 16);
        EXPECT_EQ(cap.maxRegisters, c.registers);
    }
}

// The cases expect 2, the later device's number, when a clash exists, and 0 when none does. The
// port plays no part, instances compare as numbers so "0100" equals "100", and an unchecked device
// is left out.
TEST(BacnetDevices, TwoActiveDevicesShareAnAddressByIpAndInstanceValue)
{
    struct Case {
        const char* name;
        const char* ip2;
        const char* instance2;
        const char* port2;
        bool on2;
        int duplicate;
    };
    const Case cases[] = {
        {"same IP and instance with another port", "192.168.0.5", "100", "47809", true, 2},
        {"100 and 0100 are one instance", "192.168.0.5", "0100", "47808", true, 2},
        {"another instance", "192.168.0.5", "101", "47808", true, 0},
        {"another IP", "192.168.0.6", "100", "47808", true, 0},
        {"the second unchecked", "192.168.0.5", "100", "47808", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceList list;
        list.resize(2, 5);
        list.setOn(1, true);
        list.setField(1, kIp, QStringLiteral("192.168.0.5"));
        list.setField(1, kInstance, QStringLiteral("100"));
        list.setField(1, kPort, QStringLiteral("47808"));
        list.setOn(2, c.on2);
        list.setField(2, kIp, QString::fromLatin1(c.ip2));
        list.setField(2, kInstance, QString::fromLatin1(c.instance2));
        list.setField(2, kPort, QString::fromLatin1(c.port2));
        EXPECT_EQ(list.firstDuplicate(deviceAddress), c.duplicate);
    }
}

} // namespace
