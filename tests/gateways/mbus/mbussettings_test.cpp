/*
 * Tests the loading and saving of the M-Bus gateway's settings file and the free functions that
 * split device addresses, check typed device fields, find repeated devices and give each gateway
 * version's limits. The fixture writes raw bytes to MBus.ini in a temporary project folder, loads
 * an MBusSettings through the settings service, and compares what save puts back on disk byte for
 * byte. reload() reads the file as the last save left it, so save-then-reload pairs check round
 * trips. The table-driven tests use SCOPED_TRACE so a failing case reports its name.
 */
#include "core/services.h"
#include "gateways/mbus/mbussettings.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::mbus;

namespace {

// Each test gets its own TestEnv, so files and shown dialogs from one test never reach the next.
class MBusSettingsFile : public ::testing::Test {
protected:
    test::TestEnv env;
    // Both project values are set before any test body runs, so the settings service resolves to
    // the same file that iniPath() names.
    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("MBus");
    }
    QString iniPath() const { return QDir(env.dir()).filePath(QStringLiteral("MBus.ini")); }
    QByteArray stored() const { return test::readAll(iniPath()); }
    // The file is overwritten before loading, so each call starts from exactly the bytes given,
    // with nothing left from an earlier case.
    MBusSettings load(const QByteArray& ini)
    {
        test::writeAll(iniPath(), ini);
        return MBusSettings::load(env.services().settings);
    }
    MBusSettings reload() { return MBusSettings::load(env.services().settings); }
};

