/*
 * Tests how CerberusSettings reads the project's ini file in the W and Plain layouts and writes it
 * back. The fixture points the project at the test folder with the configuration name
 * CerberusMK7022, so load and save work on CerberusMK7022.ini through env.services().settings.
 * Each check compares the loaded entries, flattened in order, against the expected keys. The cases
 * cover the defaults of a missing file, the Modbus mode each layout takes from RS_TCP, stored
 * values that are kept or replaced by defaults, and keys passed between the two layouts.
 */
#include "core/services.h"
#include "gateways/cerberus/cerberussettings.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::cerberus::CerberusSettings;
using gw::cerberus::Variant;

namespace {

class CerberusSettingsFile : public ::testing::Test {
protected:
    test::TestEnv env;

    void SetUp() override
    {
        // These two fields fix the settings file name, so ini() is the file that load and save
        // both use.
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("CerberusMK7022");
    }
    QString ini() const { return QDir(env.dir()).filePath(QStringLiteral("CerberusMK7022.ini")); }
    // Overwrites the ini with the given bytes before loading, so each case starts only from what
    // it stores.
    CerberusSettings load(Variant variant, const QByteArray& stored)
    {
        test::writeAll(ini(), stored);
        return CerberusSettings::load(env.services().settings, variant);
    }
};

// Flattens each entry to "section|key=value" in entry order, so EXPECT_EQ checks the key order as
// well as the values.
QStringList keyValues(const CerberusSettings& s)
{
    QStringList out;
    for (const core::IniEntry& e : s.entries())
        out << e.section + QLatin1Char('|') + e.key + QLatin1Char('=') + e.value;
    return out;
}

TEST_F(CerberusSettingsFile, AnEmptyFileGivesTheDefaultsAndASaveWritesEveryKey)
{
    // W layout defaults: it adds CharSet, the C- command keys and MODBUS Paridad, and numbers its
    // states from Normal=0 to Loc_Alarm=14.
    const QStringList w{
        "CerberusMK7022|Baudios=0 (600)",
        "CerberusMK7022|Paridad=0 (none-1stop)",
        "CerberusMK7022|Bits=0 (8)",
        "CerberusMK7022|TimeoutErrCom_ms=0",
        "CerberusMK7022|CharSet=0",
        "CerberusMK7022|E-Normal=0",
        "CerberusMK7022|E-Alarm=1",
        "CerberusMK7022|E-Fault=2",
        "CerberusMK7022|E-Disabled=3",
        "CerberusMK7022|E-On=4",
        "CerberusMK7022|E-Off=5",
        "CerberusMK7022|E-Test=6",
        "CerberusMK7022|E-Renovation=7",
        "CerberusMK7022|E-Revision=8",
        "CerberusMK7022|E-Drift=9",
        "CerberusMK7022|E-Not_Ready=10",
        "CerberusMK7022|E-Prealarm=11",
        "CerberusMK7022|E-Warning=12",
        "CerberusMK7022|E-Gen_Alarm=13",
        "CerberusMK7022|E-Loc_Alarm=14",
        "CerberusMK7022|C-Reset (Normal)=100",
        "CerberusMK7022|C-AckAlarm=101",
        "CerberusMK7022|C-AckFault=102",
        "CerberusMK7022|C-Activate=103",
        "CerberusMK7022|C-On=104",
        "CerberusMK7022|C-Off=105",
        "CerberusMK7022|C-Test=106",
        "CerberusMK7022|C-Renovation=107",
        "CerberusMK7022|C-Revision=108",
        "MODBUS|RS_TCP=1 (ModBus TCP)",
        "MODBUS|IP=192.168.0.1",
        "MODBUS|NetMask=255.255.255.0",
        "MODBUS|Gateway=",
        "MODBUS|Port=502",
        "MODBUS|Nagle=0",
        "MODBUS|tmoutInactivity_sec=30",
        "MODBUS|RS485=0 (RS232)",
        "MODBUS|Baudios=0 (1200)",
        "MODBUS|Paridad=0 (none-1stop)",
        "MODBUS|Slave=1",
    };
    // The plain layout has no CharSet, no command keys and no Modbus parity. It adds Enabled,
    // Night and Battery, so shared states shift: Disabled is 3 in W but 4 here.
    const QStringList plain{
        "CerberusMK7022|Baudios=0 (600)",
        "CerberusMK7022|Paridad=0 (none-1stop)",
        "CerberusMK7022|Bits=0 (8)",
        "CerberusMK7022|TimeoutErrCom_ms=0",
        "CerberusMK7022|E-Normal=0",
        "CerberusMK7022|E-Alarm=1",
        "CerberusMK7022|E-Fault=2",
        "CerberusMK7022|E-Enabled=3",
        "CerberusMK7022|E-Disabled=4",
        "CerberusMK7022|E-On=5",
        "CerberusMK7022|E-Off=6",
        "CerberusMK7022|E-Drift=7",
        "CerberusMK7022|E-Renovation=8",
        "CerberusMK7022|E-Revision=9",
        "CerberusMK7022|E-Test=10",
        "CerberusMK7022|E-Not_Ready=11",
        "CerberusMK7022|E-Prealarm=12",
        "CerberusMK7022|E-Warning=13",
        "CerberusMK7022|E-Gen_Alarm=14",
        "CerberusMK7022|E-Loc_Alarm=15",
        "CerberusMK7022|E-Night=16",
        "CerberusMK7022|E-Battery=17",
        "MODBUS|RS_TCP=1 (ModBus TCP)",
        "MODBUS|IP=192.168.0.1",
        "MODBUS|NetMask=255.255.255.0",
        "MODBUS|Gateway=",
        "MODBUS|Port=502",
        "MODBUS|Nagle=0",
        "MODBUS|tmoutInactivity_sec=30",
        "MODBUS|RS485=0 (RS232)",
        "MODBUS|Baudios=0 (1200)",
        "MODBUS|Slave=1",
    };
    // The file is removed before each load, so defaults apply; a mode of 1 matches the default
    // RS_TCP=1 (ModBus TCP).
    for (const auto& [variant, expected] : {std::pair{Variant::W, w}, std::pair{Variant::Plain, plain}}) {
        SCOPED_TRACE(variant == Variant::W ? "W" : "plain");
        QFile::remove(ini());
        const CerberusSettings s = CerberusSettings::load(env.services().settings, variant);
        EXPECT_EQ(s.side.mode, 1);
        EXPECT_EQ(keyValues(s), expected);
        ASSERT_TRUE(s.save(env.services().settings));
        // What was written reads back the same.
        EXPECT_EQ(keyValues(CerberusSettings::load(env.services().settings, variant)), expected);
    }
    // A missing file is not reported to the user in either layout.
    EXPECT_TRUE(env.dialogs.shown.empty());
}

struct LoadCase {
    const char* name;
    const char* stored;
    int wMode;
    int plainMode;
};

TEST_F(CerberusSettingsFile, TheModeOfEachLayout)
{
    // RS_TCP=2 stays 2 in W but becomes 1 in plain, and 7 maps the same way as 2.
    const LoadCase cases[] = {
        {"0 is RTU in both", "[MODBUS]\r\nRS_TCP=0 (ModBus RTU RS232/485)\r\n", 0, 0},
        {"2 is both in W, TCP in plain", "[MODBUS]\r\nRS_TCP=2 (ModBus TCP + ModBus RTU)\r\n", 2, 1},
        {"7 is both in W, TCP in plain", "[MODBUS]\r\nRS_TCP=7\r\n", 2, 1},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load(Variant::W, c.stored).side.mode, c.wMode);
        EXPECT_EQ(load(Variant::Plain, c.stored).side.mode, c.plainMode);
    }
}

