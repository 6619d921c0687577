/*
 * Tests AlgorexPrnSettings, which reads and writes the [AlgorexPrn] and [MODBUS] sections of the
 * project's .ini through the settings service. The fixture names the project configuration
 * AlgorexPrn, so the settings live in AlgorexPrn.ini in the temporary folder. Its load helper
 * writes the given bytes there before reading them. The tests cover the defaults written for an
 * empty file, values kept through a save and a reload, and list indexes outside their lists.
 */
#include "core/services.h"
#include "gateways/algorexprn/algorexprnsettings.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::algorexprn::AlgorexPrnSettings;

namespace {

class AlgorexPrnSettingsTest : public ::testing::Test {
protected:
    test::TestEnv env;

    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        // This name makes the settings file AlgorexPrn.ini.
        env.services().project.FicheroConfProyecto = QStringLiteral("AlgorexPrn");
    }
    QString ini() const { return env.path(QStringLiteral("AlgorexPrn.ini")); }
    AlgorexPrnSettings load(const QByteArray& bytes)
    {
        test::writeAll(ini(), bytes);
        return AlgorexPrnSettings::load(env.services().settings);
    }
};

// Every key of a settings file without any: the documented defaults, the twelve category names, zero
// values and empty status texts, then the Modbus side.
constexpr const char* kDefaults =
    "[AlgorexPrn]\r\nBaudios=0 (300)\r\nParidad=0 (none)\r\nBits=0 (8)\r\nTimeoutErrCom_ms=0\r\nCharSet=0\r\n"
    "CAT1=1-Alarm\r\nCAT2=2-Activate\r\nCAT3=3-Fault\r\nCAT4=4-Isolation\r\nCAT5=5-Drift\r\nCAT6=6-Impaired\r\n"
    "CAT7=7-Unsuitable\r\nCAT8=8-Deviation\r\nCAT9=9-SetChanged\r\nCAT10=10-Test\r\nCAT11=Other\r\nCAT12=Error\r\n"
    "STS1=\r\nSTS2=\r\nSTS3=\r\n"
    "C1S1=0\r\nC1S2=0\r\nC1S3=0\r\nC2S1=0\r\nC2S2=0\r\nC2S3=0\r\nC3S1=0\r\nC3S2=0\r\nC3S3=0\r\n"
    "C4S1=0\r\nC4S2=0\r\nC4S3=0\r\nC5S1=0\r\nC5S2=0\r\nC5S3=0\r\nC6S1=0\r\nC6S2=0\r\nC6S3=0\r\n"
    "C7S1=0\r\nC7S2=0\r\nC7S3=0\r\nC8S1=0\r\nC8S2=0\r\nC8S3=0\r\nC9S1=0\r\nC9S2=0\r\nC9S3=0\r\n"
    "C10S1=0\r\nC10S2=0\r\nC10S3=0\r\nC11S1=0\r\nC11S2=0\r\nC11S3=0\r\nC12S1=0\r\n"
    "STS1txt=\r\nSTS2txt=\r\nSTS3txt=\r\n"
    "[MODBUS]\r\nRS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\n"
    "Nagle=0\r\ntmoutInactivity_sec=30\r\nRS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n";

TEST_F(AlgorexPrnSettingsTest, AnEmptyFileGivesTheDefaultsAndSavesEveryKey)
{
    // With an empty file every value falls back to its default, and the Modbus side starts in mode
    // 1, TCP.
    const AlgorexPrnSettings s = load({});
    EXPECT_EQ(s.baudios, 0);
    EXPECT_EQ(s.bits, 0);
    EXPECT_EQ(s.parityIndex, 0);
    EXPECT_EQ(s.timeoutErrCom, 0);
    EXPECT_EQ(s.charSet, 0);
    EXPECT_EQ(s.side.ip, QStringLiteral("192.168.0.1"));
    EXPECT_EQ(s.side.timeout, QStringLiteral("30"));
    EXPECT_EQ(s.side.mode, 1);
    // values holds one signed number for each category and status key.
    for (const int v : s.values)
        EXPECT_EQ(v, 0);
    ASSERT_TRUE(s.save(env.services().settings));
    // Saving writes every key in a fixed order. Each list index is followed by its caption in
    // parentheses, and the caption comes from that key's own list: Baudios 0 reads 300 in one
    // section and 1200 in the other.
    EXPECT_EQ(test::readAll(ini()), QByteArray(kDefaults));
}

