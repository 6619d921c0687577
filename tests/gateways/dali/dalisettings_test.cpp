/*
 * Checks how DaliSettings reads the gateway's MODBUS section from the project's DALI.ini and how
 * it writes that section back. SetUp points the project path at the test directory and names the
 * configuration file, so load() and save() both reach the file that iniPath() names through the
 * services' settings. The first test loads a file with no MODBUS section and compares the saved
 * result byte for byte with the defaults and with the template for new projects. The second test
 * runs a table of single-key files through four steps: load, a check of the form's fields, save,
 * and a reload that must give the same entries.
 */
#include "core/services.h"
#include "gateways/dali/dalisettings.h"
#include "testenv.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using gw::dali::DaliSettings;

namespace {

// gtest builds a new fixture for each test, so each test body works with its own TestEnv instance.
class DaliSettingsTest : public ::testing::Test {
protected:
    test::TestEnv env;

    void SetUp() override
    {
        // Both project fields must be set before any load() or save(), because the settings file
        // is expected to be the DALI.ini under env.dir() that iniPath() builds.
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("DALI");
    }
    QString iniPath() const { return QDir(env.dir()).filePath(QStringLiteral("DALI.ini")); }
    void store(const QByteArray& ini) { test::writeAll(iniPath(), ini); }
    QByteArray stored() const { return test::readAll(iniPath()); }
    // Goes through the services' settings rather than iniPath(), so it only finds the stored file
    // because of SetUp.
    DaliSettings load() { return DaliSettings::load(env.services().settings); }
};

// The first save of a project without settings: every key in the gateway's order, failsafe off.
const QByteArray kSavedDefaults = "[MODBUS]\r\n"
                                  "RS_TCP=1 (ModBus TCP)\r\n"
                                  "IP=192.168.100.246\r\n"
                                  "NetMask=255.255.255.0\r\n"
                                  "Gateway=\r\n"
                                  "Port=502\r\n"
                                  "tmoutKeepAlive_sec=30\r\n"
                                  "Nagle=0\r\n"
                                  "RS485=1 (RS485)\r\n"
                                  "Baudios=3 (9600)\r\n"
                                  "Paridad=3 (2stop)\r\n"
                                  "Slave=1\r\n"
                                  "UpdateOnFading=0\r\n"
                                  "TmoutFailsafe=-1\r\n"
                                  "FailsafeLvl=100\r\n";

TEST_F(DaliSettingsTest, AProjectWithoutSettingsLoadsTheDefaultsAndSavesEveryKeyInOrder)
{
    // The IP under [Other] must not be picked up, because only the MODBUS section counts and every
    // field below comes out at its default.
    store("[Other]\r\nIP=1.1.1.1\r\n");
    const DaliSettings d = load();
    EXPECT_EQ(d.side.ip, QStringLiteral("192.168.100.246"));
    EXPECT_EQ(d.side.netMask, QStringLiteral("255.255.255.0"));
    EXPECT_EQ(d.side.gateway, QString());
    EXPECT_EQ(d.side.port, QStringLiteral("502"));
    EXPECT_EQ(d.side.timeout, QStringLiteral("30"));
    EXPECT_EQ(d.side.mode, 1);
    ASSERT_EQ(d.side.rtu.size(), 1u);
    EXPECT_EQ(d.side.rtu[0].rs485, 1);
    EXPECT_EQ(d.side.rtu[0].baudios, 3);
    EXPECT_EQ(d.side.rtu[0].parityIndex, 3);
    EXPECT_EQ(d.side.rtu[0].slave, QStringLiteral("1"));
    EXPECT_FALSE(d.updateOnFading);
    EXPECT_FALSE(d.failsafe);
    // The stored default of -1 shows as failsafe off with an empty time-out field, yet
    // kSavedDefaults shows that a save writes it back as -1.
    EXPECT_EQ(d.tmoutFailsafe, QString()) << "the field keeps what it shows";
    EXPECT_EQ(d.failsafeLvl, QStringLiteral("100"));

    // The file is emptied first so that the byte comparison sees only what save writes, and none
    // of the [Other] section stored above.
    test::writeAll(iniPath(), {});
    ASSERT_TRUE(d.save(env.services().settings));
    EXPECT_EQ(stored(), kSavedDefaults);
    // A new project starts with the same file, so its link address is the form's.
    EXPECT_EQ(test::readAll(QDir(test::resourcesDir()).filePath(QStringLiteral("TemplatesMB/DALI.ini"))), kSavedDefaults);
}

// Stored values as the form's fields get them, and what a save makes of them.
TEST_F(DaliSettingsTest, StoredValuesLoadAndSaveBack)
{
    // One stored file, what the loaded fields must hold, and a piece of text that the saved file
    // must contain.
    struct Case {
        const char* name;
        QByteArray ini;
        std::function<void(const DaliSettings&)> check;
        QByteArray savedKey; // a line the save writes back, "" for none
    };
    // Some keys are normalised on load, for example RS_TCP=3 and RS_TCP=-1 both become mode 2 and
    // save as "RS_TCP=2 (", and a baud index the list lacks becomes -1.
    const std::vector<Case> cases = {
        {"an address with leading zeros loads plain", "IP=192.168.001.010",
         [](const DaliSettings& d) { EXPECT_EQ(d.side.ip, QStringLiteral("192.168.1.10")); }, "IP=192.168.1.10"},
        {"a field above 255 loads empty", "IP=300.1.1.1", [](const DaliSettings& d) { EXPECT_EQ(d.side.ip, QString()); },
         "IP=\r\n"},
        {"three fields load empty", "IP=1.2.3\r\nNetMask=255.255.0.0",
         [](const DaliSettings& d) {
             // An address of only three fields empties the IP but leaves the next key, NetMask,
             // loaded as stored.
             EXPECT_EQ(d.side.ip, QString());
             EXPECT_EQ(d.side.netMask, QStringLiteral("255.255.0.0"));
         },
         "NetMask=255.255.0.0"},
        {"a time-out of 0 turns failsafe on", "TmoutFailsafe=0",
         [](const DaliSettings& d) {
             // A stored 0 is a real time-out and not the off value, so failsafe turns on and the
             // field shows 0.
             EXPECT_TRUE(d.failsafe);
             EXPECT_EQ(d.tmoutFailsafe, QStringLiteral("0"));
         },
         "TmoutFailsafe=0"},
        {"a time-out out of 5..3600 is kept until edited", "TmoutFailsafe=9999\r\nFailsafeLvl=250",
         [](const DaliSettings& d) {
             // Neither the time-out nor the level is clamped on load: 9999 and 250 come back
             // unchanged and are saved unchanged.
             EXPECT_EQ(d.tmoutFailsafe, QStringLiteral("9999"));
             EXPECT_EQ(d.failsafeLvl, QStringLiteral("250"));
         },
         "TmoutFailsafe=9999\r\nFailsafeLvl=250"},
        {"-1 is failsafe off", "TmoutFailsafe=-1", [](const DaliSettings& d) { EXPECT_FALSE(d.failsafe); }, "TmoutFailsafe=-1"},
        {"another negative time-out is kept as stored, for the settings text to refuse", "TmoutFailsafe=-7",
         [](const DaliSettings& d) {
             // Only -1 and an empty value mean off, so -7 turns failsafe on and keeps its text.
             EXPECT_TRUE(d.failsafe);
             EXPECT_EQ(d.tmoutFailsafe, QStringLiteral("-7"));
         },
         "TmoutFailsafe=-7"},
        {"an empty time-out is failsafe off", "TmoutFailsafe=", [](const DaliSettings& d) { EXPECT_FALSE(d.failsafe); },
         "TmoutFailsafe=-1"},
        {"an empty level reads 0, as the gateway got it",
         "FailsafeLvl=", [](const DaliSettings& d) { EXPECT_EQ(d.failsafeLvl, QStringLiteral("0")); }, "FailsafeLvl=0"},
        {"a level of blanks reads 0",
         "FailsafeLvl=  ", [](const DaliSettings& d) { EXPECT_EQ(d.failsafeLvl, QStringLiteral("0")); }, "FailsafeLvl=0"},
        {"a level that is no number reads 0", "FailsafeLvl=abc",
         [](const DaliSettings& d) { EXPECT_EQ(d.failsafeLvl, QStringLiteral("0")); }, "FailsafeLvl=0"},
        {"RS_TCP 0 is RTU", "RS_TCP=0", [](const DaliSettings& d) { EXPECT_EQ(d.side.mode, 0); },
         "RS_TCP=0 (ModBus RTU RS232/485)"},
        {"RS_TCP 2 is both", "RS_TCP=2", [](const DaliSettings& d) { EXPECT_EQ(d.side.mode, 2); },
         "RS_TCP=2 (ModBus TCP + ModBus RTU)"},
        {"RS_TCP 3 is both", "RS_TCP=3", [](const DaliSettings& d) { EXPECT_EQ(d.side.mode, 2); }, "RS_TCP=2 ("},
        {"RS_TCP -1 is both", "RS_TCP=-1", [](const DaliSettings& d) { EXPECT_EQ(d.side.mode, 2); }, "RS_TCP=2 ("},
        {"a baud index the list lacks is no choice", "Baudios=9",
         [](const DaliSettings& d) { EXPECT_EQ(d.side.rtu[0].baudios, -1); }, "Baudios=-1 ()"},
        {"no choice reads back as no choice", "Baudios=-1 ()",
         [](const DaliSettings& d) { EXPECT_EQ(d.side.rtu[0].baudios, -1); }, "Baudios=-1 ()"},
        {"57600 is not a DALI baud rate", "Baudios=6 (57600)",
         [](const DaliSettings& d) { EXPECT_EQ(d.side.rtu[0].baudios, -1); }, "Baudios=-1 ()"},
        {"a keep-alive out of range is kept", "tmoutKeepAlive_sec=70000",
         [](const DaliSettings& d) { EXPECT_EQ(d.side.timeout, QStringLiteral("70000")); }, "tmoutKeepAlive_sec=70000"},
        {"a keep-alive rounds half to even", "tmoutKeepAlive_sec=12.5",
         [](const DaliSettings& d) { EXPECT_EQ(d.side.timeout, QStringLiteral("12")); }, "tmoutKeepAlive_sec=12"},
        {"update on fading", "UpdateOnFading=1", [](const DaliSettings& d) { EXPECT_TRUE(d.updateOnFading); },
         "UpdateOnFading=1"},
        {"Nagle is written back as read", "Nagle=1", [](const DaliSettings& d) { EXPECT_EQ(d.side.nagle, 1); }, "Nagle=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stores a file with only the MODBUS section, so every key missing from c.ini
        // falls back to its default.
        store("[MODBUS]\r\n" + c.ini + "\r\n");
        const DaliSettings d = load();
        c.check(d);
        ASSERT_TRUE(d.save(env.services().settings));
        // A substring check, so a savedKey of two lines must appear in the saved file with those
        // lines next to each other.
        EXPECT_TRUE(stored().contains(c.savedKey)) << stored().constData();
        // What was saved loads the same again.
        EXPECT_EQ(load().entries(), d.entries());
    }
}

} // namespace