// Values no list or byte can hold fall back to their defaults; others are kept as read.
TEST_F(CerberusSettingsFile, StoredValuesAreTakenOrFallBack)
{
    // The section and the keys e-fault and c-reset (normal) are lower case. c-reset still loads as
    // 7, so matching ignores case.
    const CerberusSettings w = load(Variant::W, "[cerberusmk7022]\r\n"
                                                "Baudios=5 (9600)\r\nBits=1 (7)\r\nParidad=-1\r\n"
                                                "TimeoutErrCom_ms=1500.7\r\nCharSet=204 (Russian)\r\n"
                                                "E-Alarm=256\r\ne-fault=-1\r\nE-Disabled=5\r\nE-Test=255\r\n"
                                                "c-reset (normal)=7\r\nC-Test=300\r\n"
                                                "TimeoutBetweenBytesTx_ms=9\r\n"
                                                "[MODBUS]\r\nNagle=3\r\ntmoutInactivity_sec=45.5\r\n");
    // Baudios=5 and Paridad=-1 fall back to 0, Bits=1 and CharSet=204 are kept, and 1500.7 is
    // rounded to "1501".
    EXPECT_EQ(w.baudios, 0);
    EXPECT_EQ(w.bits, 1);
    EXPECT_EQ(w.parityIndex, 0);
    EXPECT_EQ(w.timeout, QStringLiteral("1501"));
    EXPECT_EQ(w.charSet, 204);
    // Trace by index: E-Alarm=256 and e-fault=-1 fall back to 1 and 2, while E-Disabled=5 and
    // E-Test=255 are kept at indexes 3 and 6.
    EXPECT_EQ(w.stateRows, std::vector<int>({0, 1, 2, 5, 4, 5, 255, 7, 8, 9, 10, 11, 12, 13, 14}));
    // C-Test=300 falls back to its default 106.
    EXPECT_EQ(w.commandRows, std::vector<int>({7, 101, 102, 103, 104, 105, 106, 107, 108}));
    EXPECT_EQ(w.side.nagle, 3);
    EXPECT_EQ(w.side.timeout, QStringLiteral("46")); // the field's whole number

    const QStringList written = keyValues(w);
    EXPECT_TRUE(written.contains(QStringLiteral("MODBUS|Nagle=3")));
    // Entries list only the keys the layout knows, so the unknown timeout key does not appear.
    EXPECT_FALSE(written.join(u' ').contains(QStringLiteral("TimeoutBetweenBytesTx_ms")));
    ASSERT_TRUE(w.save(env.services().settings));
    // The tuning key no form shows stays as it was stored.
    EXPECT_TRUE(test::readAll(ini()).contains("TimeoutBetweenBytesTx_ms=9"));

    // The plain layout writes its inactivity back as it was read.
    const CerberusSettings plain = load(Variant::Plain, "[MODBUS]\r\ntmoutInactivity_sec=70000x\r\n");
    // In plain the value is kept as text, so a non-number such as "70000x" survives unchanged.
    EXPECT_TRUE(keyValues(plain).contains(QStringLiteral("MODBUS|tmoutInactivity_sec=70000x")));
}