TEST_F(AlgorexPrnSettingsTest, StoredValuesComeBackAndGoOutAsTheyCame)
{
    const QByteArray stored =
        "[AlgorexPrn]\r\nBaudios=4 (19200)\r\nParidad=2 (odd)\r\nBits=1 (7)\r\nTimeoutErrCom_ms=250\r\nCharSet=177\r\n"
        "STS1=On\r\nSTS2=Off\r\nSTS3=Ack\r\nC1S1=-1\r\nC3S2=300\r\nC11S3=-32768\r\nC12S1=12\r\nC12S2=99\r\n"
        "STS1txt=+\r\nSTS3txt=*\r\n"
        "[MODBUS]\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\nIP=192.168.001.010\r\nBaudios=3 (9600)\r\n"
        "tmoutKeepAlive_sec=77\r\ntmoutInactivity_sec=45\r\n";
    // STS2txt is absent, so statusChars[1] is empty.
    const AlgorexPrnSettings s = load(stored);
    EXPECT_EQ(s.baudios, 4);
    EXPECT_EQ(s.parityIndex, 2);
    EXPECT_EQ(s.bits, 1);
    EXPECT_EQ(s.timeoutErrCom, 250);
    EXPECT_EQ(s.charSet, 177);
    EXPECT_EQ(s.statusNames[0], QStringLiteral("On"));
    EXPECT_EQ(s.statusChars[0], QStringLiteral("+"));
    EXPECT_EQ(s.statusChars[1], QString());
    // Three entries per category at index (category-1)*3 + (status-1): C3S2 is 2*3+1 = 7 and C11S3
    // is 10*3+2 = 32. C12 has only S1, at 33.
    EXPECT_EQ(s.values[0], -1);      // C1S1: the signed read
    EXPECT_EQ(s.values[7], 300);     // C3S2
    EXPECT_EQ(s.values[32], -32768); // C11S3
    EXPECT_EQ(s.values[33], 12);     // C12S1; C12S2 is no row
    // Leading zeros in each part of the IP are dropped: 001 becomes 1 and 010 becomes 10.
    EXPECT_EQ(s.side.ip, QStringLiteral("192.168.1.10"));
    EXPECT_EQ(s.side.timeout, QStringLiteral("45")); // the inactivity time-out, not the keep-alive
    EXPECT_EQ(s.side.mode, 2);

    ASSERT_TRUE(s.save(env.services().settings));
    const QByteArray saved = test::readAll(ini());
    // A missing STS2txt is written back as an empty key.
    for (const char* line :
         {"\r\nBaudios=4 (19200)\r\n", "\r\nParidad=2 (odd)\r\n", "\r\nBits=1 (7)\r\n", "\r\nTimeoutErrCom_ms=250\r\n",
          "\r\nCharSet=177\r\n", "\r\nC1S1=-1\r\n", "\r\nC11S3=-32768\r\n", "\r\nC12S1=12\r\n", "\r\nSTS2=Off\r\n",
          "\r\nSTS1txt=+\r\n", "\r\nSTS2txt=\r\n", "\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\n", "\r\nBaudios=3 (9600)\r\n",
          "\r\ntmoutInactivity_sec=45\r\n"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(saved.contains(line));
    }
    // A key the type does not own stays as it was; it is not written anew.
    EXPECT_TRUE(saved.contains("\r\ntmoutKeepAlive_sec=77\r\n"));
    // Loading what was saved gives the same keys again.
    EXPECT_EQ(AlgorexPrnSettings::load(env.services().settings).entries(), s.entries());
}

TEST_F(AlgorexPrnSettingsTest, AListIndexOutsideItsListTakesTheFirstEntry)
{
    // Out of range, negative and non-numeric values alike fall back.
    const AlgorexPrnSettings s = load("[AlgorexPrn]\r\nBaudios=9 (x)\r\nParidad=-1\r\nBits=abc\r\n");
    EXPECT_EQ(s.baudios, 0);
    EXPECT_EQ(s.parityIndex, 0);
    EXPECT_EQ(s.bits, 0);
}

} // namespace
