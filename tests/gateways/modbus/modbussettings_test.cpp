/*
 * Checks how gateway settings are read from and written to the project's .ini file through the
 * services' settings object. The fixture points the project at the test directory. use names the
 * configuration file and writes its lines only when some are given, so a call without lines starts
 * from defaults. stored reads the written file back so the saved text can be compared.
 */
#include "core/services.h"
#include "gateways/fourslave/fourslave.h"
#include "gateways/modbus/modbus.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class Settings : public ::testing::Test {
protected:
    test::TestEnv env;
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }
    QByteArray stored(const QString& type) { return test::readAll(QDir(env.dir()).filePath(type + QStringLiteral(".ini"))); }
    void use(const QString& type, const QByteArray& ini = {})
    {
        env.services().project.FicheroConfProyecto = type;
        if (!ini.isEmpty())
            test::writeAll(QDir(env.dir()).filePath(type + QStringLiteral(".ini")), ini);
    }
};

TEST_F(Settings, FourSlaveDefaultsAreSavedInOneSectionInOrder)
{
    use(QStringLiteral("4Slave"));
    ASSERT_TRUE(gw::fourslave::FourSlaveSettings::load(env.services().settings).save(env.services().settings));
    // The defaults come out as one [MODBUS] section in a fixed order: the network keys first, then
    // the B- and C- ports, each with line, baud, parity and slave. Each list value is saved as its
    // index followed by its text.
    EXPECT_EQ(stored(QStringLiteral("4Slave")),
              QByteArray("[MODBUS]\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\nNagle=0\r\n"
                         "tmoutInactivity_sec=30\r\n"
                         "B-RS485=0 (RS232)\r\nB-Baudios=3 (9600)\r\nB-Paridad=0 (none-1stop)\r\nB-Slave=1\r\n"
                         "C-RS485=0 (RS232)\r\nC-Baudios=3 (9600)\r\nC-Paridad=0 (none-1stop)\r\nC-Slave=1\r\n"));
}

TEST_F(Settings, StoredTextsAreReadByTheirLeadingNumbers)
{
    use(QStringLiteral("Modbus"),
        "[Modbus]\r\nBaudios=5\r\nNagle=1\r\ntmoutInactivity_sec=2.5 s\r\nGateway=10.0.0.999\r\nBits=4 (?)\r\n");
    // Each value is read by its leading number. "2.5 s" keeps 2.5, and Baudios=5 takes index 5 and
    // is saved back with its text. Bits=4 lies outside its list, so the default 0 is kept. An
    // address with a 999 part is dropped to empty.
    const auto s = gw::modbus::ModbusTcpRtuSettings::load(env.services().settings);
    EXPECT_EQ(s.side.rtu.at(0).baudios, 5); // an index without its text
    EXPECT_EQ(s.side.nagle, 1);
    EXPECT_EQ(s.side.timeout, QStringLiteral("2.5"));
    EXPECT_EQ(s.side.gateway, QString()); // unreadable address
    EXPECT_EQ(s.side.rtu.at(0).bits, 0);  // outside the list: the default
    ASSERT_TRUE(s.save(env.services().settings));
    EXPECT_TRUE(stored(QStringLiteral("Modbus")).contains("Nagle=1\r\n"));
    EXPECT_TRUE(stored(QStringLiteral("Modbus")).startsWith("[Modbus]\r\nBaudios=5 (9600)\r\n"));
}

TEST_F(Settings, FourSlaveKeepAliveIsTakenAsStoredWholeNumber)
{
    use(QStringLiteral("4Slave"), "[MODBUS]\r\ntmoutInactivity_sec=100000.5\r\n");
    // The stored text keeps 100000 with only the fraction dropped; the Modbus file tests show the
    // generated file clamping inactivity to 65535.
    EXPECT_EQ(gw::fourslave::FourSlaveSettings::load(env.services().settings).side.timeout, QStringLiteral("100000"));
}

} // namespace
