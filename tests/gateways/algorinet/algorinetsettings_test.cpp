/*
 * Checks how the gateway's settings load from and save to its ini file in the project directory.
 * Absent keys give defaults. Stored text is read as the form shows it: whole numbers by their
 * leading digits, addresses normalised or emptied, options clamped. Keys no field shows load only
 * through `readHiddenKeys` and survive every save. Saves are compared byte for byte, so the order
 * of sections and keys and the CRLF endings are part of what is tested.
 */
#include "core/services.h"
#include "gateways/algorinet/algorinetsettings.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::algorinet::AlgorinetSettings;

namespace {

// `SetUp` points the project at the test directory and sets its configuration name. `file()` is
// where the tests expect the settings to be read from and written to.
class AlgorinetSettingsFile : public ::testing::Test {
protected:
    test::TestEnv env;
    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("Algorinet");
    }
    QString file() const { return QDir(env.dir()).filePath(QStringLiteral("Algorinet.ini")); }
    AlgorinetSettings load() { return AlgorinetSettings::load(env.services().settings); }
    // A failed save is recorded as a test failure, but the file's bytes are still returned for
    // comparison.
    QByteArray saved(const AlgorinetSettings& a)
    {
        EXPECT_TRUE(a.save(env.services().settings));
        return test::readAll(file());
    }
};

// The MODBUS section as saved with every key at its default, in the order save writes it. Option
// keys carry their caption in parentheses after the number.
const QByteArray kModbusDefaults = "RS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\n"
                                   "Port=502\r\nNagle=0\r\ntmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\n"
                                   "Baudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n";

TEST_F(AlgorinetSettingsFile, NoKeysGiveTheDefaultsAndASaveWritesTheShownKeysOnly)
{
    const AlgorinetSettings a = load();
    EXPECT_EQ(a.timeoutResponse, QStringLiteral("0"));
    EXPECT_EQ(a.pollRate, QStringLiteral("0"));
    EXPECT_EQ(a.debounceCmd, 1);
    EXPECT_EQ(a.maxRetries, 5);
    EXPECT_EQ(a.side.ip, QStringLiteral("192.168.0.1"));
    EXPECT_EQ(a.side.netMask, QStringLiteral("255.255.255.0"));
    EXPECT_EQ(a.side.gateway, QString());
    EXPECT_EQ(a.side.port, QStringLiteral("502"));
    EXPECT_EQ(a.side.timeout, QStringLiteral("30"));
    EXPECT_EQ(a.side.otherTimeout, QStringLiteral("30"));
    EXPECT_EQ(a.side.mode, 1);
    // Defaults provide exactly one RTU entry, so index 0 below is valid.
    ASSERT_EQ(a.side.rtu.size(), 1u);
    EXPECT_EQ(a.side.rtu[0].baudios, 0);
    EXPECT_EQ(a.side.rtu[0].slave, QStringLiteral("1"));
    // Time-out and poll rate never visited are saved as they loaded: 0.
    EXPECT_EQ(saved(a), "[Algorinet]\r\nTimeoutResponse_ms=0\r\nPollRate_ms=0\r\n[MODBUS]\r\n" + kModbusDefaults);
}

// Whole numbers are read by their leading digits; addresses are normalised or dropped.
TEST_F(AlgorinetSettingsFile, StoredValuesLoadAsTheFormShowsThem)
{
    // "7.5" loads as 7, "2500x" as 2500, "1.5" as 1 and "12.9" as 12. A three-part mask is
    // emptied, "Baudios=3 (9600)" loads by its number, and an RS_TCP past the listed options loads
    // as 2.
    test::writeAll(file(), "[Algorinet]\r\nTimeoutResponse_ms=7.5\r\nPollRate_ms=2500x\r\ndebounceCmd=300\r\n"
                           "maxRetries=-2\r\n[MODBUS]\r\nIP=192.168.001.010\r\nNetMask=192.168.1\r\nPort=1.5\r\n"
                           "RS_TCP=7\r\nSlave=12.9\r\nBaudios=3 (9600)\r\n");
    AlgorinetSettings a = load();
    EXPECT_EQ(a.timeoutResponse, QStringLiteral("7"));
    EXPECT_EQ(a.pollRate, QStringLiteral("2500"));
    // The tuning keys wait for the gateway file.
    EXPECT_EQ(a.debounceCmd, 1);
    EXPECT_EQ(a.maxRetries, 5);
    // The hidden keys are applied as stored, with no range check: maxRetries keeps -2.
    a.readHiddenKeys(env.services().settings);
    EXPECT_EQ(a.debounceCmd, 300);
    EXPECT_EQ(a.maxRetries, -2);
    EXPECT_EQ(a.side.ip, QStringLiteral("192.168.1.10"));
    EXPECT_EQ(a.side.netMask, QString());
    EXPECT_EQ(a.side.port, QStringLiteral("1"));
    EXPECT_EQ(a.side.mode, 2);
    EXPECT_EQ(a.side.rtu[0].slave, QStringLiteral("12"));
    EXPECT_EQ(a.side.rtu[0].baudios, 3);
}

// The keys no field shows survive every save; RS_TCP 7 is written back as 2.
TEST_F(AlgorinetSettingsFile, HandEditedKeysSurviveSaves)
{
    test::writeAll(file(), "[Algorinet]\r\ndebounceCmd=3\r\nmaxRetries=9\r\n[MODBUS]\r\ntmoutInactivity_sec=45\r\n"
                           "RS_TCP=7\r\n");
    // tmoutInactivity_sec has no field of its own but loads into `otherTimeout`.
    AlgorinetSettings a = load();
    EXPECT_EQ(a.side.otherTimeout, QStringLiteral("45"));
    a.timeoutResponse = QStringLiteral("150");
    const QByteArray once = saved(a);
    // Keys the form does not write stay first in their section in stored order, and the shown keys
    // follow. RS_TCP 7 goes back as 2 with the caption of the both-option.
    EXPECT_EQ(once, "[Algorinet]\r\ndebounceCmd=3\r\nmaxRetries=9\r\nTimeoutResponse_ms=150\r\nPollRate_ms=0\r\n"
                    "[MODBUS]\r\ntmoutInactivity_sec=45\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\nIP=192.168.0.1\r\n"
                    "NetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\nNagle=0\r\ntmoutKeepAlive_sec=30\r\n"
                    "RS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n");
    // A reload and second save reproduce the same bytes, so a save followed by a load is stable.
    EXPECT_EQ(saved(load()), once);
    AlgorinetSettings again = load();
    again.readHiddenKeys(env.services().settings);
    EXPECT_EQ(again.debounceCmd, 3);
    EXPECT_EQ(again.maxRetries, 9);
}

// The shipped template opens as a new configuration does.
TEST_F(AlgorinetSettingsFile, TheTemplateHoldsTheDefaults)
{
    // The template from the resources directory is copied in as the project's settings file.
    test::writeAll(file(), test::readAll(test::resourcesDir() + QStringLiteral("/TemplatesMB/Algorinet.ini")));
    AlgorinetSettings a = load();
    a.readHiddenKeys(env.services().settings);
    EXPECT_EQ(a.debounceCmd, 1);
    EXPECT_EQ(a.maxRetries, 5);
    EXPECT_EQ(a.timeoutResponse, QStringLiteral("0"));
    const QByteArray before = test::readAll(file());
    // Saving the unchanged template reproduces it exactly, so the template already uses save's key
    // order, captions and line endings.
    EXPECT_EQ(saved(a), before);
}

} // namespace
