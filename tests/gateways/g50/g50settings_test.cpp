/*
 * Checks how G50Settings reads and writes the MitsubishiG50 section of the project's ini file. The
 * fixture points the project at a scratch directory, so load and save through the services'
 * settings reach MitsubishiG50.ini there. stored() writes one section holding the given keys and
 * then loads it. The tests cover the limits and normalising applied on load, which keys save
 * writes and in what order, and loading the shipped template.
 */
#include "core/services.h"
#include "gateways/g50/g50settings.h"
#include "testenv.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using gw::g50::G50Settings;

namespace {

class G50SettingsFile : public ::testing::Test {
protected:
    test::TestEnv env;

    void SetUp() override
    {
        // The settings service finds the file from these two values; file() builds the same path
        // by hand, so both must agree.
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("MitsubishiG50");
    }
    QString file() const { return QDir(env.dir()).filePath(QStringLiteral("MitsubishiG50.ini")); }
    G50Settings stored(const QByteArray& keys)
    {
        // Keys must end in CR LF themselves, as every line of the saved file does.
        test::writeAll(file(), "[MitsubishiG50]\r\n" + keys);
        return G50Settings::load(env.services().settings);
    }
};

// What loading makes of stored values.
TEST_F(G50SettingsFile, StoredValuesAreReadAsTheFormShowsThem)
{
    struct Case {
        const char* name;
        QByteArray keys;
        std::function<bool(const G50Settings&)> holds;
    };
    // Each case stores only its own keys, so every value it leaves out comes from the defaults
    // checked in the first case.
    const Case cases[] = {
        {"defaults", "",
         [](const G50Settings& g) {
             // With no keys every field keeps its default; d[3] shows the defaults reach the
             // fourth controller as well as the first.
             return g.tmPolling == QStringLiteral("1") && g.tmLocked == QStringLiteral("1") && g.desacPollAuto
                    && g.scanAlarmCodes == QStringLiteral("1") && g.tmResponse == QStringLiteral("30") && !g.halfDegree
                    && g.devices == 1 && !g.d[0].active && g.d[3].ip == QStringLiteral("192.168.0.1")
                    && g.d[3].port == QStringLiteral("80") && g.d[0].type == QStringLiteral("0-G50/GB50/AG150");
         }},
        {"Devices 7 is 4", "Devices=7\r\n", [](const G50Settings& g) { return g.devices == 4; }},
        {"Devices 0 is 1", "Devices=0\r\n", [](const G50Settings& g) { return g.devices == 1; }},
        {"Devices -1 is 1", "Devices=-1\r\n", [](const G50Settings& g) { return g.devices == 1; }},
        {"an active key beyond Devices counts for nothing", "Devices=2\r\nD2-Active=1\r\nD3-Active=1\r\n",
         [](const G50Settings& g) { return g.d[1].active && !g.d[2].active && g.activeItems() == 1; }},
        {"values below their least become it", "TmPolling_s=0\r\nScanAlarmCodes=-3\r\nTmResponseG50_s=19.9\r\n",
         [](const G50Settings& g) {
             // Each value is raised to its least: polling and alarm scan to 1 and the response
             // time to 20, so 19.9 becomes 20 while 25.5 below is kept, and "700x" is kept as
             // typed, text and all.
             return g.tmPolling == QStringLiteral("1") && g.scanAlarmCodes == QStringLiteral("1")
                    && g.tmResponse == QStringLiteral("20");
         }},
        {"values within range stay as typed", "TmPolling_s=700x\r\nTmResponseG50_s=25.5\r\n",
         [](const G50Settings& g) { return g.tmPolling == QStringLiteral("700x") && g.tmResponse == QStringLiteral("25.5"); }},
        {"options other than 0 are ticked", "DesacPollAuto=5\r\nHalfDegreeSP=0.5\r\n",
         [](const G50Settings& g) { return g.desacPollAuto && g.halfDegree; }},
        {"an address is normalised, a wrong one empty; a port is its number",
         "D1-IP=192.168.0.01\r\nD2-IP=300.1.1.1\r\nD1-Port=8080abc\r\nD2-Port=x\r\n",
         [](const G50Settings& g) {
             // The octet 01 is rewritten as 1, while 300 is no octet and empties the address; a
             // port keeps its leading digits, so 8080abc gives 8080 and x, with none, gives 0.
             return g.d[0].ip == QStringLiteral("192.168.0.1") && g.d[1].ip.isEmpty() && g.d[0].port == QStringLiteral("8080")
                    && g.d[1].port == QStringLiteral("0");
         }},
    };
    for (const Case& c : cases) {
        // All cases share one EXPECT line, so the case name is what tells a failure apart.
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.holds(stored(c.keys)));
    }
}

