/*
 * Builds the DALI signal table with Carga_Senyales once the protocols are loaded, then checks its
 * fixed layout of 294 registers. The layout is four error words, four registers for each of 64
 * ballasts, two for each of 16 groups, and the broadcast pair. Sampled entries pin the attribute,
 * device number, access, code and name, and a loop over every register pins the Modbus address,
 * the lookup key and the fields that must stay zero or empty.
 */
#include "core/services.h"
#include "gateways/dali/dalisignals.h"
#include "shell/model/signaltable.h"
#include "testenv.h"

#include <gtest/gtest.h>

using namespace orv;
using shell::SignalTable;

namespace {

// Shared by the ballast and group Cmd registers; the broadcast command text adds 10-PwrMinLevel
// and 11-PwrMaxLevel to this list.
const QString kCommands =
    QStringLiteral("(0-Off, 1-100%, 2-StepUp, 3-StepDown, 1XX-GoSceneXX, 2XX-StoreSceneXX, 3XX-RemoveSceneXX, 1XXX-FadeRate, "
                   "2XXX-FadeTime, 3XXX-MinLevel, 4XXX-MaxLevel, 5XXX-PowerOnLevel, 6XXX-SysFailLevel)");

TEST(DaliSignals, TheFixedMapOfBallastsGroupsAndBroadcast)
{
    test::TestEnv env;
    env.services().protocols.CargaProtocolos();
    env.services().project.PathProyecto = env.dir(); // no data file: the same list
    SignalTable table;
    gw::dali::Carga_Senyales(env.services(), table);
    // Loading the signals also sets the project's configuration file name.
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("DALI"));
    // 4 error words + 64 × 4 ballast registers + 16 × 2 group registers + 2 broadcast registers =
    // 4 + 256 + 32 + 2 = 294.
    ASSERT_EQ(table.NumSenyales(), 294);
    // No dialog is expected even though the project directory has no data file.
    EXPECT_TRUE(env.dialogs.shown.empty());

    struct Entry {
        int n;
        const char* atributo1;
        const char* deviceNo;
        const char* referencia;
        int codeValue;
        QString itemName;
    };
    const Entry entries[] = {
        {1, "Dali Err D15-00", "0", "R", 0, QStringLiteral("Ballast not present or Fail bit fields")},
        {4, "Dali Err D63-48", "3", "R", 0, QStringLiteral("Ballast not present or Fail bit fields")},
        {5, "Dali D00 Sts", "0", "R", 1,
         QStringLiteral("Ballast byte status (b7-NoPwrCmdAfterPwrUp, b6-MissShortAdd, b5-ResetState, b4-FadeRuning, "
                        "b3-BallastLimitErr, b2-LampPwrOn, b1-LampFail, b0-BallastFail)")},
        {6, "Dali D00 PwrLvl", "0", "R", 0, QStringLiteral("Ballast power level read  (0..100%)")},
        {7, "Dali D00 PwrSet", "0", "RW", 0, QStringLiteral("Ballast power level write (0..100%)")},
        {8, "Dali D00 Cmd", "0", "RW", 0, QStringLiteral("Ballast command ") + kCommands},
        {45, "Dali D10 Sts", "10", "R", 1, {}},
        {260, "Dali D63 Cmd", "63", "RW", 0, QStringLiteral("Ballast command ") + kCommands},
        {261, "Dali G00 PwrSet", "", "RW", 2, QStringLiteral("Group power level write (0..100%)")},
        {262, "Dali G00 Cmd", "", "RW", 0, QStringLiteral("Group command ") + kCommands},
        {292, "Dali G15 Cmd", "", "RW", 0, {}},
        {293, "Dali All PwrSet", "", "RW", 3, QStringLiteral("Broadcast power level write (0..100%)")},
        {294, "Dali All Cmd", "", "RW", 3,
         QStringLiteral("Broadcast command (0-Off, 1-100%, 2-StepUp, 3-StepDown, 10-PwrMinLevel, 11-PwrMaxLevel, "
                        "1XX-GoSceneXX, 2XX-StoreSceneXX, 3XX-RemoveSceneXX, 1XXX-FadeRate, 2XXX-FadeTime, "
                        "3XXX-MinLevel, 4XXX-MaxLevel, 5XXX-PowerOnLevel, 6XXX-SysFailLevel)")},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.n);
        const shell::RegSenyal& s = table.Senyales(e.n);
        EXPECT_EQ(s.Atributo1, QString::fromLatin1(e.atributo1));
        EXPECT_EQ(s.Dispositivo, QString::fromLatin1(e.deviceNo));
        EXPECT_EQ(s.Referencia, QString::fromLatin1(e.referencia));
        EXPECT_EQ(s.Codigo, e.codeValue);
        // Entries with an empty itemName check everything except the name.
        if (!e.itemName.isEmpty()) {
            EXPECT_EQ(s.Nombre, e.itemName);
        }
    }
    // Register n is entry n under VA + five digits; only each ballast's status opens its block.
    for (int n = 1; n <= 294; ++n) {
        SCOPED_TRACE(n);
        const shell::RegSenyal& s = table.Senyales(n);
        EXPECT_EQ(s.AddMB, n);
        EXPECT_EQ(table.IndiceSenyal(SignalTable::keyValue(n)), n);
        EXPECT_EQ(s.ES, 0);
        EXPECT_EQ(s.AD, 0);
        EXPECT_EQ(s.NumGrupo, 0);
        EXPECT_TRUE(s.Consulta.isEmpty());
        if (n >= 5 && n <= 260) {
            // Only the Sts register of each ballast has code 1, for example n = 45 = 5 + 10 × 4 is
            // D10 Sts, while 46 to 48 have code 0.
            EXPECT_EQ(s.Codigo, (n - 5) % 4 == 0 ? 1 : 0);
        }
    }
    // A literal key checks the zero padding without relying on keyValue.
    EXPECT_EQ(table.IndiceSenyal(QStringLiteral("VA00006")), 6);
}

} // namespace
