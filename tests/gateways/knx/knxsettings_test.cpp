/*
 * Tests how KnxSettings loads and saves a project's KNX.ini inside a temporary test environment.
 * Each test builds a Project, which points the project path and configuration name at the
 * environment's directory, so load and save on the services' settings use the same file the test
 * reads and writes directly. The tests cover the defaults from an empty file and the exact bytes
 * of a first save. They also cover how stored text maps to form values, which keys a save keeps,
 * adds or leaves alone, and that a refused write leaves the file unchanged and shows one dialog.
 */
#include "core/services.h"
#include "gateways/knx/knxsettings.h"
#include "filesizelimit.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::knx::KnxSettings;

namespace {

// Fixture for one project: ini is built from env.dir() when the object is made, and the
// constructor sets PathProyecto and FicheroConfProyecto so that the settings resolve to that same
// KNX.ini.
struct Project {
    test::TestEnv env;
    // s refers into env, so env must stay declared first; members are initialised in declaration
    // order.
    core::Services& s = env.services();
    QString ini = QDir(env.dir()).filePath(QStringLiteral("KNX.ini"));

    Project()
    {
        s.project.PathProyecto = env.dir();
        s.project.FicheroConfProyecto = QStringLiteral("KNX");
    }
};

// An empty file gives every default, and the first save writes exactly those keys, in order.
TEST(KnxSettings, AnEmptyFileGivesTheDefaultsAndTheFirstSaveWritesThem)
{
    // No file is written first, so every field here comes from its default.
    Project p;
    const KnxSettings k = KnxSettings::load(p.s.settings);
    EXPECT_EQ(k.PhyAdd, QStringLiteral("15.15.255"));
    EXPECT_FALSE(k.UpdateOnResetoErrEIB);
    EXPECT_EQ(k.tS_DelayUpdateBus, QStringLiteral("4"));
    EXPECT_EQ(k.side.ip, QStringLiteral("192.168.0.1"));
    EXPECT_EQ(k.side.netMask, QStringLiteral("255.255.255.0"));
    EXPECT_EQ(k.side.gateway, QString());
    EXPECT_EQ(k.side.port, QStringLiteral("502"));
    EXPECT_EQ(k.side.timeout, QStringLiteral("30"));
    EXPECT_EQ(k.side.otherTimeout, QStringLiteral("30"));
    // Mode 1 is the value the save below writes as "RS_TCP=1 (ModBus TCP)".
    EXPECT_EQ(k.side.mode, 1);
    // The defaults hold exactly one RTU entry, so indexing rtu[0] is valid.
    ASSERT_EQ(k.side.rtu.size(), 1u);
    EXPECT_EQ(k.side.rtu[0].rs485, 0);
    EXPECT_EQ(k.side.rtu[0].baudios, 0);
    EXPECT_EQ(k.side.rtu[0].parityIndex, 0);
    EXPECT_EQ(k.side.rtu[0].slave, QStringLiteral("1"));
    EXPECT_EQ(k.ByteOrder32, 0);
    EXPECT_TRUE(k.DetecChangeWriteMB);
    EXPECT_FALSE(k.BitAccessMB);
    // Version index 0 saves as the first entry texts, "V-Udadi" and "V.41.0.x".
    EXPECT_EQ(k.GatewayVersion, 0);
    EXPECT_EQ(k.FwVersion, 0);

    // The first save writes the KNX section before MODBUS, ends each line with CRLF, and writes
    // list fields as their index followed by the entry text in parentheses.
    ASSERT_TRUE(k.save(p.s.settings));
    EXPECT_EQ(test::readAll(p.ini),
              QByteArray("[KNX]\r\nPhyAdd=15.15.255\r\nUpdateOnResetoErrEIB=0\r\ntS_DelayUpdateBus=4\r\n"
                         "[MODBUS]\r\nRS_TCP=1 (ModBus TCP)\r\nIP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\n"
                         "Port=502\r\nNagle=0\r\ntmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\nBaudios=0 (1200)\r\n"
                         "Paridad=0 (none-1stop)\r\nSlave=1\r\nByteOrder32=0 (b3b2b1b0 (H..L))\r\nDetecChangeWriteMB=1\r\n"
                         "BitAccessMB=0\r\nGatewayVersion=V-Udadi\r\nFwVersion=V.41.0.x\r\n"));
    // A successful save shows no dialog.
    EXPECT_TRUE(p.env.dialogs.shown.empty());
    // A new project starts from what a first save writes.
    EXPECT_EQ(test::readAll(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/KNX.ini"))), test::readAll(p.ini));
}

// One load case: name labels the failure trace, stored is written as KNX.ini, and check inspects
// the settings loaded from it.
struct LoadCase {
    const char* name;
    QByteArray stored;
    std::function<void(const KnxSettings&)> check;
};

TEST(KnxSettings, StoredValuesLoadAsTheFormShowsThem)
{
    const LoadCase cases[] = {
        {"RS_TCP 2 selects both", "[MODBUS]\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\n",
         [](const KnxSettings& k) { EXPECT_EQ(k.side.mode, 2); }},
        {"RS_TCP 7 selects both as well", "[MODBUS]\r\nRS_TCP=7\r\n", [](const KnxSettings& k) { EXPECT_EQ(k.side.mode, 2); }},
        {"RS_TCP 0 selects RTU", "[MODBUS]\r\nRS_TCP=0\r\n", [](const KnxSettings& k) { EXPECT_EQ(k.side.mode, 0); }},
        {"a delay letter reads 0", "[KNX]\r\ntS_DelayUpdateBus=x\r\n",
         [](const KnxSettings& k) { EXPECT_EQ(k.tS_DelayUpdateBus, QStringLiteral("0")); }},
        {"lists outside their lists have no choice", "[MODBUS]\r\nBaudios=9 (x)\r\nRS485=2\r\nParidad=-1\r\nByteOrder32=3\r\n",
         [](const KnxSettings& k) {
             // Baudios 9, RS485 2, Paridad -1 and ByteOrder32 3 all fall outside their lists, so
             // each loads as -1, the form's value for no choice.
             EXPECT_EQ(k.side.rtu[0].baudios, -1);
             EXPECT_EQ(k.side.rtu[0].rs485, -1);
             EXPECT_EQ(k.side.rtu[0].parityIndex, -1);
             EXPECT_EQ(k.ByteOrder32, -1);
         }},
        {"versions by their texts", "[MODBUS]\r\nGatewayVersion=100-Tiny\r\nFwVersion=V.41.2.x\r\n",
         [](const KnxSettings& k) {
             // "100-Tiny" and "V.41.2.x" are both the third entries of their lists, index 2.
             EXPECT_EQ(k.GatewayVersion, 2);
             EXPECT_EQ(k.FwVersion, 2);
         }},
        {"a version text naming no entry selects the first", "[MODBUS]\r\nGatewayVersion=X\r\nFwVersion=v.41.2.x\r\n",
         [](const KnxSettings& k) {
             // The unknown "X" and the lowercase "v.41.2.x" both fall back to index 0, so the
             // version match is case sensitive.
             EXPECT_EQ(k.GatewayVersion, 0);
             EXPECT_EQ(k.FwVersion, 0);
         }},
        {"flags by their leading numbers and the hidden timings as stored",
         "[KNX]\r\nUpdateOnResetoErrEIB=2x\r\ntMS_WaitUpdate=70\r\n[MODBUS]\r\nDetecChangeWriteMB=0\r\nBitAccessMB=1\r\n",
         [](const KnxSettings& k) {
             // "2x" reads as true from its leading number 2.
             EXPECT_TRUE(k.UpdateOnResetoErrEIB);
             EXPECT_EQ(k.tMS_WaitUpdate, QStringLiteral("70"));
             // tS_ChekEIB is absent from the file, so it keeps its default "60".
             EXPECT_EQ(k.tS_ChekEIB, QStringLiteral("60"));
             EXPECT_FALSE(k.DetecChangeWriteMB);
             EXPECT_TRUE(k.BitAccessMB);
         }},
        {"an address that is no address loads empty", "[MODBUS]\r\nIP=300.1.1.1\r\n",
         [](const KnxSettings& k) { EXPECT_EQ(k.side.ip, QString()); }},
    };
    // Each case gets a fresh Project, so no file or setting carries over from the case before.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        test::writeAll(p.ini, c.stored);
        c.check(KnxSettings::load(p.s.settings));
    }
}

// What the form saves: the delay field as typed, a list without a choice as "-1 ()", the
// inactivity time-out kept as it was, never written.
TEST(KnxSettings, SavesWhatTheFormHoldsAndKeepsTheInactivityTimeout)
{
    Project p;
    // tmoutInactivity_sec is never written by a save, and Baudios 9 loads as -1, so both show how
    // a save treats keys it does not own and lists without a choice.
    test::writeAll(p.ini, "[MODBUS]\r\ntmoutInactivity_sec=7\r\nBaudios=9 (x)\r\n");
    KnxSettings k = KnxSettings::load(p.s.settings);
    // The delay is saved as typed, even though "x" reads back as "0" below.
    k.tS_DelayUpdateBus = QStringLiteral("x");
    k.PhyAdd = QStringLiteral("1.2.3");
    k.side.mode = 2;
    k.ByteOrder32 = 1;
    k.GatewayVersion = 1;
    k.FwVersion = 2;
    ASSERT_TRUE(k.save(p.s.settings));
    // Keys already in the file keep their place, missing MODBUS keys follow them, and the KNX
    // section, absent before, is appended after MODBUS.
    EXPECT_EQ(test::readAll(p.ini),
              QByteArray("[MODBUS]\r\ntmoutInactivity_sec=7\r\nBaudios=-1 ()\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\n"
                         "IP=192.168.0.1\r\nNetMask=255.255.255.0\r\nGateway=\r\nPort=502\r\nNagle=0\r\n"
                         "tmoutKeepAlive_sec=30\r\nRS485=0 (RS232)\r\nParidad=0 (none-1stop)\r\nSlave=1\r\n"
                         "ByteOrder32=1 (b0b1b2b3 (L..H))\r\nDetecChangeWriteMB=1\r\nBitAccessMB=0\r\n"
                         "GatewayVersion=B-Extended\r\nFwVersion=V.41.2.x\r\n"
                         "[KNX]\r\nPhyAdd=1.2.3\r\nUpdateOnResetoErrEIB=0\r\ntS_DelayUpdateBus=x\r\n"));
    const KnxSettings back = KnxSettings::load(p.s.settings);
    EXPECT_EQ(back.tS_DelayUpdateBus, QStringLiteral("0"));
    // otherTimeout loads from tmoutInactivity_sec, which the save left at 7.
    EXPECT_EQ(back.side.otherTimeout, QStringLiteral("7"));
}

// A save that fails (the disk refuses the bytes, as it refuses a read-only file) leaves KNX.ini
// byte for byte as it was.
TEST(KnxSettings, AFailedSaveKeepsTheFile)
{
    Project p;
    const QByteArray before("[KNX]\r\nPhyAdd=1.1.1\r\n");
    test::writeAll(p.ini, before);
    KnxSettings k = KnxSettings::load(p.s.settings);
    k.PhyAdd = QStringLiteral("2.2.2");
    {
        // Caps how large the file may grow at 16 bytes past the old contents, too small for the
        // full save, and only inside this block.
        const test::FileSizeLimit limit(static_cast<rlim_t>(before.size()) + 16);
        EXPECT_FALSE(k.save(p.s.settings));
    }
    // The old bytes survive, so the save must not replace the original before the whole write has
    // succeeded.
    EXPECT_EQ(test::readAll(p.ini), before);
    // The failure is reported in exactly one dialog.
    EXPECT_EQ(p.env.dialogs.shown.size(), 1u);
}

} // namespace