// The form's keys in their order, the controllers up to Devices only: those above stay in the
// file as they were. A name pasted with line ends cannot split its line.
TEST_F(G50SettingsFile, SavingWritesTheControllersUpToDevices)
{
    // Devices=2 limits saving to D1 and D2; the stored D3, D4 and TmConnectG50_s lines show that
    // lines already in the file keep their place.
    G50Settings g = stored("Devices=2\r\nD3-IP=10.0.0.3\r\nD4-Name=Four\r\nTmConnectG50_s=7\r\n");
    g.d[0].active = true;
    // A CR LF inside a name would split its ini line; save turns each of the two characters into a
    // space, giving "Roof  unit".
    g.d[1].name = QStringLiteral("Roof\r\nunit");
    g.desacPollAuto = false;
    ASSERT_TRUE(g.save(env.services().settings));
    const QByteArray text = test::readAll(file());
    // Devices keeps its line; the keys new to the file follow the others of the section.
    EXPECT_TRUE(text.startsWith("[MitsubishiG50]\r\nDevices=2\r\nD3-IP=10.0.0.3\r\nD4-Name=Four\r\nTmConnectG50_s=7\r\n"
                                "TmPolling_s=1\r\nTmLocked_con=1\r\nDesacPollAuto=0\r\nScanAlarmCodes=1\r\n"
                                "TmResponseG50_s=30\r\nHalfDegreeSP=0\r\n"
                                "D1-Active=1\r\nD1-IP=192.168.0.1\r\nD1-Port=80\r\nD1-Name=\r\n"
                                "D1-Type=0-G50/GB50/AG150\r\nD1-DualSetpCfg=0-Single setp (AG-150A, GB-50ADA)\r\n"
                                "D2-Active=0\r\nD2-IP=192.168.0.1\r\nD2-Port=80\r\nD2-Name=Roof  unit\r\n"))
        << text.toStdString();
    // D3 lies above Devices, so save adds no key for it even though the struct holds its values.
    EXPECT_FALSE(text.contains("D3-Active"));
    // Saving also writes the MODBUS section, but without tmoutInactivity_sec.
    EXPECT_TRUE(text.contains("[MODBUS]\r\n"));
    EXPECT_FALSE(text.contains("tmoutInactivity_sec"));
    const G50Settings again = G50Settings::load(env.services().settings);
    EXPECT_EQ(again.d[1].name, QStringLiteral("Roof  unit"));
    // The D3-IP line save left alone is still read back, along with the stored connect time.
    EXPECT_EQ(again.d[2].ip, QStringLiteral("10.0.0.3"));
    EXPECT_EQ(again.tmConnect, QStringLiteral("7"));
}

// A new project starts from the template: the defaults, and its one controller not ticked (the
// user ticks the controllers the site has).
TEST_F(G50SettingsFile, TheTemplateHoldsTheDefaults)
{
    const QByteArray sample = test::readAll(test::resourcesDir() + QStringLiteral("/TemplatesMB/MitsubishiG50.ini"));
    // The template opens with a "; " comment line, which load has to pass over.
    ASSERT_TRUE(sample.startsWith("; "));
    test::writeAll(file(), sample);
    const G50Settings g = G50Settings::load(env.services().settings);
    // A default-constructed G50Settings is the reference, so the template must agree with it field
    // by field.
    const G50Settings defaults;
    EXPECT_EQ(g.tmPolling, defaults.tmPolling);
    EXPECT_EQ(g.tmResponse, defaults.tmResponse);
    EXPECT_EQ(g.tmConnect, defaults.tmConnect);
    EXPECT_EQ(g.disableDualSetpTempUpdate, defaults.disableDualSetpTempUpdate);
    EXPECT_EQ(g.devices, 1);
    EXPECT_FALSE(g.d[0].active);
    EXPECT_EQ(g.side.ip, QStringLiteral("192.168.0.1"));
    // Loading the template must raise no dialog.
    EXPECT_TRUE(env.dialogs.shown.empty());
}

} // namespace