TEST_F(MBusSettingsFile, AnEmptyFileGivesTheDefaultsSavedInTheirOrder)
{
    // An empty file means every key is missing, so every field takes its default.
    const MBusSettings s = load({});
    EXPECT_EQ(s.baudios, 0);
    EXPECT_EQ(s.rs485, 0);
    EXPECT_FALSE(s.secondary);
    // Even with no Maquinas key there is one device, unmarked, at primary address 1.
    ASSERT_EQ(s.devices.size(), 1u);
    EXPECT_FALSE(s.devices[0].used);
    EXPECT_EQ(s.devices[0].fields[Primary], QStringLiteral("1"));
    EXPECT_EQ(s.gatewayVersion, QStringLiteral("V-Udadi"));
    EXPECT_EQ(s.side.mode, 1);
    // The saved bytes fix CRLF endings, [MBus] before [MODBUS], and list keys written as index
    // plus text. The same index 0 reads "(300)" for the [MBus] baud list but "(1200)" for the
    // [MODBUS] one.
    ASSERT_TRUE(s.save(env.services().settings));
    EXPECT_EQ(stored(), QByteArray("[MBus]\r\nBaudios=0 (300)\r\nRS485=0 (RS232)\r\nTimeoutUD1=1000\r\nTimeoutNKE=1000\r\n"
                                   "TimePollCycle=2\r\nUseSecondAdd=0\r\nReadOnStart=0\r\nResetAtStart=0\r\nPollContinuos=0\r\n"
                                   "Maquinas=1\r\nM1-Activada=0\r\nM1-Nombre=\r\nM1-Pri=1\r\nM1-Add=---\r\nM1-NextTele=0\r\n"
                                   "[MODBUS]\r\nRS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\n"
                                   "Port=502\r\nNagle=0\r\ntmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\nBaudios=0 (1200)\r\n"
                                   "Paridad=0 (none-1stop)\r\nSlave=1\r\nGatewayVersion=V-Udadi\r\n"));
    // A new project starts from the shipped template, which is that same file.
    EXPECT_EQ(test::readAll(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/MBus.ini"))), stored());
}

TEST_F(MBusSettingsFile, ListsAndModesAreWrittenWithTheirTexts)
{
    MBusSettings s = load({});
    // Index 5 of the [MBus] baud list writes "(9600)", while index 6 of the [MODBUS] list writes
    // "(57600)". Mode 2 writes "(ModBus TCP + ModBus RTU)".
    s.baudios = 5;
    s.side.rtu.at(0).baudios = 6;
    s.side.rtu.at(0).parityIndex = 1;
    s.side.mode = 2;
    ASSERT_TRUE(s.save(env.services().settings));
    const QByteArray ini = stored();
    EXPECT_TRUE(ini.contains("[MBus]\r\nBaudios=5 (9600)\r\n"));
    EXPECT_TRUE(ini.contains("\r\nBaudios=6 (57600)\r\nParidad=1 (even-1stop)\r\n"));
    EXPECT_TRUE(ini.contains("RS_TCP=2 (ModBus TCP + ModBus RTU)\r\n"));
    // The same-named keys of the two sections stay apart.
    const MBusSettings back = reload();
    // Baudios appears in both sections, and each value comes back from its own section.
    EXPECT_EQ(back.baudios, 5);
    EXPECT_EQ(back.side.rtu.at(0).baudios, 6);
    EXPECT_EQ(back.side.mode, 2);
}

// Each case loads a file with only a few keys and checks that the rest keep their defaults.
TEST_F(MBusSettingsFile, StoredTextsAreReadAsTheKeysSay)
{
    struct Case {
        const char* name;
        const char* ini;
        int mode;
        int baudios;    // [MBus]
        int modbusBaud; // [MODBUS]
        int rs485;      // [MBus]
        bool secondary;
        const char* udl;
        std::size_t devices;
        const char* version;
    };
    // The number before the text decides, not the text. "Baudios=6 (19200)" in [MBus] is an index
    // outside that list, so it falls back to 0 (300). The device count is bounded by the cases:
    // 32767 loads that many devices, while 0, -3 and 40000 load none.
    const Case cases[] = {
        {"RS_TCP 7 is both", "[MODBUS]\r\nRS_TCP=7\r\n", 2, 0, 0, 0, false, "1000", 1, "V-Udadi"},
        {"RS_TCP 0 is RTU", "[MODBUS]\r\nRS_TCP=0 (ModBus RTU RS232/485)\r\n", 0, 0, 0, 0, false, "1000", 1, "V-Udadi"},
        {"[MBus] lists do not read [MODBUS]'s", "[MODBUS]\r\nBaudios=4 (19200)\r\nRS485=1 (RS485)\r\n", 1, 0, 4, 0, false, "1000",
         1, "V-Udadi"},
        {"[MODBUS] lists do not read [MBus]'s", "[MBus]\r\nBaudios=3 (2400)\r\nRS485=1 (RS485)\r\n", 1, 3, 0, 1, false, "1000", 1,
         "V-Udadi"},
        {"a meter-bus baud index outside its list loads 300", "[MBus]\r\nBaudios=6 (19200)\r\n", 1, 0, 0, 0, false, "1000", 1,
         "V-Udadi"},
        {"any addressing value but 0 is secondary", "[MBus]\r\nUseSecondAdd=-1\r\n", 1, 0, 0, 0, true, "1000", 1, "V-Udadi"},
        {"a time-out with trailing text reads its number", "[MBus]\r\nTimeoutUD1=1500 ms\r\n", 1, 0, 0, 0, false, "1500", 1,
         "V-Udadi"},
        {"Maquinas 0 loads no device", "[MBus]\r\nMaquinas=0\r\n", 1, 0, 0, 0, false, "1000", 0, "V-Udadi"},
        {"Maquinas -3 loads no device", "[MBus]\r\nMaquinas=-3\r\n", 1, 0, 0, 0, false, "1000", 0, "V-Udadi"},
        {"Maquinas 40000 loads no device", "[MBus]\r\nMaquinas=40000\r\n", 1, 0, 0, 0, false, "1000", 0, "V-Udadi"},
        {"Maquinas 32767 loads them all", "[MBus]\r\nMaquinas=32767\r\n", 1, 0, 0, 0, false, "1000", 32767, "V-Udadi"},
        {"an unknown version is kept as stored", "[MODBUS]\r\nGatewayVersion=Z-Other\r\n", 1, 0, 0, 0, false, "1000", 1,
         "Z-Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MBusSettings s = load(c.ini);
        EXPECT_EQ(s.side.mode, c.mode);
        EXPECT_EQ(s.baudios, c.baudios);
        // rtu.at(0) is the [MODBUS] baud index, kept apart from s.baudios of [MBus].
        EXPECT_EQ(s.side.rtu.at(0).baudios, c.modbusBaud);
        EXPECT_EQ(s.rs485, c.rs485);
        EXPECT_EQ(s.secondary, c.secondary);
        // The time-out is kept as text holding only the leading number, so "1500 ms" reads as
        // "1500".
        EXPECT_EQ(s.timeoutUD1, QLatin1String(c.udl));
        EXPECT_EQ(s.devices.size(), c.devices);
        // After a load, newMachineCount always equals the number of devices read.
        EXPECT_EQ(s.newMachineCount, static_cast<int>(c.devices));
        EXPECT_EQ(s.gatewayVersion, QLatin1String(c.version));
    }
}

// Keys no control shows stay as they were; Nagle goes back as read.
TEST_F(MBusSettingsFile, KeysWithoutAFieldSurviveSaves)
{
    // PowerInMW, tmoutInactivity_sec and the whole [Console] section have no field of their own.
    // Nagle=5 is read even though the defaults write 0.
    MBusSettings s = load("[Console]\r\nUDPConsole=1\r\n[MBus]\r\nPowerInMW=300 kW\r\n"
                          "[MODBUS]\r\ntmoutInactivity_sec=70000 s\r\nNagle=5\r\n");
    EXPECT_EQ(s.side.nagle, 5);
    // The field holds only the number, yet the file keeps "70000 s" after saving.
    EXPECT_EQ(s.side.otherTimeout, QStringLiteral("70000"));
    // Two save-and-reload rounds show the kept keys also survive a save made from a reloaded
    // object.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(s.save(env.services().settings));
        s = reload();
    }
    const QByteArray after = stored();
    EXPECT_TRUE(after.contains("PowerInMW=300 kW\r\n"));
    EXPECT_TRUE(after.contains("tmoutInactivity_sec=70000 s\r\n"));
    EXPECT_TRUE(after.contains("Nagle=5\r\n"));
    EXPECT_TRUE(after.contains("[Console]\r\nUDPConsole=1\r\n"));
}

// The address is one M<n>-Add key split into identification, manufacturer, version and medium, and
// joined back with dashes on save.
TEST_F(MBusSettingsFile, DeviceKeysRoundTripAndTheAddressSplitsAtItsFirstThreeDashes)
{
    struct Case {
        const char* name;
        const char* add;
        std::array<const char*, 4> parts;
        const char* written;
    };
    // The first three dashes split the address and the rest stays in the medium. Missing parts
    // stay empty, so an empty address writes "---". "0012345678" reads as "12345678", but the
    // nine-digit "123456789" has no leading zeros to drop and stays whole.
    const Case cases[] = {
        {"four parts", "12345678-LSE-15-13", {"12345678", "LSE", "15", "13"}, "12345678-LSE-15-13"},
        {"an empty address", "", {"", "", "", ""}, "---"},
        {"dashes beyond the third stay in the medium", "1-2-3-4-5", {"1", "2", "3", "4-5"}, "1-2-3-4-5"},
        {"missing parts stay empty", "12345678-LSE", {"12345678", "LSE", "", ""}, "12345678-LSE--"},
        {"no dash at all", "12345678", {"12345678", "", "", ""}, "12345678---"},
        {"a longer identification reads as its last eight digits, the zeros before them dropped",
         "0012345678-LSE-15-13",
         {"12345678", "LSE", "15", "13"},
         "12345678-LSE-15-13"},
        {"a longer identification that is no eight-digit one stays as stored",
         "123456789-LSE-15-13",
         {"123456789", "LSE", "15", "13"},
         "123456789-LSE-15-13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // M2-Activada=7 reads as used, and M2-Pri=01 keeps its leading zero. Device 1 has no keys
        // and takes the defaults.
        MBusSettings s = load("[MBus]\r\nMaquinas=2\r\nM2-Activada=7\r\nM2-Nombre=Heat meter\r\nM2-Pri=01\r\n"
                              "M2-NextTele=3\r\nM2-Add="
                              + QByteArray(c.add) + "\r\n");
        ASSERT_EQ(s.devices.size(), 2u);
        const MBusDevice& d = s.devices[1];
        EXPECT_TRUE(d.used);
        EXPECT_EQ(d.fields[Nombre], QStringLiteral("Heat meter"));
        EXPECT_EQ(d.fields[Primary], QStringLiteral("01"));
        EXPECT_EQ(d.nextTele, 3);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d.fields[static_cast<std::size_t>(i)], QLatin1String(c.parts[static_cast<std::size_t>(i)]));
        ASSERT_TRUE(s.save(env.services().settings));
        EXPECT_TRUE(stored().contains("\r\nM2-Add=" + QByteArray(c.written) + "\r\n"));
        // Any non-zero mark is normalised to 1 on save.
        EXPECT_TRUE(stored().contains("\r\nM2-Activada=1\r\n"));
        // Reloading must give the same entries as the object that was saved.
        EXPECT_EQ(reload().entries(), s.entries());
    }
}

// Shrinking the device list must not delete the dropped devices' keys from the file.
TEST_F(MBusSettingsFile, KeysOfDroppedDevicesStayForALaterRaise)
{
    QByteArray ini = "[MBus]\r\nMaquinas=5\r\n";
    for (int n = 1; n <= 5; ++n)
        ini += "M" + QByteArray::number(n) + "-Nombre=meter " + QByteArray::number(n) + "\r\n";
    MBusSettings s = load(ini);
    s.devices.resize(3);
    s.newMachineCount = 3;
    ASSERT_TRUE(s.save(env.services().settings));
    EXPECT_TRUE(stored().contains("M5-Nombre=meter 5\r\n"));
    s = reload();
    EXPECT_EQ(s.devices.size(), 3u);
    // Only Maquinas changes on this save. The next load picks up devices 4 and 5 from the keys the
    // earlier save kept.
    s.newMachineCount = 5; // raised: the count alone is saved
    ASSERT_TRUE(s.save(env.services().settings));
    s = reload();
    ASSERT_EQ(s.devices.size(), 5u);
    EXPECT_EQ(s.devices[3].fields[Nombre], QStringLiteral("meter 4"));
    EXPECT_EQ(s.devices[4].fields[Nombre], QStringLiteral("meter 5"));
}

TEST_F(MBusSettingsFile, AFailedWriteIsReportedOnce)
{
    const MBusSettings s = load("[MBus]\r\nMaquinas=3\r\n");
    // The project folder is gone: the one write of every key fails.
    env.services().project.PathProyecto = env.path(QStringLiteral("gone"));
    EXPECT_FALSE(s.save(env.services().settings));
    // However many keys fail, the user sees a single dialog, whose text starts with the translated
    // ErrorAlEscribirEn message.
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(env.services().Traduce(QStringLiteral("ErrorAlEscribirEn"))));
}

TEST(MBusVersions, EachListEntryHasItsLimits)
{
    struct Case {
        const char* text;
        int max;
        int points;
    };
    // The first entry's text starts with "V", yet it is the 60-device version.
    const Case cases[] = {{"V-Udadi", 60, 600}, {"B-Extended", 500, 2000}, {"100-Tiny", 10, 132}, {"A-Other", 10, 132}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const VersionLimits l = versionLimits(versionIndex(QLatin1String(c.text)));
        EXPECT_EQ(l.maxMachines, c.max);
        EXPECT_EQ(l.maxPoints, c.points);
        EXPECT_EQ(l.maxRegisters, 10000);
    }
}

// checkDeviceField returns the translation key of the error, or an empty string when the text
// passes. It may also rewrite the text in place: trimming, upper-casing, and dropping leading
// zeros beyond eight digits, so "000012345" becomes "00012345".
TEST(MBusDevices, EachFieldIsCheckedInItsAddressingMode)
{
    struct Case {
        const char* name;
        int field;
        bool secondary;
        const char* typed;
        const char* after; // the field's text afterwards
        const char* error; // "" passes
    };
    // In secondary mode the primary address is not checked ("0" passes). In primary mode an empty
    // identification passes and is trimmed to empty. Version and medium accept "ff" as a wildcard,
    // and version must lie in 0..255.
    const Case cases[] = {
        {"an empty identification in secondary mode", Identif, true, "", "", "NoPuedeDejarCampoVacio"},
        {"an empty identification in primary mode", Identif, false, " ", "", ""},
        {"seven digits", Identif, true, "1234567", "1234567", "Identificador8DigitosNumericos"},
        {"eight digits with leading zeros", Identif, true, "00012345", "00012345", ""},
        {"leading zeros beyond eight digits are dropped", Identif, true, "000012345", "00012345", ""},
        {"nine digits", Identif, true, "123456789", "123456789", "Identificador8DigitosNumericos"},
        {"letters in the identification", Identif, true, "1234567a", "1234567A", "Identificador8DigitosNumericos"},
        {"a signed identification", Identif, true, "-1234567", "-1234567", "Identificador8DigitosNumericos"},
        {"a manufacturer in lower case", Fabricante, true, "lse", "LSE", ""},
        {"a short manufacturer", Fabricante, true, "LS", "LS", "Fabricante3Caracteres"},
        {"a manufacturer with a digit", Fabricante, true, "LS1", "LS1", "Fabricante3Caracteres"},
        {"ff is the wildcard", Version, true, "ff", "FF", ""},
        {"version 255", Version, true, "255", "255", ""},
        {"version 256", Version, true, "256", "256", "VersionSoftDebeSerNumero"},
        {"a negative version", Version, true, "-1", "-1", "VersionSoftDebeSerNumero"},
        {"a fractional medium", Medio, true, "1.", "1.", "MedioDebeSerNumero"},
        {"medium ff", Medio, true, "ff", "FF", ""},
        {"primary 0", Primary, false, "0", "0", "HaIntroDirecNoV\u00e1lida"},
        {"primary 251", Primary, false, "251", "251", "HaIntroDirecNoV\u00e1lida"},
        {"an empty primary address", Primary, false, "", "", "HaIntroDirecNoV\u00e1lida"},
        {"primary 250", Primary, false, "250", "250", ""},
        {"primary 1", Primary, false, " 1 ", "1", ""},
        {"letters after the primary digits", Primary, false, "12a", "12a", "HaIntroDirecNoV\u00e1lida"},
        {"the primary address in secondary mode", Primary, true, "0", "0", ""},
        {"any name", Nombre, true, " Heat meter ", "Heat meter", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = QString::fromUtf8(c.typed);
        EXPECT_EQ(checkDeviceField(c.field, text, c.secondary), QString::fromUtf8(c.error));
        EXPECT_EQ(text, QString::fromUtf8(c.after));
    }
}

TEST(MBusDevices, RepeatedAddressesAreFoundByValue)
{
    // The lambda builds each device the way a load would, with splitAdd filling the four address
    // parts from the text.
    const auto dev = [](bool used, const char* pri, const char* add) {
        MBusDevice d;
        d.used = used;
        d.fields[Primary] = QLatin1String(pri);
        splitAdd(QLatin1String(add), d);
        return d;
    };
    struct Case {
        const char* name;
        bool secondary;
        std::vector<MBusDevice> devices;
        int repeated;
    };
    // The result is the index of the later device of the first repeated pair, or -1 when there is
    // none. Unmarked devices never count. Values compare by meaning rather than text: primary "01"
    // matches "1" at index 2, and version FF matches 255.
    const Case cases[] = {
        {"two unmarked devices on one address", false, {dev(false, "5", ""), dev(false, "5", "")}, -1},
        {"a marked and an unmarked device", false, {dev(true, "5", ""), dev(false, "5", "")}, -1},
        {"primary 1 and 01", false, {dev(true, "1", ""), dev(true, "2", ""), dev(true, "01", "")}, 2},
        {"primary addresses ignored in secondary mode",
         true,
         {dev(true, "1", "12345678-LSE-1-2"), dev(true, "1", "12345679-LSE-1-2")},
         -1},
        {"identification 00012345 and 000012345",
         true,
         {dev(true, "1", "00012345-LSE-1-2"), dev(true, "2", "000012345-LSE-1-2")},
         1},
        {"version 255 and FF", true, {dev(true, "1", "12345678-LSE-255-2"), dev(true, "2", "12345678-LSE-FF-2")}, 1},
        {"medium 07 and 7", true, {dev(true, "1", "12345678-LSE-1-07"), dev(true, "2", "12345678-LSE-1-7")}, 1},
        {"manufacturer lse and LSE", true, {dev(true, "1", "12345678-lse-1-2"), dev(true, "2", "12345678-LSE-1-2")}, 1},
        {"different media", true, {dev(true, "1", "12345678-LSE-1-2"), dev(true, "2", "12345678-LSE-1-3")}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(repeatedDevice(c.devices, c.secondary), c.repeated);
    }
}

} // namespace