// The keys both layouts have are read and written by both; the others stay untouched.
TEST_F(CerberusSettingsFile, AValueSavedByOneLayoutLoadsInTheOther)
{
    // Empty bytes load the defaults, as a missing file does.
    CerberusSettings w = load(Variant::W, {});
    w.stateRows[3] = 5;  // Disabled
    w.stateRows[1] = 12; // Alarm
    // Modbus RTU parity is a W-only key, so the plain save further down must leave it as stored.
    w.side.rtu.front().parityIndex = 2;
    w.timeout = QStringLiteral("250");
    ASSERT_TRUE(w.save(env.services().settings));

    CerberusSettings plain = CerberusSettings::load(env.services().settings, Variant::Plain);
    // E-Disabled is a shared key: W index 3 holds 5, which plain reads at its own index 4.
    EXPECT_EQ(plain.stateRows[4], 5); // Disabled in the plain order
    EXPECT_EQ(plain.stateRows[1], 12);
    EXPECT_EQ(plain.timeout, QStringLiteral("250"));
    plain.stateRows[16] = 40; // Night, a plain key only
    plain.stateRows[1] = 13;
    ASSERT_TRUE(plain.save(env.services().settings));

    const CerberusSettings again = CerberusSettings::load(env.services().settings, Variant::W);
    EXPECT_EQ(again.stateRows[1], 13);
    EXPECT_EQ(again.side.rtu.front().parityIndex, 2); // the plain layout has no Modbus parity
    // The plain save does not touch the C- keys, so the first command keeps its default.
    EXPECT_EQ(again.commandRows[0], 100);
    EXPECT_EQ(CerberusSettings::load(env.services().settings, Variant::Plain).stateRows[16], 40);
}

} // namespace
