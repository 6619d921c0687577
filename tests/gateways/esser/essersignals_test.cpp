/*
 * Tests that Carga_Senyales turns a saved points file into entries of a SignalTable. It sets the
 * project's configuration name, leaves out inactive rows, builds each reference from zone,
 * detector and DZC, and gives each address one key. Rebuilding gives the same table, and a file of
 * another version adds nothing and shows one message.
 */
#include "core/services.h"
#include "gateways/esser/essersignals.h"
#include "shell/model/signaltable.h"
#include "../common/signallistcheck.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The list from a saved table: inactive rows left out, active status rows in, the reference
// made of zone, detector and DZC, and the first row with an address keeping its key.
TEST(EsserSignals, OneSignalPerActiveRowOfTheSavedTable)
{
    test::TestEnv env;
    core::Services& s = env.services();
    s.project.PathProyecto = env.dir();
    // Cleared so that the check after loading shows Carga_Senyales is what names the project's
    // configuration.
    s.project.FicheroConfProyecto.clear();
    test::writeAll(env.path(QStringLiteral("Esser.dat")), "PROTOCOLO=30-ESSER\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n"
                                                          "1\t1-Error\t\t\t\tComm\t1\t0-Ent\t1-Dig\t1-Si\t\r\n"
                                                          "2\t2-Power\t\t\t\tPower\t2\t0-Ent\t1-Dig\t0-No\t\r\n"
                                                          "7\t0-Data\t12\t4\t0-D\tSmoke\t10\t2-E/S\t0-Ana\t1-Si\t\r\n"
                                                          "8\t0-Data\t12\t\t1-Z\tZone 12\t\t2-E/S\t0-Ana\t1-Si\t\r\n"
                                                          "9\t0-Data\t13\t\t1-Z\tTwice\t10\t2-E/S\t0-Ana\t1-Si\t\r\n");
    shell::SignalTable table;
    gw::esser::Carga_Senyales(s, table);
    EXPECT_EQ(s.project.FicheroConfProyecto, QStringLiteral("Esser"));
    EXPECT_TRUE(env.dialogs.shown.empty());
    // Five records give four signals, because status row 2 is inactive.
    ASSERT_EQ(table.NumSenyales(), 4);
    struct Expected {
        const char* deviceNo;
        const char* referencia;
        const char* itemName;
        int addMB;
        int es;
        int ad;
    };
    // The reference is "Z", the zone, "D", the detector, a blank and the DZC, so the status row
    // with empty cells gives "ZD ". The zone row without an address gets AddMB 0. Row 9 repeats
    // address 10.
    const Expected expected[] = {
        {"1-Error", "ZD ", "Comm", 1, 0, 1},
        {"0-Data", "Z12D4 0-D", "Smoke", 10, 2, 0},
        {"0-Data", "Z12D 1-Z", "Zone 12", 0, 2, 0},
        {"0-Data", "Z13D 1-Z", "Twice", 10, 2, 0},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const shell::RegSenyal& r = table.Senyales(i + 1);
        EXPECT_EQ(r.Dispositivo, QString::fromLatin1(expected[i].deviceNo));
        EXPECT_EQ(r.Referencia, QString::fromLatin1(expected[i].referencia));
        EXPECT_EQ(r.Nombre, QString::fromLatin1(expected[i].itemName));
        EXPECT_EQ(r.AddMB, expected[i].addMB);
        EXPECT_EQ(r.ES, expected[i].es);
        EXPECT_EQ(r.AD, expected[i].ad);
    }
    // The key is "VA" and the address in five digits. Address 10 leads to signal 2, the first row
    // that has it, not to signal 4; VA00000 is the zone row without an address.
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00001")), 1);
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00010")), 2);
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00000")), 3);

    // Clearing and loading again must give a table equal to the first load.
    test::expectRebuildsTheSame(table, [&] {
        table.clear();
        gw::esser::Carga_Senyales(s, table);
    });

    // A file of another version adds nothing; its message has been shown.
    test::writeAll(env.path(QStringLiteral("Esser.dat")), "PROTOCOLO=30-ESSER\r\nVERSION=RUZ.2.0\r\nCAMPOS=10\r\ntitles\t\r\n");
    shell::SignalTable none;
    gw::esser::Carga_Senyales(s, none);
    EXPECT_EQ(none.NumSenyales(), 0);
    // No message was shown before this load, so the single dialog is the version message.
    EXPECT_EQ(env.dialogs.shown.size(), 1U);
}

} // namespace
