/*
 * Checks how EdpSettings reads EDP.ini and writes it back. It covers the defaults for a missing
 * file, the shipped template surviving a round trip byte for byte, lenient reading of hand-edited
 * values, and the gateway-version and repetition rules. The fixture points the project at a
 * temporary directory under the name EDP, so load and save both go through the services' settings
 * to EDP.ini there. saved returns the file's raw bytes, so each test compares exact key order,
 * CRLF line ends and value labels.
 */
#include "core/services.h"
#include "gateways/edp/edpsettings.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::edp::EdpSettings;

namespace {

class EdpSettingsFile : public ::testing::Test {
protected:
    test::TestEnv env;
    void SetUp() override
    {
        // Both project fields must be set before load or save; file() builds the same
        // directory-plus-EDP.ini path for direct reads and writes.
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("EDP");
    }
    QString file() const { return QDir(env.dir()).filePath(QStringLiteral("EDP.ini")); }
    EdpSettings load() { return EdpSettings::load(env.services().settings); }
    QByteArray saved(const EdpSettings& e)
    {
        // A failed save is recorded, but the bytes on disk are still returned for the comparison.
        EXPECT_TRUE(e.save(env.services().settings));
        return test::readAll(file());
    }
};

// In a new file these keys come before GatewayVersion. When the file already held GatewayVersion,
// they are appended after it, since keys read from the file keep their place.
const QByteArray kModbusDefaults = "RS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.246\r\nNetMask=255.255.255.0\r\nGateway=\r\n"
                                   "Port=502\r\nNagle=0\r\ntmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\n"
                                   "Baudios=3 (9600)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n";

TEST_F(EdpSettingsFile, ANewConfigurationSavesTheShownKeysOnly)
{
    // With no EDP.ini, load yields the defaults. The save lists only the [EDP] keys checked in the
    // expected text, so MaxRepsEDP, the priorities, the Disable flags, ENETReqTime and the coil
    // mask are left out even though they hold values.
    const EdpSettings e = load();
    EXPECT_EQ(e.timeoutError, QStringLiteral("30"));
    EXPECT_EQ(e.txDelay, QStringLiteral("5"));
    EXPECT_EQ(e.resynchTime, QStringLiteral("60"));
    EXPECT_EQ(e.rs485, 0);
    EXPECT_EQ(e.baudios, 2);
    EXPECT_TRUE(e.bitmap);
    EXPECT_EQ(e.maxRepsEdp, 5);
    EXPECT_EQ(e.priorities, (gw::edp::EdpPriorities{0, 2, 4, 3, 6, 1, 5, 7}));
    EXPECT_FALSE(e.disableFromZtoD);
    EXPECT_FALSE(e.disableFromDtoZ);
    EXPECT_EQ(e.enetReqTime, 20);
    EXPECT_EQ(e.coilMask, 0);
    EXPECT_EQ(e.gatewayVersion, QStringLiteral("6K"));
    EXPECT_EQ(saved(e), "[EDP]\r\nTimeoutError=30\r\nTxDelay=5\r\nBaudios=2 (19200)\r\nRS485=0 (RS232)\r\nBitmap=1\r\n"
                        "ResynchTime=60\r\n[MODBUS]\r\n"
                            + kModbusDefaults + "GatewayVersion=6K\r\n");
}

// The shipped template opens as a new configuration does, and a save keeps its tuning keys.
TEST_F(EdpSettingsFile, TheTemplateHoldsTheDefaults)
{
    const QByteArray sample = test::readAll(test::resourcesDir() + QStringLiteral("/TemplatesMB/EDP.ini"));
    // The template starts with a comment line, so comparing the save with the whole sample shows
    // that comments and key order survive.
    ASSERT_TRUE(sample.startsWith("; "));
    test::writeAll(file(), sample);
    const EdpSettings e = load();
    const EdpSettings defaults;
    EXPECT_EQ(e.timeoutError, defaults.timeoutError);
    EXPECT_EQ(e.baudios, defaults.baudios);
    EXPECT_EQ(e.maxRepsEdp, defaults.maxRepsEdp);
    EXPECT_EQ(e.priorities, defaults.priorities);
    EXPECT_EQ(e.enetReqTime, defaults.enetReqTime);
    EXPECT_EQ(e.coilMask, defaults.coilMask);
    EXPECT_EQ(e.side.ip, QStringLiteral("192.168.0.246"));
    EXPECT_EQ(saved(e), sample);
}

// Values as a template or a hand edit leave them: whole numbers by their leading digits, lists
// outside their range without a choice, the keys no control shows read and left in place.
TEST_F(EdpSettingsFile, StoredValuesAreReadAsTheFormShowsThemAndHiddenKeysStay)
{
    // Each value exercises one reading rule, traced in the expectations: 7.5 gives the text 7, and
    // abc gives 0. MaxRepsEDP 3.5 reads as 4, Baudios 7 is outside the list and reads as -1,
    // DisableFromDtoZ=2 does not count as set, and ENETReqTime 40 reads as 32. P_Unknown=9 x sets
    // the eighth priority to 9. A coil bit is set by -1 and 0.5 but not by 0.0.
    const QByteArray edp = "[EDP]\r\nTimeoutError=7.5\r\nTxDelay=-3\r\nBaudios=7\r\nRS485=1 (RS485)\r\nBitmap=0\r\n"
                           "ResynchTime=abc\r\nMaxRepsEDP=3.5\r\nP_TAL=0\r\nP_Unknown=9 x\r\nDisableFromZtoD=1\r\n"
                           "DisableFromDtoZ=2\r\nENETReqTime=40\r\nCoil_Fire=-1\r\nCoil_Disable=1 x\r\n"
                           "Coil_Unknown=0.0\r\nCoil_Active=0.5\r\n";
    test::writeAll(file(), edp + "[MODBUS]\r\nGatewayVersion=12K\r\n");
    const EdpSettings e = load();
    EXPECT_EQ(e.timeoutError, QStringLiteral("7"));
    EXPECT_EQ(e.txDelay, QStringLiteral("-3"));
    EXPECT_EQ(e.baudios, -1);
    EXPECT_EQ(e.rs485, 1);
    EXPECT_FALSE(e.bitmap);
    EXPECT_EQ(e.resynchTime, QStringLiteral("0"));
    EXPECT_EQ(e.maxRepsEdp, 4);
    EXPECT_EQ(e.priorities, (gw::edp::EdpPriorities{0, 0, 4, 3, 6, 1, 5, 9}));
    EXPECT_TRUE(e.disableFromZtoD);
    EXPECT_FALSE(e.disableFromDtoZ);
    EXPECT_EQ(e.enetReqTime, 32);
    EXPECT_EQ(e.coilMask, 1 + 8 + 64); // Fire, Disable (bit 3) and Active
    EXPECT_EQ(e.gatewayVersion, QStringLiteral("6K"));
    // Only three values are rewritten on save: TimeoutError, Baudios with an empty label, and
    // ResynchTime. Every other key goes back as it was stored, including TxDelay=-3 and the
    // unknown keys.
    QByteArray expected = edp;
    expected.replace("TimeoutError=7.5", "TimeoutError=7");
    expected.replace("Baudios=7", "Baudios=-1 ()");
    expected.replace("ResynchTime=abc", "ResynchTime=0");
    // GatewayVersion keeps its place in [MODBUS] but takes the normalized 6K, and the connection
    // defaults the file lacked follow it.
    EXPECT_EQ(saved(e), expected + "[MODBUS]\r\nGatewayVersion=6K\r\n" + kModbusDefaults);
}

TEST_F(EdpSettingsFile, VersionsAndValuesThatDoNotFit)
{
    struct Case {
        const char* name;
        QByteArray stored;
        const char* version;
        std::int64_t maxReps;
    };
    // Spellings such as 9k or an empty value become 6K. MaxRepsEDP is held as a 64-bit count and
    // is not clamped on reading, so 70000 and -2 come back as stored.
    const Case cases[] = {
        {"3K", "[MODBUS]\r\nGatewayVersion=3K\r\n", "3K", 5},
        {"9K", "[MODBUS]\r\nGatewayVersion=9K\r\n", "9K", 5},
        {"another spelling is 6K", "[MODBUS]\r\nGatewayVersion=9k\r\n", "6K", 5},
        {"empty is 6K", "[MODBUS]\r\nGatewayVersion=\r\n", "6K", 5},
        {"repetitions beyond 16 bits are kept for the writer to refuse", "[EDP]\r\nMaxRepsEDP=70000\r\n", "6K", 70000},
        {"negative repetitions are kept", "[EDP]\r\nMaxRepsEDP=-2\r\n", "6K", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeAll(file(), c.stored);
        const EdpSettings e = load();
        EXPECT_EQ(e.gatewayVersion, QString::fromLatin1(c.version));
        EXPECT_EQ(e.maxRepsEdp, c.maxReps);
    }
    // maxPointsOfVersion gives 3000 for 3K and 9000 for 9K. For 12K it hands back the caller's
    // previous limit, here the arbitrary 1234.
    const int previous = 1234;
    EXPECT_EQ(gw::edp::maxPointsOfVersion(QStringLiteral("3K"), previous), 3000);
    EXPECT_EQ(gw::edp::maxPointsOfVersion(QStringLiteral("9K"), previous), 9000);
    EXPECT_EQ(gw::edp::maxPointsOfVersion(QStringLiteral("12K"), previous), previous);
}

} // namespace
