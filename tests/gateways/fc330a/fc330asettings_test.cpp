/*
 * Tests how Fc330aSettings reads the project's FC330A.ini and writes it back. The fixture points
 * the project at the test environment's folder and names its settings file. Each load call
 * replaces the whole file before reading it, so any key a test leaves out takes its default. The
 * cases cover the defaults and the order save writes them in, hand-edited keys that outlive saves,
 * and stored texts read by their leading numbers.
 */
#include "core/services.h"
#include "gateways/fc330a/fc330a.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::fc330a::Fc330aSettings;

namespace {

class Fc330aSettingsFile : public ::testing::Test {
protected:
    test::TestEnv env;
    // These two fields put the settings file at iniPath, which is where stored() reads back what
    // save wrote.
    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("FC330A");
    }
    QString iniPath() const { return QDir(env.dir()).filePath(QStringLiteral("FC330A.ini")); }
    QByteArray stored() const { return test::readAll(iniPath()); }
    Fc330aSettings load(const QByteArray& ini)
    {
        test::writeAll(iniPath(), ini);
        return Fc330aSettings::load(env.services().settings);
    }
};

TEST_F(Fc330aSettingsFile, AnEmptyFileGivesTheDefaultsSavedInTheirOrder)
{
    const Fc330aSettings s = load({});
    EXPECT_EQ(s.pollRate, QStringLiteral("1000"));
    EXPECT_EQ(s.frZoneAddress, 0);
    EXPECT_EQ(s.side.mode, 1);
    EXPECT_EQ(s.side.ip, QStringLiteral("192.168.0.1"));
    EXPECT_EQ(s.side.timeout, QStringLiteral("30"));
    EXPECT_EQ(s.side.otherTimeout, QStringLiteral("30"));
    // Save writes every key with CRLF endings, [FC330A] before [MODBUS], and follows the numbered
    // choices RS_TCP, RS485, Baudios and Paridad with their label texts.
    ASSERT_TRUE(s.save(env.services().settings));
    EXPECT_EQ(stored(), QByteArray("[FC330A]\r\nTimeoutPollRate_ms=1000\r\n"
                                   "[MODBUS]\r\nRS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\n"
                                   "Gateway=\r\nPort=502\r\nNagle=0\r\ntmoutKeepAlive_sec=30\r\n"
                                   "RS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n"));
}

// Keys no control shows: FrZoneAddress and tmoutInactivity_sec are never rewritten (a value
// typed in by hand survives every save), Nagle is written back as read.
TEST_F(Fc330aSettingsFile, HandEditedKeysSurviveSaves)
{
    const QByteArray ini = "[FC330A]\r\nFrZoneAddress=5 by hand\r\nTimeoutPollRate_ms=150x\r\n"
                           "[MODBUS]\r\ntmoutInactivity_sec=70000 s\r\nNagle=5\r\nRS_TCP=7\r\n";
    // Trailing text is dropped on reading: "150x" gives 150 and "5 by hand" gives 5, while
    // RS_TCP=7 loads as mode 2.
    Fc330aSettings s = load(ini);
    EXPECT_EQ(s.frZoneAddress, 5);
    EXPECT_EQ(s.pollRate, QStringLiteral("150"));
    EXPECT_EQ(s.side.mode, 2);
    EXPECT_EQ(s.side.nagle, 5);
    // Two save-and-load rounds show the kept keys survive more than the first rewrite.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(s.save(env.services().settings));
        s = Fc330aSettings::load(env.services().settings);
    }
    EXPECT_EQ(s.frZoneAddress, 5);
    EXPECT_EQ(s.side.otherTimeout, QStringLiteral("70000"));
    const QByteArray after = stored();
    EXPECT_TRUE(after.contains("FrZoneAddress=5 by hand\r\n"));
    EXPECT_TRUE(after.contains("tmoutInactivity_sec=70000 s\r\n"));
    EXPECT_TRUE(after.contains("Nagle=5\r\n"));
    // The mode is written back as 2 with its label, not as the 7 that was read.
    EXPECT_TRUE(after.contains("RS_TCP=2 (ModBus TCP + ModBus RTU)\r\n"));
    EXPECT_TRUE(after.contains("TimeoutPollRate_ms=150\r\n"));
}

TEST_F(Fc330aSettingsFile, StoredTextsAreReadByTheirLeadingNumbers)
{
    struct Case {
        const char* name;
        const char* ini;
        const char* pollRate;
        int rsTcp;
        const char* keepAlive;
        int baudios;
    };
    // Each row is loaded alone. Mode -1 loads as 2, "250.5" rounds to 250, "fast" has no number
    // and reads 0, and "007" becomes "7". Baud index 7 falls back to 0, while 6 is kept.
    const Case cases[] = {
        {"RTU alone", "[MODBUS]\r\nRS_TCP=0 (ModBus RTU RS232/485)\r\n", "1000", 0, "30", 0},
        {"a negative mode is both", "[MODBUS]\r\nRS_TCP=-1\r\n", "1000", 2, "30", 0},
        {"a poll rate with a fraction rounds half to even", "[FC330A]\r\nTimeoutPollRate_ms=250.5\r\n", "250", 1, "30", 0},
        {"a poll rate without a number reads 0", "[FC330A]\r\nTimeoutPollRate_ms=fast\r\n", "0", 1, "30", 0},
        {"keep-alive 007", "[MODBUS]\r\ntmoutKeepAlive_sec=007\r\n", "1000", 1, "7", 0},
        {"a baud index outside the list loads 1200", "[MODBUS]\r\nBaudios=7 (115200)\r\n", "1000", 1, "30", 0},
        {"baud index 6", "[MODBUS]\r\nBaudios=6 (57600)\r\n", "1000", 1, "30", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fc330aSettings s = load(c.ini);
        EXPECT_EQ(s.pollRate, QLatin1String(c.pollRate));
        EXPECT_EQ(s.side.mode, c.rsTcp);
        EXPECT_EQ(s.side.timeout, QLatin1String(c.keepAlive));
        // In every case the side holds one RTU entry, and its baud index is the one checked.
        ASSERT_EQ(s.side.rtu.size(), 1u);
        EXPECT_EQ(s.side.rtu[0].baudios, c.baudios);
    }
}

} // namespace
