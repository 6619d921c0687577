/*
 * Checks KilsenSettings against a project Kilsen.ini. load reads the panel keys from [Kilsen] as
 * their leading numbers and the firmware from [MODBUS] exactly as stored. save writes the Modbus
 * section and then the panel section in a fixed key order, filling in defaults for keys the file
 * lacked.
 */
#include "core/services.h"
#include "gateways/kilsen/kilsen.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::kilsen::KilsenSettings;

namespace {

// The expected loaded values, as the strings the settings object holds.
struct LoadCase {
    const char* name;
    QByteArray stored;
    const char* timeout;
    const char* nPerifer;
    const char* nCentral;
    const char* fw;
};

TEST(KilsenSettings, PanelKeysLoadByTheirLeadingDigits)
{
    // Only the leading number is kept: 12x gives 12, 1500.7 gives 1500 and abc gives 0. Values
    // beyond the form's bounds, such as 300 or -4, load unchanged.
    const LoadCase cases[] = {
        {"no file: the defaults", {}, "2000", "2", "1", "V.42.0.x"},
        {"12x loads as 12, 1500.7 as 1500", "[Kilsen]\r\nNPerifer=12x\r\nTimeoutErrCom_ms=1500.7\r\n", "1500", "12", "1",
         "V.42.0.x"},
        {"out of range values load as stored", "[Kilsen]\r\nNPerifer=300\r\nNCentral=-4\r\nTimeoutErrCom_ms=50\r\n", "50", "300",
         "-4", "V.42.0.x"},
        {"no digits loads 0", "[Kilsen]\r\nNCentral=abc\r\n", "2000", "2", "0", "V.42.0.x"},
        {"the firmware stands in [MODBUS], as stored", "[Kilsen]\r\nFwVersion=V.42.1.x\r\n[MODBUS]\r\nFwVersion=v.42.0.x\r\n",
         "2000", "2", "1", "v.42.0.x"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestEnv env;
        core::Services& s = env.services();
        s.project.PathProyecto = env.dir();
        s.project.FicheroConfProyecto = QStringLiteral("Kilsen");
        if (!c.stored.isEmpty())
            test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Kilsen.ini")), c.stored);
        const KilsenSettings k = KilsenSettings::load(s.settings);
        EXPECT_EQ(k.timeout, QString::fromLatin1(c.timeout));
        EXPECT_EQ(k.nPerifer, QString::fromLatin1(c.nPerifer));
        EXPECT_EQ(k.nCentral, QString::fromLatin1(c.nCentral));
        EXPECT_EQ(k.fwVersion, QString::fromLatin1(c.fw));
    }
}

// What OK saves: the panel keys, the Modbus side in its order and the firmware last; the
// inactivity time-out is read and kept but never written.
TEST(KilsenSettings, SavesItsKeysInOrderInOneWrite)
{
    test::TestEnv env;
    core::Services& s = env.services();
    s.project.PathProyecto = env.dir();
    s.project.FicheroConfProyecto = QStringLiteral("Kilsen");
    const QString ini = QDir(env.dir()).filePath(QStringLiteral("Kilsen.ini"));
    // These stored values are normalised on save: RS_TCP 5 goes out as mode 2 with its label, and
    // Port 1.5 as 1.
    test::writeAll(ini, "[MODBUS]\r\ntmoutInactivity_sec=7\r\nRS_TCP=5\r\nPort=1.5\r\n");
    KilsenSettings k = KilsenSettings::load(s.settings);
    // The panel fields are saved as set, except that the time-out loses its trailing x. A reload
    // then reads 1500, and " 3" as 3.
    k.timeout = QStringLiteral("1500.7x");
    k.nPerifer = QStringLiteral("12x");
    k.nCentral = QStringLiteral(" 3");
    k.fwVersion = QStringLiteral("V.42.1.x");
    ASSERT_TRUE(k.save(s.settings));
    EXPECT_EQ(test::readAll(ini),
              QByteArray("[MODBUS]\r\ntmoutInactivity_sec=7\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\nPort=1\r\n"
                         "IP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nNagle=0\r\ntmoutKeepAlive_sec=30\r\n"
                         "RS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n"
                         "FwVersion=V.42.1.x\r\n"
                         "[Kilsen]\r\nTimeoutErrCom_ms=1500.7\r\nNPerifer=12x\r\nNCentral= 3\r\n"));
    const KilsenSettings back = KilsenSettings::load(s.settings);
    EXPECT_EQ(back.timeout, QStringLiteral("1500"));
    EXPECT_EQ(back.nCentral, QStringLiteral("3"));
    EXPECT_EQ(back.fwVersion, QStringLiteral("V.42.1.x"));
}

} // namespace
