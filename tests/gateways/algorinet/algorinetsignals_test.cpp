/*
 * Checks the signal list built from the data file, using the project directory as set in `SetUp`.
 * Each active row gives one entry, in file order. The entry's device is the type caption and its
 * code is the panel, or 0 on fixed rows. Its reference is built from panel, zone and element, and
 * its address, E/S and A/D are the leading numbers of those cells. Rows with Activa No are
 * skipped, and a missing file leaves the list empty with one dialog.
 */
#include "../common/signallistcheck.h"
#include "core/services.h"
#include "gateways/algorinet/algorinetsignals.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class AlgorinetSignals : public ::testing::Test {
protected:
    test::TestEnv env;
    shell::SignalTable table;
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }
    // Writes the header and title lines before the given data lines, as the loader expects.
    void writeDat(const QByteArray& rows)
    {
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("Algorinet.dat")),
                       "PROTOCOLO=33-ALGORINET\r\nVERSION=RUZ.1.0\r\nCAMPOS=10\r\ntitles\t\r\n" + rows);
    }
    // Clearing first makes each build start from an empty list, which the rebuild check at the end
    // relies on.
    void build()
    {
        table.clear();
        gw::algorinet::Carga_Senyales(env.services(), table);
    }
};

TEST_F(AlgorinetSignals, OneEntryPerActiveRowWithItsPanelZoneAndElement)
{
    writeDat("1\t1-Communication Error\t-\t-\t-\tCommunication Error\t1\t0-Ent\t0-Ana\t1-Si\t\r\n"
             "2\t5-Command Update Statuses\t-\t-\t-\tCommand Update Statuses\t5\t2-E/S\t0-Ana\t1-Si\t\r\n"
             "6\t9-Panel general fault\t3\t-\t-\tFault\t6\t0-Ent\t1-Dig\t1-Si\t\r\n"
             "7\t21-Zone/Device\t3\t12\t-\tZone 12\t7\t2-E/S\t0-Ana\t1-Si\t\r\n"
             "8\t23-Actuation Element\t3\t12\t5\tSiren\t8\t2-E/S\t0-Ana\t1-Si\t\r\n"
             "9\t22-Element\t3\t0\t5\tNo zone\t9\t2-E/S\t0-Ana\t1-Si\t\r\n"
             "10\t22-Element\t3\t1\t1\tOff\t10\t2-E/S\t0-Ana\t0-No\t\r\n"
             "11\t22-Element\t4\t2\t2\tSame address\t8\t2-E/S\t0-Ana\t1-Si\t\r\n");
    build();
    struct Expected {
        const char* device;
        int codeValue;
        const char* reference;
        const char* name;
        int address, es, ad;
    };
    // References follow the type. Fixed rows with "-" as panel give P0. Panel types give P and the
    // panel. Type 21 adds .ZD and the zone. Types 22 and 23 add .Z and the zone, then .E and the
    // element, with zone 0 shown as Z0.
    const Expected entries[] = {
        {"1-Communication Error", 0, "P0", "Communication Error", 1, 0, 0},
        {"5-Command Update Statuses", 0, "P0", "Command Update Statuses", 5, 2, 0},
        {"9-Panel general fault", 3, "P3", "Fault", 6, 0, 1},
        {"21-Zone/Device", 3, "P3.ZD12", "Zone 12", 7, 2, 0},
        {"23-Actuation Element", 3, "P3.Z12.E5", "Siren", 8, 2, 0},
        {"22-Element", 3, "P3.Z0.E5", "No zone", 9, 2, 0},
        {"22-Element", 4, "P4.Z2.E2", "Same address", 8, 2, 0},
    };
    ASSERT_EQ(table.NumSenyales(), 7);
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        const Expected& e = entries[i - 1];
        const shell::RegSenyal& s = table.Senyales(i);
        EXPECT_EQ(s.Dispositivo, QString::fromLatin1(e.device));
        EXPECT_EQ(s.Codigo, e.codeValue);
        EXPECT_EQ(s.Referencia, QString::fromLatin1(e.reference));
        EXPECT_EQ(s.Nombre, QString::fromLatin1(e.name));
        EXPECT_EQ(s.AddMB, e.address);
        EXPECT_EQ(s.ES, e.es);
        EXPECT_EQ(s.AD, e.ad);
        // Format, query, slave and group are not filled from this data file.
        EXPECT_TRUE(s.Formato.isEmpty() && s.Consulta.isEmpty() && s.Slave == 0 && s.NumGrupo == 0);
    }
    // The first row with an address keeps its key.
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00008")), 5);
    // Keys are "VA" and the address padded to five digits: address 1 gives VA00001.
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00001")), 1);
    // The build also sets the project's configuration name, which `SetUp` left unset.
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Algorinet"));
    // Runs `build()` again and expects the same entries, so the build does not depend on what the
    // list held before.
    test::expectRebuildsTheSame(table, [this] { build(); });
}

TEST_F(AlgorinetSignals, WithoutADataFileTheListStaysEmpty)
{
    // Without a data file nothing is added and one dialog reports it.
    build();
    EXPECT_EQ(table.NumSenyales(), 0);
    EXPECT_EQ(env.dialogs.shown.size(), 1u);
}

} // namespace
