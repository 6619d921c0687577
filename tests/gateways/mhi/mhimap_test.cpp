/*
 * Writes an MHI.ini into a temporary project and checks the signal table Carga_Senyales fills from
 * it. The 6 general entries take positions 1..6 at addresses 2995..3000, then each listed unit
 * adds 14 entries in ascending unit order, starting at unit × 20 + 1. The table is 1-based and
 * looked up by "VA" plus the five-digit address. The map behind these entries is built once and
 * shared by every build.
 */
#include "core/services.h"
#include "gateways/mhi/mhimap.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class MhiSignals : public ::testing::Test {
protected:
    test::TestEnv env;

    // The loader looks for MHI.ini under the project path, so the path points at the test's
    // directory.
    void SetUp() override { env.services().project.PathProyecto = env.dir(); }
    shell::SignalTable built(const QByteArray& mhiKeys)
    {
        // Only the [MHI] header is added; keys can open [MODBUS] themselves.
        test::writeAll(QDir(env.dir()).filePath(QStringLiteral("MHI.ini")), "[MHI]\r\n" + mhiKeys);
        shell::SignalTable table;
        gw::mhi::Carga_Senyales(env.services(), table);
        return table;
    }
};

TEST_F(MhiSignals, TheGeneralEntriesComeFirst)
{
    const shell::SignalTable t = built({});
    // With no unit ticked only the general entries remain.
    ASSERT_EQ(t.NumSenyales(), 6);
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("MHI"));
    const shell::RegSenyal& first = t.Senyales(1);
    EXPECT_EQ(first.AddMB, 2995);
    EXPECT_EQ(first.Nombre, QStringLiteral("HW Communication Status"));
    EXPECT_EQ(first.Referencia, QStringLiteral("R"));
    EXPECT_EQ(first.Formato, QStringLiteral("0-Ok, 1-Failure"));
    EXPECT_EQ(first.Dispositivo, QStringLiteral("Zodudaz"));
    const shell::RegSenyal& last = t.Senyales(6);
    EXPECT_EQ(last.AddMB, 3000);
    EXPECT_EQ(last.Nombre, QStringLiteral("Remocon Lock_All"));
    EXPECT_EQ(last.Referencia, QStringLiteral("W"));
    EXPECT_EQ(last.Dispositivo, QStringLiteral("To apply to all IU"));
    // The index key is "VA" and the address padded to five digits.
    EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA02995")), 1);
    EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA03000")), 6);
    EXPECT_EQ(t.Senyales(1).NumGrupo, 0);
}

// Which units are listed and how their entries read: ascending unit order, 14 each, the unit's
// block of registers, the device text with the stored name.
TEST_F(MhiSignals, TickedUnitsBelowTheVersionLimitAreListed)
{
    struct Case {
        const char* name;
        QByteArray keys;
        int count;
        std::vector<std::pair<int, const char*>> devices; // first entry of each unit: AddMB, Dispositivo
    };
    // Worked addresses: unit 127 gives 127 × 20 + 1 = 2541 and unit 12 gives 241; two units give 6
    // + 2 × 14 = 34 entries. Active=2 also lists its unit. 48AC scans units 0..47 only, so D48 is
    // left out, and a version of 0 or empty lists none. Only the [MHI] version limits the scan;
    // one under [MODBUS] does not, and units up to 127 are scanned.
    const Case cases[] = {
        {"units 0 and 127",
         "D127-Active=1\r\nD127-Name=Roof\r\nD0-Active=1\r\nD0-Name=Hall\r\n",
         34,
         {{1, "IU000 - Hall"}, {2541, "IU127 - Roof"}}},
        {"unit 12 with an empty name", "D12-Active=1\r\nD12-Name=\r\n", 20, {{241, "IU012 - "}}},
        {"a missing name is empty", "D5-Active=2\r\n", 20, {{101, "IU005 - "}}},
        {"version 48AC scans units 0..47", "GatewayVersion=48AC\r\nD47-Active=1\r\nD48-Active=1\r\n", 20, {{941, "IU047 - "}}},
        {"version 0 scans none", "GatewayVersion=0\r\nD0-Active=1\r\n", 6, {}},
        {"an empty version scans none", "GatewayVersion=\r\nD0-Active=1\r\n", 6, {}},
        {"the form's version under [MODBUS] is not the limit",
         "D100-Active=1\r\n[MODBUS]\r\nGatewayVersion=48AC\r\n",
         20,
         {{2001, "IU100 - "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const shell::SignalTable t = built(c.keys);
        ASSERT_EQ(t.NumSenyales(), c.count);
        for (std::size_t i = 0; i < c.devices.size(); ++i) {
            // The general entries fill positions 1..6, so unit i starts at 7 + i × 14.
            const int first = 7 + static_cast<int>(i) * 14;
            const auto& [address, device] = c.devices[i];
            EXPECT_EQ(t.Senyales(first).AddMB, address);
            EXPECT_EQ(t.Senyales(first).Dispositivo, QString::fromLatin1(device));
            EXPECT_EQ(t.Senyales(first).Nombre, QStringLiteral("Communication status"));
            EXPECT_EQ(t.Senyales(first + 13).AddMB, address + 13);
            EXPECT_EQ(t.Senyales(first + 13).Nombre, QStringLiteral("Thermo On/Off (Inverter only)"));
            EXPECT_EQ(t.Senyales(first + 3).Formato, QStringLiteral("16..30\u00BAC"));
            EXPECT_EQ(t.Senyales(first + 11).Referencia, QStringLiteral("W"));
            EXPECT_EQ(t.IndiceSenyal(QStringLiteral("VA%1").arg(address, 5, 10, QLatin1Char('0'))), first);
        }
    }
}

// The map is made once per run: a second build and the form share the first one's rows, and the
// list comes out the same.
TEST_F(MhiSignals, TheMapIsBuiltOnce)
{
    // The address is taken before either build, so a matching address afterwards proves there is
    // only one map.
    const gw::mhi::MhiMap* first = &gw::mhi::mhiMap();
    const shell::SignalTable a = built("D3-Active=1\r\n");
    const shell::SignalTable b = built("D3-Active=1\r\n");
    EXPECT_EQ(&gw::mhi::mhiMap(), first);
    ASSERT_EQ(a.NumSenyales(), b.NumSenyales());
    for (int i = 1; i <= a.NumSenyales(); ++i)
        EXPECT_EQ(a.Senyales(i).Nombre + a.Senyales(i).Dispositivo, b.Senyales(i).Nombre + b.Senyales(i).Dispositivo);
    // Each unit's 14 entries are formulas from + 1 to + 14, and the sixth general entry is address
    // 3000.
    EXPECT_EQ(first->unitNo[0].addr, QStringLiteral("( IndoorUnit[0..127]  * 20 ) + 1"));
    EXPECT_EQ(first->unitNo[13].addr, QStringLiteral("( IndoorUnit[0..127]  * 20 ) + 14"));
    EXPECT_EQ(first->general[5].addr, QStringLiteral("3000"));
}

} // namespace
