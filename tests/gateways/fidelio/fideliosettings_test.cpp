/*
 * Tests FidelioSettings, read from and written to the project's Fidelio.ini through the fixture's
 * storeKeys and projectFile. The tests check how stored text turns into the form's fields,
 * including defaults, cleaned-up addresses and the version index. They check the capacity limits
 * of each version index. They also check that a save writes the MODBUS keys, keeps Fidelio keys it
 * does not show, and does not write back the read-only inactivity time-out.
 */
#include "../common/gatewayfilefixture.h"
#include "core/settings.h"
#include "gateways/fidelio/fideliosettings.h"

using namespace orv;
using namespace orv::gw::fidelio;

namespace {

class FidelioSettingsFile : public test::GatewayFileFixture {
protected:
    // Seeds the keys under the name "Fidelio", then reads them back as the form would show them.
    FidelioSettings load(const QByteArray& keys)
    {
        storeKeys(QStringLiteral("Fidelio"), keys);
        return FidelioSettings::load(env.services().settings);
    }
};

TEST_F(FidelioSettingsFile, StoredValuesReadAsTheFormShowsThem)
{
    struct Case {
        const char* name;
        const char* keys;
        const char *check, *ip, *port;
        int version;
    };
    const Case cases[] = {
        {"a project without settings", "", "60", "192.168.0.1", "5000", 0},
        {"stored values", "GatewayVersion=B-Extended\r\n[Fidelio]\r\nTmoutCheckActive_sec=5\r\nIP=010.001.2.3\r\nPort=5001\r\n",
         "5", "10.1.2.3", "5001", 1},
        {"out of range shows as stored; a bad address empty; a port without digits 0",
         "[Fidelio]\r\nTmoutCheckActive_sec=99999\r\nIP=192.168.1.300\r\nPort=abc\r\n", "99999", "", "0", 0},
        {"a check interval without digits shows 0", "[Fidelio]\r\nTmoutCheckActive_sec=x\r\n", "0", "192.168.0.1", "5000", 0},
        {"a version that names no entry selects the first", "GatewayVersion=A-Other\r\n", "60", "192.168.0.1", "5000", 0},
        {"the version text is compared as written", "GatewayVersion=b-extended\r\n", "60", "192.168.0.1", "5000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FidelioSettings f = load(c.keys);
        EXPECT_EQ(f.checkInterval, QString::fromLatin1(c.check));
        EXPECT_EQ(f.pmsIp, QString::fromLatin1(c.ip));
        EXPECT_EQ(f.pmsPort, QString::fromLatin1(c.port));
        EXPECT_EQ(f.version, c.version);
    }
    const FidelioSettings d = load({});
    EXPECT_EQ(d.side.ip, QStringLiteral("192.168.0.2"));
    EXPECT_EQ(d.side.timeout, QStringLiteral("30")) << "the keep-alive time-out";
    EXPECT_EQ(d.side.otherTimeout, QStringLiteral("30")) << "the inactivity time-out";
}

TEST_F(FidelioSettingsFile, TheVersionsLimitsFollowTheirPlaceInTheList)
{
    // Neither version text begins with the letter that once chose the smaller limits.
    ASSERT_EQ(fidelioVersions(), QStringList({"V-Udadi", "B-Extended"}));
    // Index 0 allows 1500 points and 1501 registers, and index 1 allows 2000 points and 2001
    // registers. Each register limit is one above its point limit.
    EXPECT_EQ(fidelioCapacity(0).maxPoints, 1500);
    EXPECT_EQ(fidelioCapacity(0).maxRegisters, 1501);
    EXPECT_EQ(fidelioCapacity(1).maxPoints, 2000);
    EXPECT_EQ(fidelioCapacity(1).maxRegisters, 2001);
}

TEST_F(FidelioSettingsFile, SavingWritesTheShownKeysAndLeavesTheReadOnlyOnes)
{
    // The MODBUS inactivity key and two Fidelio keys the form does not show must come through the
    // save untouched.
    FidelioSettings f = load("tmoutInactivity_sec=77\r\n[Fidelio]\r\nTmoutWaitInit_sec=9\r\nTmoutResponse_sec=x\r\n");
    f.checkInterval = QStringLiteral("120");
    f.pmsIp = QStringLiteral("10.0.0.9");
    f.pmsPort = QStringLiteral("abc");
    f.version = 1;
    f.side.otherTimeout = QStringLiteral("5"); // never written back
    ASSERT_TRUE(f.save(env.services().settings));
    // The MODBUS section keeps 77 and gets fixed keys, plus "B-Extended" for index 1. The Fidelio
    // section keeps the earlier keys in their order and then writes the three shown fields. The
    // port is written as "abc" and only reads back as 0.
    EXPECT_EQ(test::readAll(projectFile(QStringLiteral("Fidelio.ini"))),
              QByteArray("[MODBUS]\r\ntmoutInactivity_sec=77\r\nRS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.2\r\n"
                         "NetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\nNagle=0\r\ntmoutKeepAlive_sec=30\r\n"
                         "RS485=0 (RS232)\r\nBaudios=0 (1200)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n"
                         "GatewayVersion=B-Extended\r\n"
                         "[Fidelio]\r\nTmoutWaitInit_sec=9\r\nTmoutResponse_sec=x\r\nTmoutCheckActive_sec=120\r\n"
                         "IP=10.0.0.9\r\nPort=abc\r\n"));
    const FidelioSettings back = FidelioSettings::load(env.services().settings);
    EXPECT_EQ(back.version, 1);
    EXPECT_EQ(back.pmsPort, QStringLiteral("0"));
    EXPECT_EQ(back.side.otherTimeout, QStringLiteral("77"));
    const FidelioTimeouts t = fidelioTimeouts(env.services().settings);
    EXPECT_EQ(t.waitInit, 9);
    EXPECT_EQ(t.connectTcp, 120);
    // connectTcp comes from the check interval (120). waitInit comes from the untouched key.
    EXPECT_EQ(t.response, 1) << "no number reads 0, brought up to 1";
}

} // namespace
